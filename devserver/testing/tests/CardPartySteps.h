#pragma once
// Steps of the card game's binary runs shared by their files: reading a player's screen
// (visible, text), opening the game through its catalogue link, and a new guest's way through
// the loading panel and the onboarding onto the friends-mode main screen's decks (of the meme
// game or of another variant's scene), and two such guests into a game the first creates and
// the second joins by its code.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing::cardparty {

// Where a run that captures into `shots` writes its captures: the folder JOLLIVO_CARD_SHOTS
// names when it is set, to look at them after the run.
inline std::filesystem::path shotsFolder(std::filesystem::path shots) {
  if (const char* kept = std::getenv("JOLLIVO_CARD_SHOTS")) shots = kept;
  return shots;
}

// A party of guests registered under `names`, the first capturing its screens into
// shotsFolder(`shots`), with the content host for the decks' pictures.
template <size_t N>
Party::Options guests(const char* const (&names)[N], std::filesystem::path shots) {
  shots = shotsFolder(shots);
  return {.players = int(N),
          .args = [&names, shots](int index) {
            std::vector<std::string> args{"--register-guest", names[index]};
            if (index == 0) args.insert(args.end(), {"--capture", shots.string()});
            return args;
          },
          .content = true};
}

inline bool visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

inline std::string text(AppProcess& app, const std::string& path) {
  return std::string(app.command(R"({"cmd":"text","path":")" + path + R"("})")->at("text").asString());
}

inline void enter(Party& party, AppProcess& app, const std::string& until) {
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-004"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":")" + until + R"("},"maxFrames":1200})");
}

// Player `index`, past the loading panel of `scene`, taps the onboarding's Next `pages` times
// and waits on the main screen's decks.
inline void throughTheOnboarding(Party& party, int index, const std::string& scene, int pages) {
  AppProcess& app = party.player(index);
  const std::string next = scene + "/Screens/OnBoarding/Next";
  for (int page = 1; page <= pages; ++page) {
    ASSERT_TRUE(party.runUntil([&] { return visible(app, next); }, 1800)) << index << " page " << page;
    party.act(index, R"({"cmd":"tap","path":")" + next + R"("})");
    party.runUntil([] { return false; }, 30);  // the page's animation
  }
  ASSERT_TRUE(party.runUntil([&] { return visible(app, scene + "/Screens/MainScreen/Decks/Grid/DeckTemplate(Clone)"); }, 600))
      << index;
}

inline void signInToFriendsMode(Party& party, int index) {
  AppProcess& app = party.player(index);
  enter(party, app, "TL_Main/Screens/ModeSelection/FriendsMode");
  party.act(index, R"({"cmd":"tap","path":"TL_Main/Screens/ModeSelection/FriendsMode"})");
  throughTheOnboarding(party, index, "TL_Main", 1);
}

// Player `index`, on the main screen of `scene`, opens the join screen and types the game's code.
inline void joinByCode(Party& party, int index, const std::string& code, const std::string& scene = "TL_Main") {
  AppProcess& guest = party.player(index);
  const std::string join = scene + "/Screens/JoinGame/";
  party.act(index, R"({"cmd":"tap","path":")" + scene + R"(/Screens/MainScreen/JoinButton"})");
  ASSERT_TRUE(party.runUntil([&] { return visible(guest, join + "Code"); }, 120)) << index;
  party.runUntil([] { return false; }, 90);  // the screen slides up
  party.act(index, R"({"cmd":"tap","path":")" + join + R"(Code"})");
  party.act(index, R"({"cmd":"type","path":")" + join + R"(Code","text":")" + code + R"("})");
  party.act(index, R"({"cmd":"tap","path":")" + join + R"(Join"})");
}

// Players 0 and 1, registered as `names`, signed in to friends mode; 0 creates a game on the
// first deck, 1 types its code, 0 starts it on 5 questions, and both wait on its question.
inline void twoPlayersOnTheQuestion(Party& party, const char* const (&names)[2]) {
  for (int i = 0; i < 2; ++i) {
    ASSERT_FALSE(registeredGuestId(party.player(i), names[i]).empty());
    signInToFriendsMode(party, i);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
  }
  AppProcess& host = party.player(0);
  AppProcess& guest = party.player(1);
  const std::string screens = "TL_Main/Screens/";
  party.act(0, R"j({"cmd":"tap","path":"TL_Main/Screens/MainScreen/Decks/Grid/DeckTemplate(Clone)"})j");
  ASSERT_TRUE(party.runUntil([&] { return visible(host, screens + "MainScreen/DeckPopup/Play"); }, 120));
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/MainScreen/DeckPopup/Play"})");
  std::string code;
  ASSERT_TRUE(party.runUntil([&] { return visible(host, screens + "CreateGame/Code") && !(code = text(host, screens + "CreateGame/Code")).empty(); }, 600));
  joinByCode(party, 1, code);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_TRUE(party.runUntil([&] { return text(host, screens + "CreateGame/Count") == "2 Players"; }, 600));
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/CreateGame/Length5"})");
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/CreateGame/Play"})");
  for (AppProcess* app : {&host, &guest})
    ASSERT_TRUE(party.runUntil([&] { return visible(*app, screens + "Question/Answer"); }, 60 * 20)) << "on the question";
}

}  // namespace devserver::testing::cardparty
