// The floating call button and the call UI manager tying it to the call panel, on a popup
// layer of their own, against the real call manager over the stand-ins: its drags and moves
// in viewport units, its taps opening the panel, its panel placement beside a landscape game
// and voice switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <tuple>

#include "calls/QBAudioCallButton_EngineUI.h"
#include "calls/screens/CallPanelViews.h"
#include "calls/screens/QBAudioCallScreenManager.h"
#include "calls/tests/CallButtonFixture.h"
#include "calls/tests/CallScreensFixture.h"
#include "calls/tests/RemoteSettings.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/Transform.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Root.h"
#include "engine/anim/Actions.h"
#include "shell/game/QBGameManager.h"
#include "framework/Json.h"
#include "platform/events/GameActionManager.h"
#include "platform/ui/PopupScript.h"
#include "ui/home/LeaderboardScript.h"
#include "ui/lists/CountryListUI.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/QBInAppNotificationPopUp.h"
#include "ui/popups/QBLoader.h"

namespace quenbrook {
namespace {

using namespace calls_testing;
using core::ChatHeadPosition;
using core::GameActionManager;

// Drives the button through drags, scene changes, taps, modals, banners and screen turns, and
// checks where its head is kept, where it is drawn and whether the panel follows. The button holds
// a place in viewport units, 0 to 1 each way, and the drawn head moves to it over time, so place
// checks can come at once while drawn ones follow Pass or a step. Scenes go in through manager_,
// which also ties button selections to the panel. Tap throws when something else, or nothing, is
// hit.
TEST_F(CallButton, ADragStaysInsideTheMarginsOfItsOrientationAndSnapsToTheNearerSide) {
  // The 120-unit head is 180 pixels of a 1920 by 1080 screen either way: the margins keep its
  // half on screen where the landscape ones alone would not, nor the portrait side ones.
  constexpr float kHalfWide = 90.0f / 1920, kHalfHigh = 90.0f / 1080;
  // releaseX is where the drag is let go and snappedX the side it must settle on; topY and bottomY
  // are the limits a drag is held to.
  struct Case {
    bool landscape, cutOut;
    float releaseX, snappedX, topY, bottomY;
  };
  // The exact middle goes left and 0.5001 goes right. A cut-out lowers the top limit and leaves
  // the bottom one alone: in portrait 0.90 becomes 0.85, in landscape 0.9167 becomes 0.90.
  for (const Case c : {Case{false, false, 0.5f, kHalfHigh, 0.90f, 0.05f}, Case{false, true, 0.5001f, 1 - kHalfHigh, 0.85f, 0.05f},
                       Case{true, false, 0.5f, kHalfWide, 1 - kHalfHigh, kHalfHigh},
                       Case{true, true, 0.5001f, 1 - kHalfWide, 0.90f, kHalfHigh}}) {
    SCOPED_TRACE(::testing::Message() << "landscape " << c.landscape << ", cut-out " << c.cutOut << ", x " << c.releaseX);
    TurnScreen(c.landscape);
    if (c.cutOut) engine::Application::setSafeArea(c.landscape ? engine::Rect{0, 0, 1920, 1000} : engine::Rect{0, 0, 1080, 1800});
    button_->IsInLandscapeMode = c.landscape;
    // Heights of 2 and -1 lie outside the viewport, so what is read back is the limit itself.
    button_->HandleDrag({c.releaseX, 2, 0});
    EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().y, c.topY);
    button_->HandleDrag({c.releaseX, -1, 0});
    EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().y, c.bottomY);
    button_->HandleDragEnd();
    EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().x, c.snappedX);
    Pass(0.2);
    EXPECT_NEAR(HeadOnScreen().x, button_->GetPointInWorldCoordinate(button_->ChatHeadTransformPosition()).x, 1e-4);
  }
  TurnScreen(false);
  button_->MoveChatHeadTo(ChatHeadPosition::eLeft, false);
  const engine::Vector3 kept = button_->ChatHeadTransformPosition();
  button_->HandleDrag({0.9f, 0.5f, 0});
  EXPECT_EQ(button_->ChatHeadTransformPosition().x, kept.x) << "dragging is off";
  // Nothing in this test empties the list, so this also tells that the drags and snaps above
  // raised no move.
  EXPECT_TRUE(moves.empty()) << "raised once the move is done";
  Pass(0.2);
  EXPECT_EQ(moves, (std::vector<ChatHeadPosition>{ChatHeadPosition::eRight}));
}

TEST_F(CallButton, EachSceneRestsItInItsSafeCornerAndAnOpenPanelHoldsItAboveItsTopEdge) {
  // The portrait head is 120 of the root's 1280 units high, 180 of the screen's 1080 pixels
  // across: its side limits keep its half on screen.
  constexpr float kHalfHigh = 60.0f / 1280, kLeft = 90.0f / 1080, kRight = 1 - kLeft;
  // x and y are the head's centre at rest in the scene; y is also the highest a drag may take it
  // there.
  struct Case {
    const char* scene;
    float x, y;
  };
  for (const Case c : {Case{"QBMain", kRight, 0.85f}, Case{"DQ_MainMenu", kRight, 0.325f},
                       Case{"DQ_LudoInGame", kLeft, 1 - kHalfHigh}, Case{"Genieflip_Game", kRight, 0.72f},
                       Case{"ScurrierRun_Game", kLeft, 1 - kHalfHigh}, Case{"Twinpeek_Game", kRight, 0.83f},
                       Case{"HC_MainMenu", kRight, 0.83f},
                       Case{"TL_Main", kRight, 0.9f}}) {
    SCOPED_TRACE(c.scene);
    manager_->PlaceCallButtonFor(c.scene);
    Pass(0.2);
    EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().x, c.x);
    EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().y, c.y);
    EXPECT_NEAR(HeadOnScreen().y, button_->GetPointInWorldCoordinate(button_->ChatHeadTransformPosition()).y, 1e-4);
    // Asks for the screen's very top. In the scenes resting lower, such as DQ_MainMenu at 0.325,
    // the limit is the scene's own and not the screen's.
    button_->HandleDrag({0.9f, 1, 0});
    EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().y, c.y) << "no drag goes above the scene's top";
  }
  // The chat tab's list and its friend picker run under the title bar's whole width: the head
  // rests in the bar's empty end while one shows, and home has it back under the bar's right end.
  const auto heldAt = [&](engine::Vector3 at) {
    Pass(0.2);
    EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().x, at.x);
    EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().y, at.y);
  };
  manager_->PlaceCallButtonFor("QBMain", ScreenType::ConversationList);
  heldAt({kLeft, 1 - kHalfHigh, 0});
  manager_->PlaceCallButtonFor("QBMain", ScreenType::FriendSelect);
  heldAt({kRight, 1 - kHalfHigh, 0});
  // The screen type moves the head in QBMain but not here: with the same list showing, this scene
  // keeps its 0.325.
  manager_->PlaceCallButtonFor("DQ_MainMenu", ScreenType::ConversationList);
  heldAt({kRight, 0.325f, 0});
  manager_->PlaceCallButtonFor("QBMain", ScreenType::Home);
  heldAt({kRight, 0.85f, 0});
  manager_->PlaceCallButtonFor("QBMain");
  Tap();
  Pass(0.2);
  const engine::Camera& camera = *root_->getComponent<engine::Camera>();
  // Corner 1 is an upper corner of the widget, and the camera turns it into the viewport units the
  // button's place is kept in.
  const float panelTop = camera.worldToViewportPoint(panel_->m_ParentWidget->worldCorners()[1]).y;
  // The place is the head's centre, so half its height comes off to get its lower edge.
  EXPECT_NEAR(button_->ChatHeadTransformPosition().y - kHalfHigh, panelTop, 1e-4) << "resting on the panel's top edge";
  EXPECT_FALSE(button_->CanDrag());
  Tap();
  Pass(0.2);
  EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().y, 0.85f) << "back in the scene's corner";
}

TEST_F(CallButton, HiddenByItsScaleItTakesNoTapOnTheLineItIsFlattenedTo) {
  button_->SetScaleOfAudioCallButton(0);
  EXPECT_THROW(Tap(), std::runtime_error) << "a tap at its middle hits what is under it";
  EXPECT_FALSE(button_->IsSelected());
  EXPECT_TRUE(selections.empty());
  // The same tap now goes through, which shows that the scale alone had stopped it.
  button_->SetScaleOfAudioCallButton(1);
  Tap();
  EXPECT_TRUE(button_->IsSelected());
}

TEST_F(CallButton, WhileAModalOfThePopupLayerIsUpTheHeadAndItsBubbleAreOutOfSightAndTakeNoTaps) {
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  // Made inactive, so no modal counts as up until the loop below switches one on.
  const auto hidden = [&](const char* name) {
    engine::Handle<engine::GameObject> object = engine::GameObject::create(name, *root_);
    object->setActive(false);
    return object;
  };
  popups->DefaultPopupAlert = hidden("Alert")->addComponent<PopupScript>();
  popups->m_loader = hidden("Loader")->addComponent<ui::QBLoader>();
  popups->LeaderboardScreen = hidden("Leaderboard")->addComponent<home::LeaderboardScript>();
  popups->CountrySearchPopup = hidden("CountrySearch")->addComponent<lists::CountryListUI>();
  engine::Handle<engine::GameObject> gamePopup = hidden("GamePopup");
  // The game's popup is not one of the popup manager's own fields, so the button has to be told of
  // it before it can give way to it.
  QBAudioCallButton::StandAsideUnder(gamePopup);
  button_->ShowAudioCallDescPopup(QBAudioCallDescPopUpType::eJoinCall, false, bob_.id, "Bob joined the call", "");
  Pass(0.2);
  ASSERT_EQ(PopupText(), "Bob joined the call");
  const QBAudioCallDescPopUp& bubble = *button_->mAudioCallDescPopup;
  const engine::ui::Widget& head = *button_->mChatHeadDragGO->getComponent<engine::ui::Widget>();
  // Half faded, its other form's tap area off: so it is to come back.
  bubble.getComponent<engine::ui::Widget>()->setAlpha(0.5f);
  engine::Handle<engine::BoxCollider> ownForm = bubble.mSingleLineDismissButton->getComponent<engine::BoxCollider>(),
                                      otherForm = bubble.mMultiLineDismissButton->getComponent<engine::BoxCollider>();
  otherForm->setEnabled(false);
  // One modal at a time, each hidden again before the next, so every round also starts from what
  // the previous return left behind.
  for (engine::GameObject* modal : {&popups->DefaultPopupAlert->gameObject(), &popups->m_loader->gameObject(),
                                    &popups->LeaderboardScreen->gameObject(), &popups->CountrySearchPopup->gameObject(),
                                    gamePopup.get()}) {
    SCOPED_TRACE(modal->name());
    modal->setActive(true);
    Pass(0.05);
    EXPECT_TRUE(button_->IsUnderModal());
    EXPECT_EQ(head.finalAlpha(), 0);
    EXPECT_EQ(bubble.mSingleLineDescLabel->finalAlpha(), 0) << "the bubble drawn over it";
    EXPECT_THROW(Tap(), std::runtime_error) << "the hidden head took a tap";
    EXPECT_THROW(ui.click(bubble.mSingleLineDismissButton), std::runtime_error) << "the hidden bubble took a tap";
    // The bubble's own tap area is really switched off, not just covered by the modal, so a tap
    // passes through to what lies under it.
    EXPECT_FALSE(ownForm->enabled());
    modal->setActive(false);
    Pass(0.05);
    EXPECT_EQ(head.finalAlpha(), 1);
    // The head comes back whole and the bubble at its earlier 0.5: what returns is what was found,
    // not full sight.
    EXPECT_EQ(bubble.mSingleLineDescLabel->finalAlpha(), 0.5f) << "the bubble back as it was";
    EXPECT_TRUE(ownForm->enabled());
    EXPECT_FALSE(otherForm->enabled());
    EXPECT_EQ(PopupText(), "Bob joined the call");
  }
  // None of the taps refused in the five rounds got through to the button.
  EXPECT_FALSE(button_->IsSelected());

  // Set up anew under a modal, it stays out of sight and comes back as the new bubble: whole and
  // tappable, not as the faded one the modal found.
  engine::GameObject& alert = popups->DefaultPopupAlert->gameObject();
  // The modal goes up while the bubble is still at 0.5 with one tap area off. The new bubble must
  // drop that remembered state, or it would come back faded and partly dead to taps.
  alert.setActive(true);
  Pass(0.05);
  // Set up with the modal already showing, so hiding has to reach a bubble that was not there when
  // the modal came.
  button_->ShowAudioCallDescPopup(QBAudioCallDescPopUpType::eIncomingCall, false, bob_.id, "Bob is calling you", "");
  Pass(0.2);
  EXPECT_EQ(bubble.mSingleLineDescLabel->finalAlpha(), 0) << "the new bubble drawn over the modal";
  EXPECT_THROW(ui.click(bubble.mSingleLineDismissButton), std::runtime_error) << "the new bubble took a tap";
  alert.setActive(false);
  Pass(0.05);
  EXPECT_EQ(PopupText(), "Bob is calling you");
  EXPECT_EQ(bubble.mSingleLineDescLabel->finalAlpha(), 1) << "the new bubble back with the old one's fade";
  EXPECT_TRUE(ownForm->enabled());
  EXPECT_TRUE(otherForm->enabled()) << "the old bubble's tap areas";
}

TEST_F(CallButton, ABannerOverItsPlacePushesItBelowTheCardUntilTheCardGoes) {
  manager_->PlaceCallButtonFor("QBMain");
  Pass(0.2);
  const engine::Vector3 place = button_->ChatHeadTransformPosition();
  engine::Handle<engine::GameObject> holder = engine::GameObject::create("Banner", *root_);
  engine::Handle<ui::QBInAppNotificationPopUp> banner = holder->addComponent<ui::QBInAppNotificationPopUp>();
  // The card is 680 wide and 160 high, so its edges lie 80 above and below its centre.
  engine::Handle<engine::ui::Sprite> card = callparts::Picture(*holder, "Card", "Clear", 80, 680, 160);
  banner->mPopupHolder = engine::handleOf(card->gameObject());
  ui::PopupManager::Instance()->InAppNotificationPopUp = banner;
  const engine::Camera& camera = *root_->getComponent<engine::Camera>();
  // Corner 1 gives a widget's top edge and corner 0 its bottom edge, both in viewport units.
  const auto headTop = [&] { return camera.worldToViewportPoint(button_->m_BG->worldCorners()[1]).y; };
  const auto cardBottom = [&] { return camera.worldToViewportPoint(card->worldCorners()[0]).y; };
  // The head's centre is at UI y 0.85 * 1280 - 640 = 448, its disc from 388 to 508; the card
  // is 160 high.
  struct Case {
    // cardAt is the card's centre in UI units, and aside tells whether the head has to give way to
    // it.
    float cardAt;
    bool aside;
  };
  // At 448 the card covers 368 to 528, the whole disc. At 310 it reaches up to 390, two units into
  // the disc, and the head drops below it. At 300 it ends at 380, eight units short, and at -100
  // it is far below.
  for (const Case c : {Case{448, true}, Case{310, true}, Case{300, false}, Case{-100, false}}) {
    SCOPED_TRACE(c.cardAt);
    card->transform().setLocalPosition({0, c.cardAt, 0});
    // One frame is enough: the head steps aside at once and does not glide there.
    run_.engine.step(1.0 / 60);
    // Stepping aside changes only where the head is drawn. The place itself is untouched, which is
    // what lets it return.
    EXPECT_NEAR(button_->ChatHeadTransformPosition().y, place.y, 1e-6) << "its place is kept";
    if (c.aside)
      EXPECT_NEAR(headTop(), cardBottom(), 1e-3) << "just below the card";
    else
      EXPECT_NEAR(HeadOnScreen().y, button_->GetPointInWorldCoordinate(place).y, 1e-4) << "clear of it: at its place";
  }
  // Over the head again, so that it has been pushed away before the banner goes.
  card->transform().setLocalPosition({0, 448, 0});
  run_.engine.step(1.0 / 60);
  holder->setActive(false);
  run_.engine.step(1.0 / 60);
  EXPECT_NEAR(HeadOnScreen().y, button_->GetPointInWorldCoordinate(place).y, 1e-4) << "the banner gone: back";
  card->gameObject().setActive(true);
  holder->setActive(true);
  // The banner is active and its centre is on the head, but with a height scale of 0 its top and
  // bottom edges fall together and nothing is covered.
  card->transform().setLocalScale({1, 0, 1});
  run_.engine.step(1.0 / 60);
  EXPECT_NEAR(HeadOnScreen().y, button_->GetPointInWorldCoordinate(place).y, 1e-4) << "a tapped banner is hidden by scale";
}

// Resting on a screen, the button draws the same pixels frame after frame: a window showing it
// neither builds its draw list nor draws again.
TEST_F(CallButton, AtRestAWindowShowingItBuildsNoDrawList) {
  // SDL reads the driver when the window is set up, so this comes before the renderer and lets the
  // test run without a display.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::render::Renderer window(engine::render::Renderer::Mode::Window, 1080, 1920, 270, 480);
  engine::render::Display display(run_.engine, window);
  // Time for opening animations to end and for at least one frame to be drawn. Without that frame,
  // equal counts afterwards would prove nothing.
  Pass(2);
  ASSERT_GE(display.framesDrawn(), 1);
  // Taken as a baseline, since the frames before the rest are allowed to build and draw.
  const int built = display.listsBuilt(), drawn = display.framesDrawn();
  Pass(3);
  EXPECT_EQ(display.listsBuilt() - built, 0) << "lists built over 3 s at rest";
  EXPECT_EQ(display.framesDrawn() - drawn, 0);
}

TEST_F(CallButton, TwoTapsOpenAndCloseThePanelAndABackgroundTapClosesItAsATapOfTheButton) {
  Tap();
  EXPECT_TRUE(manager_->IsAudioUIOpen());
  EXPECT_TRUE(button_->IsSelected());
  EXPECT_TRUE(panel_->isShowing());
  EXPECT_FALSE(button_->CanDrag()) << "held at its side's top corner while the panel is open";
  EXPECT_TRUE(Logged(R"(qb_audio_call_icon_tapped {"context":"none"})"));
  Tap();
  EXPECT_FALSE(manager_->IsAudioUIOpen());
  EXPECT_FALSE(panel_->isShowing());
  EXPECT_TRUE(button_->CanDrag());
  EXPECT_EQ(selections, (std::vector<bool>{true, false}));

  manager_->OpenAudioCallUIFromCallBuzzToolTip();
  // Runs a frame with no game time passing: the panel has to show without waiting for an
  // animation.
  run_.engine.step(0.0);
  ASSERT_TRUE(panel_->isShowing());
  // The click lands on the panel's overlay, yet the button is deselected and reports it, so both
  // ways of closing leave the same state.
  ui.click(panel_->m_FadedOverlay);
  EXPECT_FALSE(panel_->isShowing());
  EXPECT_FALSE(button_->IsSelected()) << "the background closes the panel through the button";
  // The list goes on from the two taps above: the tooltip adds a true and the overlay a false.
  EXPECT_EQ(selections, (std::vector<bool>{true, false, true, false}));
}
TEST_F(CallButton, BesideALandscapeGameThePanelHugsTheButtonsSideAndSpansTheScreenAfter) {
  // Loading a game whose "o" is "l" puts the button in landscape mode, and unloading it takes the
  // mode away again.
  auto game = std::make_shared<GameItem>(vintor::ParseJson(R"({"id":"lane","title":"Lane","o":"l"})").object());
  engine::Application::setScreenSize(1920, 1080);
  GameActionManager::DLCActions::OnGameLoaded.raise(game);
  EXPECT_TRUE(button_->IsInLandscapeMode);
  // The card is as wide as the screen is high in UI units, but no wider than 720, cut to a whole
  // number because anchor offsets are compared as such.
  const int width = int(std::min(ui::PopupManager::Instance()->ScreenHeight(), 720.0f));
  const engine::ui::Widget& card = *panel_->m_ParentWidget;
  // Relative 1 is the screen's right edge and the offset runs back from it: at a width of 720 the
  // card starts 720 units left of that edge.
  EXPECT_EQ(card.leftAnchor.relative, 1);
  EXPECT_EQ(card.leftAnchor.absolute, -width) << "the button starts at the top right";
  button_->MoveChatHeadTo(ChatHeadPosition::eTopLeft, true);
  Pass(0.2);
  // With the button on the left both anchors hang on the left edge, so the card covers 0 to its
  // width.
  EXPECT_EQ(card.leftAnchor.relative, 0);
  EXPECT_EQ(card.rightAnchor.relative, 0);
  EXPECT_EQ(card.rightAnchor.absolute, width);
  GameActionManager::DLCActions::OnGameUnLoaded.raise(game);
  EXPECT_FALSE(button_->IsInLandscapeMode);
  // Anchors at 0 and 1 with no offset on the right stretch the card over the whole width again.
  EXPECT_EQ(card.leftAnchor.relative, 0);
  EXPECT_EQ(card.rightAnchor.relative, 1);
  EXPECT_EQ(card.rightAnchor.absolute, 0);
}

TEST_F(CallButton, InEitherOrientationTheHeadStaysWhollyOnScreenAtEveryCornerItGoesTo) {
  auto game = std::make_shared<GameItem>(vintor::ParseJson(R"({"id":"lane","title":"Lane","o":"l"})").object());
  for (const bool landscape : {false, true}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    // The screen is turned before the game is reported as loaded, so the button takes on landscape
    // mode at the size it will have.
    TurnScreen(landscape);
    if (landscape) GameActionManager::DLCActions::OnGameLoaded.raise(game);
    Pass(0.2);
    for (const ChatHeadPosition corner : {ChatHeadPosition::eTopLeft, ChatHeadPosition::eBottomLeft,
                                          ChatHeadPosition::eBottomRight, ChatHeadPosition::eTopRight}) {
      button_->MoveChatHeadTo(corner, true);
      Pass(0.2);
      EXPECT_TRUE(HeadWhollyOnScreen()) << "corner " << int(corner);
    }
    // The tutorial's point at the side margin, which alone leaves a few pixels off in portrait.
    button_->SetChatHeadPosition({0.92f, 0.75f, 0});
    button_->AnimateAndMoveChatHeadTo();
    Pass(0.2);
    EXPECT_TRUE(HeadWhollyOnScreen()) << "a placement at the tutorial's point";
    // Passing true leaves dragging on, which the drag that follows needs.
    button_->MoveChatHeadTo(ChatHeadPosition::eTopRight, true);
    // Near the end of both axes at once, so the side limit and the top limit have to hold
    // together.
    button_->HandleDrag({0.99f, 0.99f, 0});
    button_->HandleDragEnd();
    Pass(0.2);
    EXPECT_TRUE(HeadWhollyOnScreen()) << "a drag into the corner";
    button_->CheckAndShowOnBoardPopUp(true);
    Pass(1);
    EXPECT_TRUE(HeadWhollyOnScreen()) << "where the pop-in lands";
  }
  // The landscape round came last, so its game is still loaded and its screen still turned when
  // the loop ends.
  GameActionManager::DLCActions::OnGameUnLoaded.raise(game);
  TurnScreen(false);
}

// Hiding the panel is not closing it: the open flag and the button's selection outlive the
// switch-off, where a closing tap would clear both.
TEST_F(CallButton, VoiceSwitchedOffHidesTheOpenPanelAndLeavesItMarkedOpen) {
  Tap();
  ASSERT_TRUE(panel_->isShowing());
  calls_->OnCallSDKEnabled.raise(false);
  EXPECT_FALSE(panel_->isShowing());
  EXPECT_TRUE(manager_->IsAudioUIOpen());
  EXPECT_TRUE(button_->IsSelected());
  calls_->OnCallSDKEnabled.raise(true);
  EXPECT_FALSE(button_->IsShown()) << "the voice engine switched on hides the button, as designed";
  GameActionManager::GameScreenStateActions::OnScreenActive.raise("Home");
  EXPECT_TRUE(button_->IsShown()) << "and the home screen brings it back";
}

}  // namespace
}  // namespace quenbrook
