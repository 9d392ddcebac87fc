// The friends room's round scores and game end headless in virtual time, laid out as the scene
// lays them out, driven by the room's game states as the game server sends them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/testing/Driver.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/GameEndScreen.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/results/RoundEndLayout.h"
#include "games/quiz/results/RoundEndScreen.h"
#include "games/quiz/results/ResultsLayout.h"
#include "games/quiz/results/RoundScoreScreen.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/tests/quiz_support.h"
#include "games/quiz/tests/results_support.h"
#include "sdk/zoneroom/Entities.h"

namespace jollivo::bekora {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using Hub = BKActionManager;

// Drives the friends room's round score and game end screens by raising
// RoomDataManager::OnGameStateChanged by hand and reading back what the screens show.
// FriendsResults builds the game, the room and its profiles; RoundScores and GameEnds derive from
// it and add the screens they look at. A test first puts users in the profile maps, then raises a
// state, then plays the hub's part by calling ShowScreen on the screen that was asked for. Screen
// changes, alerts and hub events land in lists such as changed, alerted and heard, and
// engine.runFor moves the virtual time between the checks.
class FriendsResults : public testing::ResultScreensWorld {
 protected:
  FriendsResults() {
    // The same id that User() looks for when it picks the player's own entry.
    PlayerProfile::SetPlayerId("me");
    game = GameObject::create("Game")->addComponent<Game>();
    // The mode and the created flag are both conditions for the room's states to count; the tests
    // switch them off one at a time to see the states ignored.
    game->pCurrentRoundMode = RoundMode::PlayWithFriends;
    game->pIsGameCreated = true;
    Handle<GameObject> roomObject = GameObject::create("Room");
    room = roomObject->addComponent<RoomDataManager>();
    profiles = roomObject->addComponent<ProfileManager>();
  }
  // The player id is held statically and would otherwise reach the next test.
  ~FriendsResults() override { PlayerProfile::ResetRunState(); }

  // Builds a screen the way a scene does: components and references first, activation last. The
  // layOut callback gets the finished component, so a fixture can also wire its own fields there.
  template <class Screen, class LayOut>
  Handle<Screen> Make(const char* name, LayOut layOut) {
    Handle<GameObject> object = GameObject::create(name, *ui);
    // Kept inactive until layOut has filled the references, so the screen does not come alive with
    // half of them unset.
    object->setActive(false);
    object->addComponent<engine::ui::Panel>()->depth = 10;
    Handle<Screen> made = object->addComponent<Screen>();
    layOut(*made);
    object->setActive(true);
    // Lets the start of the new objects, the room's included, run before the test sets values
    // those starts would reset.
    engine.runFrames(2, kFrame);
    return made;
  }
  // A room user with its rank and scores, after the ones added before.
  UserDataPtr User(const std::string& id, const std::string& name, int rank, int game, int round) {
    auto user = std::make_shared<UserData>();
    user->ID = id;
    // A value has to be in place before the name and id are written through it.
    user->ProfileData = UserProfileData{};
    user->ProfileData->Name = name;
    user->ProfileData->ID = id;
    user->pCurrentRank = rank;
    user->pGameScore = game;
    user->pRoundScore = round;
    // Keyed by id, so a second call with the same id replaces the entry instead of adding a
    // player.
    profiles->UserDataMap[id] = user;
    // Without an entry for "me" MyUserData stays unset, which is how a test gets a player who is
    // no longer in the room.
    if (id == "me") profiles->MyUserData = user;
    return user;
  }

  Handle<Game> game;
  Handle<RoomDataManager> room;
  Handle<ProfileManager> profiles;
};

// Adds the round score screen, the room's round numbers and stay times, and a record of each
// OnRoundScoreShown value. LastRoundScores() has to come before a ROUND_SCORES state, since that
// showing is what puts users on the cards.
class RoundScores : public FriendsResults {
 protected:
  RoundScores() {
    screen = Make<RoundScoreScreen>("RoundScore", [this](RoundScoreScreen& s) {
      LayOutRoundScore(s, vintor::ParseJson(R"({"title": "Scores", "roundText": "Round {NUM} of {NUM1}"})").object(), 10, room);
    });
    // After the room's start, which resets them.
    room->pRoundNumber = 2;
    room->pTotalRounds = 3;
    room->pCurrentdDeckName = "Space";
    // The two stays add up to 3 + 5 = 8 s, the span the stay bar fills over.
    room->pTransitionTime[SFSGameState::LAST_ROUND_SCORES] = 3;
    room->pTransitionTime[SFSGameState::ROUND_SCORES] = 5;
    shown.Add(Hub::Game::OnRoundScoreShown, [this](bool value) { heard.push_back(value); });
  }
  // The hub's part: the change the last-round state asked for.
  void LastRoundScores() {
    // The check below compares the whole list of changes, so this works once per test and only
    // while no other change has been recorded. If it fails, it leaves just this helper, without
    // showing the screen, and the test body goes on.
    RoomDataManager::OnGameStateChanged.raise(SFSGameState::LAST_ROUND_SCORES);
    ASSERT_EQ(changed, std::vector<std::string>{"RoundScore"});
    screen->ShowScreen();
  }
  // Cards in the order of the screen's list, not by rank, with the hidden ones left out. An index
  // into the result therefore stays with one player while the ranks and places change.
  std::vector<Handle<Profile>> ShownCards() const {
    std::vector<Handle<Profile>> cards;
    for (const Handle<Profile>& card : screen->_ProfileList)
      if (card->gameObject().activeSelf()) cards.push_back(card);
    return cards;
  }
  static Vector3 At(const Handle<Profile>& card) { return card->transform().localPosition(); }
  // The badge's scale tells how far its pop has come: 0 before it starts, then one of the screen's
  // three end scales.
  static float Badge(const Handle<Profile>& card) { return card->_RankLbl->transform().localScale().x; }

  Handle<RoundScoreScreen> screen;
  common::HubSubscription<bool> shown;
  // One entry per event, so its size also tells how many times the round's scores were announced.
  std::vector<bool> heard;
};

// Follows three cards through a whole round. They are bound in the order a, b, c although the
// ranks are 3, 1, 2, and they keep their players afterwards: cards[0] is Ann before and after she
// goes from third to first.
TEST_F(RoundScores, TheLastRoundsScoresShowTheCardsInRoomOrderAndTheRoundsScoresCountRankAndPopTheBadges) {
  User("a", "Ann", 3, 10, 0);
  User("b", "Bo", 1, 40, 0);
  User("c", "Cy", 2, 30, 0);
  LastRoundScores();
  EXPECT_EQ(screen->_RoundText->text(), "Round 2 of 3");
  EXPECT_EQ(screen->_CurrentDeckLabel->text(), "Space");
  std::vector<Handle<Profile>> cards = ShownCards();
  ASSERT_EQ(cards.size(), 3u);
  std::vector<std::string> names, scores;
  for (const Handle<Profile>& card : cards) {
    names.push_back(card->gameObject().name());
    scores.push_back(card->_ScoreLbl->text());
  }
  // The object's name is made of the rank and the player's name, so it shows the rank a card was
  // last bound with.
  EXPECT_EQ(names, (std::vector<std::string>{"3_Rank_Ann", "1_Rank_Bo", "2_Rank_Cy"}));
  EXPECT_EQ(scores, (std::vector<std::string>{"10", "40", "30"}));
  // Three players: the third card takes the fourth card's place.
  EXPECT_EQ(At(cards[2]), screen->InitialPositions[3]);
  // The last round's showing has totals only; ranks appear with the round's own scores.
  EXPECT_FALSE(cards[0]->_RankLbl->gameObject().activeSelf());

  // The round: Ann scores 50 and leads, Bo scores 5, Cy nothing.
  for (auto [id, rank, total, round] : {std::tuple{"a", 1, 60, 50}, std::tuple{"b", 2, 45, 5}, std::tuple{"c", 3, 30, 0}}) {
    // The users are changed in place, as the cards hold the same objects. Nothing on the screen
    // follows until the state is raised.
    profiles->UserDataMap[id]->pCurrentRank = rank;
    profiles->UserDataMap[id]->pGameScore = total;
    profiles->UserDataMap[id]->pRoundScore = round;
  }
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_SCORES);
  EXPECT_EQ(heard, std::vector<bool>{true});
  // The new rank is in the name at once, ahead of the moves and the counting.
  EXPECT_EQ(cards[0]->gameObject().name(), "1_Rank_Ann");
  engine.runFor(0.25);
  EXPECT_EQ(Badge(cards[0]), 0.f) << "the badges wait 0.3 s";
  engine.runFor(0.25);
  // Half a second after the state the count from 10 to 60 is under way. Only the open range is
  // checked, as the exact number depends on the frames and the course of the count.
  const int halfway = std::stoi(cards[0]->_ScoreLbl->text());
  EXPECT_GT(halfway, 10);
  EXPECT_LT(halfway, 60);
  // 0.25 + 0.25 + 0.6 = 1.1 s since the state, past the count, the 0.4 s move and the badges' 0.3
  // + 0.3 s.
  engine.runFor(0.6);
  EXPECT_EQ(cards[0]->_ScoreLbl->text(), "60");
  EXPECT_EQ(cards[1]->_ScoreLbl->text(), "45");
  EXPECT_EQ(cards[2]->_ScoreLbl->text(), "30");
  // Moved into rank order over 0.4 s; the badges popped over 0.3 s after a 0.3 s wait.
  EXPECT_EQ(At(cards[0]), screen->InitialPositionsFor3Players[0]);
  EXPECT_EQ(At(cards[1]), screen->InitialPositionsFor3Players[1]);
  EXPECT_EQ(At(cards[2]), screen->InitialPositionsFor3Players[2]);
  EXPECT_FLOAT_EQ(Badge(cards[0]), RoundScoreScreen::kLeaderScale);
  EXPECT_FLOAT_EQ(Badge(cards[1]), RoundScoreScreen::kSecondScale);
  EXPECT_FLOAT_EQ(Badge(cards[2]), RoundScoreScreen::kOtherScale);
  // The font size is the same on all three; leader, second and third differ by the transform's
  // scale alone.
  for (const Handle<Profile>& card : cards) EXPECT_EQ(card->_RankLbl->fontSize(), 175);
  EXPECT_EQ(cards[1]->_RankLbl->text(), "2");
  EXPECT_FLOAT_EQ(cards[0]->_NameLbl->transform().localPosition().x, 25);
  EXPECT_EQ(cards[0]->_RankLbl->transform().localPosition().x, -25);
}

// With ranks 2, 1, 1, 4 the places go to Bo, Cy, Ann and Di. The badge's text is the shared rank,
// but its size and the card's position follow the place, so Cy shows "1" at the second scale.
TEST_F(RoundScores, TwoLeadersBothShowOneAndTheCardBoundFirstStaysInFrontWithTheLargerBadge) {
  User("a", "Ann", 2, 10, 10);
  User("b", "Bo", 1, 20, 20);
  User("c", "Cy", 1, 20, 20);
  User("d", "Di", 4, 0, 0);
  LastRoundScores();
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_SCORES);
  engine.runFor(1.2);
  const std::vector<Handle<Profile>> cards = ShownCards();
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_EQ(cards[1]->_RankLbl->text(), "1");
  EXPECT_EQ(cards[2]->_RankLbl->text(), "1");
  EXPECT_FLOAT_EQ(Badge(cards[1]), RoundScoreScreen::kLeaderScale);
  EXPECT_FLOAT_EQ(Badge(cards[2]), RoundScoreScreen::kSecondScale);
  EXPECT_FLOAT_EQ(Badge(cards[0]), RoundScoreScreen::kOtherScale);
  // Four players: the lower pair at y 170 under the upper pair.
  EXPECT_EQ(At(cards[1]), screen->InitialPositions[0]);
  EXPECT_EQ(At(cards[2]), screen->InitialPositions[1]);
  // The lower row borrows its x from the upper pair: Ann, third, stands under position 0 and Di,
  // fourth, under position 1.
  EXPECT_EQ(At(cards[0]), (Vector3{screen->InitialPositions[0].x, RoundScoreScreen::kLowerRowY, 0}));
  EXPECT_EQ(At(cards[3]), (Vector3{screen->InitialPositions[1].x, RoundScoreScreen::kLowerRowY, 0}));
}

// The bar runs on its own from the showing, as no ROUND_SCORES state is raised here. At 4 of 8 s
// it is half full, and at 9 s it stays at 1 instead of running past it.
TEST_F(RoundScores, TheStayBarFillsOverBothStatesAndGoesOnFromAReconnect) {
  User("a", "Ann", 1, 0, 0);
  LastRoundScores();
  engine.runFor(4);
  // A tolerance of 0.02 is 0.16 s of the 8 s span, enough for the frame steps.
  EXPECT_NEAR(screen->_TimerFill->fillAmount(), 0.5f, 0.02f);
  engine.runFor(5);
  EXPECT_FLOAT_EQ(screen->_TimerFill->fillAmount(), 1.f);
  // A fresh showing after the full bar, so the value below has to come from the reconnect's times.
  screen->ShowScreen();
  CreatedRoom reconnected;
  reconnected.TotalTime = 8;
  reconnected.ElapsedTime = 6;
  screen->UpdateMMOScreen(reconnected);
  engine.runFor(1);
  // 6 s had passed of 8 and one more has run: 7 / 8 = 0.875.
  EXPECT_NEAR(screen->_TimerFill->fillAmount(), 0.875f, 0.02f);
}

// Three ways for the states to have less effect: the wrong mode drops them whole, an entry without
// a user costs one log line, and a screen not fully shown keeps its cards.
TEST_F(RoundScores, OnlinePlayIsIgnoredAndAMissingUserIsLoggedWhileTheOthersCount) {
  User("a", "Ann", 1, 20, 10);
  game->pCurrentRoundMode = RoundMode::PlayOnline;
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::LAST_ROUND_SCORES);
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_SCORES);
  // Also what LastRoundScores() below needs, as it expects its own change to be the first.
  EXPECT_TRUE(changed.empty());
  EXPECT_TRUE(heard.empty());

  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  LastRoundScores();
  // An extra pair of a card and no user, put behind Ann's; card 5 is free with a single player in
  // the room.
  screen->mUserProfileDic.emplace_back(screen->_ProfileList[5], nullptr);
  // Collects from here on, so the expected line is the only one that may come from the round's
  // scores.
  testing::LoggedErrors errors;
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_SCORES);
  engine.runFor(1.1);
  EXPECT_EQ(errors.lines, std::vector<std::string>{"Score update error:  UserData is null? : True"});
  EXPECT_EQ(screen->_ProfileList[0]->_ScoreLbl->text(), "20");

  // Not fully shown, the round's scores change nothing on the screen but are still heard.
  screen->pUIWidget().setAlpha(0.5f);
  // A total that must not reach the card: it goes on showing 20.
  profiles->UserDataMap["a"]->pGameScore = 99;
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_SCORES);
  engine.runFor(1.1);
  EXPECT_EQ(screen->_ProfileList[0]->_ScoreLbl->text(), "20");
  // One for each of the two ROUND_SCORES states raised in the friends mode; the online one added
  // none.
  EXPECT_EQ(heard.size(), 2u);
}

// Adds the game end screen together with the round end it hands over to. Which way a test goes
// depends on InGameRoom(): with highlights the timer leads on to the round end, without them the
// Home key is offered.
class GameEnds : public FriendsResults {
 protected:
  GameEnds() {
    // Made ahead of the game end screen, whose layout callback below stores this handle.
    roundEnd = Make<RoundEndScreen>("RoundEnd", [this](RoundEndScreen& s) {
      LayOutRoundEnd(s, vintor::ParseJson(R"({"stayTimes": {"coins": 2.5, "crown": 3, "xp": 3, "levelUp": 0}})").object(), 10);
      s._ProfileManager = profiles;
      s._RoomManager = room;
    });
    // Both targets have to exist before the keys that point at them are filled in.
    highlights = Target("Highlights");
    home = Target("Home");
    screen = Make<GameEndScreen>("GameEnd", [this](GameEndScreen& s) {
      LayOutGameEnd(s, vintor::ParseJson(R"({"resultText": "Winner!"})").object(), 10, room);
      s._NextKey = {results::Tappable("Next", s.gameObject(), "bkr_button_alt", "Next", {0, -560, 0}, 14), highlights};
      s._HomeKey = {results::Tappable("Home", s.gameObject(), "bkr_button", "Home", {0, -560, 0}, 14), home};
      s._RoundEndScreen = roundEnd;
    });
    overs.Add(Hub::Game::OnGameOver, [this](bool won) { gameOvers.push_back(won); });
  }
  // The game room the server ended, with these highlights.
  void InGameRoom(std::vector<sdk::zoneroom::Payload> highlights) {
    auto inRoom = std::make_shared<sdk::zoneroom::Room>();
    inRoom->name = "ROOM";
    inRoom->isGame = true;
    // The highlights travel as an object array in the room's variables; a test that skips this
    // helper has no current room at all.
    inRoom->variables.putObjectArray("GHIGHS", std::move(highlights));
    room->pCurrentRoom = inRoom;
  }
  void GameEnd() {
    RoomDataManager::OnGameStateChanged.raise(SFSGameState::GAME_END);
    // Shows the screen just when the state asked for it, and asserts nothing, so tests in which
    // the game end must be ignored can call it too.
    if (changed == std::vector<std::string>{"GameEnd"}) screen->ShowScreen();
  }
  // Counts the cards in use. The set exists only during a showing, so before it and after
  // HideScreen() the count is 0.
  std::size_t Winners() const {
    std::size_t shown = 0;
    if (screen->mProfileSet)
      for (const Handle<Profile>& card : screen->mProfileSet->profiles) shown += card->gameObject().activeSelf() ? 1 : 0;
    return shown;
  }

  Handle<RoundEndScreen> roundEnd;
  Handle<GameEndScreen> screen;
  Handle<GenericScreen> highlights, home;
  common::HubSubscription<bool> overs;
  std::vector<bool> gameOvers;
};

// Ranks 1, 1, 2 give two winners, the player among them. No room is set, so there are no
// highlights: no timer runs, and the Home key is there in place of Next.
TEST_F(GameEnds, TwoLeadersBothGetACardAndWithoutHighlightsTheHomeTapLeavesTheRoomThenGoesHome) {
  User("me", "Me", 1, 80, 0);
  User("bo", "Bo", 1, 80, 0);
  User("cy", "Cy", 2, 40, 0);
  GameEnd();
  EXPECT_EQ(gameOvers, std::vector<bool>{true});
  EXPECT_EQ(Winners(), 2u);
  EXPECT_TRUE(screen->mGameWon);
  EXPECT_FALSE(screen->_TimerFillObject->activeSelf());
  EXPECT_TRUE(screen->_HomeKey.sceneObject()->activeSelf());
  EXPECT_FALSE(screen->_NextKey.sceneObject()->activeSelf());
  // Not yet fully shown, a tap does nothing.
  screen->pUIWidget().setAlpha(0.5f);
  // Clicks the button directly, so it is the screen's own check of its alpha that has to hold the
  // tap back.
  screen->_HomeKey.Button->click();
  EXPECT_FALSE(screen->mRoomLeaveAction);
  screen->pUIWidget().setAlpha(1);
  engine.runFor(0.5);
  // In no game room, the leave answers at once and the change follows it.
  engine::ui::testing::Driver driver(engine);
  driver.click(screen->_HomeKey.sceneObject());
  EXPECT_EQ(changed, (std::vector<std::string>{"GameEnd", "Home"}));
  EXPECT_FALSE(screen->mRoomLeaveAction);
  screen->HideScreen();
  EXPECT_FALSE(screen->mProfileSet) << "the winners' cards go with the showing";
  EXPECT_FALSE(screen->_HomeKey.sceneObject()->activeSelf());
}

// The game end stays for 7 s: at 6.9 s one change is recorded, at 7.1 s the second. The handover
// prepares the round end as lost, without its calls and with its Next key leading to the
// highlights.
TEST_F(GameEnds, WithHighlightsTheRewardsOnlyRoundEndFollowsSevenSecondsLaterWithNoScoreAndLeadsToTheCarousel) {
  User("me", "Me", 2, 40, 0);
  User("bo", "Bo", 1, 80, 0);
  PlayerInfo info;
  // A score other than 0, so that the check after the handover can see it cleared while the coins
  // stay.
  info.LastEarnings = PlayerStats{.Coins = 5, .Score = 80};
  profiles->MyPlayerInfo = info;
  sdk::zoneroom::Payload highlight;
  highlight.putInt("hlType", 1).putUtfString("hlTitle", "Clean sweep").putUtfString("hlMessage", "{player} knew it all");
  InGameRoom({highlight});
  GameEnd();
  EXPECT_EQ(Winners(), 1u);
  EXPECT_FALSE(screen->mGameWon);
  EXPECT_TRUE(screen->_TimerFillObject->activeSelf());
  EXPECT_FALSE(screen->_HomeKey.sceneObject()->activeSelf());
  engine.runFor(6.9);
  EXPECT_EQ(changed.size(), 1u);
  // 6.9 / 7 is about 0.986, just short of full.
  EXPECT_NEAR(screen->_TimerFill->fillAmount(), 6.9f / 7, 0.01f);
  engine.runFor(0.2);
  ASSERT_EQ(changed, (std::vector<std::string>{"GameEnd", "RoundEnd"}));
  EXPECT_FALSE(screen->_TimerFillObject->activeSelf());
  // Set to false, not left empty: the round end must know of a loss.
  EXPECT_EQ(roundEnd->pIsRoundWon, std::optional<bool>(false));
  EXPECT_TRUE(roundEnd->_SkipRoundEndCalls);
  EXPECT_EQ(roundEnd->_NextBtnKey.Screen, highlights);
  // Cleared in the profile manager's own copy; the local info still has 80.
  EXPECT_EQ(profiles->MyPlayerInfo->LastEarnings->Score, 0);
  engine.runFor(1);
  EXPECT_EQ(changed.size(), 2u) << "handed over once";
  // The round end's rewards: coins, and no score.
  roundEnd->ShowScreen();
  engine.runFor(2);
  // Looks at the parents as well, so a label switched off by its container counts as hidden.
  EXPECT_FALSE(roundEnd->_ScoreLabel->gameObject().activeInHierarchy());
  EXPECT_TRUE(roundEnd->_CoinsLabel->gameObject().activeInHierarchy());
}

// The game over is announced once even without the player's own entry, and with true; an alert
// takes the place of the screen change.
TEST_F(GameEnds, APlayerNoLongerInTheRoomGetsTheGameEndedAlertAndOnlineOrBeforeTheGameNothingCounts) {
  User("bo", "Bo", 1, 80, 0);
  GameEnd();
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(alerted, std::vector<AlertType>{AlertType::GameEnded});
  EXPECT_EQ(gameOvers, std::vector<bool>{true});

  // With the player back in the room, the states below can only be held up by the mode and then by
  // the created flag.
  User("me", "Me", 1, 80, 0);
  game->pCurrentRoundMode = RoundMode::PlayOnline;
  GameEnd();
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  game->pIsGameCreated = false;
  GameEnd();
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_END);
  EXPECT_TRUE(changed.empty());
  // Still the single announcement from the first game end.
  EXPECT_EQ(gameOvers.size(), 1u);
}

// Each placeholder is replaced wherever it stands and however often. The closing brace keeps {NUM}
// from matching inside {NUM1}: with 12 and 3, "{NUM1} after {NUM}, {NUM}" becomes "3 after 12,
// 12".
TEST(RoundScoreText, PutsTheRoundAndTheTotalInAndLeavesATextWithoutPlaceholdersAlone) {
  EXPECT_EQ(RoundScoreScreen::ReplaceStringWithNum("Round {NUM}/{NUM1}", 2, 5), "Round 2/5");
  EXPECT_EQ(RoundScoreScreen::ReplaceStringWithNum("{NUM1} after {NUM}, {NUM}", 12, 3), "3 after 12, 12");
  EXPECT_EQ(RoundScoreScreen::ReplaceStringWithNum("Scores", 1, 2), "Scores");
}

}  // namespace
}  // namespace jollivo::bekora
