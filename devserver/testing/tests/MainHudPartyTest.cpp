// The main scene's tab bar in the shipped jollivo, read and tapped through the control channel
// as a player sees and taps it: hidden until a link to home shows it with the Game tab
// selected, then a tap on Chat moves the selection there; each move is one "main_tab" event.
#include <gtest/gtest.h>

#include <string>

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
    const std::string& text = record.asString();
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

TEST(MainHudParty, ALinkHomeShowsTheTabBarOnTheGameTabAndATapOnChatMovesTheSelection) {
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
  for (const char* tab : kTabNames)
    EXPECT_EQ(app.command(R"({"cmd":"text","path":")" + std::string(kTabs) + tab + R"(/Label"})")->at("text").asString(),
              tab);
  EXPECT_EQ(selectedTab(app), "Game");
  EXPECT_EQ(tabEvents(app, "game_tab"), 1u);
  EXPECT_EQ(tabEvents(app, "chat_tab"), 0u);

  app.command(R"({"cmd":"tap","path":")" + std::string(kTabs) + R"(Chat"})");
  EXPECT_EQ(selectedTab(app), "Chat");
  EXPECT_EQ(tabEvents(app, "chat_tab"), 1u);
  app.command(R"({"cmd":"tap","path":")" + std::string(kTabs) + R"(Chat"})");
  EXPECT_EQ(selectedTab(app), "Chat");
  EXPECT_EQ(tabEvents(app, "chat_tab"), 1u) << "a tap on the selected tab changes no tab";
  EXPECT_EQ(tabEvents(app, "game_tab"), 1u);
}

}  // namespace
}  // namespace devserver::testing
