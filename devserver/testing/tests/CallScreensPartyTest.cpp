// Three shipped jollivo processes, signed up by phone and friends on the backend, call one
// another through the floating call button as players do: Ann opens her panel, picks Bo and Cy
// and starts; both buttons ring with an invitation; each opens the panel and accepts; all three
// see the call in progress; Bo speaks and Cy mutes; Bo plays a mini-game drawn with the engine's
// own UI, whose call button stands in for the menu one; Ann leaves, the call passes to one of the
// others, who ends it for both, and both see the ended view before the create view. A
// one-to-one call Bo rejects, and one he lets ring until it is missed. A new player with nobody
// to call opens the panel to its no-friends view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/SocialGraph.h"
#include "devserver/voice/VoiceHub.h"
#include "devserver/testing/CallPanelSteps.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

// A party of the first `players` of Ann, Bo and Cy, each signed up by phone past the home
// tutorial and friends with the others at the backend.
Party::Options CallParty(int players) {
  const char* shots = std::getenv("JOLLIVO_CALL_SHOTS");
  return {.players = players,
          .args = [shots](int) {
            return shots ? std::vector<std::string>{"--capture", shots} : std::vector<std::string>{};
          },
          .prepare = drawDefaultOnboarding,
          .content = true};
}
const PhoneSignUp kPlayers[] = {{.digits = "9876500031", .userName = "ann_call", .displayName = "Ann Caller"},
                                {.digits = "9876500032", .userName = "bo_call", .displayName = "Bo Caller"},
                                {.digits = "9876500033", .userName = "cy_call", .displayName = "Cy Caller"}};
// The backend's player id of a signed-up player, "" before sign-up.
std::string IdOf(Party& party, int index) {
  return party.api().player->PlayerWithPhone("+91 " + kPlayers[index].digits).value_or("");
}
void SignUpFriends(Party& party) {
  signUpFriendsForChat(party, std::vector<PhoneSignUp>(std::begin(kPlayers), std::begin(kPlayers) + party.size()));
  for (int i = 0; i < party.size(); ++i) party.act(i, untilVisible(kCallButton));
}
// Ann and Bo signed up and friends; Ann picks only Bo and starts, and waits for him.
void AnnCallsBoAlone(Party& party) {
  SignUpFriends(party);
  if (::testing::Test::HasFatalFailure()) return;
  // A one-to-one call rings only from a friend the callee's app knows of.
  OpensThePanelListing(party, 1, "Ann Caller");
  if (::testing::Test::HasFatalFailure()) return;
  party.act(1, tap(kCallButton));
  OpensThePanelListing(party, 0, "Bo Caller");
  if (::testing::Test::HasFatalFailure()) return;
  party.act(0, tap(PathOfRowShowing(party, 0, "Bo Caller")));
  party.act(0, tap(std::string(kCallPanel) + "Frame/CreateView/StartBar/Start"));
  ASSERT_TRUE(party.runUntil([&] { return PanelShows(party, 0, "WaitingView"); }, 1200));
}
TEST(CallScreensParty, AnnCallsBoAndCyWhoAcceptFromTheirRingingButtonsAndAllThreeSeeTheCall) {
  Party party(94, CallParty(3));
  SignUpFriends(party);
  if (HasFatalFailure()) return;
  OpensThePanelListing(party, 0, "Cy Caller");
  if (HasFatalFailure()) return;
  party.act(0, tap(PathOfRowShowing(party, 0, "Bo Caller")));
  party.act(0, tap(PathOfRowShowing(party, 0, "Cy Caller")));
  party.act(0, tap(std::string(kCallPanel) + "Frame/CreateView/StartBar/Start"));
  ASSERT_TRUE(party.runUntil([&] { return PanelShows(party, 0, "WaitingView"); }, 1200));
  party.act(0, R"({"cmd":"capture","name":"CallWaiting"})");

  for (int callee : {1, 2}) {
    party.act(callee, untilLog("calls: a call rings from group"));
    party.act(callee, untilVisible("PopupManager/CallPanel/CallButton/Head/Ring", 120));
    party.act(callee, untilVisible(kCallBubble, 120));
    EXPECT_TRUE(OneLine(TextOf(party.player(callee), kCallBubble)).starts_with("Ann Caller is inviting you to a call in "))
        << TextOf(party.player(callee), kCallBubble);
  }
  party.act(1, R"({"cmd":"capture","name":"CallRinging"})");
  const vintor::JsonObjectPtr contrast = party.player(1).command(R"({"cmd":"contrast"})");
  for (const auto& low : *contrast->at("low").array())
    EXPECT_FALSE(low.asString().starts_with("PopupManager/CallPanel")) << low.asString();
  for (int callee : {1, 2}) {
    party.act(callee, tap(kCallButton));
    // The tap asks for the microphone: Cy allows it, Bo does not.
    if (callee == 2) party.act(2, R"({"cmd":"allow","permission":"android.permission.RECORD_AUDIO"})");
    party.act(callee, untilVisible(std::string(kCallPanel) + "Frame/AcceptView/Accept", 600));
    EXPECT_TRUE(PanelShows(party, callee, "\"Incoming Call\""));
    party.act(callee, tap(std::string(kCallPanel) + "Frame/AcceptView/Accept"));
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(party.runUntil([&] { return PanelShows(party, i, "\"On the call\""); }, 1200)) << "player " << i;
  party.act(0, R"({"cmd":"capture","name":"CallInProgress"})");
  EXPECT_TRUE(PanelShows(party, 0, "\"Ann Caller | Admin\""));

  // Bo speaks: Ann's button ripples, his own does not (my own voice never animates it); when
  // he falls silent the ripples go.
  const std::string speech = std::string(kCallButton) + "/Speech";
  const std::string bo = IdOf(party, 1), cy = IdOf(party, 2);
  const std::optional<std::string> channel = party.api().voice->ChannelOf(bo);
  ASSERT_TRUE(channel.has_value()) << "Bo is in the call's voice channel";
  ASSERT_TRUE(party.api().voice->SetSpeaking(*channel, bo, 120));
  EXPECT_TRUE(party.runUntil([&] { return Visible(party.player(0), speech); }, 120)) << "Ann's button ripples";
  party.act(0, R"({"cmd":"capture","name":"CallSpeaking"})");
  EXPECT_FALSE(Visible(party.player(1), speech)) << "Bo's own voice";
  ASSERT_TRUE(party.api().voice->SetSpeaking(*channel, bo, 0));
  EXPECT_TRUE(party.runUntil([&] { return !Visible(party.player(0), speech); }, 120)) << "silent again";

  // Cy mutes her mic: the voice hub holds her muted, her switch reads muted, and with her panel
  // closed her button wears the mic-off badge. What she says then reaches nobody. Only a player
  // who allowed the microphone has the switch.
  const std::string mic = std::string(kCallPanel) + "Frame/InProgressView/Call/ControlStrip/Buttons/VoiceControls/Mic";
  EXPECT_FALSE(Visible(party.player(1), mic)) << "Bo did not allow the microphone";
  party.act(2, untilVisible(mic, 120));
  party.act(2, tap(mic));
  auto cyMuted = [&] {
    for (const VoiceHub::Member& member : party.api().voice->Members(*channel))
      if (member.account == cy) return member.muted;
    return false;
  };
  EXPECT_TRUE(party.runUntil(cyMuted, 120));
  EXPECT_TRUE(Visible(party.player(2), mic + "/Muted"));
  party.act(2, tap(kCallButton));
  party.act(2, untilVisible(std::string(kCallButton) + "/MicOff", 60));
  ASSERT_TRUE(party.api().voice->SetSpeaking(*channel, cy, 120));
  party.stepAll(60);
  EXPECT_FALSE(Visible(party.player(0), speech)) << "a muted member's voice ripples no one's button";
  party.act(2, tap(kCallButton));
  party.act(2, untilVisible(std::string(kCallPanel) + "Frame/InProgressView/Call/ButtonBar/Leave", 600));

  // Bo opens a mini-game drawn with the engine's own UI: the shell's twin of the call button
  // stands in for the menu button, which hides; home again, the menu button holds the call.
  const std::string game = party.api().links->Create({{"view", "game"}, {"item", "QB-012"}});
  party.act(1, R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + game + R"("})");
  party.act(1, untilVisible("PopupManager/GameStart/Buttons/Bot"));
  party.act(1, tap("PopupManager/GameStart/Buttons/Bot"));
  const std::string shell = "Twinpeek_Game/Shell/";
  party.act(1, untilVisible(shell + "EngineUICallButton/CallButton/Icon", 600));
  EXPECT_TRUE(party.runUntil([&] { return !Visible(party.player(1), kCallButton); }, 120)) << "the menu button hides";
  party.act(1, R"({"cmd":"capture","name":"CallInGame"})");
  // The match plays out against the bot; its end overlay leads home.
  const std::string endOverlay = "PopupManager/GameEnd/";
  party.act(1, untilVisible(endOverlay + "Buttons/Home", 7200));
  party.act(1, tap(endOverlay + "Buttons/Home"));
  ASSERT_TRUE(party.runUntil([&] { return !Visible(party.player(1), endOverlay + "WinLose"); }, 1200));
  party.act(1, untilVisible(kCallButton));
  EXPECT_TRUE(party.api().voice->ChannelOf(bo).has_value()) << "Bo is still in the call";
  // His panel, closed as the game set its button up, open again for what follows.
  party.act(1, tap(kCallButton));
  party.act(1, untilVisible(std::string(kCallPanel) + "Frame/InProgressView/Call/ButtonBar/Leave", 600));

  // Ann leaves: her panel goes straight to the create view, and the call passes to Bo or Cy.
  const std::string bar = std::string(kCallPanel) + "Frame/InProgressView/Call/ButtonBar/";
  party.act(0, tap(bar + "Leave"));
  EXPECT_TRUE(party.runUntil([&] { return PanelShows(party, 0, "CreateView"); }, 600));
  int admin = 0;
  ASSERT_TRUE(party.runUntil(
      [&] {
        for (int i : {1, 2})
          if (Visible(party.player(i), bar + "End")) admin = i;
        return admin != 0;
      },
      1200));
  const int member = 3 - admin;
  EXPECT_FALSE(Visible(party.player(member), bar + "End")) << "the other keeps the member's layout";
  EXPECT_TRUE(Visible(party.player(member), bar + "Leave"));
  party.act(admin, R"({"cmd":"capture","name":"CallNewAdmin"})");

  // The new admin ends the call for all: both see the ended view, then the create view.
  party.act(admin, tap(bar + "End"));
  BothSeeTheEndedViewThenTheCreateView(party, admin, member);
}

// Nothing tells a caller that the callee rejected: Ann keeps waiting for Bo, whose panel goes
// back to the create view, until she ends the call herself.
// A new player with nobody to call yet opens the panel to the no-friends view: what voice calls
// are for and the ways to bring friends in, never an empty panel.
TEST(CallScreensParty, ANewPlayerWithNoFriendsOpensThePanelToTheNoFriendsView) {
  Party party(95, CallParty(1));
  signUpByPhone(party, 0, kPlayers[0]);
  passHomeTutorial(party.player(0));
  party.act(0, untilVisible(kCallButton));
  party.act(0, tap(kCallButton));
  EXPECT_TRUE(party.runUntil([&] { return PanelShows(party, 0, "NoFriendsView/Description"); }, 120));
  EXPECT_TRUE(PanelShows(party, 0, "Use the audio chat to hang out with"));
  EXPECT_TRUE(PanelShows(party, 0, "Invite your friends"));
  EXPECT_FALSE(PanelShows(party, 0, "CreateView"));
}

TEST(CallScreensParty, BoRejectsAnnsOneToOneCallAndAnnWaitsForHimUntilSheEndsIt) {
  Party party(95, CallParty(2));
  AnnCallsBoAlone(party);
  if (HasFatalFailure()) return;
  const std::string waiting = std::string(kCallPanel) + "Frame/WaitingView/";
  EXPECT_TRUE(TextOf(party.player(0), waiting + "Header").starts_with("Waiting for Bo Caller to join"))
      << TextOf(party.player(0), waiting + "Header");

  party.act(1, untilLog("calls: a call rings from group"));
  party.act(1, untilVisible(kCallBubble, 120));
  EXPECT_TRUE(OneLine(TextOf(party.player(1), kCallBubble)).starts_with("Ann Caller is inviting you to a call"))
      << TextOf(party.player(1), kCallBubble);
  party.act(1, tap(kCallButton));
  const std::string accept = std::string(kCallPanel) + "Frame/AcceptView/";
  party.act(1, untilVisible(accept + "Reject", 600));
  EXPECT_TRUE(PanelShows(party, 1, "\"Incoming Call\""));
  EXPECT_TRUE(PanelShows(party, 1, "\"Ann Caller\"")) << "the caller's card";
  party.act(1, tap(accept + "Reject"));
  EXPECT_TRUE(party.runUntil([&] { return PanelShows(party, 1, "CreateView"); }, 600));
  EXPECT_FALSE(Visible(party.player(1), "PopupManager/CallPanel/CallButton/Head/Ring")) << "the ring stopped";

  party.stepAll(120);
  EXPECT_TRUE(PanelShows(party, 0, "WaitingView")) << "Ann is not told";
  party.act(0, R"({"cmd":"capture","name":"CallRejected"})");
  party.act(0, tap(waiting + "End"));
  EXPECT_TRUE(party.runUntil([&] { return PanelShows(party, 0, "CreateView"); }, 600));
}

// Bo lets Ann's call ring: after a minute his ring stops by itself, his panel offers no call to
// take, and Ann's call ends unanswered. The minute passes for both and the stand-ins in two long
// frames, one short of it and one past it.
TEST(CallScreensParty, BoLetsAnnsCallRingAndAfterAMinuteItIsMissedOnBothSides) {
  Party party(96, CallParty(2));
  AnnCallsBoAlone(party);
  if (HasFatalFailure()) return;
  const std::string ring = std::string(kCallButton) + "/Ring";
  party.act(1, untilLog("calls: a call rings from group"));
  party.act(1, untilVisible(ring, 120));
  party.act(1, untilVisible(kCallBubble, 120));

  // A timer counts from the first frame after it was made: every process has that frame first.
  party.stepAll(1);
  party.stepAll(1, 55.0);
  EXPECT_TRUE(Visible(party.player(1), ring)) << "still ringing 55 s on";
  EXPECT_TRUE(PanelShows(party, 0, "WaitingView"));
  party.stepAll(1, 10.0);
  EXPECT_TRUE(party.runUntil([&] { return !Visible(party.player(1), ring) && !Visible(party.player(1), kCallBubble); }, 60));
  EXPECT_NE(party.player(1).log().find("was not answered in time"), std::string::npos) << "Bo's own time-out";
  EXPECT_TRUE(party.runUntil([&] { return PanelShows(party, 0, "CreateView"); }, 600)) << "Ann's call ended";
  party.act(1, tap(kCallButton));
  EXPECT_TRUE(party.runUntil([&] { return PanelShows(party, 1, "CreateView"); }, 600));
  EXPECT_FALSE(PanelShows(party, 1, "AcceptView")) << "no call left to take";
}

}  // namespace
}  // namespace devserver::testing
