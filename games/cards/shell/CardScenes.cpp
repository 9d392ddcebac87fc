/*
 * Builds the card game's scene in code for each variant and registers one builder per scene name.
 * BuildCardScene makes the root, camera and managers first and the screens after them. Small
 * helpers make pictures, labels, framed boxes and buttons; the screen builders add a component to
 * their panel, hand it the widgets it drives and leave templates inactive. GameController is the
 * meeting point: panels are stored in it as they are made, and later builders copy their handles
 * out of it, so the order of the calls is part of the design.
 */
#include "games/cards/shell/CardScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "games/cards/friends/CreateGame.h"
#include "games/cards/friends/EventHandler.h"
#include "games/cards/friends/GameFiller.h"
#include "games/cards/friends/JoinGame.h"
#include "games/cards/friends/LobbyController.h"
#include "games/cards/friends/QuestionManager.h"
#include "games/cards/friends/QuestionReview.h"
#include "games/cards/net/Connector.h"
#include "games/cards/quickplay/QPDanceScreen.h"
#include "games/cards/quickplay/QuickPlayScreens.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/EditProfile.h"
#include "games/cards/shell/EmojiManager.h"
#include "games/cards/shell/MainScreen.h"
#include "games/cards/shell/OnBoardingScript.h"
#include "games/cards/shell/GameConfig.h"
#include "games/cards/shell/Profile.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/SceneManager.h"
#include "games/cards/shell/SplashPanelScript.h"
#include "games/cards/shell/UIHandler.h"

namespace jollivo::cards {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr float kJoinAway = 900;  // the join screen waits below the screen until it slides in

}  // namespace

// The object is created under its parent before it is placed, so `at` is measured from the parent
// and not from the screen. Sizes are in layout units, in which the scene's background is 720 by
// 1280. Depth orders the widget among the others, and callers put what belongs on top at a higher
// number, such as a caption one above its box.
Handle<engine::ui::Sprite> ScenePicture(const std::string& name, GameObject& parent, const char* sprite, int w, int h,
                                        engine::Vector3 at, int depth) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  Handle<engine::ui::Sprite> picture = object->addComponent<engine::ui::Sprite>();
  picture->setSpriteName(sprite);
  picture->setSize(w, h);
  picture->setDepth(depth);
  return picture;
}

// The label starts with ResizeFreely, so its box follows the text and no size is asked for. A
// caller whose text can grow long switches to ShrinkContent and then sets a size, which becomes
// the box the text has to fit. Changing the overflow without a size would leave that box unchosen.
Handle<engine::ui::Label> SceneText(const std::string& name, GameObject& parent, const std::string& text, engine::Vector3 at,
                               int depth, int size) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  Handle<engine::ui::Label> label = object->addComponent<engine::ui::Label>();
  label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
  label->setFontSize(size);
  label->setText(text);
  label->setDepth(depth);
  return label;
}

// Only the sprite's type differs from ScenePicture. A sliced sprite stretches its middle and keeps
// its border, so one piece of art can serve very different boxes: "tl_answer" frames both the 360
// by 100 code box and the 620 by 330 players box.
Handle<engine::ui::Sprite> FramedPicture(const std::string& name, GameObject& parent, const char* sprite, int w, int h,
                                  engine::Vector3 at, int depth) {
  Handle<engine::ui::Sprite> picture = ScenePicture(name, parent, sprite, w, h, at, depth);
  picture->type = engine::ui::Sprite::Type::Sliced;
  return picture;
}

Handle<GameObject> SceneButton(const std::string& name, GameObject& parent, const char* sprite, const std::string& caption,
                          int w, int h, engine::Vector3 at, int depth, int size) {
  Handle<engine::ui::Sprite> back = FramedPicture(name, parent, sprite, w, h, at, depth);
  GameObject& object = back->gameObject();
  object.addComponent<engine::BoxCollider>();
  // The size is given a second time on the next line because the setSize inside FramedPicture ran
  // before the object had a collider. With the collider present and auto-resize on, the repeated
  // call is the one that can fit the tap area to the picture. The other tappable pictures and
  // boxes follow the same order: collider, flag, size.
  back->autoResizeBoxCollider = true;
  back->setSize(w, h);
  object.addComponent<engine::ui::Button>();
  Handle<engine::ui::ButtonColor> tint = object.addComponent<engine::ui::ButtonColor>();
  // The tint works on the button's own object. Pressed darkens the color channels to 85 percent
  // and disabled to 60 percent, while alpha stays 1 in both, so a disabled button is still plainly
  // visible.
  tint->tweenTarget = engine::handleOf(object);
  tint->pressed = {0.85f, 0.85f, 0.85f, 1};
  tint->disabledColor = {0.6f, 0.6f, 0.6f, 1};
  // The caption's object must keep the name "Label": BuildReview looks it up by that name to reach
  // the text of its Next button.
  SceneText("Label", object, caption, {}, depth + 1, size);
  return engine::handleOf(object);
}

// A panel is a bare tagged object without a picture or a collider, so its builder has to add
// whatever covers the screen or stops taps. In BuildCardScene only the splash is created shown;
// the others wait inactive until something switches them on.
Handle<GameObject> ScreenPanel(const char* name, GameObject& screens, bool shown) {
  Handle<GameObject> panel = GameObject::create(name, screens);
  panel->setTag(kScreenTag);
  panel->setActive(shown);
  return panel;
}

// A square picture that takes taps as a button.
Handle<GameObject> TapPicture(const std::string& name, GameObject& parent, const char* sprite, int size, engine::Vector3 at,
                              int depth) {
  // Unlike SceneButton, this stretches the art whole instead of slicing it, and adds neither a
  // caption nor a ButtonColor. The tap area equals the picture, so a back arrow of size 110 takes
  // taps over 110 by 110 units.
  Handle<engine::ui::Sprite> picture = ScenePicture(name, parent, sprite, size, size, at, depth);
  picture->gameObject().addComponent<engine::BoxCollider>();
  picture->autoResizeBoxCollider = true;
  picture->setSize(size, size);
  picture->gameObject().addComponent<engine::ui::Button>();
  return engine::handleOf(picture->gameObject());
}

// A screen-wide shade that takes the taps meant for what lies under it.
Handle<engine::ui::Sprite> Shade(const std::string& name, GameObject& parent, int depth) {
  // The collider does the blocking, over the whole 720 by 1280 layout. Buttons that should still
  // work above the shade need a greater depth than it has: the deck popup puts its shade at 20,
  // its card at 21 and its buttons at 22.
  Handle<engine::ui::Sprite> shade = ScenePicture(name, parent, "tl_shade", 720, 1280, {0, 0, 0}, depth);
  shade->gameObject().addComponent<engine::BoxCollider>();
  shade->autoResizeBoxCollider = true;
  shade->setSize(720, 1280);
  return shade;
}

// The deck popup over the grid: a shade that takes the taps around it, the deck's title and
// description, play and close.
void BuildDeckPopup(GameObject& screen, DeckManager& decks) {
  // The shade itself is the popup's root object. Switching that one object off hides the card,
  // texts and buttons together and also ends the blocking of taps around them.
  Handle<engine::ui::Sprite> shade = Shade("DeckPopup", screen, 20);
  GameObject& popup = shade->gameObject();
  FramedPicture("Card", popup, "tl_popup", 600, 560, {0, 0, 0}, 21);
  decks.mPopupTitle = SceneText("Title", popup, "", {0, 180, 0}, 22, 40);
  // The text comes from a deck and may be of any length, so title and description are both shrunk
  // into boxes 520 wide, which leaves 40 units free on either side of the 600-wide card.
  decks.mPopupTitle->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  decks.mPopupTitle->setSize(520, 60);
  decks.mPopupDescription = SceneText("Description", popup, "", {0, 50, 0}, 22, 28);
  decks.mPopupDescription->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  decks.mPopupDescription->setSize(520, 160);
  decks.mPlayButton = SceneButton("Play", popup, "tl_button", "Play", 300, 100, {0, -110, 0}, 22);
  Handle<GameObject> close = SceneButton("Close", popup, "tl_button_alt", "Close", 200, 70, {0, -215, 0}, 22, 30);
  // The reference `popup` ends with this function, so the handler keeps a handle of its own under
  // the same name. It is tested at each tap, and a tap that comes after the object is gone does
  // nothing.
  close->getComponent<engine::ui::Button>()->onClick.add([popup = engine::handleOf(popup)] {
    if (popup) popup->setActive(false);
  });
  popup.setActive(false);
  decks.mDeckPopup = engine::handleOf(popup);
}

// The main screen's deck grid: one column of rows under the logo, and the templates of its
// rows (a heading or info line, a separator, a deck tile).
void BuildDeckGrid(GameObject& screen, GameObject& managers) {
  // DeckManager sits on the managers object although its widgets belong to the main screen, so
  // hiding the screen does not switch the component off. BuildCardScene later fetches it from
  // there for the deck template and the popup.
  auto decks = managers.addComponent<DeckManager>();
  screen.addComponent<MainScreen>();
  // The box starts with height 0 and, with its pivot at the top, keeps its upper edge at y 180.
  // Whatever height it is given later extends downward, away from the logo.
  Handle<engine::ui::Sprite> back = FramedPicture("Decks", screen, "tl_card", 640, 0, {0, 180, 0}, 3);
  back->setPivot(engine::ui::Pivot::Top);
  decks->mDeckContainer = back;
  Handle<GameObject> grid = GameObject::create("Grid", back->gameObject());
  grid->transform().setLocalPosition({-300, 0, 0});  // the 600-wide tiles centred
  decks->mGrid = grid->addComponent<engine::ui::Table>();
  decks->mGrid->columns = 1;
  // The three templates hang from the screen and not from the grid, so they are not among the
  // table's children and take up no row. Each is switched off as soon as it is complete.
  Handle<engine::ui::Label> label = SceneText("LabelTemplate", screen, "", {}, 5, 18);
  label->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  label->gameObject().setActive(false);
  decks->mLabelTemplate = engine::handleOf(label->gameObject());
  Handle<engine::ui::Sprite> line = ScenePicture("SeparatorTemplate", screen, "tl_bar", 440, 1, {}, 5);
  line->gameObject().setActive(false);
  decks->mSeparatorTemplate = engine::handleOf(line->gameObject());
  Handle<engine::ui::Sprite> tile = FramedPicture("DeckTemplate", screen, "tl_answer", 600, 100, {}, 4);
  tile->gameObject().addComponent<engine::BoxCollider>();
  tile->autoResizeBoxCollider = true;
  tile->setSize(600, 100);
  tile->gameObject().addComponent<engine::ui::Button>();
  auto deck = tile->gameObject().addComponent<Deck>();
  deck->picture = tile;
  deck->title = SceneText("Title", tile->gameObject(), "", {}, 5, 30);
  Handle<GameObject> art = GameObject::create("Picture", tile->gameObject());
  // The art is as large as the tile, so a deck with a picture shows it across the full 600 by 100.
  // Disabling the widget, not its object, leaves the tile's frame and title to stand alone
  // meanwhile.
  deck->image = art->addComponent<engine::ui::TextureWidget>();
  deck->image->setSize(600, 100);
  deck->image->setDepth(5);
  deck->image->setEnabled(false);  // until a picture comes
  tile->gameObject().setActive(false);
  decks->mDeckTemplate = engine::handleOf(tile->gameObject());
  decks->mLoading = engine::handleOf(SceneText("Loading", screen, "Loading decks...", {0, 100, 0}, 5, 28)->gameObject());
  BuildDeckPopup(screen, *decks);
}

// The scrolling deck browser over the main screen: its tiles open into the deck's large art,
// description and play.
void BuildDeckBrowser(GameObject& screen) {
  // The main screen's own widgets reach depth 32 in its popups, so the browser's layers start at
  // 40 to cover all of them. Raising a popup's depth past 40 would let it show through the
  // browser.
  constexpr int kDepth = 40;
  auto browser = screen.addComponent<DeckFetcher>();
  Shade("Shade", screen, kDepth);
  // The card's top sits below the platform's call button, which holds the top right corner.
  FramedPicture("Card", screen, "tl_popup", 660, 1000, {0, -90, 0}, kDepth + 1);
  SceneText("Title", screen, "All decks", {0, 360, 0}, kDepth + 2, 40);
  Handle<GameObject> list = GameObject::create("List", screen);
  list->transform().setLocalPosition({0, -80, 0});
  Handle<engine::ui::Panel> view = list->addComponent<engine::ui::Panel>();
  view->depth = 10;
  // The panel is the window the tiles are seen through, 620 by 740 about the list's centre. With
  // the list at y -80 it spans y 290 down to -450, which keeps scrolling tiles clear of the title
  // at 360 and of the Close button, whose upper edge is at -475.
  view->clipping = engine::ui::Panel::Clipping::SoftClip;
  view->baseClipRegion = engine::Vector4{0, 0, 620, 740};
  browser->scroll_view = list->addComponent<engine::ui::ScrollView>();
  browser->scroll_view->movement = engine::ui::ScrollView::Movement::Vertical;
  Handle<GameObject> tiles = GameObject::create("Tiles", *list);
  // Starting 300 left of centre centres the 600-wide tiles. The window's top edge is at 370 inside
  // the list, so 365 leaves five units above the first tile.
  tiles->transform().setLocalPosition({-300, 365, 0});
  browser->table = tiles->addComponent<engine::ui::Table>();
  browser->table->columns = 1;
  browser->table->padding = {0, 6};

  Handle<engine::ui::Sprite> tile = FramedPicture("BrowserTile", screen, "tl_answer", 600, Deck::kClosedHeight, {}, kDepth + 3);
  // With the pivot at the top, a tile that gets taller grows downward and its upper edge stays in
  // place. That is also why its children are placed at negative y, counted from the upper edge.
  tile->setPivot(engine::ui::Pivot::Top);
  auto deck = tile->gameObject().addComponent<Deck>();
  deck->canExpand = true;
  deck->picture = tile;
  deck->title = SceneText("Title", tile->gameObject(), "", {0, -67, 0}, kDepth + 4, 30);
  Handle<GameObject> listPicture = GameObject::create("Picture", tile->gameObject());
  listPicture->transform().setLocalPosition({0, -67, 0});
  deck->image = listPicture->addComponent<engine::ui::TextureWidget>();
  deck->image->setSize(580, 115);
  deck->image->setDepth(kDepth + 4);
  deck->image->setEnabled(false);  // until a picture comes
  // The closed tile's area for taps: it draws nothing, and its depth puts it over the shade.
  Handle<engine::ui::Sprite> tap =
      ScenePicture("Tap", tile->gameObject(), "tl_shade", 600, Deck::kClosedHeight, {0, -float(Deck::kClosedHeight) / 2, 0}, kDepth + 4);
  // Alpha 0 leaves the area unseen while its collider still works. This sprite has no top pivot of
  // its own, so it was moved down by half the closed height to cover exactly the closed tile and
  // nothing that opens below it.
  tap->setColor({1, 1, 1, 0});
  tap->gameObject().addComponent<engine::BoxCollider>();
  tap->autoResizeBoxCollider = true;
  tap->setSize(600, Deck::kClosedHeight);
  tap->gameObject().addComponent<engine::ui::Button>();
  // The open tile's panel has no frame of its own: the large art's frame is the one it shows.
  Handle<engine::ui::Sprite> art = FramedPicture("Art", tile->gameObject(), "tl_card_plain", 600, Deck::kClosedHeight, {}, kDepth + 5);
  art->setPivot(engine::ui::Pivot::Top);
  art->gameObject().setActive(false);
  deck->art_panel = art;
  Handle<GameObject> large = GameObject::create("LargeArt", art->gameObject());
  // The description and Play are children of the large art, so their positions add to its -200.
  // Seen from the tile's top, the 300-high picture spans -50 to -350, the description is centred
  // at -425 and Play at -545. Moving the art moves all three, and hiding it hides all three.
  large->transform().setLocalPosition({0, -200, 0});
  deck->art_image = large->addComponent<engine::ui::TextureWidget>();
  deck->art_image->setSize(450, 300);  // the art's own 3 : 2
  deck->art_image->setDepth(kDepth + 6);
  deck->description = SceneText("Description", *large, "", {0, -225, 0}, kDepth + 6, 26);
  deck->description->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  deck->description->setSize(540, 100);
  SceneButton("Play", *large, "tl_button", "Play", 240, 80, {0, -345, 0}, kDepth + 6, 32);
  large->setActive(false);
  tile->gameObject().setActive(false);
  browser->tile_template = engine::handleOf(tile->gameObject());

  // Close belongs to the screen and not to the list, so it neither scrolls nor gets clipped with
  // the tiles.
  Handle<GameObject> close = SceneButton("Close", screen, "tl_button_alt", "Close", 200, 70, {0, -510, 0}, kDepth + 2, 28);
  close->getComponent<engine::ui::Button>()->onClick.add([panel = engine::handleOf(screen)] {
    if (panel) panel->setActive(false);
  });
}

// The card game's profile editing screen: the title over two labels, the avatar picker with
// its arrows, the name box and save; back and save close it. What it shows stays in its
// controls.
void BuildEditProfile(GameObject& screen, const Handle<Tullimo::ProfileManager>& store) {
  constexpr int kDepth = 40;
  // The shade comes first and at the lowest depth of this screen, so the main screen's buttons
  // underneath get no taps while a profile is being edited.
  Shade("Shade", screen, kDepth);
  FramedPicture("Card", screen, "tl_popup", 620, 780, {0, 45, 0}, kDepth + 1);  // close about its rows
  auto edit = screen.addComponent<EditProfile>();
  auto pic = screen.addComponent<ProfilePic>();
  edit->lbl_title_1 = SceneText("Title1", screen, "", {0, 370, 0}, kDepth + 2, 45);
  edit->lbl_title_2 = SceneText("Title2", screen, "", {0, 310, 0}, kDepth + 2, 45);
  ScenePicture("Frame", screen, "tl_avatar", 240, 240, {0, 110, 0}, kDepth + 2);
  Handle<GameObject> preview = GameObject::create("Preview", screen);
  preview->transform().setLocalPosition({0, 110, 0});
  pic->preview = preview->addComponent<engine::ui::TextureWidget>();
  pic->preview->setSize(200, 200);
  pic->preview->setDepth(kDepth + 3);
  // Pictures are taken in index order until AvatarPicture gives null: with pictures at 0 to 4, the
  // call with 5 ends the loop. The list is filled once, here, so the store has to hold its
  // pictures already, and pictures added to it later do not reach this picker. Without a store the
  // list stays empty.
  if (store)
    for (int32_t i = 0; store->AvatarPicture(i); ++i) pic->pictures.push_back(store->AvatarPicture(i));
  Handle<GameObject> left = TapPicture("Left", screen, "tl_back", 100, {-210, 110, 0}, kDepth + 2);
  Handle<GameObject> right = TapPicture("Right", screen, "tl_back", 100, {210, 110, 0}, kDepth + 2);
  right->transform().setLocalScale({-1, 1, 1});  // the same arrow, pointing the other way
  left->getComponent<engine::ui::Button>()->onClick.add([pic] {
    if (pic) pic->Left();
  });
  right->getComponent<engine::ui::Button>()->onClick.add([pic] {
    if (pic) pic->Right();
  });
  Handle<engine::ui::Sprite> box = FramedPicture("Name", screen, "tl_answer", 480, 90, {0, -90, 0}, kDepth + 2);
  box->gameObject().setTag("input");
  box->gameObject().addComponent<engine::BoxCollider>();
  box->autoResizeBoxCollider = true;
  box->setSize(480, 90);
  Handle<engine::ui::InputField> input = box->gameObject().addComponent<engine::ui::InputField>();
  input->characterLimit = 20;
  input->label = SceneText("Text", box->gameObject(), "", {}, kDepth + 3, 34);
  input->setDefaultText("Your name");
  // EditProfile and ProfilePic share one name box and, below, one save button. Both components
  // must get the same handles, or one would work on a control the player does not see.
  edit->name_input = pic->name_input = input;
  edit->save_btn = SceneButton("Save", screen, "tl_button", "Save", 260, 90, {0, -230, 0}, kDepth + 2);
  pic->save_btn_collider = edit->save_btn;
  pic->back_btn = TapPicture("BackButton", screen, "tl_back", 100, {-240, 370, 0}, kDepth + 2);
  // Save and back get the same handler, which is why the loop has to wait until both buttons
  // exist. OnExitUI runs before the panel is hidden, so it still finds the screen and its controls
  // active.
  for (const Handle<GameObject>& exit : {edit->save_btn, pic->back_btn})
    exit->getComponent<engine::ui::Button>()->onClick.add([edit, panel = engine::handleOf(screen)] {
      if (edit) edit->OnExitUI();
      if (panel) panel->setActive(false);
    });
}

// A panel over the main screen that grows in when its tween plays forward: a shade, its card and
// one button; `message` is the label the panel's text goes in.
Handle<GameObject> MainScreenPopup(const char* name, GameObject& screen, const char* button,
                                   Handle<engine::ui::Label>& message) {
  Handle<engine::ui::Sprite> shade = Shade(name, screen, 30);
  GameObject& panel = shade->gameObject();
  // The tween is only prepared here and stays disabled, so building the panel starts no movement.
  // Played forward it begins at 0.8 of the size and takes a quarter of a second.
  Handle<engine::ui::ScaleTween> grow = panel.addComponent<engine::ui::ScaleTween>();
  grow->from = {0.8f, 0.8f, 1};
  grow->duration = 0.25f;
  grow->setEnabled(false);
  FramedPicture("Card", panel, "tl_popup", 600, 420, {0, 0, 0}, 31);
  // `message` is an output: the caller's handle is replaced by the new label, so whatever it held
  // before the call is lost.
  message = SceneText("Text", panel, "", {0, 60, 0}, 32, 34);
  message->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  message->setSize(520, 200);
  // The button's object is named after its caption. BuildMainScreen finds the two buttons as "OK"
  // and "Not now", so a caption changed in the call must be changed in the lookup as well.
  SceneButton(button, panel, "tl_button", button, 260, 90, {0, -130, 0}, 32);
  panel.setActive(false);
  return engine::handleOf(panel);
}

// The main screen's own pieces: the back arrow (the meme game's way back to the mode
// selection), the hint under the decks, the notice of a forced exit (OK plays it back, and it
// hides) and the feedback popup.
void BuildMainScreen(GameObject& screen, GameController& controller) {
  // The component was added by BuildDeckGrid, which must therefore have run on this screen. The
  // controller's create, join, browser and profile panels have to exist too, since their handles
  // are copied below.
  Handle<MainScreen> main = screen.getComponent<MainScreen>();
  main->m_BackButton = TapPicture("BackButton", screen, "tl_back", 110, {-290, 565, 0}, 10);
  Handle<GameObject> join = SceneButton("JoinButton", screen, "tl_button_alt", "Join a game", 250, 80, {95, 565, 0}, 10, 30);
  // Joining goes through the controller because the join panel rests 900 units down. Merely
  // activating it, as `opener` does for the other panels, would leave it at that resting place.
  join->getComponent<engine::ui::Button>()->onClick.add([controller = engine::handleOf(controller)] {
    if (controller) controller->SlideInJoinScreen();
  });
  main->mDecksInfoLabel = SceneText("DecksInfo", screen, "", {0, -590, 0}, 5, 24);
  main->mFunniestInfo = "Make your friends laugh with the funniest answer";
  main->mBluffText = "Fool your friends with answers that sound true";
  main->action_panel = MainScreenPopup("Notice", screen, "OK", main->action_lbl);
  main->action_panel->transform().find("OK")->gameObject().getComponent<engine::ui::Button>()->onClick.add(
      [panel = main->action_panel] {
        if (panel)
          if (auto grow = panel->getComponent<engine::ui::ScaleTween>()) grow->playReverse();
      });
  // MainScreenPopup needs a handle to fill. The feedback text is set once and does not change
  // afterwards, so a local is enough, where the notice's label is kept in MainScreen.
  Handle<engine::ui::Label> feedbackText;
  main->feedback_panel = MainScreenPopup("Feedback", screen, "Not now", feedbackText);
  feedbackText->setText("Enjoying Tullimo? Tell us what you think!");
  main->feedback_panel->transform().find("Not now")->gameObject().getComponent<engine::ui::Button>()->onClick.add(
      [panel = main->feedback_panel] {
        if (panel) panel->setActive(false);
      });
  main->create_game_panel = controller.create_game_panel;
  main->join_panel = controller.join_game_panel;
  // The handler copies the panel's handle at the moment the button is made. A panel stored in the
  // controller later would not reach a button already built: the handle would stay null and the
  // tap would do nothing. This is why the browser and profile panels are created before this
  // screen's buttons.
  const auto opener = [&](Handle<GameObject> button, Handle<GameObject> panel) {
    button->getComponent<engine::ui::Button>()->onClick.add([panel] {
      if (panel) panel->setActive(true);
    });
  };
  opener(SceneButton("AllDecks", screen, "tl_button_alt", "All decks", 220, 70, {95, 470, 0}, 10, 28), controller.deck_browser);
  opener(TapPicture("ProfileButton", screen, "tl_avatar", 90, {-290, 470, 0}, 10), controller.edit_profile);
  // The game's title over the logo, in two halves about the middle; the funniest-answer game
  // keeps these words.
  main->lbl_title_1 = SceneText("Title1", screen, "DROLLIX", {-8, 414, 0}, 5, MainScreen::kTitleSize);
  // One half ends at x -8 and the other begins at x 8, so the gap in the middle stays 16 units
  // however long the two words are.
  main->lbl_title_1->setPivot(engine::ui::Pivot::Right);
  main->lbl_title_2 = SceneText("Title2", screen, "PARTY!", {8, 414, 0}, 5, MainScreen::kTitleSize);
  main->lbl_title_2->setPivot(engine::ui::Pivot::Left);
}

// The local player's widget at `at`, kept fresh from the server's profile reply.
Handle<Tullimo::Profile> LocalPlayer(const char* name, GameObject& screen, engine::Vector3 at, int depth) {
  // PlayerTemplate returns a hidden entry meant as a pattern, so this one is renamed, placed and
  // switched on to serve as a real widget. Two are made, one on the main screen and one on the
  // join screen. Both are called MyProfile, and their different parents keep the paths apart.
  Handle<GameObject> widget = PlayerTemplate(screen, depth);
  widget->setName(name);
  widget->transform().setLocalPosition(at);
  widget->setActive(true);
  return widget->getComponent<Tullimo::Profile>();
}

// A player of a friends-mode list: the avatar's frame, the picture and the name under it.
Handle<GameObject> PlayerTemplate(GameObject& screen, int depth) {
  // The entry is returned inactive, whether it serves as a template or is switched on by
  // LocalPlayer. The 96-unit picture leaves a rim of 7 units of the 110-unit frame on each side.
  // The name is centred at -72, below the frame's lower edge at -55.
  Handle<engine::ui::Sprite> frame = ScenePicture("ProfileRef", screen, "tl_avatar", 110, 110, {}, depth);
  GameObject& entry = frame->gameObject();
  auto profile = entry.addComponent<Tullimo::Profile>();
  profile->picture = GameObject::create("Picture", entry)->addComponent<engine::ui::TextureWidget>();
  profile->picture->setSize(96, 96);
  profile->picture->setDepth(depth + 1);
  profile->name_lbl = SceneText("Name", entry, "", {0, -72, 0}, depth + 1, 22);
  entry.setActive(false);
  return engine::handleOf(entry);
}

// The host's waiting room: the code with its share buttons, the deck, the players, the content level, the length
// toggles (5, 7 and 10 questions), play and leave, and the back arrow to the main screen.
void BuildCreateGame(GameObject& screen, GameController& controller) {
  constexpr int kDepth = 4;
  auto create = screen.addComponent<Create_game>();
  FramedPicture("Card", screen, "tl_card", 660, 1180, {0, -20, 0}, kDepth);
  SceneText("CodeHeading", screen, "Game code", {0, 500, 0}, kDepth + 1, 28);
  create->secret_lbl = SceneText("Code", screen, "", {0, 445, 0}, kDepth + 1, 64);
  create->share_btn = SceneButton("Share", screen, "tl_button", "Share", 150, 64, {-220, 445, 0}, kDepth + 1, 24);
  create->whatsapp_btn = SceneButton("WhatsApp", screen, "tl_button", "WhatsApp", 150, 64, {220, 445, 0}, kDepth + 1, 24);
  create->title_lbl = SceneText("Title", screen, "", {0, 380, 0}, kDepth + 1, 34);
  Handle<GameObject> deck = GameObject::create("Deck", screen);
  deck->transform().setLocalPosition({0, 300, 0});
  create->current_deck = deck->addComponent<engine::ui::TextureWidget>();
  create->current_deck->setSize(600, 100);
  create->current_deck->setDepth(kDepth + 1);
  create->player_count_lbl = SceneText("Count", screen, "", {0, 225, 0}, kDepth + 1, 28);
  Handle<engine::ui::Sprite> players = FramedPicture("Players", screen, "tl_answer", 620, 330, {0, 40, 0}, kDepth + 1);
  // The framed box is kept as the container and the table as its child, so the players hide and
  // move together with their frame.
  create->profile_container = engine::handleOf(players->gameObject());
  Handle<GameObject> grid = GameObject::create("Grid", players->gameObject());
  grid->transform().setLocalPosition({-240, 95, 0});
  create->profile_container_grid = grid->addComponent<engine::ui::Table>();
  create->profile_container_grid->columns = 5;
  create->profile_container_grid->padding = {5, 30};
  create->profile_ref = PlayerTemplate(screen, kDepth + 2);
  create->waiting_lbl = SceneText("Waiting", screen, "", {0, -160, 0}, kDepth + 1, 28);

  auto level = screen.addComponent<Adult_Slider>();
  // The labels stand at x -210, 0 and 210 above the slider and are stored in level order, so index
  // 0 is the leftmost one. They begin with the bluff game's texts.
  for (int i = 0; i < 3; ++i)
    level->adult_lbls.push_back(SceneText("Level" + std::to_string(i), screen, Adult_Slider::levels_text_bluff[size_t(i)],
                                          {float(-210 + 210 * i), -215, 0}, kDepth + 1, Adult_Slider::kOtherSize));
  Handle<engine::ui::Sprite> track = FramedPicture("LevelSlider", screen, "tl_bar_back", 480, 28, {0, -265, 0}, kDepth + 1);
  track->gameObject().addComponent<engine::BoxCollider>();
  track->autoResizeBoxCollider = true;
  track->setSize(480, 28);
  level->adult_slider = track->gameObject().addComponent<engine::ui::Slider>();
  // One step for each of the three labels made above; the two counts have to change together.
  level->adult_slider->numberOfSteps = 3;
  level->adult_slider->thumb =
      engine::handleOf(ScenePicture("Thumb", track->gameObject(), "tl_thumb", 48, 48, {}, kDepth + 2)->gameObject());
  // The starting value is set before the handler is attached, so this call does not run
  // UpdateAdultLevel while the screen is still being put together.
  level->adult_slider->setValue(0);
  level->adult_slider->onChange.add([level](float) {
    if (level) level->UpdateAdultLevel();
  });
  create->slider = level;

  SceneText("LengthHeading", screen, "Questions", {0, -320, 0}, kDepth + 1, 26);
  const int32_t lengths[] = {5, 7, 10};
  // Each length becomes a button that carries a toggle and its number. For i = 2 the object is
  // "Length10", its caption is "10", it stands at x 190 and its GameLength holds 10. A fourth
  // length would need the loop's bound and the spacing of 190 changed too.
  for (int i = 0; i < 3; ++i) {
    Handle<GameObject> button = SceneButton("Length" + std::to_string(lengths[i]), screen, "tl_button_alt",
                                            std::to_string(lengths[i]), 150, 80, {float(-190 + 190 * i), -385, 0}, kDepth + 1);
    auto toggle = button->addComponent<engine::ui::Toggle>();
    // The three toggles share one group number, so choosing one length clears the others. A toggle
    // elsewhere with the same number would be drawn into that choice.
    toggle->group = 129;
    // The tick is a child of the button at the upper right, two depths above the button's back and
    // one above the caption, so it is never drawn behind either.
    toggle->activeSprite =
        engine::handleOf(ScenePicture("On", *button, "tl_tick", 36, 36, {55, 22, 0}, kDepth + 3)->gameObject());
    auto length = button->addComponent<GameLength>();
    length->value = lengths[i];
    length->toggle = toggle;
    create->game_length_obj.push_back(length);
  }
  create->play_btn = SceneButton("Play", screen, "tl_button", "Play", 300, 96, {0, -485, 0}, kDepth + 1);
  create->play_btn->setActive(false);  // until the players are counted
  create->leave_btn = SceneButton("Leave", screen, "tl_button_alt", "Leave", 200, 70, {0, -580, 0}, kDepth + 1, 28);
  create->back_arrow = TapPicture("BackButton", screen, "tl_back", 110, {-290, 565, 0}, 10);
  // The panel was stored in the controller before this call; the handle is copied, so it does not
  // follow a later change there.
  create->main_screen_panel = controller.main_panel;
}

// The join-by-code screen on its card: the code box (four letters or digits), join, the status
// and error lines, the players gathered and leave.
void BuildJoinGame(GameObject& screen) {
  constexpr int kDepth = 4;
  auto join = screen.addComponent<JoinGame>();
  FramedPicture("Card", screen, "tl_card", 620, 880, {0, -40, 0}, kDepth);
  SceneText("Heading", screen, "Enter the game code", {0, 340, 0}, kDepth + 1, 36);
  Handle<engine::ui::Sprite> box = FramedPicture("Code", screen, "tl_answer", 360, 100, {0, 240, 0}, kDepth + 1);
  // UIHandler owns the tag's text, so a change there reaches this box as well.
  box->gameObject().setTag(UIHandler::kCodeInputTag);
  box->gameObject().addComponent<engine::BoxCollider>();
  box->autoResizeBoxCollider = true;
  box->setSize(360, 100);
  auto input = box->gameObject().addComponent<engine::ui::InputField>();
  input->characterLimit = 4;
  input->validation = engine::ui::InputField::Validation::Alphanumeric;
  input->label = SceneText("Text", box->gameObject(), "", {}, kDepth + 2, 56);
  input->setDefaultText("CODE");
  // The component takes a list of inputs; here it gets a single entry, because one box holds the
  // whole four-character code.
  join->secret_inputs.push_back(input);
  join->join_btn = SceneButton("Join", screen, "tl_button", "Join", 260, 90, {0, 120, 0}, kDepth + 1);
  // The error line and the status line below stand on the same spot at y 40. Both start empty, and
  // text in the two at once would overlap, so one has to be cleared when the other is set.
  join->wrong_code = SceneText("Wrong", screen, "", {0, 40, 0}, kDepth + 1, 26);
  join->join_label = SceneText("Status", screen, "", {0, 40, 0}, kDepth + 1, 28);
  join->player_count_lbl = SceneText("Count", screen, "", {0, -20, 0}, kDepth + 1, 28);
  Handle<GameObject> grid = GameObject::create("Players", screen);
  grid->transform().setLocalPosition({-220, -110, 0});
  join->profile_container = grid->addComponent<engine::ui::Table>();
  join->profile_container->columns = 4;
  join->profile_container->padding = {15, 30};
  join->profile_ref = PlayerTemplate(screen, kDepth + 2);
  join->leave_btn = SceneButton("Leave", screen, "tl_button_alt", "Leave", 200, 70, {0, -420, 0}, kDepth + 1, 28);
}

// A small avatar of the review's rows and scoreboard: the picture, the name and score under it
// and the tick of a player who is ready.
Handle<GameObject> SmallAvatar(GameObject& screen, int depth) {
  // This extends PlayerTemplate, so the entry comes back hidden, with its name at -72 and the
  // score one line lower at -98. Its own layers use `depth` to `depth + 2`; the emoji parts added
  // later begin at `depth + 18`, which leaves them well above every small avatar made with the
  // same depth.
  Handle<GameObject> entry = PlayerTemplate(screen, depth);
  entry->setName("AvatarRef");
  Handle<Tullimo::Profile> profile = entry->getComponent<Tullimo::Profile>();
  profile->score_lbl = SceneText("Score", *entry, "", {0, -98, 0}, depth + 1, 20);
  profile->canUpdateHeight = false;  // the round frame stays round; the name and score sit under it
  // No field keeps the tick, so its object's name is what identifies it in the entry and in copies
  // made from it.
  ScenePicture("tick_img", *entry, "tl_tick", 40, 40, {40, 40, 0}, depth + 2);
  return entry;
}

// A player widget's part in emoji reactions: the tag and the tap that opens its picker, the
// reaction bubble (an emoji and the sender's name), the picker of five emoji with its hint and
// its backdrop, and the four corners the picker opens at. `review`: the answer review's layout.
void AddEmojiParts(GameObject& entry, int depth, bool review) {
  entry.setTag(EmojiManager::kTag);
  entry.addComponent<engine::BoxCollider>();
  // PlayerTemplate puts the frame's sprite on the entry itself. Setting the sprite to the size it
  // already has changes nothing to look at; with the collider added and auto-resize on, it fits
  // the tap area to the frame. An entry without a sprite keeps the collider's default size.
  if (Handle<engine::ui::Sprite> frame = entry.getComponent<engine::ui::Sprite>()) {
    frame->autoResizeBoxCollider = true;
    frame->setSize(frame->width(), frame->height());
  }
  entry.addComponent<engine::ui::Button>();
  Handle<EmojiManager> emoji = entry.addComponent<EmojiManager>();
  // The two flags are always opposites, so an entry belongs to either the question screen or the
  // review and never to both.
  emoji->isQusManager = !review;
  emoji->isQusReview = review;
  Handle<GameObject> refs = GameObject::create("emoji_refs", entry);
  emoji->emoji_refs = refs;

  Handle<engine::ui::Sprite> bubble = FramedPicture("emoji_recieved_container", *refs, "tl_emoji_bubble", 120, 140,
                                                    {0, 110, 0}, depth + 20);
  // The emoji pictures are stacked on one spot and each starts hidden, so a reaction is shown by
  // switching on the single child whose number it carries. Two left active would be drawn over
  // each other.
  for (int i = 0; i < EmojiManager::kEmojiCount; ++i) {
    const std::string name = "emoji_" + std::to_string(i);
    // The joined sprite name is a temporary that lives to the end of this statement. That is long
    // enough for the call, but its c_str() must not be kept. For i = 3 the object is "emoji_3" and
    // its sprite "tl_emoji_3".
    ScenePicture(name, bubble->gameObject(), ("tl_" + name).c_str(), 80, 80, {0, 18, 0}, depth + 21)->gameObject().setActive(false);
  }
  Handle<GameObject> from = GameObject::create("from_player", bubble->gameObject());
  from->transform().setLocalPosition({0, -46, 0});
  Handle<engine::ui::Label> sender = SceneText("Name", *from, "", {}, depth + 21, 18);
  sender->setColor({0.16f, 0.08f, 0.24f, 1});  // dark ink on the light bubble
  bubble->gameObject().setActive(false);

  Handle<GameObject> widget = GameObject::create("emoji_widget", *refs);
  // The backdrop reaches past the screen wherever the widget stands, unseen; a tap on it closes.
  Handle<engine::ui::Sprite> backdrop = ScenePicture("bg", *widget, "tl_shade", 1600, 2800, {}, depth + 18);
  // Half of the backdrop is 800 by 1400, more than the full 720 by 1280 layout, so it reaches past
  // all four edges even when the player stands in a corner. At `depth + 18` it lies over the
  // screen's ordinary widgets but under the picker at `depth + 22`, so the emoji buttons get their
  // own taps first.
  backdrop->setAlpha(0);
  backdrop->gameObject().addComponent<engine::BoxCollider>();
  backdrop->autoResizeBoxCollider = true;
  backdrop->setSize(1600, 2800);
  backdrop->gameObject().addComponent<engine::ui::Button>();
  backdrop->gameObject().setActive(false);
  emoji->bg = engine::handleOf(backdrop->gameObject());
  const std::pair<const char*, engine::Vector3> corners[] = {{"top_left_ref", {-55, 55, 0}},
                                                             {"top_right_ref", {55, 55, 0}},
                                                             {"bottom_left_ref", {-55, -92, 0}},
                                                             {"bottom_right_ref", {55, -92, 0}}};
  // The two arrays run in parallel: entry i here must be the field for corner i above, or the
  // picker's corners would be swapped. A corner added to one array must be added to the other and
  // to the loop's bound.
  Handle<GameObject>* fields[] = {&emoji->top_left_ref, &emoji->top_right_ref, &emoji->bottom_left_ref,
                                  &emoji->bottom_right_ref};
  for (size_t i = 0; i < 4; ++i) {
    *fields[i] = GameObject::create(corners[i].first, *widget);
    (*fields[i])->transform().setLocalPosition(corners[i].second);
  }
  // Below the name, so that it covers no player's.
  Handle<engine::ui::Sprite> picker = FramedPicture("emoji_container", *widget, "tl_emoji_picker", 340, 120, {55, -92, 0}, depth + 22);
  // With its pivot at the top left, the picker extends right and down from the bottom right corner
  // point. From (55, -92) its 340 by 120 frame covers x 55 to 395 and y -92 to -212.
  picker->setPivot(engine::ui::Pivot::TopLeft);
  // The fade is prepared but disabled, and the container itself is hidden at the end, so opening
  // the picker takes both activating it and playing the tween, which runs for 0.15 seconds.
  Handle<engine::ui::AlphaTween> opening = picker->gameObject().addComponent<engine::ui::AlphaTween>();
  opening->from = 0;
  opening->to = 1;
  opening->duration = 0.15f;
  opening->setEnabled(false);
  Handle<GameObject> grid = GameObject::create("emoji_grid", picker->gameObject());
  grid->transform().setLocalPosition({12, review ? -55.f : -30.f, 0});
  emoji->emoji_grid = grid->addComponent<engine::ui::Table>();
  emoji->emoji_grid->columns = EmojiManager::kEmojiCount;
  emoji->emoji_grid->padding = {1, 0};
  for (int i = 0; i < EmojiManager::kEmojiCount; ++i) {
    Handle<GameObject> button = TapPicture("Emoji" + std::to_string(i), *grid, ("tl_emoji_" + std::to_string(i)).c_str(), 60,
                                           {}, depth + 23);
    // The counter tells which emoji was tapped. It uses the same numbering as the bubble's
    // children, so button 2 shows "tl_emoji_2" and matches the bubble's "emoji_2". Reordering the
    // buttons alone would send a different picture from the one tapped.
    button->addComponent<Emoji>()->counter = i;
  }
  Handle<engine::ui::Label> hint = SceneText("select_text", picker->gameObject(), "Tap an emoji to send it", {170, -98, 0},
                                             depth + 23, 20);
  // The hint's x of 170 is half of the picker's width of 340, counted from its left edge, so the
  // text is centred. It uses the same dark color as the sender's name.
  hint->setColor({0.16f, 0.08f, 0.24f, 1});
  hint->gameObject().setActive(false);
  picker->gameObject().setActive(false);
  emoji->emoji_container = engine::handleOf(picker->gameObject());
}

// The question screen: the counter, title, question and its picture, the players (ticked once
// they answered or picked), the answer box and submit, the options with their dots and the
// pick prompt.
void BuildQuestion(GameObject& screen, GameController& controller) {
  constexpr int kDepth = 4;
  auto question = screen.addComponent<QuestionManager>();
  FramedPicture("Card", screen, "tl_card", 660, 1180, {0, -20, 0}, kDepth);
  question->question_counter_lbl = SceneText("Counter", screen, "", {0, 520, 0}, kDepth + 1, 30);
  question->deck_title_lbl = SceneText("Title", screen, "", {0, 465, 0}, kDepth + 1, 34);
  Handle<GameObject> players = GameObject::create("Players", screen);
  players->transform().setLocalPosition({-240, 400, 0});  // the names clear of the question box
  question->profile_container = players->addComponent<engine::ui::Table>();
  question->profile_container->columns = 5;
  question->profile_container->padding = {5, 30};
  question->profile_ref = SmallAvatar(screen, kDepth + 2);
  // The emoji parts go onto the template, after SmallAvatar has built it and before any player is
  // shown, so entries made from it have them from the start.
  AddEmojiParts(*question->profile_ref, kDepth + 2, false);
  question->question_container = FramedPicture("QuestionBox", screen, "tl_answer", 620, 160, {0, 120, 0}, kDepth + 1);
  question->question_lbl = SceneText("Question", question->question_container->gameObject(), "", {}, kDepth + 2, 30);
  question->question_lbl->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  question->question_lbl->setSize(580, 140);
  Handle<GameObject> picture = GameObject::create("Picture", screen);
  picture->transform().setLocalPosition({0, 0, 0});
  question->question_image = picture->addComponent<engine::ui::TextureWidget>();
  // The picture starts 400 wide but only 2 high, so without an image it takes next to no room
  // between the question box, which ends at y 40, and the answer box, which starts at y -60.
  question->question_image->setSize(400, 2);
  question->question_image->setDepth(kDepth + 1);
  Handle<engine::ui::Sprite> box = FramedPicture("Answer", screen, "tl_answer", 620, 120, {0, -120, 0}, kDepth + 1);
  box->gameObject().addComponent<engine::BoxCollider>();
  box->autoResizeBoxCollider = true;
  box->setSize(620, 120);
  question->answer_input = box->gameObject().addComponent<engine::ui::InputField>();
  question->answer_lbl = SceneText("answer_lbl", box->gameObject(), "", {}, kDepth + 2, 26);
  question->answer_lbl->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  question->answer_lbl->setSize(580, 100);
  // One label serves both as the input field's text and as the manager's answer_lbl. Whatever
  // either of them writes is what the other shows.
  question->answer_input->label = question->answer_lbl;
  question->answer_input->characterLimit = 100;
  // The pick prompt and the options use the same area as the answer box: the box spans y -60 to
  // -180, the prompt stands at -60 and the options start at -85. Writing and picking are therefore
  // two states of one place, and the widgets of one have to be hidden while the other is on.
  question->game_mode_lbl = SceneText("Pick", screen, "", {0, -60, 0}, kDepth + 1, 30);
  Handle<GameObject> options = GameObject::create("Options", screen);
  // The table lays its rows from their left edge; four options (three players and the real
  // answer) stay clear of Submit.
  options->transform().setLocalPosition({-280, -85, 0});
  question->option_container = options;
  question->option_table = options->addComponent<engine::ui::Table>();
  question->option_table->columns = 1;
  question->option_table->padding = {0, 4};
  Handle<engine::ui::Sprite> option = FramedPicture("OptionRef", screen, "tl_answer", 560, 60, {}, kDepth + 2);
  option->gameObject().addComponent<engine::BoxCollider>();
  option->autoResizeBoxCollider = true;
  option->setSize(560, 60);
  option->gameObject().addComponent<engine::ui::Button>();
  Handle<engine::ui::ButtonColor> tint = option->gameObject().addComponent<engine::ui::ButtonColor>();
  // Only the target and the disabled color are set, so the other tints stay at ButtonColor's
  // defaults. An option that cannot be picked turns the same grey as a disabled SceneButton.
  tint->tweenTarget = engine::handleOf(option->gameObject());
  tint->disabledColor = {0.6f, 0.6f, 0.6f, 1};
  option->gameObject().addComponent<Options>();
  Handle<engine::ui::Label> answer = SceneText("Answer", option->gameObject(), "", {}, kDepth + 3, 26);
  answer->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  answer->setSize(480, 60);
  ScenePicture("Dot", option->gameObject(), "tl_tick", 40, 40, {250, 0, 0}, kDepth + 3);
  option->gameObject().setActive(false);
  question->options_object = engine::handleOf(option->gameObject());
  question->submit_btn = SceneButton("Submit", screen, "tl_button", "Submit", 280, 90, {0, -450, 0}, kDepth + 1);
  question->waiting_lbl = SceneText("Waiting", screen, "", {0, -530, 0}, kDepth + 1, 26);
  question->already_taken = engine::handleOf(
      SceneText("Taken", screen, "That answer is taken: write another", {0, -30, 0}, kDepth + 3, 26)->gameObject());
  question->already_taken->setActive(false);
  question->filler_panel = controller.filler_panel;
  question->review_panel = controller.review_panel;
}

// The round splash: the deck's start title, subtitle and picture with the countdown, and in a
// bluff round's review the found-it or fooled line with its picture.
void BuildFiller(GameObject& screen, GameController& controller) {
  constexpr int kDepth = 4;
  auto filler = screen.addComponent<GameFiller>();
  FramedPicture("Card", screen, "tl_card", 660, 1000, {0, 0, 0}, kDepth);
  filler->starting_lbl = SceneText("Starting", screen, "The game is starting", {0, 430, 0}, kDepth + 1, 32);
  filler->title_lbl = SceneText("Title", screen, "", {0, 340, 0}, kDepth + 1, 80);
  filler->subtitle_lbl = SceneText("Subtitle", screen, "", {0, 260, 0}, kDepth + 1, 60);
  Handle<GameObject> picture = GameObject::create("Picture", screen);
  picture->transform().setLocalPosition({0, 20, 0});
  filler->picture = picture->addComponent<engine::ui::TextureWidget>();
  filler->picture->setSize(400, 300);
  filler->picture->setDepth(kDepth + 1);
  // The deck's picture and this Profile draw on one and the same texture widget, so the splash can
  // show a deck or a player without a second widget. Whichever was written last is what appears.
  filler->picture_profile = picture->addComponent<Tullimo::Profile>();
  filler->picture_profile->picture = filler->picture;
  // The star stands on the same centre and depth as the picture, as something to show in its
  // place. It starts hidden so that the picture is what a new splash shows.
  filler->found_it = engine::handleOf(ScenePicture("FoundIt", screen, "tl_card_star", 320, 320, {0, 20, 0}, kDepth + 1)->gameObject());
  filler->found_it->setActive(false);
  filler->timer_lbl = SceneText("Timer", screen, "", {0, -260, 0}, kDepth + 1, 96);
  // The countdown number starts each play of this tween at 1.4 times its scale, and the play takes
  // one second. It is disabled here so that it does not run before there is a number.
  Handle<engine::ui::ScaleTween> pulse = filler->timer_lbl->gameObject().addComponent<engine::ui::ScaleTween>();
  pulse->from = {1.4f, 1.4f, 1};
  pulse->duration = 1;
  pulse->setEnabled(false);
  // The splash text has a container of its own at the timer's position, y -260. Hiding the
  // container, and not the label, lets the two trade places without touching the text.
  Handle<GameObject> splash = GameObject::create("Splash", screen);
  splash->transform().setLocalPosition({0, -260, 0});
  filler->splash_lbl = SceneText("Text", *splash, "", {}, kDepth + 1, 44);
  splash->setActive(false);
  filler->splash_container = splash;
  filler->tap_lbl = SceneText("Tap", screen, "", {0, -430, 0}, kDepth + 1, 26);
  filler->question_panel = controller.to_question;
  filler->review_panel = controller.review_panel;
}

// The answer review: title, counter and question, the answers with their pickers, the real
// answer and the verdict in the bluff mode, the scoreboard and the button.
void BuildReview(GameObject& screen, GameController& controller) {
  constexpr int kDepth = 4;
  auto review = screen.addComponent<QuestionReview>();
  FramedPicture("Card", screen, "tl_card", 660, 1180, {0, -20, 0}, kDepth);
  review->title_lbl = SceneText("Title", screen, "", {0, 530, 0}, kDepth + 1, 32);
  review->counter_lbl = SceneText("Counter", screen, "", {0, 480, 0}, kDepth + 1, 28);
  review->question_lbl = SceneText("Question", screen, "", {0, 410, 0}, kDepth + 1, 28);
  review->question_lbl->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  review->question_lbl->setSize(600, 90);
  Handle<GameObject> picture = GameObject::create("Picture", screen);
  picture->transform().setLocalPosition({0, 330, 0});
  review->question_image = picture->addComponent<engine::ui::TextureWidget>();
  review->question_image->setSize(200, 2);
  review->question_image->setDepth(kDepth + 1);
  Handle<engine::ui::Sprite> real = FramedPicture("RealAnswer", screen, "tl_answer", 620, 130, {0, 230, 0}, kDepth + 1);
  // The answer, the dash and the grid are children of this box, so hiding the box removes the
  // whole real-answer part in a mode that has none.
  review->real_answer_box = engine::handleOf(real->gameObject());
  review->real_answer_lbl = SceneText("Answer", real->gameObject(), "", {0, 30, 0}, kDepth + 2, 28);
  review->real_answer_dash = engine::handleOf(SceneText("dash", real->gameObject(), "-", {0, -30, 0}, kDepth + 2, 28)->gameObject());
  Handle<GameObject> realGrid = GameObject::create("profile_grid", real->gameObject());
  realGrid->transform().setLocalPosition({-270, -30, 0});
  review->real_answer_grid = realGrid->addComponent<engine::ui::Table>();
  review->real_answer_grid->columns = 10;
  Handle<GameObject> answers = GameObject::create("Answers", screen);
  answers->transform().setLocalPosition({-300, 150, 0});  // the table lays its rows from their left edge
  review->answer_table = answers->addComponent<engine::ui::Table>();
  review->answer_table->columns = 1;
  review->answer_table->padding = {0, 6};
  // This row is a pattern for one answer. Its text, dash, border and grid are not kept in fields,
  // so their object names are the link to the code that fills a row, and renaming one breaks that
  // link. It is switched off once complete.
  Handle<engine::ui::Sprite> row = FramedPicture("RowRef", screen, "tl_answer", 600, 100, {}, kDepth + 1);
  Handle<engine::ui::Label> text = SceneText("question_lbl", row->gameObject(), "", {0, 25, 0}, kDepth + 2, 26);
  text->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  text->setSize(560, 50);
  SceneText("dash", row->gameObject(), "-", {0, -30, 0}, kDepth + 2, 26);
  ScenePicture("bottom_border", row->gameObject(), "tl_bar", 560, 2, {0, -54, 0}, kDepth + 2);
  Handle<GameObject> grid = GameObject::create("profile_grid", row->gameObject());
  grid->transform().setLocalPosition({-270, -12, 0});
  grid->addComponent<engine::ui::Table>()->columns = 10;
  row->gameObject().setActive(false);
  review->row_ref = engine::handleOf(row->gameObject());
  review->avatar_ref = SmallAvatar(screen, kDepth + 2);
  // The entry gets the review's layout of the emoji parts, while BuildQuestion passes false for
  // its own. The flag also decides which of the two screens the EmojiManager believes it is on.
  AddEmojiParts(*review->avatar_ref, kDepth + 2, true);
  // This avatar is built directly and not through PlayerTemplate because it is far smaller, 44
  // units with a 38-unit picture, and has no name under it. Its Profile is therefore left without
  // a name label.
  Handle<engine::ui::Sprite> picker = ScenePicture("PickerRef", screen, "tl_avatar", 44, 44, {}, kDepth + 3);
  Handle<Tullimo::Profile> pickerProfile = picker->gameObject().addComponent<Tullimo::Profile>();
  pickerProfile->picture = GameObject::create("Picture", picker->gameObject())->addComponent<engine::ui::TextureWidget>();
  pickerProfile->picture->setSize(38, 38);
  pickerProfile->picture->setDepth(kDepth + 4);
  picker->gameObject().setActive(false);
  review->picker_ref = engine::handleOf(picker->gameObject());
  Handle<engine::ui::Sprite> verdict = FramedPicture("Verdict", screen, "tl_popup", 620, 120, {0, -250, 0}, kDepth + 1);
  review->verdict_box = engine::handleOf(verdict->gameObject());
  review->verdict_lbl = SceneText("Text", verdict->gameObject(), "", {}, kDepth + 2, 30);
  Handle<GameObject> scores = GameObject::create("Scoreboard", screen);
  scores->transform().setLocalPosition({-240, -230, 0});
  review->scoreboard = scores->addComponent<engine::ui::Table>();
  review->scoreboard->columns = 5;
  review->scoreboard->padding = {5, 10};
  review->next_btn = SceneButton("Next", screen, "tl_button", "Next Question", 340, 86, {0, -510, 0}, kDepth + 1, 32);
  // The caption was created inside SceneButton, so it is fetched by its object name. The lookup is
  // used without a test and relies on SceneButton always making that child.
  review->button_lbl = review->next_btn->transform().find("Label")->gameObject().getComponent<engine::ui::Label>();
  // The waiting text is centred on the Next button's position, so it fills the same place when the
  // button is hidden.
  review->waiting_lbl = SceneText("Waiting", screen, "", {0, -510, 0}, kDepth + 1, 26);
  review->question_panel = controller.to_question;
}

// The three round screens point at one another in a circle: the question screen at the splash and
// the review, the splash at the question and the review, the review back at the question. All
// three panels must therefore be stored in the controller before this call, or some of these links
// would be null.
void BuildRound(GameController& controller) {
  BuildQuestion(*controller.to_question, controller);
  BuildFiller(*controller.filler_panel, controller);
  BuildReview(*controller.review_panel, controller);
}

// The first-time onboarding over the main screen: a page per step and Next. The funniest-answer
// game's animator walks its six pages, each clip showing its page, the second typing the
// sample answer; the other games show the one page.
void BuildOnBoarding(GameObject& panel, Variant variant) {
  Shade("Shade", panel, 40);
  auto onboarding = panel.addComponent<OnBoardingScript>();
  const bool funniest = variant == Variant::Funniest;
  const char* game = funniest ? "Drollix" : "Tullimo";
  const std::vector<std::string> texts =
      funniest ? std::vector<std::string>{std::string("Welcome to ") + game + "!", "Everyone answers the question",
                                          "Then everyone votes for the funniest answer",
                                          "The funniest answer wins the round", "Pick a deck to begin",
                                          "Share the game's code and your friends join"}
               : std::vector<std::string>{std::string("Welcome to ") + game +
                                          "! Pick a deck, share the game's code and play with your friends"};
  // Index i makes the object "Page" followed by i + 1, so texts[0] is on "Page1". The animator's
  // events below name pages by the same scheme, and the two have to agree. Only the first page
  // starts shown.
  for (size_t i = 0; i < texts.size(); ++i) {
    Handle<GameObject> page = GameObject::create("Page" + std::to_string(i + 1), panel);
    FramedPicture("Card", *page, "tl_popup", 600, 560, {0, 60, 0}, 41);
    Handle<engine::ui::Label> text = SceneText("Text", *page, texts[i], {0, 200, 0}, 42, 36);
    text->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
    text->setSize(520, 160);
    page->setActive(i == 0);
    // Index 1 is "Page2", the page whose state sends the typing event further down. The label
    // starts empty over its framed box. If the pages are reordered, this index and the number
    // tested there must move together.
    if (funniest && i == 1) {
      FramedPicture("Answer", *page, "tl_answer", 480, 90, {0, 20, 0}, 42);
      onboarding->mTypingLabel = SceneText("Typing", *page, "", {0, 20, 0}, 43, 34);
    }
    if (funniest && i == 3) {
      // The winner's dance: the figure's frames drawn onto a picture on the page.
      Handle<GameObject> dancer = GameObject::create("Dancer", *page);
      dancer->transform().setLocalPosition({0, 10, 0});
      onboarding->mPlayerAvatarDisplay = dancer->addComponent<QPDancingAvatar>();
      // The figure and the widget its frames are drawn on are separate children of the dancer, so
      // one handle, the dancer's, hides or moves both.
      onboarding->mPlayerAvatarDisplay->Avatar =
          GameObject::create("Figure", *dancer)->addComponent<quenbrook::AvatarDisplay>();
      onboarding->mPlayerAvatarDisplay->Picture =
          GameObject::create("Frames", *dancer)->addComponent<engine::ui::TextureWidget>();
      onboarding->mPlayerAvatarDisplay->Picture->setSize(240, 240);
      onboarding->mPlayerAvatarDisplay->Picture->setDepth(43);
      dancer->setActive(false);
    }
  }
  onboarding->m_NextButton = SceneButton("Next", panel, "tl_button", "Next", 260, 90, {0, -140, 0}, 42);
  // A single page needs no animator, so the other games stop here with the typing label, the
  // dancer and the animator all unset in the component.
  if (!funniest) return;
  auto pages = std::make_shared<engine::anim::AnimatorController>();
  const auto page = [](const std::string& state, int number) {
    // Every state carries an event that names its page, with its time left at the default. Page 2
    // adds the typing event at 0.3 and page 4 the dance at 0.2, both later in the same clip. For
    // number 4 the parameter is "Page4".
    engine::anim::AnimatorEvent shown;
    shown.operation = OnBoardingScript::kPageEvent;
    shown.stringParameter = "Page" + std::to_string(number);
    engine::anim::AnimatorState entry{state, state, 1, false, {shown}};
    if (number == 2) {
      engine::anim::AnimatorEvent typing;
      typing.time = 0.3f;
      typing.operation = OnBoardingScript::kTypingEvent;
      entry.events.push_back(typing);
    }
    if (number == 4) {
      engine::anim::AnimatorEvent dance;
      dance.time = 0.2f;
      dance.operation = OnBoardingScript::kDanceEvent;
      entry.events.push_back(dance);
    }
    return entry;
  };
  // Pages 1 to 4 use numbered names made from mAnimKey, and pages 5 and 6 the two tutorial names,
  // which gives one state for each of the six texts. A page added above needs a state here to be
  // shown.
  for (int n = 1; n <= 4; ++n) pages->states.push_back(page(OnBoardingScript::mAnimKey + std::to_string(n), n));
  pages->states.push_back(page(OnBoardingScript::kTutorial1, 5));
  pages->states.push_back(page(OnBoardingScript::kTutorial2, 6));
  onboarding->mTutorialAnimator = panel.addComponent<engine::anim::Animator>();
  // The controller is handed over only when its list of states is complete.
  onboarding->mTutorialAnimator->setController(pages);
}

// The friends-mode loading panel: the variant's title, the bar and its label, and the
// offline notice with its retry.
void BuildLoadingPanel(GameObject& panel, GameController& controller) {
  auto signIn = panel.addComponent<EventHandler>();
  // Both titles stand on one spot and both start active. The component holds a handle to each, and
  // only one may stay on for the title to be readable.
  signIn->mTullimoTitle = engine::handleOf(SceneText("TullimoTitle", panel, "Tullimo", {0, 300, 0}, 4, 80)->gameObject());
  signIn->mDrollixTitle = engine::handleOf(SceneText("DrollixTitle", panel, "Drollix", {0, 300, 0}, 4, 80)->gameObject());
  Handle<engine::ui::Sprite> track = FramedPicture("Progress", panel, "tl_bar_back", 560, 28, {0, -80, 0}, 4);
  Handle<engine::ui::Sprite> fill = FramedPicture("Fill", track->gameObject(), "tl_bar", 552, 20, {-276, 0, 0}, 5);
  // Pivoted at its left end at x -276, the 552-wide fill ends at 276, which leaves 4 units of the
  // 560-wide track on either side. The pivot also keeps the left end fixed when the slider makes
  // the fill shorter.
  fill->setPivot(engine::ui::Pivot::Left);
  signIn->loading_progress = track->gameObject().addComponent<engine::ui::Slider>();
  signIn->loading_progress->foreground = engine::handleOf(fill->gameObject());
  signIn->connection_label = SceneText("Status", panel, "Connecting..", {0, -20, 0}, 4, 34);
  // The tween runs 0.6 seconds toward alpha 0.3. Setting `from` to 1 and the style to PingPong
  // makes the text fade down and back up again without end.
  auto blink = engine::ui::AlphaTween::begin(signIn->connection_label->gameObject(), 0.6f, 0.3f);
  blink->from = 1;
  blink->style = engine::ui::Tweener::Style::PingPong;
  // The notice and the Retry button hang from one object, which is what offline_label holds, so a
  // single switch shows or hides both.
  Handle<GameObject> offline = GameObject::create("Offline", panel);
  offline->transform().setLocalPosition({0, -220, 0});
  SceneText("Notice", *offline, "No internet connection", {0, 40, 0}, 4, 34);
  signIn->offline_retry = SceneButton("Retry", *offline, "tl_button", "Retry", 260, 100, {0, -60, 0}, 4);
  offline->setActive(false);
  signIn->offline_label = offline;
  signIn->Main_Screen = controller.main_panel;
  // The onboarding panel has to be in the controller by now, so BuildCardScene calls this builder
  // after it has created that screen.
  signIn->OnBoarding_Panel_5 = controller.mOnBoardingScreen;
}

// The built-in avatar pictures, cut out of the art sheet's "tl_avatar_<n>" pictures; none where
// the atlas holds no pixels (headless).
void BuiltInAvatars(const GameObject& top, Tullimo::ProfileManager& store) {
  // A store that already has pictures is left alone, so calling this again adds no duplicates.
  if (!store._AavatarImages.empty()) return;
  for (int i = 0; i < 5; ++i) {
    const engine::ui::Atlases::Found found = engine::ui::Atlases::find(nullptr, "tl_avatar_" + std::to_string(i), &top);
    // A missing atlas, frame or sheet ends the function and does not merely skip one picture. The
    // list therefore has no gaps, and a picture's index is always its number in the art: if number
    // 3 is not found, the store keeps 0 to 2.
    if (!found.atlas || !found.frame || !engine::ui::Atlases::picture(*found.atlas)) return;
    const engine::Texture& sheet = *engine::ui::Atlases::picture(*found.atlas);
    const engine::ui::SpriteFrame& frame = *found.frame;
    auto picture = std::make_shared<engine::Texture>(frame.width, frame.height);
    // The frame's corner is stored as a fraction of the sheet, so it is scaled back to pixels.
    // Adding 0.5 before the cut rounds to the nearest pixel: 0.25 of a 1024-wide sheet gives 256.5
    // and so 256, and a product of 255.9999 also gives 256 instead of losing a pixel.
    const int left = int(frame.uv.x * float(sheet.width()) + 0.5f), bottom = int(frame.uv.y * float(sheet.height()) + 0.5f);
    // The pixels are copied into a texture of the avatar's own, so it can be used alone, without
    // the sheet or its coordinates.
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) picture->setPixel(x, y, sheet.pixel(left + x, bottom + y));
    store._AavatarImages.push_back(std::move(picture));
  }
}

// The scene's first screen: the logo and the connecting line; the offline line waits hidden.
void BuildSplash(GameObject& panel) {
  // The component goes on the panel itself. BuildCardScene later passes this same panel to the
  // lobby and to the loading panel's EventHandler.
  auto splash = panel.addComponent<SplashPanelScript>();
  ScenePicture("Logo", panel, "tl_logo", 520, 200, {0, 200, 0}, 2);
  splash->connecting_lbl = SceneText("Connecting", panel, "Connecting..", {0, -80, 0}, 4, 34);
  splash->offline_lbl = SceneText("Offline", panel, "No internet connection", {0, -140, 0}, 4, 30);
  splash->offline_lbl->gameObject().setActive(false);
}

// Handles are copied when a builder runs, so the order below is a rule: a panel must be in the
// controller before any builder that reads it. The main screen, for instance, comes after the
// browser and profile panels its buttons open, and the loading panel after the onboarding it leads
// to. When adding a screen, create its panel ahead of the first builder that uses it.
void BuildCardScene(const char* sceneName, Variant variant) {
  Handle<GameObject> top = GameObject::create(sceneName);
  top->addComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kPortraitHeight);
  Handle<engine::Camera> camera = top->addComponent<engine::Camera>();
  camera->orthographicSize = 1;
  camera->depth = -1;  // under the popup layer's: the shell's alerts draw over the game
  top->addComponent<engine::ui::UICamera>();

  Handle<GameObject> managers = GameObject::create("Managers", *top);
  Handle<GameSplitter> splitter = managers->addComponent<GameSplitter>();
  // At most one of the two flags is true; the meme game is the case in which both are false.
  splitter->isFunniest = variant == Variant::Funniest;
  splitter->isBluff = variant == Variant::Bluff;
  managers->addComponent<AnalyticsEvents>();
  managers->addComponent<Tullimo::GameManager>();
  // The avatars are cut before any screen is built, because BuildEditProfile copies the store's
  // pictures into its picker.
  BuiltInAvatars(*top, *managers->addComponent<Tullimo::ProfileManager>());
  Handle<Connector> connector = managers->addComponent<Connector>();
  // Host and port are replaced together or not at all. With an empty host the connector keeps both
  // of its own values, even if the settings hold a port.
  if (const Tullimo::GameConfig::Settings& server = Tullimo::GameConfig::Current(); !server.GameServerHost.empty()) {
    connector->Host = server.GameServerHost;
    connector->Port = server.GameServerPort;
  }
  managers->addComponent<UIHandler>();
  managers->addComponent<Tullimo::SceneManager>();
  GameObject::create("LogToFile", *top)->addComponent<LogToFile>();
  Handle<GameController> controller = managers->addComponent<GameController>();
  controller->mCamera = camera;
  controller->question_base = managers->addComponent<QuestionBase>();
  const bool quickPlay = variant == Variant::Meme;

  ScenePicture("Background", *top, "tl_background", 720, 1280, {}, 0);
  Handle<GameObject> screens = GameObject::create("Screens", *top);
  // Every game opens on the splash, which hands over to the loading panel or the mode selection.
  Handle<GameObject> splash = ScreenPanel("Splash", *screens, true);
  BuildSplash(*splash);
  controller->main_panel = ScreenPanel("MainScreen", *screens, false);
  ScenePicture("Logo", *controller->main_panel, "tl_logo", 520, 200, {0, 295, 0}, 2);
  BuildDeckGrid(*controller->main_panel, *managers);
  // The template exists only after BuildDeckGrid has added and filled the DeckManager, so this
  // line cannot move above that call.
  controller->deck_ref = managers->getComponent<DeckManager>()->mDeckTemplate;
  controller->join_game_panel = ScreenPanel("JoinGame", *screens, false);
  controller->join_game_panel->transform().setLocalPosition({0, -kJoinAway, 0});
  BuildJoinGame(*controller->join_game_panel);
  // The slide begins exactly where the panel was placed, since both use kJoinAway, so starting it
  // causes no jump. It stays disabled until the join screen is asked for.
  Handle<engine::ui::PositionTween> slide = controller->join_game_panel->addComponent<engine::ui::PositionTween>();
  slide->from = {0, -kJoinAway, 0};
  slide->to = {0, 0, 0};
  slide->setEnabled(false);
  controller->create_game_panel = ScreenPanel("CreateGame", *screens, false);
  BuildCreateGame(*controller->create_game_panel, *controller);
  controller->deck_browser = ScreenPanel("DeckBrowser", *screens, false);
  BuildDeckBrowser(*controller->deck_browser);
  controller->edit_profile = ScreenPanel("EditProfile", *screens, false);
  BuildEditProfile(*controller->edit_profile, managers->getComponent<Tullimo::ProfileManager>());
  // The main screen is built in two parts. Its deck grid came earlier, while its buttons wait
  // until here for the panels they open.
  BuildMainScreen(*controller->main_panel, *controller);
  Handle<Tullimo::ProfileManager> profiles = managers->getComponent<Tullimo::ProfileManager>();
  profiles->main_profile_img = LocalPlayer("MyProfile", *controller->main_panel, {-120, 575, 0}, 10);
  profiles->side_profile_img = LocalPlayer("MyProfile", *controller->join_game_panel, {0, 480, 0}, 10);
  // BuildJoinGame receives only its own panel, so the popup made by the deck grid is attached
  // here.
  controller->join_game_panel->getComponent<JoinGame>()->deck_popup = managers->getComponent<DeckManager>()->mDeckPopup;
  controller->to_question = ScreenPanel("Question", *screens, false);
  controller->filler_panel = ScreenPanel("Filler", *screens, false);
  controller->review_panel = ScreenPanel("Review", *screens, false);
  BuildRound(*controller);
  BuildEndScreens(*managers, *screens, *controller, variant);
  controller->mOnBoardingScreen = ScreenPanel("OnBoarding", *screens, false);
  BuildOnBoarding(*controller->mOnBoardingScreen, variant);
  controller->mFullBCLoader = ScreenPanel("FullBCLoader", *screens, false);
  Handle<LobbyController> lobby = managers->addComponent<LobbyController>();
  lobby->main_screen = controller->main_panel;
  lobby->join_panel = controller->join_game_panel;
  lobby->splash_screen = splash;
  BuildLoadingPanel(*controller->mFullBCLoader, *controller);
  // The EventHandler is added by BuildLoadingPanel, so this lookup has to follow it.
  controller->mFullBCLoader->getComponent<EventHandler>()->splash_panel = splash;
  if (quickPlay) {
    BuildQuickPlayScreens(*top, *managers, *screens, *controller);
  } else {
    // The other games get empty, hidden panels in place of the quick-play screens, so the
    // controller's six handles lead to real objects in these variants too. Code that switches them
    // on or off needs no special case for the variant.
    controller->mModeSelectionScreen = ScreenPanel("ModeSelection", *screens, false);
    controller->mQPJoinUI = ScreenPanel("QPJoin", *screens, false);
    controller->mQPTutorial = ScreenPanel("QPTutorial", *screens, false);
    controller->mQuestionScreen = ScreenPanel("QPQuestion", *screens, false);
    controller->mResultScreen = ScreenPanel("QPResult", *screens, false);
    controller->mDanceScreen = ScreenPanel("QPDance", *screens, false);
  }

  // The button hangs from the scene's root and not from Screens, so switching from one screen to
  // another does not hide it. Whether it shows has to be decided separately, through the
  // controller's handle.
  controller->mHomeButton = TapPicture("HomeButton", *top, "tl_home", 110, {-290, 565, 0}, 10);
  BuildSoundPlayer(*managers);
  // The menu is given the question and review panels, so it comes after both have been created.
  BuildInGameMenu(*top, {controller->to_question, controller->review_panel});
  BuildToast(*top);
}

// Nothing is built here. Each scene's name is tied to the atlas and to a function that builds the
// scene when it is wanted, so this has to run before one of these scenes is loaded.
void RegisterCardScenes() {
  const std::pair<const char*, Variant> scenes[] = {{kMainSceneName, Variant::Meme},
                                                    {GameSplitter::kBluffScene, Variant::Bluff},
                                                    {GameSplitter::kFunniestScene, Variant::Funniest}};
  for (const auto& scene : scenes) {
    // The name and the variant are taken out of the pair so that the function below can hold
    // copies. It outlives this loop and the local table, and a reference to `scene` would be
    // dangling by the time the scene is built.
    const char* name = scene.first;
    const Variant variant = scene.second;
    engine::ui::Atlases::forScene(name, {kAtlas});
    engine::SceneManager::registerScene(name, [name, variant] { BuildCardScene(name, variant); });
  }
}

}  // namespace jollivo::cards
