// A friends game of the quiz to its end and on, in three shipped jollivo processes on a game
// server whose games have two rounds: the admin's deck in the lobby and again after the round
// scores; at the game's end everyone sees the winners, then their own rewards, then the
// highlights; one saves a card as a picture into its data folder and leaves, another asks for
// a replay, and the third joins it from the pop-up, so the room's new game starts for the two.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/quiz/QuizGame.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/QuizPartySteps.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

// The pictures named as the highlights save them, anywhere in the folder.
std::vector<std::filesystem::path> SavedCards(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename().string().starts_with("Bekora_") && entry.path().extension() == ".png")
      found.push_back(entry.path());
  return found;
}

int Times(const std::string& log, const std::string& line) {
  int times = 0;
  for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++times;
  return times;
}

// Each of the marks in the log in turn; the first one missing, else empty.
std::string MissingInTurn(const std::string& log, const std::vector<std::string>& marks) {
  std::size_t at = 0;
  for (const std::string& mark : marks) {
    at = log.find(mark, at);
    if (at == std::string::npos) return mark;
    at += mark.size();
  }
  return "";
}

TEST(QuizFriendsEndParty, TwoRoundsEndOnTheWinnersRewardsAndHighlightsWhereACardIsSavedAndAReplayIsJoined) {
  const std::vector<std::string> names = {"Ann", "Ben", "Cid"};
  engine::testing::TempFolder documents;
  QuizDocumentsOfRounds(documents.path / "documents", 2);
  Party party(79, {.players = 3,
                   .args = [&names](int index) { return std::vector<std::string>{"--register-guest", names.at(size_t(index))}; },
                   .content = true,
                   .gameDocuments = documents.path / "documents"});
  FirstStartOn(party, "PlayWithFriends");
  const std::vector<std::string> ids = OpenQuizAsGuests(party, names);
  AppProcess &ann = party.player(0), &cid = party.player(2);
  auto logged = [&](int i, const std::string& line) { return party.player(i).log().find(line) != std::string::npos; };
  auto seen = [&](int i, const std::string& path) { return Visible(party.player(i), path); };
  const std::string screens = "BKR_Main/Screens/";
  std::string code;
  ASSERT_NO_FATAL_FAILURE(FriendsRoomByCode(party, code));
  ASSERT_NO_FATAL_FAILURE(StartTheFriendsGame(party, 0));
  ASSERT_NO_FATAL_FAILURE(PlayFriendsRounds(party, 2));

  // The game's end: the winners, then each one's rewards, whose prompt leads to the highlights.
  ASSERT_TRUE(party.runUntil([&] { return logged(0, "Quiz left: ") && logged(1, "Quiz left: ") && logged(2, "Quiz left: "); }, 3000));
  // The prompt, and a panel for each level gained (the winner's experience), each tapped on.
  const std::string levelUp = screens + "RoundEnd/LevelUpPanel(Clone)/TapToContinue";
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[size_t(i)]);
    ASSERT_TRUE(party.runUntil([&] { return seen(i, screens + "RoundEnd/TapToContinue"); }, 1200));
    party.act(i, tap(screens + "RoundEnd/TapToContinue"));
    for (int panel = 0; panel < 4 && !seen(i, screens + "Highlights/Replay"); ++panel) {
      ASSERT_TRUE(party.runUntil([&] { return seen(i, levelUp) || seen(i, screens + "Highlights/Replay"); }, 600));
      if (!seen(i, levelUp)) break;
      party.stepAll(45);
      party.act(i, tap(levelUp));
      party.stepAll(45);
    }
  }
  ASSERT_TRUE(party.runUntil([&] {
    return seen(0, screens + "Highlights/Replay") && seen(1, screens + "Highlights/Replay") && seen(2, screens + "Highlights/Replay");
  }, 1200));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[size_t(i)]);
    ASSERT_NO_FATAL_FAILURE(ExpectTheFirstPlayerWon(party, i, ids[size_t(i)]));
    const std::string log = party.player(i).log();
    EXPECT_EQ(MissingInTurn(log, {"Quiz screen FriendsLobby", "Quiz screen InGame", "Quiz screen RoundEnd", "Quiz screen RoundScore",
                                  "Quiz screen DeckSelection", "Quiz screen InGame", "Quiz screen RoundEnd", "Quiz screen RoundScore", "Quiz screen GameEnd",
                                  "Quiz screen RoundEnd", "Quiz screen Highlights"}),
              "");
    EXPECT_EQ(Times(log, "Quiz screen DeckSelection"), 1) << "two rounds, one deck round";
  }
  const std::string card = screens + "Highlights/HighlightCardPanel/Carousel/Cards/HL_DECK_KA_BAAP";
  EXPECT_TRUE(seen(1, card)) << "the server's highlight";

  // Ben saves the card and goes home, leaving the room.
  ASSERT_TRUE(SavedCards(party.folder() / "player-1").empty());
  party.act(1, tap(screens + "Highlights/HighlightCardPanel/ShareObj/Download"));
  ASSERT_TRUE(party.runUntil([&] { return !SavedCards(party.folder() / "player-1").empty(); }, 120)) << "the picture is written";
  const std::vector<std::filesystem::path> saved = SavedCards(party.folder() / "player-1");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(saved[0].filename().string().starts_with("Bekora_DECK_KA_BAAP_")) << saved[0];
  EXPECT_GT(std::filesystem::file_size(saved[0]), 1000u);
  EXPECT_TRUE(SavedCards(party.folder() / "player-0").empty() && SavedCards(party.folder() / "player-2").empty());
  party.act(1, tap(screens + "Highlights/Home"));
  ASSERT_TRUE(party.runUntil([&] { return logged(1, "Quiz screen Home"); }, 900));
  party.zoneRoom().callGame(devserver::quiz::QuizGame::kZone, [&](devserver::ZoneGame& game, devserver::ZoneApi&) {
    EXPECT_FALSE(static_cast<devserver::quiz::QuizGame&>(game).roomOf(ids[1])) << "Ben left the room";
  });

  // Cid asks for a replay and lands in the room's lobby as its admin; Ann gets the pop-up and
  // joins; Cid's deck starts the new game for both.
  party.stepAll(30);
  party.act(2, tap(screens + "Highlights/Replay"));
  ASSERT_TRUE(party.runUntil([&] { return seen(0, screens + "Highlights/ReplayPopup/Yes"); }, 600)) << "Ann's pop-up";
  EXPECT_NE(TextOf(ann, screens + "Highlights/ReplayPopup/Question").find("Cid is starting another game"), std::string::npos)
      << TextOf(ann, screens + "Highlights/ReplayPopup/Question");
  party.act(0, tap(screens + "Highlights/ReplayPopup/Yes"));
  auto lobbies = [&](int i) { return Times(party.player(i).log(), "Quiz screen FriendsLobby"); };
  ASSERT_TRUE(party.runUntil([&] { return lobbies(0) == 2 && lobbies(2) == 2; }, 900)) << "both back in the lobby";
  for (int i : {0, 2}) EXPECT_NE(party.player(i).log().find("replay came back with success? True"), std::string::npos) << names[size_t(i)];
  party.zoneRoom().callGame(devserver::quiz::QuizGame::kZone, [&](devserver::ZoneGame& game, devserver::ZoneApi&) {
    auto& quiz = static_cast<devserver::quiz::QuizGame&>(game);
    EXPECT_EQ(quiz.roomOf(ids[0]), code);
    EXPECT_EQ(quiz.roomOf(ids[2]), code);
  });
  ASSERT_NO_FATAL_FAILURE(StartTheFriendsGame(party, 2));
  ASSERT_TRUE(party.runUntil([&] {
    const std::string annLog = ann.log(), cidLog = cid.log();
    const std::size_t annReplay = annLog.find("replay came back"), cidReplay = cidLog.find("replay came back");
    return annLog.find("Quiz screen RoundLoading", annReplay) != std::string::npos &&
           cidLog.find("Quiz screen RoundLoading", cidReplay) != std::string::npos;
  }, 1800)) << "the replay's game starts";
  for (int i = 0; i < 3; ++i) {
    const std::string log = party.player(i).log();
    for (const char* fault : {"GAMEALERT", "no screen \"", "has no ", "Some problem has occured in replay", "a state screen entry does not read"})
      EXPECT_EQ(log.find(fault), std::string::npos) << names[size_t(i)] << ": " << log.substr(std::min(log.find(fault), log.size()), 200);
  }
}

}  // namespace
}  // namespace devserver::testing
