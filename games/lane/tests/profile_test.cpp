// The device profile: what a new install keeps, card grants, the last results, the values read
// from the server record and the migration table the first record is built from.
#include <gtest/gtest.h>

#include <any>

#include "backend/clients/models/QBPlayerGameBuilder.h"
#include "engine/Random.h"
#include "games/lane/tests/lane_support.h"

namespace jollivo::lane::testing {
namespace {

using Profile = LaneTest;
using Names = std::vector<std::string>;
using Builder = quenbrook::core::models::QBPlayerGameBuilder;

// The order counts: the lists are compared element by element, and the stored form is the same ids
// joined with commas.
const Names kStarters = {"CDID_1", "CDID_2", "CDID_3", "CDID_4"};

TEST_F(Profile, ANewInstallStoresItsStarterDeckAndOwnedCardsAndAnAvatarFromTenToTwentyTwo) {
  // The key is absent until MyDeck() is first called, so the read itself creates the starter deck
  // and stores it.
  EXPECT_FALSE(Store()->HasKey("my_deck_v1.2"));
  EXPECT_EQ(PlayerProfile::MyDeck(), kStarters);
  EXPECT_EQ(PlayerProfile::AvailableCards(), kStarters);
  EXPECT_EQ(Store()->GetString("my_deck_v1.2"), "CDID_1,CDID_2,CDID_3,CDID_4");
  EXPECT_EQ(Store()->GetString("available_cards_v1.2"), "CDID_1,CDID_2,CDID_3,CDID_4");
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    // Without the delete, the index stored in the previous round would be returned and the new
    // seed would draw nothing.
    Store()->DeleteKey("avatar_index_v1.2");
    engine::Random::seed(seed);
    const int32_t avatar = PlayerProfile::AvatarIndex();
    EXPECT_GE(avatar, 10);
    EXPECT_LE(avatar, 22);
    EXPECT_EQ(PlayerProfile::AvatarIndex(), avatar) << "kept once made";
    EXPECT_EQ(PlayerProfile::AvatarImageName(), "UserIcon_" + std::to_string(avatar));
  }
  EXPECT_TRUE(PlayerProfile::SoundFX());
  EXPECT_TRUE(PlayerProfile::Music());
  EXPECT_EQ(PlayerProfile::iRatePopupShowOn(), 6);
  EXPECT_EQ(PlayerProfile::last_round_result(), "null");
  // No value and the text "null" are different answers here: this list reads as nullopt, while the
  // last round result is a real four-letter string.
  EXPECT_EQ(PlayerProfile::ReadyToUnLockedItems(), std::nullopt);
  PlayerProfile::ReadyToUnLockedItems({});
  EXPECT_EQ(PlayerProfile::ReadyToUnLockedItems(), std::nullopt) << "an empty array reads back as none";
  EXPECT_TRUE(PlayerProfile::isRatedDone());
  EXPECT_EQ(Hornclash::EventParameterMapping::GetParameterValue("Hornclash", "last_level"), std::nullopt);
  EXPECT_EQ(Hornclash::EventParameterMapping::GetParameterValue("Hornclash", "last_round_result"), "null");
}

// A card already owned changes nothing. A new card always enters the collection, but joins the
// deck only while there is room: a deck of seven grows to eight, and a deck of eight stays as it
// is.
TEST_F(Profile, AGrantAddsANewCardToTheCollectionAndToADeckOfSevenOrFewer) {
  struct Case {
    Names deck, owned;
    const char* card;
    Names wantDeck, wantOwned;
  };
  const Names eight = {"CDID_1", "CDID_2", "CDID_3", "CDID_4", "CDID_5", "CDID_6", "CDID_7", "CDID_8"};
  const Names seven(eight.begin(), eight.end() - 1);
  // Takes the list by value, so the shared lists of seven and eight are not changed by building an
  // expectation.
  auto plus = [](Names names, const char* id) { names.push_back(id); return names; };
  const Case cases[] = {
      {kStarters, kStarters, "CDID_2", kStarters, kStarters},
      {eight, eight, "CDID_9", eight, plus(eight, "CDID_9")},
      {seven, seven, "CDID_9", plus(seven, "CDID_9"), plus(seven, "CDID_9")},
  };
  for (const Case& c : cases) {
    // The call with an argument stores and the one without reads. Both lists are set again for
    // each case, so the previous grant does not carry over.
    PlayerProfile::MyDeck(c.deck);
    PlayerProfile::AvailableCards(c.owned);
    Hornclash::HC_Util::GiveCardToPlayer(c.card);
    EXPECT_EQ(PlayerProfile::MyDeck(), c.wantDeck) << c.card;
    EXPECT_EQ(PlayerProfile::AvailableCards(), c.wantOwned) << c.card;
  }
}

TEST_F(Profile, TheLastFourResultsAreKeptAndGiveTheWinRatio) {
  // With no results yet the ratio is 0, so the empty list must not end in a division by zero.
  EXPECT_EQ(PlayerProfile::WinRatio(), 0);
  for (bool won : {true, false, true, true}) PlayerProfile::updateLastMatchStatus(won);
  EXPECT_EQ(PlayerProfile::arrWinLostPer(), (Names{"1", "0", "1", "1"}));
  // Results are kept oldest first. The fifth pushes out the first win: 1,0,1,1 becomes 0,1,1,0,
  // which is two wins and two losses, a ratio of 0.5.
  PlayerProfile::updateLastMatchStatus(false);
  EXPECT_EQ(PlayerProfile::arrWinLostPer(), (Names{"0", "1", "1", "0"}));
  EXPECT_EQ(PlayerProfile::iWinCountForBot(), 2);
  EXPECT_EQ(PlayerProfile::iLostCountForBot(), 2);
  EXPECT_FLOAT_EQ(PlayerProfile::WinRatio(), 0.5f);
}

// The two flags are not opposites: with "tt" 1 and "xp" 1 the player is out of tutorial mode, yet
// the tutorial is not done. Either value at 2 is enough for done, even "xp" 2 with "tt" still 0.
TEST_F(Profile, TutorialStateFollowsTheRecord) {
  EXPECT_TRUE(PlayerProfile::isTutorailMode()) << "no record";
  EXPECT_FALSE(PlayerProfile::isTutorailProgDone());
  EXPECT_EQ(PlayerProfile::iGameCount(), 0);
  Hold(Record({{"tt", 1}, {"xp", 1}}));
  EXPECT_FALSE(PlayerProfile::isTutorailMode());
  EXPECT_FALSE(PlayerProfile::isTutorailProgDone()) << "an XP of 1 is not enough";
  Hold(Record({{"tt", 2}}));
  EXPECT_TRUE(PlayerProfile::isTutorailProgDone());
  EXPECT_FALSE(PlayerProfile::isTutorailMode());
  Hold(Record({{"tt", 0}, {"xp", 2}}));
  EXPECT_TRUE(PlayerProfile::isTutorailProgDone());
}

// Unwraps the stats into plain integers. any_cast needs the exact stored type, so a stat kept as
// anything but int32_t throws and fails the test, as does a table without stats.
std::map<std::string, int32_t> StatsOf(const std::map<std::string, std::any>& details) {
  std::map<std::string, int32_t> stats;
  for (const auto& [key, value] : std::any_cast<Builder::Stats>(details.at(Builder::StatsKey)))
    stats[key] = std::any_cast<int32_t>(value);
  return stats;
}

// The unlocked list may be left out of the table, and that reads as an empty list here. A test
// that cares about the difference has to look for the key itself.
Names UnlockedOf(const std::map<std::string, std::any>& details) {
  auto found = details.find(Builder::UnlockedKey);
  return found == details.end() ? Names{} : std::any_cast<Names>(found->second);
}

TEST_F(Profile, TheMigrationTableStartsAFreshDeviceInTheFirstTutorial) {
  struct Case {
    const char* device;
    std::function<void()> setUp;
    int32_t tt;
  };
  // The done flag gives 2 both on its own and after two tutorials; it does not add to the index.
  // The last case writes the flag's stored key directly instead of going through the setter.
  const Case cases[] = {
      {"fresh", [] {}, 0},
      {"after one tutorial", [] { PlayerProfile::iTutorailIndex(1); }, 1},
      {"done", [] { PlayerProfile::isTutorailProgDone(true); }, 2},
      {"done after two", [this] { PlayerProfile::iTutorailIndex(2); Store()->SetBool("is_tutorail_prog_done_v1.2", true); }, 2},
  };
  for (const Case& c : cases) {
    // The store is wiped before each setup, since the index or flag of one case would otherwise
    // decide the next.
    Store()->DeleteAll();
    c.setUp();
    auto details = PlayerProfile::GetPlayerGameDetails();
    auto stats = StatsOf(details);
    EXPECT_EQ(stats.at("tt"), c.tt) << c.device;
    EXPECT_EQ(stats.at("xp"), 0) << c.device;
    EXPECT_EQ(stats.at("wn") + stats.at("ls") + stats.at("ti"), 0) << c.device;
    EXPECT_EQ(std::any_cast<Builder::Wallet>(details.at(Builder::WalletKey)), (Builder::Wallet{{"gold", 0}}));
  }
}

TEST_F(Profile, TheMigrationTableWalksTheLevelsAndCarriesEachArenasTrophiesAndUnlocks) {
  // An XP of 300 lies on the border of levels 2 and 3. The unlocks of levels 1 and 2 are carried,
  // and CDID_7 of level 3 is not.
  WriteData("Hornclash/playerlevels", R"({"levels": [{"lv": 1, "xf": 0, "xt": 100, "unlck": ["CDID_5"]},
      {"lv": 2, "xf": 100, "xt": 300, "unlck": ["CDID_6"]}, {"lv": 3, "xf": 300, "xt": 600, "unlck": ["CDID_7"]}]})");
  // The record unlocks AR-001 and AR-003 but not AR-002. So AR-002 takes its 40 trophies from the
  // device, and it still appears among the unlocked ids below.
  Hold(Record({{"xp", 300}, {"tr-003", 12}}, {"AR-001", "AR-003"}));
  Store()->SetInt("AR-002AreanaTrophy", 40);
  auto details = PlayerProfile::GetPlayerGameDetails();
  auto stats = StatsOf(details);
  EXPECT_EQ(stats.at("xp"), 300);
  EXPECT_EQ(stats.at("tr-001"), 0) << "unlocked, and the server holds none";
  EXPECT_EQ(stats.at("tr-002"), 40) << "the device's trophies";
  EXPECT_EQ(stats.at("tr-003"), 12) << "unlocked on the server: the server's trophies";
  EXPECT_EQ(Store()->GetInt("AR-003AreanaTrophy"), 12);
  EXPECT_EQ(UnlockedOf(details), (Names{"CDID_5", "CDID_6", "AR-001", "AR-002", "AR-003"}));

  Hold(Record({}));
  // Unlocks come from the record and from the device, so both have to be emptied to reach the
  // empty list.
  Store()->DeleteAll();
  EXPECT_EQ(UnlockedOf(PlayerProfile::GetPlayerGameDetails()), Names{}) << "an empty list is left out";
  // UnlockedOf cannot tell a missing key from an empty list, so the key's absence is checked on
  // its own.
  EXPECT_FALSE(PlayerProfile::GetPlayerGameDetails().contains(Builder::UnlockedKey));
}

}  // namespace
}  // namespace jollivo::lane::testing
