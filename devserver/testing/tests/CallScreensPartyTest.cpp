// Three shipped jollivo processes, signed up by phone and friends on the backend, call one
// another through the floating call button as players do: Ann opens her panel, picks Bo and Cy
// and starts; both buttons ring with an invitation; each opens the panel and accepts; all three
// see the call in progress; Ann leaves, the call passes to one of the others, who ends it for
// both, and both see the ended view before the create view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "devserver/api/PlayerStore.h"
#include "devserver/api/SocialGraph.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

constexpr const char* kButton = "PopupManager/CallPanel/CallButton/Head";
constexpr const char* kPanel = "PopupManager/CallPanel/MainView/";
constexpr const char* kBubble = "PopupManager/CallPanel/CallButton/CallDescPopUp/SingleLine/Text";

std::string until(const std::string& log, int maxFrames = 1200) {
  return R"({"cmd":"until","query":{"log":")" + log + R"("},"maxFrames":)" + std::to_string(maxFrames) + "}";
}
std::string untilVisible(const std::string& path, int maxFrames = 1200) {
  return R"({"cmd":"until","query":{"visible":")" + path + R"("},"maxFrames":)" + std::to_string(maxFrames) + "}";
}
std::string tap(const std::string& path) { return R"({"cmd":"tap","path":")" + path + R"("})"; }
bool Visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}
// A label's text as one line: the bubble wraps it.
std::string OneLine(std::string text) {
  std::ranges::replace(text, '\n', ' ');
  return text;
}
std::string TextOf(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"text","path":")" + path + R"("})")->at("text").asString();
}
// The dump's lines of the panel that show `text`.
bool PanelShows(Party& party, int index, const std::string& text) {
  for (const std::string& line : party.dump(index))
    if (line.starts_with(kPanel) && line.find(text) != std::string::npos) return true;
  return false;
}
// The object of the panel's label reading `text`'s parent: the row or button it captions.
std::string PathOfRowShowing(Party& party, int index, const std::string& text) {
  for (const std::string& line : party.dump(index)) {
    if (!line.starts_with(kPanel) || line.find(" label ") == std::string::npos) continue;
    if (line.find("\"" + text) == std::string::npos) continue;
    const std::string path = line.substr(0, line.find(' '));
    return path.substr(0, path.rfind('/'));
  }
  return "";
}

TEST(CallScreensParty, AnnCallsBoAndCyWhoAcceptFromTheirRingingButtonsAndAllThreeSeeTheCall) {
  const char* shots = std::getenv("JOLLIVO_CALL_SHOTS");
  Party party(94, {.players = 3,
                   .args = [shots](int) {
                     return shots ? std::vector<std::string>{"--capture", shots} : std::vector<std::string>{};
                   },
                   .prepare = drawDefaultOnboarding,
                   .content = true});
  const PhoneSignUp players[] = {{.digits = "9876500031", .userName = "ann_call", .displayName = "Ann Caller"},
                                 {.digits = "9876500032", .userName = "bo_call", .displayName = "Bo Caller"},
                                 {.digits = "9876500033", .userName = "cy_call", .displayName = "Cy Caller"}};
  std::string ids[3];
  for (int i = 0; i < 3; ++i) {
    signUpByPhone(party, i, players[i]);
    passHomeTutorial(party.player(i));
    party.player(i).command(until("chat: signed in"));
    const std::optional<std::string> id = party.api().player->PlayerWithPhone("+91 " + players[i].digits);
    ASSERT_TRUE(id.has_value());
    ids[i] = *id;
  }
  party.api().social->MakeFriends(ids[0], ids[1]);
  party.api().social->MakeFriends(ids[0], ids[2]);
  party.api().social->MakeFriends(ids[1], ids[2]);

  for (int i = 0; i < 3; ++i) party.act(i, untilVisible(kButton));
  // The panel asks for the friends as it opens; the friendships made since arrive with it.
  party.act(0, tap(kButton));
  party.stepAll(60);
  party.act(0, tap(kButton));
  party.act(0, tap(kButton));
  ASSERT_TRUE(party.runUntil([&] { return !PathOfRowShowing(party, 0, "Cy Caller").empty(); }, 600));
  party.act(0, tap(PathOfRowShowing(party, 0, "Bo Caller")));
  party.act(0, tap(PathOfRowShowing(party, 0, "Cy Caller")));
  party.act(0, tap(std::string(kPanel) + "Frame/CreateView/StartBar/Start"));
  ASSERT_TRUE(party.runUntil([&] { return PanelShows(party, 0, "WaitingView"); }, 1200));
  party.act(0, R"({"cmd":"capture","name":"CallWaiting"})");

  for (int callee : {1, 2}) {
    party.act(callee, until("calls: a call rings from group"));
    party.act(callee, untilVisible("PopupManager/CallPanel/CallButton/Head/Ring", 120));
    party.act(callee, untilVisible(kBubble, 120));
    EXPECT_TRUE(OneLine(TextOf(party.player(callee), kBubble)).starts_with("Ann Caller is inviting you to a call in "))
        << TextOf(party.player(callee), kBubble);
  }
  party.act(1, R"({"cmd":"capture","name":"CallRinging"})");
  const vintor::JsonObjectPtr contrast = party.player(1).command(R"({"cmd":"contrast"})");
  for (const auto& low : *contrast->at("low").array())
    EXPECT_FALSE(low.asString().starts_with("PopupManager/CallPanel")) << low.asString();
  for (int callee : {1, 2}) {
    party.act(callee, tap(kButton));
    party.act(callee, untilVisible(std::string(kPanel) + "Frame/AcceptView/Accept", 600));
    EXPECT_TRUE(PanelShows(party, callee, "\"Incoming Call\""));
    party.act(callee, tap(std::string(kPanel) + "Frame/AcceptView/Accept"));
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(party.runUntil([&] { return PanelShows(party, i, "\"On the call\""); }, 1200)) << "player " << i;
  party.act(0, R"({"cmd":"capture","name":"CallInProgress"})");
  EXPECT_TRUE(PanelShows(party, 0, "\"Ann Caller | Admin\""));

  // Ann leaves: her panel goes straight to the create view, and the call passes to Bo or Cy.
  const std::string bar = std::string(kPanel) + "Frame/InProgressView/Call/ButtonBar/";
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

  // The new admin ends the call for all: both panels show the ended view, then the create view.
  // The ended view stays two seconds, so both are watched in the same frames.
  party.act(admin, tap(bar + "End"));
  bool ended[3] = {false, false, false};
  EXPECT_TRUE(party.runUntil(
      [&] {
        for (int i : {admin, member}) ended[i] = ended[i] || PanelShows(party, i, "EndedView");
        return ended[admin] && ended[member];
      },
      600))
      << "admin saw it: " << ended[admin] << ", member saw it: " << ended[member];
  for (int i : {admin, member})
    EXPECT_TRUE(party.runUntil([&] { return PanelShows(party, i, "CreateView"); }, 600)) << "player " << i;
}

}  // namespace
}  // namespace devserver::testing
