// The card scenes' small pieces: the panel slider (a slide hides the latest slide's from
// screen, stepping back stops at the first screen), the file logger (gone as the scene starts,
// no file written) and the profile editing screen (save only for a name, the avatar arrows
// wrapping, a first-timer's random avatar without a back button).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/CardScenes.h"
#include "games/cards/shell/EditProfile.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/SceneManager.h"
#include "games/cards/tests/CardSceneFixture.h"

namespace jollivo::cards::testing {
namespace {

using engine::GameObject;
using engine::Handle;

// Checks the panel slider, the file logger and the profile screen, partly in the scenes as they
// open and partly on pieces built by hand. The slider test makes its own three panels and sets the
// slider's fields directly. For the profile screen, one test goes through the main screen's
// button, while the ProfileScreen fixture wires a small copy whose stored name and avatar each
// test chooses before activating it. What the store holds at that moment decides between the
// first-timer's and the named player's view.
TEST_F(CardScene, TheSliderHidesTheLatestFromScreenAndStepsBackNoFurtherThanTheFirst) {
  Open("Tullimo");
  Handle<Tullimo::SceneManager> slider = Tullimo::SceneManager::instance;
  ASSERT_TRUE(slider);
  Handle<GameObject> a = GameObject::create("A"), b = GameObject::create("B"), c = GameObject::create("C");
  slider->right_start = {720, 0, 0};
  slider->left_start = {-720, 0, 0};
  slider->SwitchSceneByPanel(a, b, false);
  Run(0.5);
  // Starts half a second after the first slide, with the direction reversed. Both of its panels
  // are active at once; after the slide the one it came from, b, is off and c rests at x = 0.
  slider->SwitchSceneByPanel(b, c, true);
  EXPECT_TRUE(b->activeSelf() && c->activeSelf());
  Run(1.1);
  EXPECT_EQ(Tullimo::SceneManager::current_scene, c);
  EXPECT_FALSE(b->activeSelf()) << "the latest slide's from";
  EXPECT_TRUE(c->activeSelf());
  EXPECT_LT(b->transform().localPosition().x, 0) << "out to the left, reversed";
  EXPECT_FLOAT_EQ(c->transform().localPosition().x, 0);

  slider->scene_order = {a, b};
  // Switched off by hand so that finding it active afterwards proves BackScene turned it on.
  a->setActive(false);
  slider->scene_ctr = 1;
  slider->BackScene();
  EXPECT_EQ(slider->scene_ctr, 0);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(slider->canSwitch);
  // The counter is already 0, the first index of scene_order, and has to stay there instead of
  // going to -1.
  slider->BackScene();
  EXPECT_EQ(slider->scene_ctr, 0) << "nothing before the first";
  slider->toggleCanSwitch();
  EXPECT_TRUE(slider->canSwitch);
}

TEST_F(CardScene, TheFileLoggerRemovesItselfAndWritesNoFile) {
  Open("Drollix");
  EXPECT_FALSE(GameObject::find("LogToFile"));
  // Searches the data folder with all its subfolders, so a log file in a nested directory is found
  // too.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folders.data))
    EXPECT_NE(entry.path().extension(), ".log") << entry.path();
}

TEST_F(CardScene, TheMainScreensPictureOpensTheProfileScreenWhichItsExitsClose) {
  Open("Tullimo");
  Run(0.2);
  // Signed in, the main screen shows over the splash.
  controller->main_panel->setActive(true);
  // The back button checked below depends on this stored name, so it is set before the screen
  // opens; the first-timer test, which stores none, expects the button hidden.
  AnalyticsEvents::Store()->SetString(AnalyticsEvents::USERNAME, "Ann");
  engine::Transform* opener = controller->main_panel->transform().find("ProfileButton");
  ASSERT_TRUE(opener);
  opener->gameObject().getComponent<engine::ui::Button>()->click();
  Run(2 * kFrame);
  ASSERT_TRUE(controller->edit_profile->activeSelf());
  EXPECT_EQ(state->pCurrentScreen, Tullimo::Screen::EditProfile);
  Handle<EditProfile> edit = controller->edit_profile->getComponent<EditProfile>();
  Handle<ProfilePic> pic = controller->edit_profile->getComponent<ProfilePic>();
  ASSERT_TRUE(edit && pic);
  EXPECT_EQ(edit->lbl_title_1->text(), "TULLIMO");
  EXPECT_EQ(pic->name_input->value(), Tullimo::ProfileManager::UserName());
  ASSERT_TRUE(pic->back_btn->activeSelf()) << "a named player may leave";
  pic->back_btn->getComponent<engine::ui::Button>()->click();
  Run(2 * kFrame);
  EXPECT_FALSE(controller->edit_profile->activeSelf());
  EXPECT_EQ(state->pCurrentScreen, Tullimo::Screen::MainScreen);
  EXPECT_TRUE(controller->main_panel->activeSelf());
}

// The screen's pieces as a scene would wire them, five avatar pictures.
class ProfileScreen : public CardScene {
 protected:
  void Build() {
    Open("Tullimo");
    Handle<GameObject> screen = GameObject::create("EditProfile");
    Handle<GameObject> box = GameObject::create("Name", *screen);
    input = box->addComponent<engine::ui::InputField>();
    input->label = SceneText("Text", *box, "", {}, 5, 30);
    save = SceneButton("Save", *screen, "tl_button", "Save", 200, 80, {}, 5);
    back = SceneButton("Back", *screen, "tl_button_alt", "Back", 200, 80, {}, 5);
    // Off before the two components are added, so the screen comes up when a test activates it,
    // with its fields wired and the store filled.
    screen->setActive(false);
    edit = screen->addComponent<EditProfile>();
    edit->name_input = input;
    // The same object is also given to ProfilePic as save_btn_collider, so the typed name and the
    // avatar arrows act on one button.
    edit->save_btn = save;
    edit->lbl_title_1 = SceneText("Title1", *screen, "", {}, 5);
    edit->lbl_title_2 = SceneText("Title2", *screen, "", {}, 5);
    pic = screen->addComponent<ProfilePic>();
    // Five separate textures of equal size; they are told apart by pointer, not by content.
    for (int i = 0; i < 5; ++i) pic->pictures.push_back(std::make_shared<engine::Texture>(1, 1));
    pic->preview = GameObject::create("Preview", *screen)->addComponent<engine::ui::TextureWidget>();
    pic->back_btn = back;
    pic->save_btn_collider = save;
    pic->name_input = input;
    this->screen = screen;
  }
  bool SaveOn() const { return save->getComponent<engine::Collider>()->enabled(); }
  // Finds the shown picture's index by identity. 99 means that none of the five is shown; it lies
  // outside 0 to 4, so every comparison in the tests fails on it.
  size_t Shown() const {
    for (size_t i = 0; i < pic->pictures.size(); ++i)
      if (pic->preview->texture() == pic->pictures[i]) return i;
    return 99;
  }

  Handle<GameObject> screen, save, back;
  Handle<engine::ui::InputField> input;
  Handle<EditProfile> edit;
  Handle<ProfilePic> pic;
};

TEST_F(ProfileScreen, AFirstTimerGetsARandomAvatarNoBackButtonAndSaveOnlyForANameNotBlank) {
  Build();
  screen->setActive(true);
  Run(2 * kFrame);
  EXPECT_FALSE(back->activeSelf());
  EXPECT_LT(Shown(), 5u);
  EXPECT_EQ(state->pCurrentScreen, Tullimo::Screen::EditProfile);
  EXPECT_EQ(edit->lbl_title_1->text(), "TULLIMO");
  // Setting the value is enough to have the button judged again. Three spaces leave it off, while
  // " Ann " turns it on despite the spaces around the name.
  input->setValue("   ");
  EXPECT_FALSE(SaveOn()) << "spaces are no name";
  input->setValue(" Ann ");
  EXPECT_TRUE(SaveOn());
  // Leaving records the profile screen as the previous one and makes the main screen current.
  edit->OnExitUI();
  EXPECT_EQ(state->pCurrentScreen, Tullimo::Screen::MainScreen);
  EXPECT_EQ(state->pPrevScreen, Tullimo::Screen::EditProfile);
}

TEST_F(ProfileScreen, ANamedPlayerSeesTheStoredAvatarAndTheArrowsWrapAndEnableSave) {
  Build();
  AnalyticsEvents::Store()->SetString(AnalyticsEvents::USERNAME, "Ann");
  // The avatar is stored as text holding the picture's index. Having a name doesn't turn Save on
  // here; choosing another avatar does.
  AnalyticsEvents::Store()->SetString(Tullimo::ProfileManager::kAvatar, "0");
  screen->setActive(true);
  Run(2 * kFrame);
  EXPECT_TRUE(back->activeSelf());
  EXPECT_EQ(Shown(), 0u);
  EXPECT_FALSE(SaveOn()) << "until another avatar is chosen";
  // From index 0 a step left wraps to the last of the five, 4, and the step right after it wraps
  // back to 0.
  pic->Left();
  EXPECT_EQ(Shown(), 4u);
  EXPECT_TRUE(SaveOn());
  pic->Right();
  EXPECT_EQ(Shown(), 0u);
  // Puts the counter on the last index directly, so Right is also tested at the upper end without
  // a step left before it.
  pic->counter = 4;
  pic->Right();
  EXPECT_EQ(Shown(), 0u);
}

}  // namespace
}  // namespace jollivo::cards::testing
