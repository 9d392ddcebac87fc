// The card game's way in on the shipped jollivo, through the control channel: a link opens
// the game on its splash, which hands over to the mode selection; friends mode signs in and
// its main screen shows the game's title and the player's own card beside the decks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

// Asks the running app and answers for that moment only, so a caller waiting for a screen has to
// poll it. The path goes into the JSON unescaped and must hold no quote or backslash.
bool visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

// Returns a copy of its own, since the reply is only a temporary within this statement.
std::string text(AppProcess& app, const std::string& path) {
  return std::string(app.command(R"({"cmd":"text","path":")" + path + R"("})")->at("text").asString());
}

TEST(CardLobbyParty, TheGameOpensOnItsSplashAndFriendsModesMainScreenShowsTheTitleAndThePlayersOwnCard) {
  engine::testing::TempFolder shots;
  // The folder is declared before the party, so it outlives the process that captures into it.
  Party party(129, {.players = 1,
                    .args = [&shots](int) {
                      return std::vector<std::string>{"--register-guest", "Guest", "--capture", shots.path.string()};
                    },
                    .content = true});
  AppProcess& app = party.player(0);
  ASSERT_FALSE(registeredGuestId(app, "Guest").empty());

  // The code comes from the party's own link service, so it must exist before the app opens the
  // URL built on it.
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-004"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  // The wait's reply is not looked at; the assertion after it decides whether the splash came
  // within 1200 frames.
  app.command(R"({"cmd":"until","query":{"visible":"TL_Main/Screens/Splash/Logo"},"maxFrames":1200})");
  ASSERT_TRUE(visible(app, "TL_Main/Screens/Splash/Logo")) << "the splash first";
  EXPECT_FALSE(visible(app, "TL_Main/Screens/ModeSelection/FriendsMode"));
  app.command(R"({"cmd":"capture","name":"cards splash"})");
  // Each entry adds a non-fatal failure, so one run lists them all and an empty list passes.
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the splash: " << low;
  ASSERT_TRUE(party.runUntil([&] { return visible(app, "TL_Main/Screens/ModeSelection/FriendsMode"); }, 300))
      << "the mode selection after the splash's wait";
  EXPECT_FALSE(visible(app, "TL_Main/Screens/Splash/Logo"));

  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/ModeSelection/FriendsMode"})");
  ASSERT_TRUE(party.runUntil([&] { return visible(app, "TL_Main/Screens/OnBoarding/Next"); }, 1200)) << "signed in";
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/OnBoarding/Next"})");
  // The clone is a tile made from the template, so its showing means at least one deck has been
  // listed.
  ASSERT_TRUE(party.runUntil([&] { return visible(app, "TL_Main/Screens/MainScreen/Decks/Grid/DeckTemplate(Clone)"); }, 600))
      << "the decks listed";
  EXPECT_EQ(text(app, "TL_Main/Screens/MainScreen/Title1"), "TULLIMO");
  EXPECT_EQ(text(app, "TL_Main/Screens/MainScreen/Title2"), "GAME!");
  ASSERT_TRUE(visible(app, "TL_Main/Screens/MainScreen/MyProfile/Picture"));
  // The same name the process was given with --register-guest.
  EXPECT_EQ(text(app, "TL_Main/Screens/MainScreen/MyProfile/Name"), "Guest") << "the server's profile of the player";
  app.command(R"({"cmd":"capture","name":"cards main title"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the main screen: " << low;
}

}  // namespace
}  // namespace devserver::testing
