// The quiz's debug-console commands and its constants: each command is there from the
// component's start until it goes, takes only an argument that reads, and does what it says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DebugConsole.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/QBDebug.h"
#include "games/quiz/content/BKRConsoleCommand.h"
#include "games/quiz/content/GameConfig.h"
#include "games/quiz/results/HighlightsScreen.h"

namespace jollivo::bekora {
namespace {

// Checks that the debug-console commands exist only while their component lives, reject arguments
// that don't parse, and act on the log level and the highlights flag. Both of those are static and
// outlast a test, so the fixture saves the level when it is built, then restores it and clears the
// flag when it goes. The commands appear at the component's start, so a test steps the engine
// after adding one. A separate test covers the table of tutorial step names.
class Console : public ::testing::Test {
 protected:
  ~Console() override {
    vintor::QBDebug::SetLevel(level);
    HighlightsScreen::pShowTempHighlights = false;
  }
  engine::Engine engine{engine::Engine::Mode::Test};
  const int32_t level = vintor::QBDebug::Level();
};

TEST_F(Console, TheCommandsLiveWithTheComponentAndTakeOnlyArgumentsThatRead) {
  EXPECT_FALSE(engine::DebugConsole::Run("debug", "20")) << "none before the component starts";
  engine::Handle<BKRConsoleCommand> console = engine::GameObject::create("Console")->addComponent<BKRConsoleCommand>();
  // A step of no time is enough to run the component's start, which is where the commands are
  // registered.
  engine.step(0);
  std::vector<std::string> listed;
  for (const engine::DebugConsole::Command& command : engine::DebugConsole::Commands())
    listed.push_back(command.name + ": " + command.description);
  EXPECT_EQ(listed, (std::vector<std::string>{"debug: force the build to show all the  QBDebug logs",
                                              "highlights: force the build to show all available temp highlights"}));

  ASSERT_TRUE(engine::DebugConsole::Run("debug", "20"));
  EXPECT_EQ(vintor::QBDebug::Level(), 20);
  // Nothing, a word, trailing letters, and a number too large for 32 bits: each is refused whole,
  // and the level stays at 20.
  for (const char* bad : {"", "loud", "20x", "99999999999"}) {
    EXPECT_FALSE(engine::DebugConsole::Run("debug", bad)) << bad;
    EXPECT_EQ(vintor::QBDebug::Level(), 20) << bad;
  }

  ASSERT_TRUE(engine::DebugConsole::Run("highlights", "true"));
  EXPECT_TRUE(HighlightsScreen::pShowTempHighlights);
  EXPECT_FALSE(engine::DebugConsole::Run("highlights", "maybe"));
  EXPECT_TRUE(HighlightsScreen::pShowTempHighlights);
  ASSERT_TRUE(engine::DebugConsole::Run("highlights", "0"));
  EXPECT_FALSE(HighlightsScreen::pShowTempHighlights);

  // Destroyed immediately rather than at the end of a frame, so the commands must be gone by the
  // next line.
  engine::destroyImmediate(console->gameObject());
  EXPECT_FALSE(engine::DebugConsole::Run("debug", "30"));
  EXPECT_TRUE(engine::DebugConsole::Commands().empty());
}

TEST_F(Console, AnOlderComponentGoingLeavesTheNewerOnesCommands) {
  engine::Handle<BKRConsoleCommand> first = engine::GameObject::create("A")->addComponent<BKRConsoleCommand>();
  engine.step(0);
  engine::Handle<BKRConsoleCommand> second = engine::GameObject::create("B")->addComponent<BKRConsoleCommand>();
  engine.step(0);
  // Both components register the same names and the second now owns them. The first must remove
  // only what is still its own, or "highlights" would stop working here.
  engine::destroyImmediate(first->gameObject());
  EXPECT_TRUE(engine::DebugConsole::Run("highlights", "1"));
  engine::destroyImmediate(second->gameObject());
  EXPECT_FALSE(engine::DebugConsole::Run("highlights", "1"));
}

TEST(GameConfig, EachTutorialStepIsNamedByItsRowAndTheWonOrLostVariant) {
  // Steps count from 1, so 22 rows make 1 to 22 valid; 0 and 23 fall outside and give an empty
  // name.
  ASSERT_EQ(GameConfig::listTutorial.size(), 22u);
  EXPECT_EQ(GameConfig::TutorialStep(1), "qb_bekora_01_main_screen_loaded");
  EXPECT_EQ(GameConfig::TutorialStep(14, true), "qb_bekora_14_game_complete_won");
  EXPECT_EQ(GameConfig::TutorialStep(14, false), "qb_bekora_14_game_complete_lost");
  EXPECT_EQ(GameConfig::TutorialStep(15, false), "qb_bekora_15_main_screen_second_time") << "one name: either way";
  EXPECT_EQ(GameConfig::TutorialStep(22, false), "qb_bekora_22_third_game_lost");
  EXPECT_EQ(GameConfig::TutorialStep(0), "");
  EXPECT_EQ(GameConfig::TutorialStep(23), "");
}

}  // namespace
}  // namespace jollivo::bekora
