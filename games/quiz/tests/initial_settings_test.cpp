// The quiz's settings document: which copy applies after a fetch, a failure or the skip, how
// it reads, and the home layout a player keeps across later documents.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SourceTree.h"
#include "framework/tests/AppFolders.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/quiz/content/InitialSettings.h"
#include "games/quiz/content/PlayerProfile.h"

namespace jollivo::bekora {
namespace {

// The fallback copy. Its Version, "shipped", differs from the "fetched" that the tests put in
// downloaded documents, so reading Version alone tells which copy was applied. Its one layout is
// also the selected one, so the fallback has a home layout to find.
constexpr const char* kShipped = R"({"Version": "shipped", "SelectedLayout": "A",
                                     "HomeBtnLayout": [{"LayoutID": "A"}]})";

// Each test gets its own resource folder with a readable shipped copy in it. The profile's run
// state is cleared on both sides of a test, because a layout pinned in one would otherwise decide
// the layout in the next.
class InitialSettings : public ::testing::Test {
 protected:
  InitialSettings() {
    folders.writeResource("Bekora/jsons/bkrsettings", kShipped);
    PlayerProfile::ResetRunState();
  }
  ~InitialSettings() override { PlayerProfile::ResetRunState(); }

  // Splices the parts in as they are, without escaping, so a quote in an argument breaks the JSON.
  // `layouts` is the inside of the array: objects parted by commas, or "" for an empty list.
  static std::string Document(const std::string& version, const std::string& selected, const std::string& layouts) {
    return R"({"Version": ")" + version + R"(", "SelectedLayout": ")" + selected + R"(", "HomeBtnLayout": [)" +
           layouts + "]}";
  }

  vintor::testing::AppFolders folders;
};

TEST_F(InitialSettings, TheDownloadedCopyAppliesOnlyWhenItReadsAsASettingsObject) {
  EXPECT_EQ(ChooseInitialSettings(Document("fetched", "A", ""))->Version, "fetched");
  // From no body at all to a body that is almost right: none, empty, not JSON, JSON that is an
  // array, and an object whose Version is a number where text is expected. The last shows that one
  // value of the wrong type rejects the whole document, not just that key.
  for (const std::optional<std::string>& failed :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("<html>"),
        std::optional<std::string>("[1]"), std::optional<std::string>(R"({"Version": 2})")})
    EXPECT_EQ(ChooseInitialSettings(failed)->Version, "shipped") << failed.value_or("(none)");
}

TEST_F(InitialSettings, AnUnreadableShippedCopyLeavesEmptySettings) {
  // Overwrites the copy the constructor wrote, so with no download either there is nothing left to
  // read. The result is still an object, with an empty Version and no current layout, which
  // callers can use without a null check.
  folders.writeResource("Bekora/jsons/bkrsettings", "not json");
  const auto settings = ChooseInitialSettings(std::nullopt);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Version, "");
  EXPECT_EQ(CurrentHomeBtnLayout(*settings), nullptr);
}

TEST_F(InitialSettings, KeysReadWithoutRegardToCaseAndModesByNumberOrName) {
  // Each key differs in case from its field. The first-start mode is given by name and the
  // button's mode as the number 2, which reads as PlayOnline. The unknown key holds an array and
  // is passed over, and iOSGems, which is absent, stays false.
  const auto settings = ParseInitialSettings(R"({"version": "2", "ftuemode": "PlayWithFriends",
      "ROUNDSTOPROMPT": 3, "quesToPrompt": 2, "androidgems": true, "unknown": [1],
      "homebtnlayout": [{"layoutid": "A", "buttons": [{"name": "Go", "mode": 2, "color": "FF0000",
                                                        "pos": {"x": 1.5, "y": -2}, "size": {"x": 10, "y": 4}}]}],
      "selectedlayout": "A"})");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Version, "2");
  EXPECT_EQ(settings->FTUEMode, RoundMode::PlayWithFriends);
  EXPECT_EQ(settings->RoundsToPrompt, 3);
  EXPECT_EQ(settings->QuesToPrompt, 2);
  EXPECT_TRUE(settings->AndroidGems);
  EXPECT_FALSE(settings->iOSGems);
  const HomeButtonLayout* layout = CurrentHomeBtnLayout(*settings);
  ASSERT_NE(layout, nullptr);
  ASSERT_EQ(layout->Buttons.size(), 1u);
  EXPECT_EQ(layout->Buttons[0].Mode, RoundMode::PlayOnline);
  EXPECT_EQ(layout->Buttons[0].PosX, 1.5f);
  EXPECT_EQ(layout->Buttons[0].Height, 4.0f);
}

TEST_F(InitialSettings, APlayerKeepsTheFirstLayoutWhileADocumentStillOffersIt) {
  auto first = ParseInitialSettings(Document("1", "B", R"({"LayoutID": "A"}, {"LayoutID": "B"})"));
  // Nothing is stored yet, so the document's own choice, B, is kept as the player's layout.
  PinHomeLayout(*first);
  EXPECT_EQ(PlayerProfile::ExperimentHomeButtonConfigLayout(), "B");

  auto later = ParseInitialSettings(Document("2", "A", R"({"LayoutID": "A"}, {"LayoutID": "B"})"));
  // This document selects A but still lists B, so pinning writes the stored choice back into it:
  // SelectedLayout turns from A to B and Version from "2" to "1".
  PinHomeLayout(*later);
  EXPECT_EQ(later->SelectedLayout, "B");
  EXPECT_EQ(later->Version, "1") << "the stored version goes with the stored layout";
  EXPECT_EQ(CurrentHomeBtnLayout(*later)->LayoutID, "B");

  auto withoutB = ParseInitialSettings(Document("3", "A", R"({"LayoutID": "A"})"));
  // B is no longer on offer, so the stored choice gives way. The document keeps its A, and A with
  // version "3" replaces what was stored.
  PinHomeLayout(*withoutB);
  EXPECT_EQ(withoutB->SelectedLayout, "A");
  EXPECT_EQ(PlayerProfile::ExperimentHomeButtonConfigLayout(), "A");
  EXPECT_EQ(PlayerProfile::ExperimentHomeButtonConfigVersion(), "3");
}

// An empty behaviour, there to give the load a component on a live object to run on.
struct Holder : engine::Behaviour {};

class SettingsLoad : public InitialSettings {
 protected:
  // Runs after the members below are built, so the engine already exists when the object is
  // created. The engine is declared first and therefore destroyed last, after the handle and the
  // load that rely on it.
  SettingsLoad() { holder = engine::GameObject::create("Content")->addComponent<Holder>(); }

  void Start() {
    // Appends instead of overwriting, so a second application would show up as a second entry in
    // `applied`.
    load.Start(*holder, server.url("/config/bkrsettings.json"),
               [this](std::shared_ptr<BKRInitialSettings> s) { applied.push_back(s->Version); });
  }
  // Frames of no game time until `done` holds, bounded in real time.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto until = std::chrono::steady_clock::now() + limit;
    do {
      // A step of 0 lets the answer be handled while the game clock stands still, so waiting here
      // can't bring the 5 second skip any nearer. The loop body runs before the limit is checked,
      // so there is at least one frame.
      engine.step(0);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < until);
    return false;
  }
  // Frames over `seconds` of game time.
  void Advance(double seconds) { engine.runFor(seconds, 0.05); }

  engine::Engine engine{engine::Engine::Mode::Test};
  vintor::testing::LocalHttpServer server;
  engine::Handle<Holder> holder;
  InitialSettingsLoad load;
  std::vector<std::string> applied;
};

TEST_F(SettingsLoad, AnAnswerJustBeforeTheSkipIsUsed) {
  server.serve("/config/bkrsettings.json", 200, Document("fetched", "A", ""), "application/json");
  // Closed before the request starts, the server holds its answer back until open(), which puts
  // the moment of arrival in the test's hands.
  server.close();
  Start();
  Advance(4.9);
  EXPECT_TRUE(applied.empty());
  server.open();
  ASSERT_TRUE(Pump([&] { return !applied.empty(); }));
  // Takes game time from 4.9 to 5.9 seconds, past the skip. A skip still pending after the answer
  // would add "shipped" as a second entry.
  Advance(1);
  EXPECT_EQ(applied, std::vector<std::string>{"fetched"});
  EXPECT_FALSE(load.IsLoading());
}

TEST_F(SettingsLoad, NoAnswerBy5SecondsGivesTheShippedCopyAndTheLateOneIsNeverRead) {
  server.serve("/config/bkrsettings.json", 200, Document("fetched", "A", ""), "application/json");
  server.close();
  Start();
  Advance(5.1);
  EXPECT_EQ(applied, std::vector<std::string>{"shipped"});
  server.open();
  // The condition never holds, so this runs the full 200 ms of real time on purpose, giving the
  // late answer the chance to arrive and be wrongly applied.
  Pump([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(applied, std::vector<std::string>{"shipped"});
}

TEST_F(SettingsLoad, AnErrorOrAnEmptyBodyGivesTheShippedCopyAtOnce) {
  // The 500 carries a document that would read well, so the status alone must rule it out. The 200
  // has nothing to read. Both start the same `load`, so it must be able to start again after
  // finishing.
  for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{{500, Document("x", "A", "")}, {200, ""}}) {
    applied.clear();
    server.serve("/config/bkrsettings.json", status, body, "application/json");
    Start();
    // Pump adds no game time, so a shipped copy that arrives here comes from the failure itself
    // and not from the skip.
    ASSERT_TRUE(Pump([&] { return !applied.empty(); })) << status;
    EXPECT_EQ(applied, std::vector<std::string>{"shipped"}) << status;
  }
}

TEST(ShippedInitialSettings, ReadWithEveryLayoutOpeningTheThreeModes) {
  // Reads the real resource, not the fixture's folder, hence the plain TEST. A file that can't be
  // opened gives an empty string, which ends at the null check below.
  std::ifstream file(engine::shippedResources() / "Bekora/jsons/bkrsettings.json");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto settings = ParseInitialSettings(text);
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(CurrentHomeBtnLayout(*settings), nullptr);
  for (const HomeButtonLayout& layout : settings->HomeBtnLayout) {
    // As a set, two buttons for the same mode count once. A layout fails when it lacks one of the
    // three modes or has a button for a further one.
    std::set<RoundMode> modes;
    for (const HomeButton& button : layout.Buttons) modes.insert(button.Mode);
    EXPECT_EQ(modes, (std::set<RoundMode>{RoundMode::QuickPlay, RoundMode::PlayOnline, RoundMode::PlayWithFriends}))
        << layout.LayoutID;
  }
}

}  // namespace
}  // namespace jollivo::bekora
