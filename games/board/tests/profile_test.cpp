// The board game's profile over a real store in a temporary data folder, and the record's figures.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Random.h"
#include "framework/LocalStorage.h"
#include "framework/tests/AppFolders.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {
namespace {

// Checks what PlayerProfile reads, creates and writes, both through its own accessors and through
// the raw keys that store() opens in the same storage. The profile keeps its state in statics, so
// the fixture resets them before and after each test to stop one test's values reaching the next.
// Both resets run while the folders and the api member exist, because members are built before the
// constructor's body and destroyed after the destructor's.
class Profile : public ::testing::Test {
 protected:
  Profile() { PlayerProfile::ResetStatics(); }
  ~Profile() override { PlayerProfile::ResetStatics(); }
  std::shared_ptr<vintor::LocalStorage> store() { return vintor::LocalStorage::GetLocalStorage("Dicequest"); }
  vintor::testing::AppFolders folders;
  vintor::Replaceable<DQ_MatchEndAPI>::Made api;
};

TEST_F(Profile, AFreshStoreCreatesItsFlagsAndLeavesTheCountersAbsent) {
  EXPECT_TRUE(PlayerProfile::IsSound());
  EXPECT_TRUE(PlayerProfile::IsMusic());
  EXPECT_TRUE(PlayerProfile::IsTaunt());
  EXPECT_TRUE(PlayerProfile::IsChat());
  EXPECT_TRUE(PlayerProfile::IsFTUE());
  EXPECT_TRUE(PlayerProfile::isProfileInit());
  // The flags were only read above, so finding their keys here shows that a first read also writes
  // the default.
  for (const char* key : {"IS_SOUND0.1", "IS_MUSIC0.1", "IS_TAUNT0.1", "IS_CHAT0.1", "IS_FTUE0.1", "IS_PROFILE_INIT0.1"})
    EXPECT_TRUE(store()->HasKey(key)) << key;
  // A counter differs from a flag: reading it gives 0 and leaves its key absent.
  EXPECT_EQ(PlayerProfile::TotalWins(), 0);
  EXPECT_FALSE(store()->HasKey("TOTAL_WINS0.1"));
  PlayerProfile::IsSound(false);
  EXPECT_FALSE(PlayerProfile::IsSound());
  EXPECT_EQ(PlayerProfile::last_round_result(), "null");
  // A fixed seed makes the id drawn on the next line the same on each run.
  engine::Random::seed(9);
  const std::string id = PlayerProfile::PlayerID();
  EXPECT_EQ(id.size(), 6u);
  EXPECT_TRUE(std::stoi(id) >= 111111 && std::stoi(id) <= 999998) << id;
  // A second read must return the stored id, not draw another.
  EXPECT_EQ(PlayerProfile::PlayerID(), id);
  EXPECT_EQ(PlayerProfile::AvatarName(), "UserIcon_01");
  // Written straight to the store, past the profile, so the name must be built from the stored
  // index: 10 gives UserIcon_10, while a fresh store gives the zero-padded UserIcon_01.
  store()->SetInt("AVATAR_INDEX0.1", 10);
  EXPECT_EQ(PlayerProfile::AvatarName(), "UserIcon_10");
}

TEST_F(Profile, TheColourNamesAndAvatarNumbersOfOneDeviceCarryNoVersion) {
  EXPECT_EQ(PlayerProfile::ColourName("RedPlayer"), "Player-3");
  PlayerProfile::ColourName("GreenPlayer", "Asha");
  EXPECT_EQ(store()->GetStringOrDefault("GreenPlayer"), "Asha");
  EXPECT_EQ(store()->GetStringOrDefault("RedPlayer"), "Player-3") << "created on its first read";
  EXPECT_FALSE(store()->HasKey("GreenPlayer0.1"));
  EXPECT_EQ(PlayerProfile::TextureId("Asha"), -1) << "none stored";
  PlayerProfile::SetTextureId("Asha", 4);
  // The key is the player's name followed directly by AvtarId, with no version suffix.
  EXPECT_EQ(store()->GetInt("AshaAvtarId"), 4);
  EXPECT_EQ(PlayerProfile::TextureId("Asha"), 4);
}

TEST_F(Profile, TheFreeGiftsTimeIsCreatedFourHoursOnAtItsFirstReadAndKeptAfterward) {
  // Taken before the first read, so the 5 s tolerance covers the time that passes between the two
  // clock reads; 14400 is 4 x 3600 s.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const int64_t first = PlayerProfile::nextFreePrize();
  EXPECT_NEAR(static_cast<double>(first), static_cast<double>(now + 14400), 5);
  EXPECT_EQ(store()->GetStringOrDefault("NEXT_FREE_COIN_TIME0.1"), std::to_string(first));
  EXPECT_EQ(PlayerProfile::nextFreePrize(), first);
  store()->SetString("NEXT_FREE_COIN_TIME0.1", "soon");
  EXPECT_EQ(PlayerProfile::nextFreePrize(), 0) << "not a number: free at once";
  EXPECT_NEAR(static_cast<double>(PlayerProfile::iNextDailyRewardTime()), static_cast<double>(now), 5) << "the daily one: due now";
}

TEST_F(Profile, TheSeedTableStartsANewRecordFromTheDevice) {
  const auto seed = PlayerProfile::GetPlayerGameDetails();
  EXPECT_EQ(seed.stats().at("xp").intvalue(), 0);
  EXPECT_EQ(seed.wallet().at("gold"), 500);
  EXPECT_EQ(seed.wallet().at("gem"), 10);
  EXPECT_EQ(seed.inventory().items_size(), 0);
  ASSERT_EQ(seed.inventory().equipped_size(), 1);
  EXPECT_EQ(seed.inventory().equipped(0).slot(), "char_pack");
  EXPECT_EQ(seed.inventory().equipped(0).itemid(), "IGH-001");
  for (const char* key : {"XP0.1", "COINS0.1", "GEMS0.1", "PACKEG_SKIN_ID0.1"}) EXPECT_TRUE(store()->HasKey(key)) << key;
}

TEST_F(Profile, CoinsGemsAndXpComeFromTheRecordNeverBelowZero) {
  EXPECT_EQ(PlayerProfile::Coins(), 0) << "no record yet";
  // The negative gold shows the clamp: -5 reads as 0, while 7 gems read unchanged.
  auto record = quenbrook::core::models::QBPlayerGame::GetPlayerGame("QB-002", "p1", {{"gold", -5}, {"gem", 7}}, {});
  DQ_MatchEndAPI::Instance().PlayerGame(record);
  EXPECT_EQ(PlayerProfile::Coins(), 0);
  EXPECT_EQ(PlayerProfile::Gems(), 7);
  EXPECT_EQ(PlayerProfile::XP(), 0);
  // With a record held, setting the coins does not change what Coins() returns.
  PlayerProfile::Coins(900);
  EXPECT_EQ(PlayerProfile::Coins(), 0);
}

TEST_F(Profile, TheTrackerCodeIsModeTypeAndSeats) {
  struct Case {
    quenbrook::GameMode mode;
    int gameMode;
    std::vector<std::string> seats;
    int code;
    // Defaults to 0 so that the offline cases can leave it out.
    int seatTable = 0;
  };
  using M = quenbrook::GameMode;
  // The code is a sum. The mode gives 0 for Solo, 1000 Local, 2000 Multi_Single, 3000 Multi_Team
  // and 4000 Multi_Group; the type gives 10 for FAST_ONE, 20 FAST_CLASSIC and 30 CLASSIC; the
  // seats are added last. Local, classic, three seats: 1000 + 30 + 3 = 1033. The unlisted type 7
  // counts as 10, so one solo seat gives 11.
  for (const Case& c : {Case{M::Solo, PlayerProfile::CLASSIC, {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"}, 34},
                        Case{M::Local, PlayerProfile::CLASSIC, {"RedPlayer", "GreenPlayer", "BluePlayer"}, 1033},
                        Case{M::Solo, PlayerProfile::FAST_ONE, {"GreenPlayer", "BluePlayer"}, 12},
                        Case{M::Local, PlayerProfile::FAST_CLASSIC, {"GreenPlayer", "BluePlayer"}, 1022},
                        Case{M::Solo, 7, {"BluePlayer"}, 11},
                        // Online the seat table counts, not the device's own list.
                        Case{M::Multi_Single, PlayerProfile::FAST_ONE, {"BluePlayer"}, 2012, 2},
                        Case{M::Multi_Single, PlayerProfile::CLASSIC, {"BluePlayer"}, 2032, 2},
                        Case{M::Solo, PlayerProfile::FAST_ONE, {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"}, 14},
                        Case{M::Multi_Group, PlayerProfile::FAST_CLASSIC, {"BluePlayer"}, 4024, 4},
                        Case{M::Multi_Team, PlayerProfile::CLASSIC, {"BluePlayer"}, 3033, 3}}) {
    // GetLudoTrackerData takes no arguments and reads these statics, so each case sets all four
    // before the call and inherits nothing from the case before.
    PlayerProfile::iPhotonPlayers = c.seatTable;
    PlayerProfile::DQ_GameMode = c.mode;
    PlayerProfile::iGameMode = c.gameMode;
    PlayerProfile::arrOfPlayers = c.seats;
    EXPECT_EQ(DQ_MatchEndAPI::GetLudoTrackerData(), c.code);
  }
  // The limit follows iGameMode at the time of the call, so the type is set before each check.
  PlayerProfile::iGameMode = PlayerProfile::FAST_ONE;
  EXPECT_EQ(PlayerProfile::MAX_GOTI_NEED_TO_LAL(), 1);
  PlayerProfile::iGameMode = PlayerProfile::FAST_CLASSIC;
  EXPECT_EQ(PlayerProfile::MAX_GOTI_NEED_TO_LAL(), 4);
}

}  // namespace
}  // namespace jollivo::dicequest
