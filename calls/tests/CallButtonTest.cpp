// The floating call button and the call UI manager tying it to the call panel, on a popup
// layer of their own, against the real call manager over the stand-ins: its drags and moves
// in viewport units, its looks, sounds and bubbles by the call, its taps opening the panel,
// the manager's analytics, its panel placement beside a landscape game and voice switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <tuple>

#include "calls/QBAudioCallButton_EngineUI.h"
#include "calls/screens/CallPanelViews.h"
#include "calls/screens/QBAudioCallScreenManager.h"
#include "calls/tests/CallScreensFixture.h"
#include "calls/tests/RemoteSettings.h"
#include "engine/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/Transform.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Root.h"
#include "engine/anim/Actions.h"
#include "shell/game/QBGameManager.h"
#include "framework/Json.h"
#include "platform/events/GameActionManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/QBInAppNotificationPopUp.h"

namespace quenbrook {
namespace {

using namespace calls_testing;
using core::ChatHeadPosition;
using core::GameActionManager;

class CallButton : public CallScreens {
 protected:
  void SetUp() override {
    CallScreens::SetUp();
    if (HasFatalFailure()) return;
    testing::UseGameSettings(R"({"audio":true})");
    engine::Handle<ui::PopupManager> popups = root_->addComponent<ui::PopupManager>();
    popups->PopupCamera = root_->getComponent<engine::ui::UICamera>();
    panel_ = callparts::MainView(*root_);
    button_ = callparts::CallButton(*root_, *panel_);
    manager_ = engine::GameObject::create("CallUIManager", *root_)->addComponent<QBAudioCallScreenManager>();
    manager_->m_AudioMainView = panel_;
    manager_->m_AudioCallButton = button_;
    selected_ = GameActionManager::AudioScreenStateActions::OnAudioButtonSelected.add(
        [this](bool on) { selections.push_back(on); });
    moved_ = GameActionManager::UIActions::OnFloatingButtonMoved.add([this](ChatHeadPosition at) { moves.push_back(at); });
    GameActionManager::GameScreenStateActions::OnScreenManagerReady.raise();  // no manager started: nothing yet
    run_.engine.step(0.0);
    GameActionManager::GameScreenStateActions::OnScreenManagerReady.raise();
    ASSERT_TRUE(button_->gameObject().activeInHierarchy()) << "a registered player's screens show the button";
    Pass(0.2);
    moves.clear();
  }
  void TearDown() override {
    GameActionManager::AudioScreenStateActions::OnAudioButtonSelected.remove(selected_);
    GameActionManager::UIActions::OnFloatingButtonMoved.remove(moved_);
    testing::UseGameSettings("");
    engine::Application::setScreenSize(1080, 1920);
    CallScreens::TearDown();
  }
  void Tap() { ui.click(button_->mChatHeadDragGO); }
  std::string PopupText() const {
    const QBAudioCallDescPopUp& popup = *button_->mAudioCallDescPopup;
    if (Shown(popup.mSingleLineDescHolder)) return popup.mSingleLineDescLabel->text();
    if (Shown(popup.mMultiLineDescHolder)) return popup.mMultiLineDescLabel->text();
    return "";
  }
  // Plays of the call sounds from here on count afresh.
  void ForgetSounds() {
    for (const auto& source : sounds_->GetAudioSources())
      if (source) source->setClip(nullptr);
  }
  engine::Vector3 HeadOnScreen() const {
    return button_->mChatHeadDragGO->transform().position();
  }
  // The screen and the popup layer's root as the app turns them for a landscape game.
  void TurnScreen(bool landscape) {
    engine::Application::setScreenSize(landscape ? 1920 : 1080, landscape ? 1080 : 1920);
    root_->getComponent<engine::ui::Root>()->setManualHeight(landscape ? engine::ui::Root::kLandscapeHeight
                                                                       : engine::ui::Root::kPortraitHeight);
  }
  // Whether every corner of the head's disc is on screen, through the popup layer's camera.
  bool HeadWhollyOnScreen() const {
    const engine::Camera& camera = *root_->getComponent<engine::Camera>();
    for (const engine::Vector3& corner : button_->m_BG->worldCorners()) {
      const engine::Vector3 at = camera.worldToViewportPoint(corner);
      if (at.x < -1e-4f || at.x > 1 + 1e-4f || at.y < -1e-4f || at.y > 1 + 1e-4f) return false;
    }
    return true;
  }

  engine::Handle<QBAudioCallMainView> panel_;
  engine::Handle<QBAudioCallButton> button_;
  engine::Handle<QBAudioCallScreenManager> manager_;
  std::vector<bool> selections;
  std::vector<ChatHeadPosition> moves;
  engine::Event<bool>::Id selected_ = 0;
  engine::Event<ChatHeadPosition>::Id moved_ = 0;
};

TEST_F(CallButton, ADragStaysInsideTheMarginsOfItsOrientationAndSnapsToTheNearerSide) {
  // On a landscape screen the 120-unit head is 180 pixels of a 1920 by 1080 screen: the
  // margins keep its half on screen where the landscape ones alone would not.
  constexpr float kHalfWide = 90.0f / 1920, kHalfHigh = 90.0f / 1080;
  struct Case {
    bool landscape, cutOut;
    float releaseX, snappedX, topY, bottomY;
  };
  for (const Case c : {Case{false, false, 0.5f, 0.075f, 0.90f, 0.05f}, Case{false, true, 0.5001f, 0.92f, 0.85f, 0.05f},
                       Case{true, false, 0.5f, kHalfWide, 1 - kHalfHigh, kHalfHigh},
                       Case{true, true, 0.5001f, 1 - kHalfWide, 0.90f, kHalfHigh}}) {
    SCOPED_TRACE(::testing::Message() << "landscape " << c.landscape << ", cut-out " << c.cutOut << ", x " << c.releaseX);
    TurnScreen(c.landscape);
    if (c.cutOut) engine::Application::setSafeArea(c.landscape ? engine::Rect{0, 0, 1920, 1000} : engine::Rect{0, 0, 1080, 1800});
    button_->IsInLandscapeMode = c.landscape;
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
  EXPECT_TRUE(moves.empty()) << "raised once the move is done";
  Pass(0.2);
  EXPECT_EQ(moves, (std::vector<ChatHeadPosition>{ChatHeadPosition::eRight}));
}

TEST_F(CallButton, EachSceneRestsItInItsSafeCornerAndAnOpenPanelHoldsItAboveItsTopEdge) {
  // The portrait head is 120 of the root's 1280 units high.
  constexpr float kHalfHigh = 60.0f / 1280;
  struct Case {
    const char* scene;
    float x, y;
  };
  for (const Case c : {Case{"QBMain", 0.92f, 0.85f}, Case{"DQ_MainMenu", 0.92f, 0.325f},
                       Case{"DQ_LudoInGame", 0.075f, 1 - kHalfHigh}, Case{"Genieflip_Game", 0.92f, 0.72f},
                       Case{"ScurrierRun_Game", 0.075f, 1 - kHalfHigh}, Case{"Twinpeek_Game", 0.92f, 0.83f},
                       Case{"HC_MainMenu", 0.92f, 0.83f},
                       Case{"TL_Main", 0.92f, 0.9f}}) {
    SCOPED_TRACE(c.scene);
    manager_->PlaceCallButtonFor(c.scene);
    Pass(0.2);
    EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().x, c.x);
    EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().y, c.y);
    EXPECT_NEAR(HeadOnScreen().y, button_->GetPointInWorldCoordinate(button_->ChatHeadTransformPosition()).y, 1e-4);
    button_->HandleDrag({0.9f, 1, 0});
    EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().y, c.y) << "no drag goes above the scene's top";
  }
  manager_->PlaceCallButtonFor("QBMain");
  Tap();
  Pass(0.2);
  const engine::Camera& camera = *root_->getComponent<engine::Camera>();
  const float panelTop = camera.worldToViewportPoint(panel_->m_ParentWidget->worldCorners()[1]).y;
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
  button_->SetScaleOfAudioCallButton(1);
  Tap();
  EXPECT_TRUE(button_->IsSelected());
}

TEST_F(CallButton, ABannerOverItsPlacePushesItBelowTheCardUntilTheCardGoes) {
  manager_->PlaceCallButtonFor("QBMain");
  Pass(0.2);
  const engine::Vector3 place = button_->ChatHeadTransformPosition();
  engine::Handle<engine::GameObject> holder = engine::GameObject::create("Banner", *root_);
  engine::Handle<ui::QBInAppNotificationPopUp> banner = holder->addComponent<ui::QBInAppNotificationPopUp>();
  engine::Handle<engine::ui::Sprite> card = callparts::Picture(*holder, "Card", "Clear", 80, 680, 160);
  banner->mPopupHolder = engine::handleOf(card->gameObject());
  ui::PopupManager::Instance()->InAppNotificationPopUp = banner;
  const engine::Camera& camera = *root_->getComponent<engine::Camera>();
  const auto headTop = [&] { return camera.worldToViewportPoint(button_->m_BG->worldCorners()[1]).y; };
  const auto cardBottom = [&] { return camera.worldToViewportPoint(card->worldCorners()[0]).y; };
  // The head's centre is at UI y 0.85 * 1280 - 640 = 448, its disc from 388 to 508; the card
  // is 160 high.
  struct Case {
    float cardAt;
    bool aside;
  };
  for (const Case c : {Case{448, true}, Case{310, true}, Case{300, false}, Case{-100, false}}) {
    SCOPED_TRACE(c.cardAt);
    card->transform().setLocalPosition({0, c.cardAt, 0});
    run_.engine.step(1.0 / 60);
    EXPECT_NEAR(button_->ChatHeadTransformPosition().y, place.y, 1e-6) << "its place is kept";
    if (c.aside)
      EXPECT_NEAR(headTop(), cardBottom(), 1e-3) << "just below the card";
    else
      EXPECT_NEAR(HeadOnScreen().y, button_->GetPointInWorldCoordinate(place).y, 1e-4) << "clear of it: at its place";
  }
  card->transform().setLocalPosition({0, 448, 0});
  run_.engine.step(1.0 / 60);
  holder->setActive(false);
  run_.engine.step(1.0 / 60);
  EXPECT_NEAR(HeadOnScreen().y, button_->GetPointInWorldCoordinate(place).y, 1e-4) << "the banner gone: back";
  card->gameObject().setActive(true);
  holder->setActive(true);
  card->transform().setLocalScale({1, 0, 1});
  run_.engine.step(1.0 / 60);
  EXPECT_NEAR(HeadOnScreen().y, button_->GetPointInWorldCoordinate(place).y, 1e-4) << "a tapped banner is hidden by scale";
}

// Resting on a screen, the button draws the same pixels frame after frame: a window showing it
// neither builds its draw list nor draws again.
TEST_F(CallButton, AtRestAWindowShowingItBuildsNoDrawList) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);  // the window in plain memory, not a GL texture
  engine::render::Renderer window(engine::render::Renderer::Mode::Window, 1080, 1920, 270, 480);
  engine::render::Display display(run_.engine, window);
  Pass(2);
  ASSERT_GE(display.framesDrawn(), 1);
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
  run_.engine.step(0.0);
  ASSERT_TRUE(panel_->isShowing());
  ui.click(panel_->m_FadedOverlay);
  EXPECT_FALSE(panel_->isShowing());
  EXPECT_FALSE(button_->IsSelected()) << "the background closes the panel through the button";
  EXPECT_EQ(selections, (std::vector<bool>{true, false, true, false}));
}

TEST_F(CallButton, ALookPerStatusAndNoHangUpForTheAdmin) {
  InStartedCall();
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::Waiting);
  EXPECT_EQ(button_->mGameIcon->color(), button_->m_CallWaitingColor);
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::InProgress);
  EXPECT_EQ(button_->m_BG->color(), button_->m_InCallColor);
  EXPECT_EQ(button_->mGameIcon->color(), engine::Color::white());
  calls_->OnCallStateChanged.raise("another_group", QBAudioCallStatus::EndInProgress);
  EXPECT_EQ(button_->CurrentStatus(), QBAudioCallStatus::InProgress) << "another group's call changes nothing";
  ForgetSounds();
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::EndInProgress);
  EXPECT_EQ(button_->mGameIcon->color(), button_->m_CallEndColor);
  EXPECT_EQ(Played(), "") << "the admin ends the call: no hang-up from the button";
}

TEST_F(CallButton, AMemberHearsTheHangUpOncePerChangeAndTheCallsEndBringsTheDefaultLook) {
  InBobsCall();
  ForgetSounds();
  for (QBAudioCallStatus running : {QBAudioCallStatus::Waiting, QBAudioCallStatus::InProgress}) {
    calls_->OnCallStateChanged.raise("group_channel_g1", running);
    EXPECT_EQ(Played(), "") << "a running call is no hang-up";
  }
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::EndInProgress);
  EXPECT_EQ(Played(), "call_hangup.wav");
  ForgetSounds();
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::EndInProgress);
  EXPECT_EQ(Played(), "") << "the same status again";
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::Ended);
  EXPECT_EQ(Played(), "call_hangup.wav") << "the end after the ending is a change";
  calls_->OnCallExitDone.raise();
  EXPECT_EQ(button_->mGameIcon->color(), button_->m_DefaultIconColor);
  EXPECT_EQ(button_->m_BG->color(), engine::Color::white());
}

TEST_F(CallButton, ACallRingsTheButtonItsInvitationNamesTheCallerAndHiddenItStaysSilent) {
  chat_.Add("group_channel_g2", "Team", {chat_.me, ann, bob});
  button_->SetScaleOfAudioCallButton(0);
  calls_->OnReceivedCall.raise("", "group_channel_g2", false, Request("group_channel_g2"));
  EXPECT_TRUE(button_->m_RingAnimation->activeSelf()) << "hidden, it still follows the call";
  EXPECT_EQ(Played(), "");
  EXPECT_EQ(PopupText(), "");

  button_->SetScaleOfAudioCallButton(1);
  auto pushed = std::make_shared<QBAudioCallManager::CallData>(*Request("group_channel_g2"));
  (*pushed)["creatorName"] = "[b]Someone[/b]";
  calls_->OnReceivedCall.raise("", "group_channel_g2", false, pushed);
  EXPECT_EQ(Played(), "call_ring.wav");
  Pass(0.2);
  EXPECT_EQ(PopupText(), "Bob is inviting you to a call in Team") << "the group's record of the caller, not the push's";

  calls_->OnReceivedCall.raise("", "group_channel_g2", true, pushed);
  EXPECT_FALSE(button_->m_RingAnimation->activeSelf());
  EXPECT_EQ(PopupText(), "") << "the ended call's look is the default one";
}

TEST_F(CallButton, MyOwnVoiceNeverRipplesTheButtonAnotherMembersDoes) {
  button_->ShowSpeechAnimation(bob_.id, 0.4f);
  EXPECT_TRUE(Shown(button_->m_SpeechAnimation));
  EXPECT_FLOAT_EQ(button_->m_SpeechAnimationRipples[0]->transform().localScale().x, 1.4f);
  button_->ShowSpeechAnimation(bob_.id, 0);
  EXPECT_FALSE(Shown(button_->m_SpeechAnimation));
  button_->ShowSpeechAnimation(me_.id, 0.9f);
  EXPECT_FALSE(Shown(button_->m_SpeechAnimation));
}

TEST_F(CallButton, TheFirstTimeTheButtonFliesInOnceAndExplainsCalls) {
  button_->SetScaleOfAudioCallButton(0);
  button_->CheckAndShowOnBoardPopUp(false);
  EXPECT_NEAR(HeadOnScreen().x, button_->GetPointInWorldCoordinate({1.1f, 0.75f, 0}).x, 1e-4) << "from beyond the edge";
  Pass(1);
  EXPECT_TRUE(button_->IsShown());
  EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().y, 0.75f);
  EXPECT_EQ(PopupText(), QBAudioCallDescPopUp::kOnBoardingDesc);
  EXPECT_TRUE(calls_->IsAudioCallOnboardDone());

  button_->MoveChatHeadTo(ChatHeadPosition::eTopRight, true);
  Pass(0.2);
  const engine::Vector3 before = HeadOnScreen();
  button_->CheckAndShowOnBoardPopUp(false);
  Pass(1);
  EXPECT_EQ(HeadOnScreen().x, before.x) << "offered once";
}

TEST_F(CallButton, AStartedCallRunningLogsItsUseOnceAndItsCohortOnce) {
  InStartedCall();
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::InProgress);
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::InProgress);
  EXPECT_EQ(CountLogged("qb_audio_call_used"), 1u);
  EXPECT_EQ(CountLogged(QBAudioCallUIManager::kCohortInitiated), 1u);
  EXPECT_EQ(CountLogged("qb_audio_call_people_joined"), 1u);
  EXPECT_EQ(CountLogged("qb_audio_call_joined"), 0u);
  EXPECT_TRUE(QBAudioCallUIManager::HasUsedAudioCallOnce());
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::Waiting);
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::InProgress);
  EXPECT_EQ(CountLogged(QBAudioCallUIManager::kCohortInitiated), 1u) << "once per install";
}

TEST_F(CallButton, AJoinLogsWhereItCameFrom) {
  InBobsCall();
  for (const auto& [how, from] : {std::pair{QBAudioCallInitStatus::Join, "join"},
                                  std::pair{QBAudioCallInitStatus::IncomingCall_Push, "push"},
                                  std::pair{QBAudioCallInitStatus::IncomingCall_InApp, "ringing"}}) {
    calls_->OnCallInitStarted.raise(true, "group_channel_g1", 0, how);
    calls_->OnCallInitStarted.raise(false, "group_channel_g1", 0, QBAudioCallInitStatus::Start);  // kept as it was
    calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::Waiting);
    calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::InProgress);
    EXPECT_TRUE(Logged(std::string(R"(qb_audio_call_joined {"from":")") + from + R"("})")) << from;
  }
  EXPECT_EQ(CountLogged(QBAudioCallUIManager::kCohortJoined), 1u);
  EXPECT_EQ(CountLogged("qb_audio_call_people_joined"), 0u) << "not the admin";
}

TEST_F(CallButton, BesideALandscapeGameThePanelHugsTheButtonsSideAndSpansTheScreenAfter) {
  auto game = std::make_shared<GameItem>(vintor::ParseJson(R"({"id":"lane","title":"Lane","o":"l"})").object());
  engine::Application::setScreenSize(1920, 1080);
  GameActionManager::DLCActions::OnGameLoaded.raise(game);
  EXPECT_TRUE(button_->IsInLandscapeMode);
  const int width = int(std::min(ui::PopupManager::Instance()->ScreenHeight(), 720.0f));
  const engine::ui::Widget& card = *panel_->m_ParentWidget;
  EXPECT_EQ(card.leftAnchor.relative, 1);
  EXPECT_EQ(card.leftAnchor.absolute, -width) << "the button starts at the top right";
  button_->MoveChatHeadTo(ChatHeadPosition::eTopLeft, true);
  Pass(0.2);
  EXPECT_EQ(card.leftAnchor.relative, 0);
  EXPECT_EQ(card.rightAnchor.relative, 0);
  EXPECT_EQ(card.rightAnchor.absolute, width);
  GameActionManager::DLCActions::OnGameUnLoaded.raise(game);
  EXPECT_FALSE(button_->IsInLandscapeMode);
  EXPECT_EQ(card.leftAnchor.relative, 0);
  EXPECT_EQ(card.rightAnchor.relative, 1);
  EXPECT_EQ(card.rightAnchor.absolute, 0);
}

TEST_F(CallButton, BesideALandscapeGameTheHeadStaysWhollyOnScreenAtEveryCornerItGoesTo) {
  auto game = std::make_shared<GameItem>(vintor::ParseJson(R"({"id":"lane","title":"Lane","o":"l"})").object());
  TurnScreen(true);
  GameActionManager::DLCActions::OnGameLoaded.raise(game);
  Pass(0.2);
  EXPECT_TRUE(HeadWhollyOnScreen()) << "at the top right the game's load sends it to";
  for (const ChatHeadPosition corner : {ChatHeadPosition::eTopLeft, ChatHeadPosition::eBottomLeft,
                                        ChatHeadPosition::eBottomRight, ChatHeadPosition::eTopRight}) {
    button_->MoveChatHeadTo(corner, true);
    Pass(0.2);
    EXPECT_TRUE(HeadWhollyOnScreen()) << "corner " << int(corner);
  }
  button_->SetChatHeadPosition({0.5f, 0.5f, 0});
  button_->AnimateAndMoveChatHeadTo();
  Pass(0.2);
  EXPECT_TRUE(HeadWhollyOnScreen()) << "a placement in landscape keeps the top right";
  button_->MoveChatHeadTo(ChatHeadPosition::eTopRight, true);
  button_->HandleDrag({0.99f, 0.99f, 0});
  button_->HandleDragEnd();
  Pass(0.2);
  EXPECT_TRUE(HeadWhollyOnScreen()) << "a drag into the corner";
  GameActionManager::DLCActions::OnGameUnLoaded.raise(game);
  TurnScreen(false);
}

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

// The engine-UI twin on a screen-space canvas of a mini-game drawn with the engine's own UI,
// linked to the menu button above, its match shell's overlays recorded.
class EngineUICallButton : public CallButton {
 protected:
  void SetUp() override {
    CallButton::SetUp();
    if (HasFatalFailure()) return;
    canvas_ = engine::GameObject::create("GameCanvas");
    canvas_->addComponent<engine::ui::Canvas>();
    engine::Handle<engine::GameObject> object = engine::GameObject::create("CallButton", *canvas_);
    engine::Handle<engine::ui::CanvasImage> disc = object->addComponent<engine::ui::CanvasImage>();
    disc->rect = {0, 0, 120, 120};
    twin_ = object->addComponent<QBAudioCallButton_EngineUI>();
    twin_->mButton = twin_->mBgImageCompo = disc;
    twin_->mRingAnimHolder = engine::GameObject::create("Ring", *object);
    for (const char* name : {"Ripple0", "Ripple1", "Ripple2"})
      twin_->mRingRipples.push_back(
          engine::GameObject::create(name, *twin_->mRingAnimHolder)->addComponent<engine::ui::CanvasImage>());
    twin_->mToolkitCallButton = button_;
    twin_->ShowOverlays = [this](bool on) { overlays.push_back(on); };
    twin_->IsGameBasedOnEngineUI = [] { return true; };
    QBGameManager::ChangeGameState(core::QBGameState::InGame);
    Registered();  // voice on, as in a signed-in app
  }
  void TearDown() override {
    QBGameManager::ChangeGameState(core::QBGameState::Home);
    if (canvas_) engine::destroyImmediate(*canvas_);
    CallButton::TearDown();
  }
  // A tap, then the moves it starts, as a player's next tap waits for them.
  void TapTwin() {
    twin_->onPointerClick({});
    Pass(0.2);
  }

  engine::Handle<engine::GameObject> canvas_;
  engine::Handle<QBAudioCallButton_EngineUI> twin_;
  std::vector<bool> overlays;
};

TEST_F(EngineUICallButton, ItTakesTheMenuButtonsPlaceInsideItsOwnLimitsAndSnapsToASide) {
  button_->ChatHeadTransformPosition({0.8f, 0.99f, 0});
  twin_->InitializeAudioCallButton(false);
  EXPECT_FLOAT_EQ(twin_->FloatingButtonTransformPosition().x, 0.92f);
  EXPECT_FLOAT_EQ(twin_->FloatingButtonTransformPosition().y, 0.95f);
  EXPECT_FALSE(button_->IsShown()) << "it stands in for the menu button";
  engine::ui::PointerData release;
  release.position = {0.5f * float(engine::Application::screenWidth()), 0.5f * float(engine::Application::screenHeight())};
  twin_->onEndDrag(release);
  EXPECT_FLOAT_EQ(twin_->FloatingButtonTransformPosition().x, 0.07f);
  EXPECT_NEAR(button_->ChatHeadTransformPosition().x, 0.07f, 1e-6) << "its drag's end is the menu button's place too";
}

TEST_F(EngineUICallButton, ItsTapOpensThePanelThroughTheMenuButtonWhoseCloseBringsTheGameBack) {
  twin_->InitializeAudioCallButton(false);
  TapTwin();
  EXPECT_TRUE(manager_->IsAudioUIOpen());
  EXPECT_TRUE(button_->IsSelected());
  EXPECT_TRUE(button_->IsShown()) << "shown at the twin's place over the hidden overlays";
  EXPECT_EQ(overlays, (std::vector<bool>{true, false}));
  Tap();
  EXPECT_FALSE(manager_->IsAudioUIOpen());
  EXPECT_FALSE(button_->IsShown());
  EXPECT_TRUE(button_->IsSelected()) << "flagged again while the panel is closed";
  EXPECT_EQ(overlays.back(), true);
  TapTwin();
  EXPECT_TRUE(manager_->IsAudioUIOpen()) << "the next tap here opens it again";

  twin_->InitializeAudioCallButton(true);
  EXPECT_FALSE(manager_->IsAudioUIOpen()) << "a set-up finding the panel open closes it";
  EXPECT_TRUE(twin_->HasClickCallback()) << "a replay keeps the first callbacks";
  EXPECT_FALSE(button_->IsShown());
  TapTwin();
  EXPECT_TRUE(manager_->IsAudioUIOpen());
  Tap();

  twin_->TransferAudioControlToToolkitButton();
  Pass(0.2);
  EXPECT_TRUE(button_->IsShown()) << "the game's end gives the call back to the menu button";
  Tap();
  EXPECT_TRUE(manager_->IsAudioUIOpen());
  Tap();
  EXPECT_EQ(overlays.back(), true) << "and it calls back here no more";
}

// The twin at rest on a mini-game's canvas, its ring stopped: a window showing it builds no
// draw list, as the ring's ripples stand still.
TEST_F(EngineUICallButton, AtRestWithItsRingStoppedAWindowShowingItBuildsNoDrawList) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  engine::render::Renderer window(engine::render::Renderer::Mode::Window, 1080, 1920, 270, 480);
  engine::render::Display display(run_.engine, window);
  twin_->ShowRingingAnimation(true);
  Pass(1);
  ASSERT_GE(display.framesDrawn(), 1);
  twin_->ShowRingingAnimation(false);
  Pass(2);
  const int built = display.listsBuilt();
  Pass(3);
  EXPECT_EQ(display.listsBuilt() - built, 0) << "lists built over 3 s at rest";
}

TEST_F(EngineUICallButton, StoppingTheRingLeavesAMiniGamesTweensRunning) {
  engine::Handle<engine::GameObject> runner = engine::GameObject::create("Runner");
  engine::anim::Tween race = engine::anim::moveX(runner->transform(), 100, 5).setId("race");
  twin_->ShowRingingAnimation(true);
  Pass(0.5);
  EXPECT_TRUE(engine::anim::isTweening(QBAudioCallButton_EngineUI::kRingTweenId));
  twin_->ShowRingingAnimation(false);
  EXPECT_FALSE(engine::anim::isTweening(QBAudioCallButton_EngineUI::kRingTweenId));
  EXPECT_TRUE(race.alive());
  Pass(0.5);
  EXPECT_GT(runner->transform().position().x, 0) << "the race goes on";
  engine::destroyImmediate(*runner);
}

// The twin as a game's shell builds it, on the 1080 x 1920 screen: what the player sees of it.
TEST_F(CallButton, TheBuiltTwinShowsItsDiscAndIconAtTheMenuButtonsPlaceAndTheyMoveAndRingTogether) {
  engine::Handle<engine::GameObject> game = engine::GameObject::create("Game");
  engine::Handle<QBAudioCallButton_EngineUI> twin = callparts::EngineUICallButton(*game);
  // Each drawn part's centre and size in screen pixels, and its place in the drawing order.
  struct Drawn {
    engine::Vector2 centre;
    float width = 0;
    size_t order = 0;
    std::string sprite;
  };
  auto ours = [&game](const engine::ui::DrawItem& item) {
    return item.object && item.object->transform().isChildOf(game->transform());
  };
  auto drawnCount = [&] {
    const engine::ui::DrawList list = engine::ui::buildDrawList();
    return std::count_if(list.items.begin(), list.items.end(), ours);
  };
  auto drawn = [&](const std::string& name) {
    const engine::ui::DrawList list = engine::ui::buildDrawList();
    for (size_t n = 0; n < list.items.size(); ++n)
      if (ours(list.items[n]) && list.items[n].object->name() == name)
        return Drawn{list.items[n].rect.center(), list.items[n].rect.width, n, list.items[n].spriteName};
    return Drawn{};
  };
  EXPECT_EQ(drawnCount(), 0) << "hidden until a game shows it";
  button_->ChatHeadTransformPosition({0.8f, 0.99f, 0});
  twin->gameObject().setActive(true);
  twin->InitializeAudioCallButton(false);
  Pass(0.1);
  const engine::Vector2 place{0.92f * 1080, 0.95f * 1920};
  for (auto [name, sprite, width] : {std::tuple{"CallButton", "CallFloatBG", 180.0f}, {"Icon", "CallFloatIcon", 108.0f}}) {
    SCOPED_TRACE(name);
    const Drawn part = drawn(name);
    EXPECT_EQ(part.sprite, sprite);
    EXPECT_NEAR(part.centre.x, place.x, 0.5f);
    EXPECT_NEAR(part.centre.y, place.y, 0.5f);
    EXPECT_FLOAT_EQ(part.width, width) << "the menu button's size in its UI pixels";
  }
  EXPECT_GT(drawn("Icon").order, drawn("CallButton").order) << "the icon over the disc";

  engine::ui::PointerData pointer;
  pointer.position = {300, 500};
  twin->onDrag(pointer);
  Pass(0.1);
  for (const char* name : {"CallButton", "Icon"}) {
    EXPECT_NEAR(drawn(name).centre.x, 300, 0.5f) << name;
    EXPECT_NEAR(drawn(name).centre.y, 500, 0.5f) << name;
  }

  twin->ShowRingingAnimation(true);
  Pass(1.0);
  const Drawn ripple = drawn("Ripple0");
  EXPECT_GT(ripple.width, 180) << "the ring's ripple grows";
  EXPECT_NEAR(ripple.centre.x, 300, 0.5f) << "round the disc";
  EXPECT_LT(ripple.order, drawn("CallButton").order) << "under the disc";
  twin->ShowRingingAnimation(false);
  engine::destroyImmediate(*game);
}

}  // namespace
}  // namespace quenbrook
