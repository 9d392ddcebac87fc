// The small display widgets: the tick, the camera preview, the language panel and the
// numbered tile of the grid sample.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/tests/ui_support.h"
#include "framework/Etcetera.h"
#include "sdk/android/DesktopPlatform.h"
#include "ui/widgets/LocalisationHandler.h"
#include "ui/widgets/NumberGridItemScript.h"
#include "ui/widgets/PhoneCameraDisplay.h"
#include "ui/widgets/TickStatusUI.h"

namespace quenbrook::widgets {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::ui::testing::near;
using sdk::android::ScriptedCamera;

// The tick, the language panel and the tile need nothing beyond the common scene, so they share
// this empty fixture. The camera tests have their own, because they replace the platform that the
// widgets ask for devices.
class SmallWidgets : public engine::ui::testing::UiTest {};

TEST_F(SmallWidgets, MarkingAHiddenTickShowsItWithTheIconOfTheVerdict) {
  Handle<engine::ui::Sprite> icon = sprite("Tick", 32, 32);
  Handle<TickStatusUI> tick = icon->gameObject().addComponent<TickStatusUI>();
  tick->TickSprite = icon;
  for (bool correct : {false, true}) {
    // Hiding the tick before each verdict makes sure that SetTickStatus itself activates it;
    // otherwise the second pass would find it still active from the first.
    tick->Show(false);
    tick->SetTickStatus(correct);
    EXPECT_TRUE(icon->gameObject().activeSelf());
    EXPECT_EQ(icon->spriteName(), correct ? "Tick_Mark-128" : "close-128");
  }
}

class CameraPreview : public engine::ui::testing::UiTest {
 protected:
  // The platform is set through a static call and outlives the test. It is installed before a
  // preview is created and reset to null in the destructor, so later tests do not find this
  // device.
  CameraPreview() { vintor::Etcetera::UsePlatform(device); }
  ~CameraPreview() override { vintor::Etcetera::UsePlatform(nullptr); }

  Handle<PhoneCameraDisplay> preview() {
    Handle<GameObject> object = GameObject::create("Preview", *rootObject);
    Handle<PhoneCameraDisplay> display = object->addComponent<PhoneCameraDisplay>();
    // The texture widget is assigned before the frame below runs, so the display has its target by
    // then.
    display->bgTexture = object->addComponent<engine::ui::TextureWidget>();
    engine.runFrames(1, 0.02);
    return display;
  }

  std::shared_ptr<sdk::android::DesktopPlatform> device = std::make_shared<sdk::android::DesktopPlatform>();
};

TEST_F(CameraPreview, TheFrontCameraIsPreferredAndAnyCameraServesWithoutOne) {
  struct Case {
    std::vector<ScriptedCamera> cameras;
    std::string shown;  // empty: no camera
  };
  // The back camera is listed first, so a display that simply took the first entry would fail the
  // first case. The last case has no camera at all.
  for (const Case& c : {Case{{{{"Back", false}}, {{"Front", true}}}, "Front"}, Case{{{{"Back", false}}}, "Back"},
                        Case{{}, ""}}) {
    // The list is replaced before each new preview, which therefore chooses among the cameras of
    // its own case.
    device->scriptedCameras = c.cameras;
    Handle<PhoneCameraDisplay> display = preview();
    EXPECT_EQ(display->IsCamAvailable, !c.shown.empty()) << c.shown;
    // A missing device is compared as an empty name, which matches the case without cameras.
    EXPECT_EQ(display->CurrentDevice ? display->CurrentDevice->name : "", c.shown);
    if (!c.shown.empty()) {
      ASSERT_NE(display->cameraTexture(), nullptr);
      EXPECT_TRUE(display->cameraTexture()->isPlaying());
      EXPECT_EQ(display->bgTexture->texture(), display->cameraTexture()->texture());
    }
  }
}

TEST_F(CameraPreview, AMirroredTurnedPictureIsUndoneAndFillsTheScreensHeight) {
  device->scriptedCameras = {{{"Front", true}, 640, 480, /*verticallyMirrored=*/true, 90}};
  Handle<PhoneCameraDisplay> display = preview();
  engine.runFrames(1, 0.02);
  engine::Transform& picture = display->bgTexture->transform();
  // The vertical mirroring is undone by a negative y scale, while x stays as it is.
  EXPECT_TRUE(near(picture.localScale(), {1, -1, 1}));
  // The rotations are compared by where they take the x axis, because a quaternion and its
  // negation stand for the same turn and a comparison by component could fail on equal ones.
  EXPECT_TRUE(near(picture.localRotation() * engine::Vector3{1, 0, 0},
                   engine::Quaternion::euler({0, 0, 90}) * engine::Vector3{1, 0, 0}));
  EXPECT_EQ(display->bgTexture->height(), engine::Application::screenHeight());
  // The width follows from the camera's 640 x 480 picture: a screen 960 high would give 640 * 960
  // / 480 = 1280.
  EXPECT_EQ(display->bgTexture->width(), 640 * engine::Application::screenHeight() / 480);
}

TEST_F(SmallWidgets, TheLanguagePanelStaysUpWhenShownAgainAfterAHide) {
  Handle<GameObject> panel = GameObject::create("Languages", *rootObject);
  Handle<engine::ui::PositionTween> slide = engine::ui::PositionTween::begin(*panel, 0.5f, {0, 300, 0});
  // begin() leaves the tween playing; it is stopped here so that the handler's calls are what
  // moves the panel.
  slide->setEnabled(false);
  Handle<LocalisationHandler> handler = rootObject->addComponent<LocalisationHandler>();
  handler->popupPanel = panel;
  handler->anim = slide;

  handler->ShowPanel();
  // Four frames of 0.25 s make 1 s, twice the length of the slide, so each full play has surely
  // ended before the next call.
  engine.runFrames(4, 0.25);
  handler->HidePanel();
  engine.runFrames(4, 0.25);
  EXPECT_FALSE(panel->activeSelf()) << "hidden when the backward play ended";

  // This slide ends on the same tween as the hide did. If the hide's reaction to that end were
  // still attached, the panel would vanish as soon as it had arrived.
  handler->ShowPanel();
  engine.runFrames(4, 0.25);
  EXPECT_TRUE(panel->activeSelf()) << "the earlier hide does not end this show";

  handler->HidePanel();
  // One frame is half of the slide, so the show below comes while the panel is still on its way
  // out.
  engine.runFrames(1, 0.25);
  handler->ShowPanel();
  engine.runFrames(4, 0.25);
  EXPECT_TRUE(panel->activeSelf()) << "a show during the hide cancels it";
  // Being active is not enough: the interrupted slide must also have turned round and gone all the
  // way to its shown place.
  EXPECT_TRUE(near(panel->transform().localPosition(), {0, 300, 0}));
}

// Records the calls a tile makes on its host, with the tile's number, in the order they arrive. It
// moves nothing, so the tile's own state is all that changes.
class Sample : public NumberGridHost {
 public:
  void RemoveItem(NumberGridItemScript& tile) override { calls.push_back("remove " + std::to_string(tile.CurrNum())); }
  void AddItem(NumberGridItemScript& tile) override { calls.push_back("add " + std::to_string(tile.CurrNum())); }
  std::vector<std::string> calls;
};

TEST_F(SmallWidgets, ATileLeavesTheGridOnATapAndComesBackThroughItsCloseButton) {
  Handle<engine::ui::Sprite> face = sprite("Tile", 100, 100);
  Handle<NumberGridItemScript> tile = face->gameObject().addComponent<NumberGridItemScript>();
  tile->numberLabel = GameObject::create("Number", face->gameObject())->addComponent<engine::ui::Label>();
  tile->closeButton = GameObject::create("Close", face->gameObject())->addComponent<engine::ui::Button>();
  engine.runFrames(1, 0.02);
  tile->UpdateNumber(7);
  EXPECT_EQ(tile->numberLabel->text(), "7");
  EXPECT_FALSE(tile->closeButton->gameObject().activeSelf());

  // The tile has no parent yet, so the tap must neither reach for a host nor reveal the close
  // button.
  tile->OnClick();
  EXPECT_FALSE(tile->closeButton->gameObject().activeSelf()) << "without a sample a tap does nothing";

  Handle<Sample> sample = rootObject->addComponent<Sample>();
  tile->parent = sample;
  tile->OnClick();
  // The first tap has already taken the tile out. This one must be ignored, or the host would be
  // asked to remove the same tile twice.
  tile->OnClick();
  EXPECT_EQ(sample->calls, (std::vector<std::string>{"remove 7"})) << "a tile out of the grid is not removed again";
  EXPECT_TRUE(tile->closeButton->gameObject().activeSelf());
  // The way back goes through the button and not through another tap; it reports the add and hides
  // the button again.
  tile->closeButton->click();
  EXPECT_EQ(sample->calls, (std::vector<std::string>{"remove 7", "add 7"}));
  EXPECT_FALSE(tile->closeButton->gameObject().activeSelf());
}

}  // namespace
}  // namespace quenbrook::widgets
