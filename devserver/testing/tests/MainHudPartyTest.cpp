// The main scene's HUD in the shipped jollivo, read and tapped through the control channel as a
// player sees and taps it: the tab bar shows home's Game tab selected and a tap on Chat moves
// the selection there, each move one "main_tab" event. A tap lands only on what the player
// sees at its point: a tab under the onboarding screen, or a home tile scrolled out of the
// list's view under the title bar, hears nothing of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/api/LinkService.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/Onboarding.h"

namespace devserver::testing {
namespace {

constexpr const char* kTabs = "QBMain/HUD/TabBar/Grid/";
constexpr const char* kTabNames[] = {"Game", "Chat", "Friends"};

bool visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

// The "main_tab" UI-open events the analytics client was asked to send for that tab.
size_t tabEvents(AppProcess& app, const std::string& tabName) {
  size_t seen = 0;
  vintor::JsonObjectPtr reply = app.command(R"({"cmd":"recorded","sdk":"analytics:Amplitude"})");
  for (const auto& record : *reply->at("records").array()) {
    const std::string_view text = record.asString();
    if (text.find("ui_open") != std::string::npos && text.find("main_tab") != std::string::npos &&
        text.find(tabName) != std::string::npos)
      ++seen;
  }
  return seen;
}

// The one tab whose selection mark shows, or "" when none or more than one do.
std::string selectedTab(AppProcess& app) {
  std::string selected;
  for (const char* tab : kTabNames) {
    if (!visible(app, kTabs + std::string(tab) + "/Selected")) continue;
    if (!selected.empty()) return "";
    selected = tab;
  }
  return selected;
}

// The error a tap answers when the finger lands on something other than its target: what the
// event system hit there instead.
std::string tapMissing(Party& party, const std::string& path) {
  try {
    party.act(0, R"({"cmd":"tap","path":")" + path + R"("})");
  } catch (const AppProcessError& error) {
    return error.what();
  }
  return "";
}

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // screen pixels from the top left
  bool holds(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The whole rectangle of the item drawn at that path in the screen's text render (a clipped
// one's too), or none when it is not drawn.
std::optional<Rect> drawnAt(Party& party, std::string_view path) {
  for (const std::string& line : party.dump(0)) {
    if (line.size() <= path.size() || line.compare(0, path.size(), path) != 0 || line[path.size()] != ' ') continue;
    Rect r;
    const size_t at = line.find(' ', path.size() + 1);  // past the kind
    if (std::sscanf(line.c_str() + at, " %f,%f %fx%f", &r.x, &r.y, &r.w, &r.h) == 4) return r;
  }
  return std::nullopt;
}

TEST(MainHudParty, ASignedUpPlayerIsHomeOnTheGameTabAndATapOnChatMovesTheSelection) {
  Party party(46, {.players = 1, .content = true});
  AppProcess& app = party.player(0);
  signUpByPhone(party, 0, {.digits = "9876543210", .userName = "tia_tabs", .displayName = "Tia Tabs"});
  passHomeTutorial(app);
  ASSERT_TRUE(visible(app, "QBMain/HUD/TabBar"));
  for (const char* tab : kTabNames)
    EXPECT_EQ(app.command(R"({"cmd":"text","path":")" + std::string(kTabs) + tab + R"(/Label"})")->at("text").asString(),
              tab);
  EXPECT_EQ(selectedTab(app), "Game");
  EXPECT_EQ(tabEvents(app, "game_tab"), 1u);
  EXPECT_EQ(tabEvents(app, "chat_tab"), 0u);

  party.act(0, R"({"cmd":"tap","path":")" + std::string(kTabs) + R"(Chat"})");
  EXPECT_EQ(selectedTab(app), "Chat");
  EXPECT_EQ(tabEvents(app, "chat_tab"), 1u);
  party.act(0, R"({"cmd":"tap","path":")" + std::string(kTabs) + R"(Chat"})");
  EXPECT_EQ(selectedTab(app), "Chat");
  EXPECT_EQ(tabEvents(app, "chat_tab"), 1u) << "a tap on the selected tab changes no tab";
  EXPECT_EQ(tabEvents(app, "game_tab"), 1u);
}

// A guest is on the onboarding screen; a link to home brings home and the HUD up under it.
TEST(MainHudParty, ATapOnTheTabBarsPlaceThroughTheOnboardingScreenReachesNoTab) {
  Party party(46, {.players = 1, .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; }});
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"until","query":{"log":"registered as Guest"},"maxFrames":600})");
  passIntroduction(app);  // the first-time tutorial's pages, over whatever screen is up
  EXPECT_FALSE(visible(app, "QBMain/HUD/TabBar")) << "the HUD starts hidden";
  EXPECT_FALSE(visible(app, "QBMain/HUD/TitleBar"));

  const std::string code = party.api().links->Create({{"view", "home"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(R"({"cmd":"step","n":30})");  // past the bar's delayed re-selection
  ASSERT_TRUE(visible(app, "QBMain/HUD/TabBar"));
  ASSERT_TRUE(visible(app, "QBMain/Onboarding/Background")) << "the onboarding screen is still drawn over it";
  EXPECT_EQ(selectedTab(app), "Game");
  EXPECT_EQ(tabEvents(app, "game_tab"), 1u);

  EXPECT_NE(tapMissing(party, std::string(kTabs) + "Chat").find("hit QBMain/Onboarding/Background"), std::string::npos);
  EXPECT_EQ(selectedTab(app), "Game");
  EXPECT_EQ(tabEvents(app, "chat_tab"), 0u);
}

// The first game tile dragged up out of the list's view, its middle under the title bar.
TEST(MainHudParty, AHomeTileScrolledOutOfTheListUnderTheTitleBarTakesNoTap) {
  constexpr const char* kTile = "Tile QB-004";
  constexpr const char* kPopup = "QBMain/Home/GameDescPopUp/PlayBtn";
  Party party(47, {.players = 1, .content = true});
  AppProcess& app = party.player(0);
  signUpByPhone(party, 0, {.digits = "9876543211", .userName = "tao_tile", .displayName = "Tao Tile"});
  passHomeTutorial(app);
  const std::string tilePath = "QBMain/Home/List/GameRow(Clone)/Grid/" + std::string(kTile);
  const std::optional<Rect> bar = drawnAt(party, "QBMain/HUD/TitleBar/WithProfile");
  {
    // Slowly, so it hardly coasts: by as far as the tile's middle lies below the bar's.
    const std::optional<Rect> before = drawnAt(party, tilePath);
    ASSERT_TRUE(before && bar);
    const int by = int(before->y + before->h / 2 - (bar->y + bar->h / 2));
    party.act(0, R"({"cmd":"drag","path":"QBMain/Home/List","dx":0,"dy":)" + std::to_string(by) + R"(,"frames":100})");
    party.stepAll(120);  // coasted to rest
  }

  const std::optional<Rect> tile = drawnAt(party, tilePath);
  ASSERT_TRUE(tile);
  ASSERT_TRUE(bar->holds(tile->x + tile->w / 2, tile->y + tile->h / 2))
      << "the tile's middle is at " << tile->y + tile->h / 2 << ", under the title bar's " << bar->y << ".."
      << bar->y + bar->h;
  EXPECT_TRUE(visible(app, kTile)) << "the tile's lower part still shows in the list";

  EXPECT_NE(tapMissing(party, kTile), "") << "the tile took the tap";
  party.stepAll(60);
  EXPECT_FALSE(visible(app, kPopup));

  // The tile below it, in view, takes its tap.
  EXPECT_EQ(tapMissing(party, "Tile QB-001"), "");
  EXPECT_TRUE(party.runUntil([&] { return visible(app, kPopup); }, 120));
}

}  // namespace
}  // namespace devserver::testing
