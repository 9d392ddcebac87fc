// The card game's record and matches as the backend stand-in holds them.
#include <regex>
#include <set>
#include <string>

#include "framework/JsonText.h"
#include "games/cards/tests/CardSceneFixture.h"

namespace jollivo::cards::testing {
namespace {

using Tullimo::GameType;

class Reporting : public CardScene {
 protected:
  // A friends-mode game on `deck` whose start the stand-in has heard, the local player second
  // of two.
  void StartGame(int32_t deck) {
    DeckInfo info;
    info.id = deck;
    state->pCurrentDeck = info;
    state->pCurrGameType = GameType::Normal;
    state->running_game.pPlayersInfo = {{"other", {}}, {me, {}}};
    state->running_game.pPlayersInfo[1].second.pIsMe = true;
    // Scores come as strings under the player ids. The local player's 7 against 12 puts them
    // second by score as well as in the list, so "pos" is 2 either way.
    state->game_stats.scores = vintor::ParseJson(R"({"other":"12",")" + me + R"(":"7"})").object();
    // The record the scene's start asked for is in: a game starts long after.
    ASSERT_TRUE(Pump([&] { return MatchEndAPIHelper::Instance().PlayerGameRef() != nullptr; }));
    // The count is taken before the start so that a second game waits for its own entry and is not
    // satisfied by the first one's.
    const size_t before = Ledger().size();
    MatchEndAPIHelper::Instance().StartMatch(deck, Tullimo::GameManager::FTUEDone(), GameType::Normal);
    ASSERT_TRUE(Pump([&] { return Ledger().size() == before + 1; }));
    // The ledger has the match before the manager has its id. A test ending the game between the
    // two could end it without this match's id.
    ASSERT_TRUE(Pump([&] { return quenbrook::QBGameMatchManager::Instance().MatchId() == Ledger().back().matchId; }))
        << "the start's answer is in";
  }
  // The one round of the match's one end.
  api::RoundStats Round(size_t match) {
    // This has to be an EXPECT, since gtest's fatal asserts cannot be used in a function that
    // returns a value. After a failure an empty round goes back and Int reads -1 from it.
    EXPECT_TRUE(Pump([&] { return Ledger().size() > match && Ledger()[match].ends.size() == 1; }));
    std::vector<Reported> ledger = Ledger();
    if (ledger.size() <= match || ledger[match].ends.size() != 1 || ledger[match].ends[0].roundstats_size() != 1)
      return {};
    return ledger[match].ends[0].roundstats(0);
  }
  // A missing key gives -1, which no test expects, so it cannot pass for a real score or mode.
  static int64_t Int(const api::RoundStats& round, const char* key) {
    auto found = round.stats().find(key);
    return found == round.stats().end() ? -1 : found->second.intvalue();
  }
};

TEST_F(Reporting, TheGamesRecordIsRegisteredWhenTheSceneStarts) {
  Open();
  ASSERT_TRUE(Pump([&] { return api.player->RecordOf(me, "tl_cards").has_value(); }));
  ASSERT_TRUE(Pump([&] { return MatchEndAPIHelper::Instance().PlayerGameRef() != nullptr; }))
      << "the bridge keeps the record the manager fetched";
  EXPECT_TRUE(alerts.empty());
}

TEST_F(Reporting, OfflineTheAlertShowsAndClosingItLeavesTheGame) {
  // Set before Open, because the scene's start is what asks for the record.
  online = false;
  Open();
  ASSERT_TRUE(Pump([&] { return !alerts.empty(); }));
  EXPECT_EQ(alerts[0].message, env.Messages.NO_INTERNET);
  alerts[0].callback(true);
  Run(3);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), quenbrook::QBConstants::MainScene);
  EXPECT_FALSE(api.player->RecordOf(me, "tl_cards"));
}

TEST_F(Reporting, AFriendsGameIsOneMatchWithOneRoundOnItsDecksMode) {
  Open();
  StartGame(5);
  // In a normal game the mode is 10000 plus the deck id, so deck 5 gives 10005.
  EXPECT_EQ(quenbrook::QBGameMatchManager::Instance().GameMode(), 10005);
  Tullimo::GameManager::CallMatchEnd(false);
  api::RoundStats round = Round(0);
  EXPECT_EQ(Int(round, "score"), 7);
  EXPECT_EQ(Int(round, "pos"), 2);
  EXPECT_EQ(Int(round, "mode"), 10005);
  ASSERT_TRUE(round.stats().contains("quit"));
  EXPECT_FALSE(round.stats().at("quit").boolvalue());
  EXPECT_TRUE(Pump([&] { return Logged(MatchEndAPIHelper::kEndLogged); }));
}

TEST_F(Reporting, ADeckChangedMidGameKeepsTheStartsModeInTheRound) {
  Open();
  StartGame(5);
  state->pCurrentDeck->id = 8;
  // Computed now, the mode would be 10008, so a 10005 in the round can only have been kept from
  // the start.
  EXPECT_EQ(MatchEndAPIHelper::GetGameMode(8, GameType::Normal), MatchGameMode{10008}) << "the end's game mode";
  EXPECT_EQ(MatchEndAPIHelper::GetGameMode(0, GameType::None), MatchGameMode{0});
  Tullimo::GameManager::CallMatchEnd(false);
  EXPECT_EQ(Int(Round(0), "mode"), 10005);
}

TEST_F(Reporting, TwoGamesAreTwoMatchesUnderDifferentRoundIds) {
  Open();
  std::set<std::string> ids;
  for (size_t game = 0; game < 2; ++game) {
    StartGame(5);
    Tullimo::GameManager::CallMatchEnd(false);
    const std::string id = Round(game).roundid();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << id;
    ids.insert(id);
  }
  EXPECT_EQ(Ledger().size(), 2u);
  // Equal ids would collapse in the set, so a size of two proves they differ.
  EXPECT_EQ(ids.size(), 2u);
}

TEST_F(Reporting, AnEndWithoutAStartOnlyLogs) {
  Open();
  DeckInfo deck;
  deck.id = 5;
  state->pCurrentDeck = deck;
  Tullimo::GameManager::CallMatchEnd(false);
  EXPECT_TRUE(Pump([&] { return Logged(quenbrook::QBGameMatchManager::kNoRounds); }));
  // Not waited for: it must already be logged when the first message is seen.
  EXPECT_TRUE(Logged(MatchEndAPIHelper::kEndFailed));
  EXPECT_TRUE(Ledger().empty());
}

TEST_F(Reporting, TheBridgeSubscribesAnewAfterItWasDropped) {
  Open();
  MatchEndAPIHelper::DestroyInstance();
  MatchEndAPIHelper::DestroyInstance();  // none: nothing changes
  // Asked before Instance(), which creates a new bridge.
  EXPECT_FALSE(MatchEndAPIHelper::Exists());
  MatchEndAPIHelper& fresh = MatchEndAPIHelper::Instance();
  // The callback does nothing, so the record can reach the new bridge only through the bridge's
  // own subscription.
  quenbrook::QBGameMatchManager::Instance().RegisterOrRestorePlayerGame([](quenbrook::QBPlayerGamePtr) {}, true);
  EXPECT_TRUE(Pump([&] { return fresh.PlayerGameRef() != nullptr; }));
}

}  // namespace
}  // namespace jollivo::cards::testing
