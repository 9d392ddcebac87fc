// The catalogues the game ships and reads: cards with their device overrides and the skeleton
// cache, the match tuning, levels, arenas and unlock items, and the checks made when each loads.
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "games/lane/tests/lane_support.h"

namespace jollivo::lane::testing {
namespace {

using Catalogues = LaneTest;

TEST_F(Catalogues, TheShippedDocumentsLoadCleanAndNameTheCardsTheGameRefersTo) {
  EXPECT_TRUE(Hornclash::ConfigManager::Usable());
  EXPECT_TRUE(CardManager::Usable());
  EXPECT_TRUE(HC_LevelManager::Usable());
  EXPECT_TRUE(HC_AreanaManager::Usable());
  EXPECT_TRUE(errors.empty()) << errors.front();
  for (const char* id : {"CDID_1", "CDID_2", "CDID_3", "CDID_4", "CDID_5", "CDID_6", "CDID_7", "CDID_8", "CDID_9",
                         "CDID_10", "CDID_12", "CDID_13"})
    EXPECT_TRUE(CardManager::GetCardById(id)) << id;
  EXPECT_FALSE(CardManager::GetCardById("cdid_1")) << "ids compare exactly";
  // The counts must add up to the whole catalogue: a card that belongs to neither kind would leave
  // the sum short.
  EXPECT_EQ(CardManager::GetAllBullCards().size() + CardManager::GetAllSpellCards().size(), CardManager::AllCards().size());
  // A bull names its skeleton by id. Loading it here finds a missing or misnamed file before a
  // match needs it.
  for (const auto& bull : CardManager::GetAllBullCards())
    EXPECT_TRUE(CardManager::GetSkeletonDataFromResources(*bull->SkeletonData())) << bull->CardId();
  EXPECT_EQ(Hornclash::ConfigManager::GetConfig_1()->TowerHealthList()->size(), 3u);
  for (const char* arena : {"AR-001", "AR-002", "AR-003"}) EXPECT_TRUE(HC_AreanaManager::GetAreanaById(arena)) << arena;
}

TEST_F(Catalogues, AStoredOverrideWinsOverTheDocumentUntilRemovedAndStatsNeverShareAKey) {
  auto card = CardManager::GetCardById("CDID_3");
  const int32_t shipped = card->Mana();
  // An override is stored under the stat's name followed directly by the card's id. The card
  // object obtained earlier sees it at once, so the store is consulted on each read and not just
  // when the card loads.
  Store()->SetInt("ManaCDID_3", shipped + 5);
  EXPECT_EQ(card->Mana(), shipped + 5);
  Store()->DeleteKey("ManaCDID_3");
  EXPECT_EQ(card->Mana(), shipped);

  // The setters write to the store. Speed and Force have keys of their own, so setting the second
  // leaves 77 in the first.
  card->Speed(77);
  card->Force(2.5f);
  EXPECT_TRUE(Store()->HasKey("SpeedCDID_3"));
  EXPECT_TRUE(Store()->HasKey("ForceCDID_3"));
  EXPECT_EQ(card->Speed(), 77);
  EXPECT_FLOAT_EQ(card->Force(), 2.5f);
  EXPECT_EQ(card->GetInt(CardKeyString::Speed), CardManager::GetCardById("CDID_3")->GetInt("speed"))
      << "the document itself is never changed";
}

TEST_F(Catalogues, TheDeckKeepsAnEmptyEntryInPlaceOfAnUnknownId) {
  PlayerProfile::MyDeck({"CDID_1", "CDID_2", "CDID_99", "CDID_4"});
  auto deck = CardManager::MyDeckCards();
  ASSERT_EQ(deck.size(), 4u);
  EXPECT_EQ(deck[1]->CardId(), "CDID_2");
  // The null entry keeps the later cards at their deck positions: CDID_4 is still at index 3. Code
  // that walks the deck has to check an entry before using it.
  EXPECT_EQ(deck[2], nullptr);
  EXPECT_EQ(deck[3]->CardId(), "CDID_4");
}

// Runs the routine on a behaviour and reports how often it called back.
struct SkeletonProbe : engine::Behaviour {};

TEST_F(Catalogues, AMissingSkeletonNeverCallsBackNorCachesAndACachedOneAnswersWithoutTheResources) {
  // A routine needs a behaviour to run on, and the probe is an empty one made for that.
  auto probe = engine::GameObject::create("Probe")->addComponent<SkeletonProbe>();
  int heard = 0;
  // Tried twice, because a first miss that stored a null entry would let the second attempt call
  // back from the cache.
  for (int i = 0; i < 2; ++i)
    probe->startRoutine(CardManager::GetSkeletonDataFromResourceOrAssetBundle("no_such_bull", [&](auto) { ++heard; }));
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(CardManager::BullSkeletons().contains("no_such_bull"));

  probe->startRoutine(CardManager::GetSkeletonDataFromResourceOrAssetBundle("bull1", [&](auto data) { heard += data != nullptr; }));
  EXPECT_EQ(heard, 1) << "called back in the routine's first step";
  // With its file gone, bull1 can be answered only from the cache filled by the call before.
  std::filesystem::remove(folders.resources / "Hornclash/Bull_SkeletonData/bull1.json");
  probe->startRoutine(CardManager::GetSkeletonDataFromResourceOrAssetBundle("bull1", [&](auto data) { heard += data != nullptr; }));
  EXPECT_EQ(heard, 2) << "served from the cache";

  auto other = CardManager::GetSkeletonDataFromResources("bull2");
  auto kept = CardManager::BullSkeletons().at("bull1");
  // The last argument decides whether an existing entry is replaced: with false the first skeleton
  // stays, with true the new one takes its place.
  CardManager::AddToBullSkeletons("bull1", other, false);
  EXPECT_EQ(CardManager::BullSkeletons().at("bull1"), kept);
  CardManager::AddToBullSkeletons("bull1", other, true);
  EXPECT_EQ(CardManager::BullSkeletons().at("bull1"), other);
}

TEST_F(Catalogues, ASkeletonIdFromADataFolderCopyCannotLeaveTheResources) {
  WriteData("Hornclash/Cards", R"({"Cards": [{"Id": "CDID_1", "type": "bull", "skeletonData": "../../secret"}]})");
  folders.write(folders.root / "secret.json", "{}");
  auto probe = engine::GameObject::create("Probe")->addComponent<SkeletonProbe>();
  int heard = 0;
  probe->startRoutine(CardManager::GetSkeletonDataFromResourceOrAssetBundle(
      *CardManager::GetCardById("CDID_1")->SkeletonData(), [&](auto) { ++heard; }));
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(CardManager::BullSkeletons().empty());
}

TEST_F(Catalogues, TheTowerListSplitsAtCommasKeepingBlanksAndIsParsedOnce) {
  WriteData("Hornclash/Config", R"({"Config": [{"Id": "Cnfg_01", "towerHealth": "1000, 1500,1000",
                                                "boosterManaGenRateIncBy": "2.5"}]})");
  auto config = Hornclash::ConfigManager::GetConfig_1();
  const auto& towers = config->TowerHealthList();
  // The blank before 1500 is kept in the text, and the document still counts as usable, so a
  // leading blank does not make a tower's health invalid.
  EXPECT_EQ(towers, (std::vector<std::string>{"1000", " 1500", "1000"}));
  // Changing the raw text after the first read has no effect on the list. The same object is
  // returned with its three entries, not the two of "1,2".
  config->Set(Hornclash::ConfigSchema::towerHealthCSV, vintor::JsonValue("1,2"));
  EXPECT_EQ(&config->TowerHealthList(), &towers);
  EXPECT_EQ(config->TowerHealthList()->size(), 3u) << "kept from the first read";
  // The value is text in the document and is still read as a number.
  EXPECT_FLOAT_EQ(config->BoosterManaGenRateIncBy(), 2.5f);
  EXPECT_EQ(config->defaultManaSlotFill(), 0) << "absent reads 0";
  EXPECT_TRUE(Hornclash::ConfigManager::Usable());
}

struct BadDocument {
  const char* name;
  const char* document;
  const char* needle;  // what the load error names
};

TEST_F(Catalogues, AValueThatDoesNotParseIsALoadErrorNamingDocumentItemAndKey) {
  // The needles fix the message's form: document, item, key. The configuration is looked up as
  // Cnfg_01, so a document with only Cnfg_02 is reported as item Cnfg_01 with a bad Id. Levels are
  // named by their "lv" value. Tower health needs three integers: "1000,1000" is one short and
  // "1000,x,1000" has a bad second. "1.5" fails because tryPool is a whole number.
  const BadDocument cases[] = {
      {"Hornclash/Config", R"({"Config": [{"Id": "Cnfg_01", "gamePlayTime": "3 min", "towerHealth": "1,2,3"}]})",
       "Hornclash/Config: item Cnfg_01: key gamePlayTime"},
      {"Hornclash/Config", R"({"Config": [{"Id": "Cnfg_02", "towerHealth": "1,2,3"}]})",
       "Hornclash/Config: item Cnfg_01: key Id"},
      {"Hornclash/Config", R"({"Config": [{"Id": "Cnfg_01", "towerHealth": "1000,x,1000"}]})",
       "Hornclash/Config: item Cnfg_01: key towerHealth"},
      {"Hornclash/Config", R"({"Config": [{"Id": "Cnfg_01", "towerHealth": "1000,1000"}]})",
       "Hornclash/Config: item Cnfg_01: key towerHealth"},
      // Only the first three count: a fourth integer does not make up for a bad one among them.
      {"Hornclash/Config", R"({"Config": [{"Id": "Cnfg_01", "towerHealth": "1000,x,1000,1000"}]})",
       "Hornclash/Config: item Cnfg_01: key towerHealth"},
      {"Hornclash/Cards", R"({"Cards": [{"Id": "CDID_1", "mana": "two"}]})", "Hornclash/Cards: item CDID_1: key mana"},
      {"Hornclash/Cards", R"({"Cards": [{"Id": "CDID_6", "ispc": "yes"}]})", "Hornclash/Cards: item CDID_6: key ispc"},
      {"Hornclash/playerlevels", R"({"levels": [{"lv": 1, "xf": 0, "xt": "lots"}]})",
       "Hornclash/playerlevels: item 1: key xt"},
      {"Hornclash/Areana", R"({"AreanaItems": [{"id": "AR-001", "tryPool": "1.5"}]})",
       "Hornclash/Areana: item AR-001: key tryPool"},
  };
  for (const BadDocument& bad : cases) {
    SCOPED_TRACE(bad.document);
    WriteData(bad.name, bad.document);
    errors.clear();
    // Declared outside the macro so that the result can still be read after the statement checked
    // for exceptions.
    std::vector<std::string> found;
    EXPECT_NO_THROW(found = std::string(bad.name) == "Hornclash/Config" ? Hornclash::ConfigManager::LoadErrors()
                            : std::string(bad.name) == "Hornclash/Cards" ? CardManager::LoadErrors()
                            : std::string(bad.name) == "Hornclash/Areana" ? HC_AreanaManager::LoadErrors()
                                                                          : HC_LevelManager::LoadErrors());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find(bad.needle), std::string::npos) << found[0];
    // The log was cleared after the document was written, so equality means that loading logged
    // this one error and nothing else.
    EXPECT_EQ(errors, found) << "logged once, as it loads";
  }
}

TEST_F(Catalogues, LevelsAnswerByRangeWithTheLastLevelBeyondThemAndAMissingLevelAMillion) {
  WriteData("Hornclash/playerlevels",
            R"({"levels": [{"lv": 1, "xf": 0, "xt": 100, "unlck": ["CDID_5", 7]}, {"lv": 2, "xf": 100, "xt": 300}]})");
  // A level starts at its "xf" and ends just before its "xt": 99 is still level 1 and 100 is
  // already level 2. 300 lies past the end of the last level, which answers for anything beyond.
  EXPECT_EQ(HC_LevelManager::GetLevelItem(99)->LevelId(), 1);
  EXPECT_EQ(HC_LevelManager::GetLevelItem(100)->LevelId(), 2);
  EXPECT_EQ(HC_LevelManager::GetLevelItem(300)->LevelId(), 2);
  // There is no level 7, and both bounds answer a million in place of an error.
  EXPECT_EQ(HC_LevelManager::GetMaxXpFor(7), 1000000);
  EXPECT_EQ(HC_LevelManager::GetMinXpFor(7), 1000000);
  EXPECT_EQ(HC_LevelManager::GetMaxXpFor(2), 300);
  // The 7 in the list is not a string and is dropped. The second level has no list and reads as
  // empty.
  EXPECT_EQ(HC_LevelManager::AllLevels()[0]->UnlockedItems(), std::vector<std::string>{"CDID_5"});
  EXPECT_TRUE(HC_LevelManager::AllLevels()[1]->UnlockedItems().empty());
}

TEST_F(Catalogues, VisibleArenasComeBySortOrderAndATrophyWriteCapsAtThePoolWhileReadsAnswerTheServer) {
  // The items are out of order in the document, and the hidden AR-009 has the lowest sort value,
  // so sorting and filtering both have to work for the order below.
  WriteData("Hornclash/Areana", R"({"AreanaItems": [
      {"id": "AR-003", "sort": 3, "isv": true, "trp_id": "tr-003", "tryPool": 120},
      {"id": "AR-009", "sort": 0, "isv": false},
      {"id": "AR-001", "sort": 1, "isv": true, "trp_id": "tr-001", "tryPool": 120},
      {"id": "AR-002", "sort": 2, "isv": true, "trp_id": "tr-002", "unDepArenaId": "AR-001"}]})");
  std::vector<std::string> order;
  for (const auto& arena : HC_AreanaManager::AllVisibleAreanas()) order.push_back(arena->AreanaId());
  EXPECT_EQ(order, (std::vector<std::string>{"AR-001", "AR-002", "AR-003"}));
  EXPECT_EQ(HC_AreanaManager::DefaultAreana()->AreanaId(), "AR-001");
  EXPECT_EQ(HC_AreanaManager::GetAreanaById("AR-404"), nullptr);

  auto arena = HC_AreanaManager::GetAreanaById("AR-001");
  EXPECT_FALSE(HC_AreanaManager::GetAreanaById("AR-002")->isUnLocked()) << "without a record only AR-001 is open";
  EXPECT_TRUE(arena->isUnLocked());
  // The member keeps the 130 it was given while the store receives the pool's limit of 120, so the
  // two differ until the next read.
  arena->Trophy(130);
  EXPECT_EQ(arena->_Trophy, 130);
  EXPECT_EQ(Store()->GetInt("AR-001AreanaTrophy"), 120);
  // Once a record is held, its "tr-001" value wins over the local trophies, and reading it writes
  // 45 back to the store.
  Hold(Record({{"tr-001", 45}}));
  EXPECT_EQ(arena->Trophy(), 45);
  EXPECT_EQ(Store()->GetInt("AR-001AreanaTrophy"), 45);
  // AR-002 names AR-001 as the arena it depends on and so reports that arena's 45. AR-003 names
  // none and reports 0.
  EXPECT_EQ(HC_AreanaManager::GetAreanaById("AR-002")->DependentArenaTrophy(), 45);
  EXPECT_EQ(HC_AreanaManager::GetAreanaById("AR-003")->DependentArenaTrophy(), 0);
  arena->ResetAllVariable();
  // -1 marks a value as not yet known, distinct from 0, which is a real trophy count.
  EXPECT_EQ(arena->_Trophy, -1);
  EXPECT_EQ(arena->_IsUnlocked, -1);
}

TEST_F(Catalogues, UnlockItemsAnswerByStepAndArenaWithTheirCardsSplitOnce) {
  auto tutorial = HC_ArenaUnlockItemManager::GetUnlockItemByTutorial1Done();
  ASSERT_TRUE(tutorial);
  EXPECT_EQ(tutorial->type(), "t2");
  auto first = HC_ArenaUnlockItemManager::GetUnlockItemByTutorial2Done();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->unLockedAtOpenCSV(), (std::vector<std::string>{"CDID_6", "CDID_13"}));
  EXPECT_EQ(HC_ArenaUnlockItemManager::GetUnlockItemByArenId("AR-404"), nullptr);
  // The replacement holds a single "gp" item for AR-001 without any cards. It still answers for
  // the second tutorial, with an empty list, while the first tutorial finds no "t2" item and gets
  // null.
  WriteData("Hornclash/ArenaUnlockItem", R"({"ArenaUnlockItem": [{"Id": "x", "type": "gp", "arenaId": "AR-001"}]})");
  EXPECT_TRUE(HC_ArenaUnlockItemManager::GetUnlockItemByTutorial2Done()->unLockedAtOpenCSV().empty());
  EXPECT_EQ(HC_ArenaUnlockItemManager::GetUnlockItemByTutorial1Done(), nullptr);
}

}  // namespace
}  // namespace jollivo::lane::testing
