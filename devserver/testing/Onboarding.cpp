/*
 * Plays a person's way through sign-up, the home tutorial and chat sign-in by sending JSON
 * commands to an app process and waiting for its log lines or visible elements. signUpToChat
 * chains signUpByPhone and passHomeTutorial, and signUpFriendsForChat repeats that for a list of
 * players before befriending them. What the screens cannot tell, such as the issued password or a
 * player's id, is read from the party's backend api. The order of the steps matters, because each
 * one starts on the screen the previous one left.
 */
#include "devserver/testing/Onboarding.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "devserver/api/PlayerStore.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/api/SocialGraph.h"

namespace devserver::testing {
namespace {

constexpr int kSlideFrames = 120;  // a card's start delay and slide-in, with room
constexpr int kMaxIntroductionPages = 10;

std::string step(int frames) { return R"({"cmd":"step","n":)" + std::to_string(frames) + "}"; }
// onCard("tap", "Phone/Continue") gives {"cmd":"tap","path":"QBMain/Onboarding/Phone/Continue"};
// the text field is added for a text that is not empty.
std::string onCard(const std::string& action, const std::string& path, const std::string& text = "") {
  return R"({"cmd":")" + action + R"(","path":"QBMain/Onboarding/)" + path + '"' +
         (text.empty() ? "" : R"(,"text":")" + text + '"') + "}";
}

// The labels of the screen as it shows now that do not read, each after `where`.
void look(AppProcess& app, const std::string& where, std::vector<std::string>& unreadable) {
  for (const std::string& low : app.unreadable()) unreadable.push_back(where + ": " + low);
}

}  // namespace

// The index goes unused because one setting suits every device. Party runs its prepare hook before
// it starts the process, so the value is in the data folder by then.
void drawDefaultOnboarding(int, const std::filesystem::path& dataDir) { storeOnDevice(dataDir, {{"onboard", "a"}}); }

std::vector<std::string> passIntroduction(AppProcess& app) {
  const std::string next = R"({"cmd":"visible","path":"QBMain/Tutorial/InGameOnboarding/Next"})";
  std::vector<std::string> unreadable;
  // The page bound is tested first, so a next button that never goes away ends the loop after 10
  // taps. With no introduction up, the first query is false and the list comes back empty.
  for (int page = 0; page < kMaxIntroductionPages && app.command(next)->at("visible").asBool(); ++page) {
    look(app, "introduction page " + std::to_string(page + 1), unreadable);
    app.command(R"({"cmd":"tap","path":"QBMain/Tutorial/InGameOnboarding/Next"})");
    app.command(step(kSlideFrames));
  }
  return unreadable;
}

std::vector<std::string> signUpByPhone(Party& party, int index, const PhoneSignUp& player) {
  // Each frame waits for this process's network, as a person's replies come before their next tap.
  AppProcess& app = party.player(index);
  std::vector<std::string> unreadable;
  // The log line tells that the card was asked for; the extra frames let it slide in before
  // anything is read or tapped.
  auto card = [&](const std::string& id) {
    app.command(R"({"cmd":"until","query":{"log":"onboarding: card )" + id + R"("},"maxFrames":1200})");
    app.command(step(kSlideFrames));
  };
  card("phone");
  // This assigns the list rather than adding to it, so it has to come before the first look of
  // this function.
  unreadable = passIntroduction(app);
  look(app, "the phone card", unreadable);
  app.command(onCard("type", "Phone/Number", player.digits));
  app.command(onCard("tap", "Phone/Continue"));
  card("otp");
  look(app, "the password card", unreadable);
  // Asked for once the password card is up, under the country code, a space and the digits, such
  // as "+91 9876543210".
  const std::string password = party.api().player->IssuedOtp("+91 " + player.digits).value_or("");
  app.command(onCard("type", "Password/Code", password));
  app.command(onCard("tap", "Password/Continue"));
  card("profile");
  look(app, "the profile card", unreadable);
  app.command(onCard("type", "Profile/UserName", player.userName));
  app.command(onCard("type", "Profile/DisplayName", player.displayName));
  app.command(onCard("submit", "Profile/UserName"));
  app.command(step(30));
  app.command(onCard("tap", "Profile/Continue"));
  app.command(R"({"cmd":"until","query":{"log":"onboarding: done, to home"},"maxFrames":1200})");
  app.command(step(60));  // home's populate routine
  // A new player's home opens on the tutorial's first step: the cut-out over a game tile.
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/Tutorial/Cutout/CutoutButton"},"maxFrames":600})");
  app.command(step(kSlideFrames));  // its tooltip placed and faded in
  look(app, "home under the tutorial's cut-out", unreadable);
  return unreadable;
}

void passHomeTutorial(AppProcess& app) {
  const std::string cutout = R"({"cmd":"tap","path":"QBMain/Tutorial/Cutout/CutoutButton"})";
  // The first game through the cut-out: its description popup opens.
  app.command(cutout);
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/Home/GameDescPopUp/PlayBtn"},"maxFrames":120})");
  // The online friends' strip, pointed at next, through the cut-out: the tutorial is done.
  app.command(R"({"cmd":"until","query":{"text":"QBMain/Tutorial/Cutout/ToolTip/Text",)"
              R"("equals":"Friends who are online show here"},"maxFrames":600})");
  // Both tutorial steps are tapped through the same button path, so the wait for the tooltip's
  // text is what keeps this tap from landing on the first step.
  app.command(cutout);
  app.command(step(kSlideFrames));
  // The popup closed by a tap beside it.
  app.command(R"({"cmd":"tap","path":"QBMain/Home/GameDescPopUp/FadedBg"})");
  app.command(step(kSlideFrames));
}

void scrollHomeTo(AppProcess& app, const std::string& tile) {
  const auto inView = [&app](const std::string& path) {
    return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
  };
  const std::string swipe = R"({"cmd":"drag","path":"QBMain/Home/List","dx":0,"dy":300,"frames":10})";
  int drags = 0;
  for (; drags < 12 && !inView(tile); ++drags) {
    app.command(swipe);
    app.command(R"({"cmd":"step","n":60})");
  }
  // The tile is looked for before each swipe and once more here, so a tile that the twelfth swipe
  // brings in still passes. A failed ASSERT returns from this function alone, without the last
  // swipe, and the caller goes on.
  ASSERT_TRUE(inView(tile)) << "after " << drags << " swipes";
  app.command(swipe);
  app.command(R"({"cmd":"step","n":60})");
}

std::string registeredGuestId(AppProcess& app, const std::string& name) {
  app.command(R"({"cmd":"until","query":{"log":"registered as )" + name + R"("},"maxFrames":600})");
  const std::string log = app.log();
  const std::string marker = "registered as " + name + " (";
  const size_t at = log.find(marker);
  if (at == std::string::npos) return "";
  // Takes what stands between the marker and the next closing bracket: "registered as Ben (g7)"
  // with the name Ben gives "g7". The first such entry in the log is the one used.
  return log.substr(at + marker.size(), log.find(')', at) - at - marker.size());
}

// The labels that signUpByPhone found unreadable are dropped here; a test that checks them calls
// it directly.
std::string signUpToChat(Party& party, int index, const PhoneSignUp& player) {
  signUpByPhone(party, index, player);
  passHomeTutorial(party.player(index));
  party.act(index, R"({"cmd":"until","query":{"log":"chat: signed in"},"maxFrames":1200})");
  return party.api().player->PlayerWithPhone("+91 " + player.digits).value_or("");
}

// The party needs at least as many players as the list. The first missing id throws before the
// next player signs up and before any friendship is made.
std::vector<std::string> signUpFriendsForChat(Party& party, const std::vector<PhoneSignUp>& players) {
  std::vector<std::string> ids;
  for (int i = 0; i < int(players.size()); ++i) {
    ids.push_back(signUpToChat(party, i, players[size_t(i)]));
    if (ids.back().empty()) throw std::runtime_error("no player has the phone number of " + players[size_t(i)].displayName);
  }
  // Starting j after i visits each pair once: three players give 0-1, 0-2 and 1-2.
  for (size_t i = 0; i < ids.size(); ++i)
    for (size_t j = i + 1; j < ids.size(); ++j) party.api().social->MakeFriends(ids[i], ids[j]);
  return ids;
}

// The request is made in the creator's name and lists the creator as operator and the member as
// user. Any reply code but OK throws, so a url is returned just for a group that was made.
std::string createGroupChat(Party& party, const std::string& creatorId, const std::string& memberId,
                            const GroupChat& group) {
  jollivo::chat::Request create;
  create.mutable_create()->set_name(group.name);
  create.mutable_create()->set_customtype(group.customType);
  create.mutable_create()->set_ispublic(group.isPublic);
  create.mutable_create()->add_operatorids(creatorId);
  create.mutable_create()->add_userids(memberId);
  const jollivo::chat::Reply made = party.api().chat->act(creatorId, create);
  if (made.code() != jollivo::chat::OK)
    throw std::runtime_error("the chat stand-in refused the group " + group.name + ": code " + std::to_string(int(made.code())));
  return made.channel().url();
}

}  // namespace devserver::testing
