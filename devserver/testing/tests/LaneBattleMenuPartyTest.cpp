// The lane battle's menu screens in the shipped jollivo, as a player past the tutorials uses
// them through the control channel: the settings popup's switches, its share of the screen
// (a picture in the cache folder, the system's share sheet) and its store page, credits and
// close; then the cards tab, where a collection card is swapped into the deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "devserver/testing/Party.h"
#include "devserver/testing/tests/LaneBattleParty.h"

namespace devserver::testing {
namespace {

using namespace lanebattle;

const std::string kSettings = "HC_MainMenu/SettingsScreen/";

// The last call the app's platform layer recorded whose text holds `name`; empty for none.
std::string LastRecorded(AppProcess& app, const std::string& name) {
  std::string found;
  const vintor::JsonObjectPtr recorded = app.command(R"({"cmd":"recorded","sdk":"android"})");
  for (const vintor::JsonValue& record : *recorded->at("records").array())
    if (record.asString().find(name) != std::string::npos) found = record.asString();
  return found;
}

TEST(LaneBattleMenuParty, SettingsSwitchSoundShareTheScreenAndOpenTheStoreAndACollectionCardSwapsIntoTheDeck) {
  Party party(76, KeepingTheDeck(CapturingGuest(::testing::TempDir() + "lane-menu"), "CDID_1,CDID_2,CDID_3,CDID_4"));
  AppProcess& app = party.player(0);
  ASSERT_FALSE(IntoMenuPastTheTutorials(party).empty());

  app.command(R"({"cmd":"tap","path":"HC_MainMenu/Settings"})");
  app.command(R"({"cmd":"until","query":{"visible":")" + kSettings + R"(SoundFX"},"maxFrames":60})");
  EXPECT_EQ(text(app, kSettings + "SoundFX/State"), "ON");
  app.command(R"({"cmd":"tap","path":")" + kSettings + R"(SoundFX"})");
  EXPECT_EQ(text(app, kSettings + "SoundFX/State"), "OFF");
  app.command(R"({"cmd":"tap","path":")" + kSettings + R"(Music"})");
  EXPECT_EQ(text(app, kSettings + "Music/State"), "OFF");
  app.command(R"({"cmd":"step","n":10})");
  app.command(R"({"cmd":"capture","name":"lane settings"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the settings: " << low;

  app.command(R"({"cmd":"tap","path":")" + kSettings + R"(Share"})");
  std::string shared;
  EXPECT_TRUE(party.runUntil([&] { return !(shared = LastRecorded(app, "shareToPackage")).empty(); }, 60));
  EXPECT_NE(shared.find("Install and Play Hornclash"), std::string::npos) << shared;
  EXPECT_NE(shared.find("Android : https://play.quenbrook.com/store/apps/hornclash"), std::string::npos) << shared;
  // The call's last argument is the picture it attaches.
  std::string path = shared.substr(shared.rfind(", ") + 2);
  path.pop_back();
  std::erase(path, '"');
  EXPECT_EQ(std::filesystem::path(path).filename(), "shared img.png") << shared;
  EXPECT_TRUE(std::filesystem::exists(path)) << shared;
  EXPECT_GT(std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0, 1000u) << "the whole screen";

  app.command(R"({"cmd":"tap","path":")" + kSettings + R"(RateUs"})");
  app.command(R"({"cmd":"step","n":5})");
  EXPECT_NE(app.log().find("https://play.quenbrook.com/store/apps/hornclash"), std::string::npos)
      << "the store listing opened";
  app.command(R"({"cmd":"tap","path":")" + kSettings + R"(Credits"})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_MainMenu/CreditsScreen/Container/Close"},"maxFrames":60})");
  EXPECT_FALSE(visible(app, kSettings + "Share"));
  app.command(R"({"cmd":"capture","name":"lane credits"})");
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/CreditsScreen/Container/Close"})");
  app.command(R"({"cmd":"step","n":5})");
  EXPECT_FALSE(visible(app, "HC_MainMenu/CreditsScreen/Container/Close"));

  // The cards tab: the third collection card (Brute, 6 mana) takes the first deck slot's place
  // (Rookie Bull, 2).
  const std::string cards = "HC_MainMenu/CardScreen/";
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/BottomHud/Buttoncantainer_1/CardsOff"})");
  app.command(R"({"cmd":"until","query":{"visible":")" + cards + R"(Collection/Slot-2/CardBg"},"maxFrames":60})");
  EXPECT_EQ(text(app, cards + "AverageMana"), "AVERAGE MANA : 3.5");
  EXPECT_EQ(text(app, cards + "Collection/Slot-2/CardBg/Leaf/Mana"), "6");
  app.command(R"({"cmd":"tap","path":")" + cards + R"(Collection/Slot-2/CardBg"})");
  app.command(R"({"cmd":"until","query":{"visible":")" + cards + R"(Collection/Slot-2/UseButton"},"maxFrames":60})");
  app.command(R"({"cmd":"tap","path":")" + cards + R"(Collection/Slot-2/UseButton"})");
  app.command(R"({"cmd":"step","n":40})");
  app.command(R"({"cmd":"tap","path":")" + cards + R"(Deck/Slot-0/Face"})");
  app.command(R"({"cmd":"step","n":60})");
  EXPECT_EQ(text(app, cards + "Deck/Slot-0/Face/Badge/Mana"), "6");
  EXPECT_EQ(text(app, cards + "AverageMana"), "AVERAGE MANA : 4.5");
  EXPECT_EQ(text(app, cards + "Collection/Slot-2/CardBg/Leaf/Mana"), "2") << "the deck's card takes its place";
  app.command(R"({"cmd":"capture","name":"lane deck swapped"})");
  const std::string log = app.log();
  for (const char* fault : {"no picture \"", "\" refused: ", "share picture was not written"})
    EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(log.find(fault), 200);
}

}  // namespace
}  // namespace devserver::testing
