// The taunt catalogue: a pack's set by its id, a skin's lines by its id, exact text and the
// first of two alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/SourceTree.h"
#include "framework/tests/AppFolders.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_TauntManager.h"
#include "games/board/shell/Util.h"

namespace jollivo::dicequest {
namespace {

class Taunts : public ::testing::Test {
 protected:
  Taunts() {
    folders.writeResource("R_Dicequest/Taunts", R"({"Taunts": [
      {"ID": "taunt_a", "SkinTaunt": [{"SkinID": "1", "t_GetOut": "First out", "a_GetOut": "a1_out"}, 7,
                                      {"SkinID": "1", "t_GetOut": "Second out"},
                                      {"SkinID": "01", "t_GetOut": "Padded"},
                                      {"SkinID": "2", "t_Cut": "Gotcha", "t_Home": "Home!", "t_Idle": "Hm", "t_Store": "Buy me"}]},
      {"ID": "taunt_a", "SkinTaunt": [{"SkinID": "3", "t_GetOut": "Shadowed"}]},
      {"ID": "taunt_b"}]})");
    DQ_TauntManager::Instance()->Clear();
  }
  ~Taunts() override { DQ_TauntManager::Instance()->Clear(); }
  vintor::testing::AppFolders folders;
};

TEST_F(Taunts, ASkinsLinesComeFromTheFirstSetAndEntryOfItsExactIdAndOthersResolveToNone) {
  EXPECT_EQ(DQ_TauntManager::AllTaunts().size(), 3u);
  const auto set = DQ_TauntManager::GetTauntById("taunt_a");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->SkinTaunts().size(), 4u) << "the entry that is not an object is skipped";
  const auto first = set->GetSkinById("1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Text_GetOut(), "First out");
  EXPECT_EQ(first->Audio_GetOut(), "a1_out");
  EXPECT_EQ(set->GetSkinById("01")->Text_GetOut(), "Padded") << "ids compare as text";
  const auto second = set->GetSkinById("2");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Text_CutSomeone(), "Gotcha");
  EXPECT_EQ(second->Text_ReachHome(), "Home!");
  EXPECT_EQ(second->Text_Idle(), "Hm");
  EXPECT_EQ(second->Text_Store(), "Buy me");
  EXPECT_EQ(second->Text_GetOut(), "") << "an occasion without a line says nothing";
  for (const char* none : {"3", "4", ""}) EXPECT_FALSE(set->GetSkinById(none)) << none << ": the second set of the id is never read";
  EXPECT_TRUE(DQ_TauntManager::GetTauntById("taunt_b")->SkinTaunts().empty());
  for (const char* none : {"taunt_c", "TAUNT_A", ""}) EXPECT_FALSE(DQ_TauntManager::GetTauntById(none)) << none;
}

// Every pack the game ships has a set, and every skin of it, by id and by name, the lines a
// match speaks and their voices.
TEST(ShippedTaunts, EveryPackHasLinesForEachOfItsFourSkinIds) {
  vintor::testing::AppFolders folders;
  const std::filesystem::path shipped(engine::shippedResources());
  std::filesystem::create_directories(folders.resources / "R_Dicequest");
  for (const char* part : {"Packs.json", "Taunts.json", "Sounds"})
    std::filesystem::copy(shipped / "R_Dicequest" / part, folders.resources / "R_Dicequest" / part,
                          std::filesystem::copy_options::recursive);
  DQ_PackManager::Instance()->Clear();
  DQ_TauntManager::Instance()->Clear();
  ASSERT_FALSE(DQ_PackManager::AllVisiblePacks().empty());
  for (const auto& pack : DQ_PackManager::AllVisiblePacks()) {
    const auto set = DQ_TauntManager::GetTauntById(pack->TauntId());
    ASSERT_TRUE(set) << pack->PackID();
    // The match speaks by skin ids, the heroes screen's voice buttons by the pack's skin names.
    std::vector<std::string> skins = {"1", "2", "3", "4"};
    const std::vector<std::string> named = pack->Skins();
    skins.insert(skins.end(), named.begin(), named.end());
    for (const std::string& skin : skins) {
      const auto lines = set->GetSkinById(skin);
      ASSERT_TRUE(lines) << pack->PackID() << " " << skin;
      for (const std::string& line : {lines->Text_GetOut(), lines->Text_CutSomeone(), lines->Text_ReachHome()})
        EXPECT_FALSE(line.empty()) << pack->PackID() << " " << skin;
      // Each line has its voice, a clip the taunt player can load.
      for (const std::string& voice : {lines->Audio_GetOut(), lines->Audio_CutSomeone(), lines->Audio_GetCut(),
                                       lines->Audio_ReachHome(), lines->Audio_Idle(), lines->Audio_Store()}) {
        const auto clip = engine::AudioClip::load(Util::kTauntFolder + voice);
        ASSERT_TRUE(clip) << pack->PackID() << " " << skin << " '" << voice << "'";
        EXPECT_GT(clip->length(), 0.3) << voice;
        EXPECT_LT(clip->length(), 4.0) << voice;
      }
    }
  }
  // The heroes screen asks for its preview lines by the pack's skin names.
  for (const auto& pack : DQ_PackManager::AllVisiblePacks())
    for (const std::string& skin : pack->Skins()) {
      const auto lines = DQ_TauntManager::GetTauntById(pack->TauntId())->GetSkinById(skin);
      ASSERT_TRUE(lines) << pack->PackID() << " " << skin;
      EXPECT_FALSE(lines->Text_Store().empty() || lines->Audio_Store().empty()) << pack->PackID() << " " << skin;
    }
  DQ_PackManager::Instance()->Clear();
  DQ_TauntManager::Instance()->Clear();
}

}  // namespace
}  // namespace jollivo::dicequest
