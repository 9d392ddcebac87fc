/*
 * Checks three small services: log output filtered by level and stamped with local time, callbacks
 * tied to the life of a component, and the game's message texts with their formatting. The logging
 * tests read what the engine's log captured, so clock and level are set before each message they
 * judge.
 */
#include <gtest/gtest.h>

#include "FrameworkEngineTest.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/BehaviourExtensions.h"
#include "framework/Errors.h"
#include "framework/GameMessages.h"
#include "framework/LoggerBridge.h"
#include "framework/ScriptLocalization.h"
#include "framework/UtilLog.h"

namespace vintor {
namespace {

class Logging : public testing::FrameworkEngineTest {
 protected:
  // The log level outlives the test, so it is put back here for those that follow.
  ~Logging() override { QBDebug::SetLevel(100); }
};

TEST_F(Logging, AMessageIsWrittenOnlyWhileTheLevelReachesItsPriority) {
  engine.manualClock()->setUtcMillis(1'704'112'496'000);  // 2024-01-01 12:34:56 UTC
  // 12:34:56 UTC plus three hours gives the 3:34:56 PM expected in the lines below.
  engine.manualClock()->setUtcOffsetSeconds(3 * 3600);
  Util::SetLogLevel(5);
  Util::Log("quiet", 10);
  Util::LogError("quiet too", 10);
  // The second message also contains "quiet", so this one check covers both calls.
  EXPECT_FALSE(log.contains("quiet"));

  // A level equal to the priority is enough: 10 passes at 10, while 5 did not.
  Util::SetLogLevel(10);
  Util::Log("synced", 10);
  Util::LogError(42, 10);
  EXPECT_TRUE(log.contains("<color=yellow><b> synced  : 3:34:56 PM</b></color>"));
  EXPECT_TRUE(log.contains("<color=red><b> 42  : 3:34:56 PM</b></color>"));

  Util::SetLogLevel(0);
  auto screen = engine::GameObject::create("Lobby");
  // The overload with a context object writes even at level 0 and adds the object's name in
  // brackets.
  Util::Log("with context", *screen);  // no level check
  EXPECT_TRUE(log.contains("with context  : 3:34:56 PM (Lobby)"));
  screen->addComponent<LoggerBridge>()->doLog("from the plug-in");
  EXPECT_TRUE(log.contains("from the plug-in"));
}

TEST_F(Logging, AVerifiedCallbackDoesNothingOnceItsComponentIsDestroyed) {
  auto button = engine::GameObject::create("ShareButton");
  auto bridge = button->addComponent<LoggerBridge>();
  std::vector<std::string> seen;
  auto one = BehaviourExtensions::VerifyCallback<bool>(*bridge, [&](bool ok) { seen.push_back(ok ? "ok" : "no"); });
  auto three = BehaviourExtensions::VerifyCallback(
      *bridge, std::function<void(int, std::string, bool)>([&](int n, std::string s, bool) { seen.push_back(s + std::to_string(n)); }));
  button->setActive(false);  // inactive still exists
  one(true);
  three(2, "x", false);
  engine::destroy(button);
  // The callbacks must fall silent as soon as destroy returns, before the next frame, and stay
  // silent after it.
  one(false);
  three(3, "y", true);
  engine.runFrames(1);
  one(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"ok", "x2"}));
}

TEST(Messages, TextsComeThroughTheLookupAsTheyStand) {
  EXPECT_EQ(ScriptLocalization::Get(""), "");
  EXPECT_EQ(ScriptLocalization::Get("Play"), "Play");
  EXPECT_EQ(GameMessages::NEW_VERSION_MESSAGE(),
            "Good news! \n\n A new version of the game is available.\n\n You must update to continue playing!");
  EXPECT_EQ(GameMessages::Can_t_connect(), "Can't connect");
  EXPECT_EQ(GameMessages::Game_Center(), GameMessages::GAME_CENTER());
  // Names that differ only in case can still carry different texts, so they cannot be swapped
  // freely.
  EXPECT_NE(GameMessages::OK(), GameMessages::Ok());
  EXPECT_EQ(GameMessages::Incorrect_Ph_Number(), "Phone number is incorrect. Please re-enter");
  EXPECT_STREQ(GameMessages::ADDDECISIONPOINT, "AddDecisionPoint");

  EXPECT_EQ(GameMessages::GetFormattedString(GameMessages::YOU_NEED_CURRENCY_FORMAT(), 5, "Coins"), "You need 5 Coins");
  // The second argument is the plural ending, which turns "Coin" into "Coins".
  EXPECT_EQ(GameMessages::GetFormattedString(GameMessages::BUY_COINS_FOR(), 3, "s", 100, "$0.99"),
            "You need 3 more Coins.\n Buy 100 for $0.99?");
  // This text expects an argument. Formatting without one raises instead of showing the bare
  // placeholder.
  EXPECT_THROW(GameMessages::GetFormattedString(GameMessages::Hey_user_welcome_back()), FormatError);
  EXPECT_EQ(GameMessages::GetCurrencyText("Diamonds"), "Diamonds");
}

}  // namespace
}  // namespace vintor
