// The friends-mode records as the server's replies fill them: titles, the game start, the two
// player maps and the stored old title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/tests/CardSceneFixture.h"

namespace jollivo::cards::testing {
namespace {

// The text must hold a JSON object, because the parse result is dereferenced without a check. The
// object is returned by value, so it outlives the temporary result it is read from.
vintor::JsonObject Json(const std::string& text) { return *vintor::ParseJson(text).object(); }

// Keeps the map's own iteration order, so the comparisons below check the order of the players as
// well as who is there.
std::vector<std::string> Ids(const PlayerMap& players) {
  std::vector<std::string> ids;
  for (const auto& [id, info] : players) ids.push_back(id);
  return ids;
}

// A marker is a star and a digit with an optional semicolon, and each one turns into a single
// space. In "*2;Big*1 Boss" the "*1" gives a space that joins the one already there, hence two
// before Boss. Four markers in a row give four spaces, and an empty title stays empty.
TEST(RunningGameTitles, SizeMarkersBecomeOneSpaceEachAndNothingIsTrimmed) {
  const struct {
    const char* given;
    const char* clean;
  } cases[] = {{"*2;Big*1 Boss", " Big  Boss"}, {"Plain", "Plain"}, {"a*2b*1;c", "a b c"}, {"*2;*2*1;*1", "    "},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(Tullimo::GameManager::CleanTitle(c.given), c.clean) << c.given;
}

class RunningGame : public CardScene {
 protected:
  void SetUp() override {
    CardScene::SetUp();
    Open(GameSplitter::kBluffScene);
    // The value of "decks" is itself a string of JSON, hence the escaped quotes. The tests below
    // rely on its two decks: id 4 "Office" and id 9 "Movies".
    DeckManager::Instance()->ListDecks(Json(
        R"({"decks":"{\"a\":{\"id\":4,\"pos\":\"1\",\"title\":\"Office\",\"type\":\"BLUFF\"},\"b\":{\"id\":9,\"pos\":\"2\",\"title\":\"Movies\",\"type\":\"BLUFF\"}}"})"));
    ASSERT_EQ(DeckManager::Instance()->pCurrentDecksInfo.size(), 2u);
  }
};

TEST_F(RunningGame, AStartKeepsTheTitleAsReceivedAndAKnownDeckGivesItsTitleAndLeavesTheCounts) {
  // With no deckId, and a title that names neither deck, the start's own title and counts are
  // taken. The raw title is kept beside the cleaned one, and the cleaned one also goes to the
  // analytics level.
  state->UpdateRunningGame(Json(R"({"startTitle":"*2;Big*1 Boss","startImage":"s.png","gameMode":"BLUFF",
                                    "timeout":5000,"rounds":7})"));
  EXPECT_EQ(state->running_game.unformattedTitle, "*2;Big*1 Boss");
  EXPECT_EQ(state->running_game.startTitle, " Big  Boss");
  EXPECT_EQ(state->running_game.timeout, 5000);
  EXPECT_EQ(state->running_game.rounds, 7);
  EXPECT_EQ(AnalyticsEvents::level, " Big  Boss");

  // The deckId comes as the string "9" and matches the deck whose id is the number 9. That deck's
  // title wins over "Other", and the timeout of 1 and rounds of 2 are ignored, while gameMode is
  // still taken.
  state->UpdateRunningGame(Json(R"({"startTitle":"Other","deckId":"9","gameMode":"TCO","timeout":1,"rounds":2})"));
  ASSERT_TRUE(state->pCurrentDeck);
  EXPECT_EQ(state->pCurrentDeck->id, 9);
  EXPECT_EQ(state->running_game.startTitle, "Movies") << "the deck's title";
  EXPECT_EQ(state->running_game.gameMode, "TCO");
  EXPECT_EQ(state->running_game.timeout, 5000) << "a deck id keeps the counts";
  EXPECT_EQ(state->running_game.rounds, 7);

  // An empty title stops the update before anything is stored, so the mode stays TCO although this
  // reply says BLUFF, and the unknown deck 77 does not disturb the current deck.
  state->UpdateRunningGame(Json(R"({"startTitle":"","deckId":"77","gameMode":"BLUFF"})"));
  EXPECT_EQ(state->running_game.startTitle, "Movies") << "no title, nothing changes";
  EXPECT_EQ(state->running_game.gameMode, "TCO");
  EXPECT_EQ(state->pCurrentDeck->id, 9);

  // There is no deckId here, so the deck is found by its title inside the text: "office" matches
  // the deck "Office" despite the different case.
  state->UpdateRunningGame(Json(R"({"startTitle":"The office party"})"));
  EXPECT_EQ(state->pCurrentDeck->id, 4) << "a title naming another deck takes it";
}

TEST_F(RunningGame, APlayerIsAddedOnceAndADropThenALeaveLeavesOneDroppedEntry) {
  // Both are references to the live maps, so each check below sees the effect of the calls made
  // just before it.
  PlayerMap& present = state->running_game.pPlayersInfo;
  PlayerMap& gone = state->running_game.pDisconnectedPlayersInfo;
  state->addPlayers(Json(R"({"id":"p1","username":"Ann","avatar":"3","photo":"","myAvatar":""})"));
  state->addPlayers(Json(R"({"id":"p1","username":"Changed","avatar":"4"})"));
  // An avatar that is not a number does not keep the player from being added.
  state->addPlayers(Json(R"({"id":"p2","username":"Bo","avatar":"x"})"));
  EXPECT_EQ(Ids(present), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(present[0].second.pUsername, "Ann") << "not refreshed";
  EXPECT_EQ(present[0].second.pAvatarLoc, 3);
  state->removePlayer(Json(R"({"id":"p1"})"));  // dropped (715)
  // By now p1 is only in the dropped map. This second removal must neither add a duplicate there
  // nor lose the stored name.
  state->removePlayer(Json(R"({"id":"p1"})"));  // then left (798)
  // An id that was never present leaves no entry in the dropped map.
  state->removePlayer(Json(R"({"id":"nobody"})"));
  EXPECT_EQ(Ids(present), (std::vector<std::string>{"p2"}));
  EXPECT_EQ(Ids(gone), (std::vector<std::string>{"p1"}));
  EXPECT_EQ(gone[0].second.pUsername, "Ann");
  // A returning player goes to the end of the present map, so the order becomes p2, p1, and the
  // same call takes the dropped entry away.
  state->addPlayers(Json(R"({"id":"p1","username":"Ann again","avatar":"1"})"));
  EXPECT_EQ(Ids(present), (std::vector<std::string>{"p2", "p1"}));
  EXPECT_TRUE(gone.empty()) << "back, so no longer dropped";
}

TEST_F(RunningGame, TheOldTitleFirstReadsEmptyAndMakesItsKeyInTheStoreOfTheFirstName) {
  EXPECT_EQ(state->running_game.APP_NAME, "Tullimo");
  auto store = vintor::LocalStorage::GetLocalStorage("Tullimo");
  // Deleting the key first makes the next read the first one, whatever the store held before.
  store->DeleteKey(Tullimo::GameManager::OLD_TITLE);
  // Without an argument oldTitle reads, and as a side effect it creates the key when there is
  // none. With an argument, as below, it writes.
  EXPECT_EQ(state->oldTitle(), "");
  EXPECT_TRUE(store->HasKey(Tullimo::GameManager::OLD_TITLE));
  state->oldTitle("Round title");
  EXPECT_EQ(store->GetString(Tullimo::GameManager::OLD_TITLE), "Round title");
}

TEST_F(RunningGame, TheGameObjectFillsTheCurrentGameWithItsTitleCleaned) {
  // The object has neither a maximum of players nor a mode, so those fields are expected to read
  // as 0 and as an empty string.
  state->UpdateGame(Json(R"({"minPlayers":3,"id":"g1","secret":"AB12","title":"*2;Big*1 Boss","roomName":"g-1"})"));
  EXPECT_EQ(state->current_game.min_players, 3);
  EXPECT_EQ(state->current_game.max_players, 0) << "a missing int";
  EXPECT_EQ(state->current_game.secret, "AB12");
  EXPECT_EQ(state->current_game.title, " Big  Boss");
  EXPECT_EQ(state->current_game.room_name, "g-1");
  EXPECT_EQ(state->current_game.game_mode, "");
}

}  // namespace
}  // namespace jollivo::cards::testing
