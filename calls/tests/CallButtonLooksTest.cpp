// The floating call button's looks, sounds and bubbles by the call, against the real call
// manager over the stand-ins, and the call UI manager's analytics.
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

// Raises the call manager's events by hand on a call that was really started or joined, then
// checks the button's colours, sounds and bubble and the analytics logged. InStartedCall makes the
// player the admin and InBobsCall a member, which decides both the hang-up sound and the events
// logged. Sounds add up until ForgetSounds, so it comes before the step whose sound matters, and
// Pass gives animations and bubbles their time.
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

// The sound follows a change of status and not the event itself. EndInProgress plays it, a second
// EndInProgress is no change, and Ended after it is one again.
TEST_F(CallButton, AMemberHearsTheHangUpOncePerChangeAndTheCallsEndBringsTheDefaultLook) {
  InBobsCall();
  ForgetSounds();
  for (QBAudioCallStatus running : {QBAudioCallStatus::Waiting, QBAudioCallStatus::InProgress}) {
    calls_->OnCallStateChanged.raise("group_channel_g1", running);
    EXPECT_EQ(Played(), "") << "a running call is no hang-up";
  }
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::EndInProgress);
  EXPECT_EQ(Played(), "call_hangup.wav");
  // Without this the first hang-up would still be listed and the repeated status could not be
  // shown to be silent.
  ForgetSounds();
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::EndInProgress);
  EXPECT_EQ(Played(), "") << "the same status again";
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::Ended);
  EXPECT_EQ(Played(), "call_hangup.wav") << "the end after the ending is a change";
  // Carries no group, unlike the status events, and resets both the icon and the background.
  calls_->OnCallExitDone.raise();
  EXPECT_EQ(button_->mGameIcon->color(), button_->m_DefaultIconColor);
  EXPECT_EQ(button_->m_BG->color(), engine::Color::white());
}

TEST_F(CallButton, ACallRingsTheButtonItsInvitationNamesTheCallerAndHiddenItStaysSilent) {
  chat_.Add("group_channel_g2", "Team", {chat_.me, ann, bob});
  // Scale 0 is how the button is hidden: it stays active and keeps its handlers, so the ring state
  // can follow the call while sound and bubble are held back.
  button_->SetScaleOfAudioCallButton(0);
  calls_->OnReceivedCall.raise("", "group_channel_g2", false, Request("group_channel_g2"));
  EXPECT_TRUE(button_->m_RingAnimation->activeSelf()) << "hidden, it still follows the call";
  EXPECT_EQ(Played(), "");
  EXPECT_EQ(PopupText(), "");

  button_->SetScaleOfAudioCallButton(1);
  // A copy, so the call data Request handed out stays as it is. Only the copy's caller name is
  // changed, to one with markup in it, and the bubble must not show it.
  auto pushed = std::make_shared<QBAudioCallManager::CallData>(*Request("group_channel_g2"));
  (*pushed)["creatorName"] = "[b]Someone[/b]";
  calls_->OnReceivedCall.raise("", "group_channel_g2", false, pushed);
  EXPECT_EQ(Played(), "call_ring.wav");
  // The ring is heard at once, the bubble's text is read only after it has had 0.2 s.
  Pass(0.2);
  EXPECT_EQ(PopupText(), "Bob is inviting you to a call in Team") << "the group's record of the caller, not the push's";

  calls_->OnReceivedCall.raise("", "group_channel_g2", true, pushed);
  EXPECT_FALSE(button_->m_RingAnimation->activeSelf());
  EXPECT_EQ(PopupText(), "") << "the ended call's look is the default one";
}

TEST_F(CallButton, MyOwnVoiceNeverRipplesTheButtonAnotherMembersDoes) {
  button_->ShowSpeechAnimation(bob_.id, 0.4f);
  EXPECT_TRUE(Shown(button_->m_SpeechAnimation));
  // The ripple's scale is 1 plus the voice level: 0.4 gives 1.4. A level of 0 hides the animation
  // instead of leaving it at scale 1.
  EXPECT_FLOAT_EQ(button_->m_SpeechAnimationRipples[0]->transform().localScale().x, 1.4f);
  button_->ShowSpeechAnimation(bob_.id, 0);
  EXPECT_FALSE(Shown(button_->m_SpeechAnimation));
  // Louder than Bob was, so it is the id and not the level that keeps the ripples away.
  button_->ShowSpeechAnimation(me_.id, 0.9f);
  EXPECT_FALSE(Shown(button_->m_SpeechAnimation));
}

TEST_F(CallButton, TheFirstTimeTheButtonFliesInOnceAndExplainsCalls) {
  button_->SetScaleOfAudioCallButton(0);
  button_->CheckAndShowOnBoardPopUp(false);
  // The viewport ends at x 1, so 1.1 starts the head a tenth of the screen's width beyond the
  // right edge.
  EXPECT_NEAR(HeadOnScreen().x, button_->GetPointInWorldCoordinate({1.1f, 0.75f, 0}).x, 1e-4) << "from beyond the edge";
  Pass(1);
  EXPECT_TRUE(button_->IsShown());
  EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().y, 0.75f);
  EXPECT_EQ(PopupText(), QBAudioCallDescPopUp::kOnBoardingDesc);
  EXPECT_TRUE(calls_->IsAudioCallOnboardDone());

  // Parked and settled first, so that a second fly-in would show as a change of x.
  button_->MoveChatHeadTo(ChatHeadPosition::eTopRight, true);
  Pass(0.2);
  const engine::Vector3 before = HeadOnScreen();
  button_->CheckAndShowOnBoardPopUp(false);
  Pass(1);
  EXPECT_EQ(HeadOnScreen().x, before.x) << "offered once";
}

TEST_F(CallButton, AfterAGamesMatchTheFirstTimeFlyInLandsWhereTheGamesSceneRestsIt) {
  // The portrait head is 120 of the root's 1280 units high, 180 of the screen's 1080 pixels across.
  constexpr float kHalfHigh = 60.0f / 1280, kHalfWide = 90.0f / 1080;
  auto game = std::make_shared<GameItem>(vintor::ParseJson(R"({"id":"quiz","title":"Quiz"})").object());
  // The game state is not the fixture's own, so the test's last line sets it back to Home.
  QBGameManager::ChangeGameState(core::QBGameState::InGame);
  // Checks the viewport position the button keeps and the height at which the head is really
  // drawn, which catches up with it over time.
  const auto landsAt = [&](float x, float y) {
    Pass(1);
    EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().x, x);
    EXPECT_FLOAT_EQ(button_->ChatHeadTransformPosition().y, y);
    EXPECT_NEAR(HeadOnScreen().y, button_->GetPointInWorldCoordinate(button_->ChatHeadTransformPosition()).y, 1e-4);
  };
  manager_->PlaceCallButtonFor("BKR_Main");
  Pass(0.2);
  // The end of a match is what offers the first fly-in here; the second one below is asked for
  // directly.
  GameActionManager::InGameActions::OnGameEnded.raise(game, true);
  landsAt(1 - kHalfWide, 0.85f);
  EXPECT_EQ(PopupText(), QBAudioCallDescPopUp::kOnBoardingDesc);
  // The new scene's place is set and reached before the fly-in, which must end there too, at x
  // 0.0833 and y 0.9531, and not at the earlier scene's right-hand place.
  manager_->PlaceCallButtonFor("Slicehaul_Game");
  Pass(0.2);
  button_->CheckAndShowOnBoardPopUp(true);
  landsAt(kHalfWide, 1 - kHalfHigh);
  QBGameManager::ChangeGameState(core::QBGameState::Home);
}

// The admin's call counts as used and as having people join, never as joined. The repeated
// InProgress is no change of status and logs nothing more.
TEST_F(CallButton, AStartedCallRunningLogsItsUseOnceAndItsCohortOnce) {
  InStartedCall();
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::InProgress);
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::InProgress);
  EXPECT_EQ(CountLogged("qb_audio_call_used"), 1u);
  EXPECT_EQ(CountLogged(QBAudioCallUIManager::kCohortInitiated), 1u);
  EXPECT_EQ(CountLogged("qb_audio_call_people_joined"), 1u);
  EXPECT_EQ(CountLogged("qb_audio_call_joined"), 0u);
  EXPECT_TRUE(QBAudioCallUIManager::HasUsedAudioCallOnce());
  // Waiting makes the next InProgress a real change, unlike the repeat above, and the cohort still
  // stays at 1.
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::Waiting);
  calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::InProgress);
  EXPECT_EQ(CountLogged(QBAudioCallUIManager::kCohortInitiated), 1u) << "once per install";
}

TEST_F(CallButton, AJoinLogsWhereItCameFrom) {
  InBobsCall();
  // Each round records a way in, then lets the call run, since the event is logged when the call
  // gets going and not when it is entered. The failed start in between must not replace the
  // recorded way.
  for (const auto& [how, from] : {std::pair{QBAudioCallInitStatus::Join, "join"},
                                  std::pair{QBAudioCallInitStatus::IncomingCall_Push, "push"},
                                  std::pair{QBAudioCallInitStatus::IncomingCall_InApp, "ringing"}}) {
    calls_->OnCallInitStarted.raise(true, "group_channel_g1", 0, how);
    calls_->OnCallInitStarted.raise(false, "group_channel_g1", 0, QBAudioCallInitStatus::Start);  // kept as it was
    // The round before ended in InProgress, so without this step the next one would be a repeat
    // and log nothing.
    calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::Waiting);
    calls_->OnCallStateChanged.raise("group_channel_g1", QBAudioCallStatus::InProgress);
    EXPECT_TRUE(Logged(std::string(R"(qb_audio_call_joined {"from":")") + from + R"("})")) << from;
  }
  // Three joins were logged, yet the cohort counts one.
  EXPECT_EQ(CountLogged(QBAudioCallUIManager::kCohortJoined), 1u);
  EXPECT_EQ(CountLogged("qb_audio_call_people_joined"), 0u) << "not the admin";
}

}  // namespace
}  // namespace quenbrook
