#pragma once
// What the quiz's runs on the shipped binary share: a new player's first start put on a mode,
// the shipped questions' answers the players' logs name, a tap on either side, the game
// server's last word on a player's rank, whether a button is enabled, friends meeting in a
// room by its code over the admin's deck, and the game documents cut to fewer rounds.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devserver/ContentHost.h"
#include "devserver/quiz/QuizContent.h"
#include "devserver/api/LinkService.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "engine/SourceTree.h"

namespace devserver::testing {

// The stand-in's quiz settings with a new player's first start on `mode`, not the onboarding round.
inline void FirstStartOn(Party& party, const std::string& mode) {
  std::ifstream in(devserver::shippedContentFolder() / "config" / "bkrsettings.json");
  std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string onboarding = R"("FTUEMode": "OnBoarding")";
  const std::size_t at = settings.find(onboarding);
  ASSERT_NE(at, std::string::npos);
  settings.replace(at, onboarding.size(), R"("FTUEMode": ")" + mode + R"(")");
  party.content().serveWrongBytes("/config/bkrsettings.json", settings);
}

// The quiz's shipped document, as the game server of the party reads it.
inline const devserver::quiz::QuizContent& ShippedQuiz() {
  static const devserver::quiz::QuizContentResult read =
      devserver::quiz::loadQuizContent(engine::sourceRoot() / "devserver" / "documents" / "quiz.json");
  if (!read.content) throw std::runtime_error("the quiz's document does not read: " + read.error);
  return *read.content;
}

// The shipped game documents with the quiz's games cut to `rounds` rounds.
inline void QuizDocumentsOfRounds(const std::filesystem::path& into, int rounds) {
  const std::filesystem::path shipped = engine::sourceRoot() / "devserver" / "documents";
  std::filesystem::copy(shipped, into, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::ifstream in(into / "quiz.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string quiz = text.str();
  const std::size_t open = quiz.find('{');
  ASSERT_NE(open, std::string::npos);
  quiz.insert(open + 1, R"("settings": {"rounds": )" + std::to_string(rounds) + "},");
  std::ofstream(into / "quiz.json", std::ios::trunc) << quiz;
}

// How often the player's log has shown question `n` (once a round).
inline int TimesShown(AppProcess& app, int n) {
  const std::string log = app.log(), mark = "Quiz question " + std::to_string(n) + " shown: ";
  int times = 0;
  for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) ++times;
  return times;
}

// The yes or no answer of the question the player's log last showed as number `n`.
inline bool YesIsRight(AppProcess& app, int n) {
  const std::string log = app.log(), mark = "Quiz question " + std::to_string(n) + " shown: ";
  const std::size_t at = log.rfind(mark);
  if (at == std::string::npos) throw std::runtime_error(mark + "is not in the log");
  const std::size_t from = at + mark.size();
  const std::string text = log.substr(from, log.find('\n', from) - from);
  for (const devserver::quiz::QuizDeck& deck : ShippedQuiz().decks)
    for (const devserver::quiz::QuizQuestion& question : deck.questions)
      if (question.question == text) return question.answer == "YEVO";
  throw std::runtime_error("no question \"" + text + "\" in the quiz's document");
}

inline void TapSide(Party& party, int index, bool yes) {
  party.act(index, std::string(R"({"cmd":"tap","path":"BKR_Main/Screens/InGame/HUD/Play/)") + (yes ? "Yes" : "No") + R"("})");
}

// Where the game server last put the player in its room's USER_DATA: its rank (CRANK) and
// whether it was out of the round (ISDEAD); none when no update named it.
struct ServerSeat {
  int rank = 0;
  bool dead = false;
};
inline std::optional<ServerSeat> LastSeat(Party& party, const std::string& player) {
  std::optional<ServerSeat> seat;
  for (const WireEntry& entry : party.zoneRoom().wireLog()) {
    const sdk::zoneroom::Payload* vars = entry.received || entry.action != "roomVariablesUpdate" ? nullptr : entry.params.getObject("vars");
    const sdk::zoneroom::Payload* users = vars ? vars->getObject("USER_DATA") : nullptr;
    if (const sdk::zoneroom::Payload* mine = users ? users->getObject(player) : nullptr)
      seat = ServerSeat{mine->getInt("CRANK").value_or(0), mine->getBool("ISDEAD").value_or(false)};
  }
  return seat;
}
// A friends game player 0 won: the server ranks player i first only when i is 0, and i's quiz
// leaves saying so, the game ended.
inline void ExpectTheFirstPlayerWon(Party& party, int i, const std::string& id) {
  const std::optional<ServerSeat> seat = LastSeat(party, id);
  ASSERT_TRUE(seat);
  EXPECT_EQ(seat->rank == 1, i == 0) << seat->rank;
  EXPECT_NE(party.player(i).log().find(i == 0 ? "Quiz left: Won, GameEnded" : "Quiz left: Lost, GameEnded"),
            std::string::npos);
}

inline bool Enabled(Party& party, int index, const std::string& path) {
  for (const std::string& line : party.dump(index))
    if (line.starts_with(path + " ")) return line.find("button enabled") != std::string::npos;
  return false;
}


// Guests of `names` on the party's players, each opening the quiz by a link to its item; their
// ids, in order.
inline std::vector<std::string> OpenQuizAsGuests(Party& party, const std::vector<std::string>& names) {
  const std::string link = party.api().links->Create({{"view", "game"}, {"item", "QB-001"}});
  std::vector<std::string> ids;
  for (int i = 0; i < int(names.size()); ++i) {
    ids.push_back(registeredGuestId(party.player(i), names[size_t(i)]));
    party.act(i, R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + link + R"("})");
  }
  return ids;
}

// The same, the first start on `mode`.
inline std::vector<std::string> OpenQuizAsGuests(Party& party, const std::string& mode, const std::vector<std::string>& names) {
  FirstStartOn(party, mode);
  return OpenQuizAsGuests(party, names);
}

// From party mode: player 0 makes a friends room, every other player types its code and joins;
// `code` is the room's.
inline void FriendsRoomByCode(Party& party, std::string& code) {
  const std::string screens = "BKR_Main/Screens/";
  auto logged = [&](int i, const std::string& line) { return party.player(i).log().find(line) != std::string::npos; };
  ASSERT_TRUE(party.runUntil([&] {
    for (int i = 0; i < party.size(); ++i)
      if (!Visible(party.player(i), screens + (i == 0 ? "PartyMode/Create" : "PartyMode/Join"))) return false;
    return true;
  }, 3000));
  party.stepAll(60);  // the keys come in
  party.act(0, tap(screens + "PartyMode/Create"));
  ASSERT_TRUE(party.runUntil([&] { return logged(0, "Quiz screen FriendsLobby"); }, 600));
  party.stepAll(30);
  // The admin's lobby opens on its deck chooser, which has the screen to itself: its back
  // shows the lobby with the room's code.
  if (Visible(party.player(0), screens + "FriendsLobby/Topics/Back")) {
    party.act(0, tap(screens + "FriendsLobby/Topics/Back"));
    party.stepAll(30);
  }
  code = TextOf(party.player(0), screens + "FriendsLobby/RoomCode");
  ASSERT_EQ(code.size(), 4u) << code;
  for (int i = 1; i < party.size(); ++i)
    party.act(i, R"({"cmd":"type","path":"BKR_Main/Screens/PartyMode/Code","text":")" + code + R"("})");
  ASSERT_TRUE(party.runUntil([&] {
    for (int i = 1; i < party.size(); ++i)
      if (!Enabled(party, i, screens + "PartyMode/Join")) return false;
    return true;
  }, 60));
  for (int i = 1; i < party.size(); ++i) party.act(i, tap(screens + "PartyMode/Join"));
  ASSERT_TRUE(party.runUntil([&] {
    for (int i = 1; i < party.size(); ++i)
      if (!logged(i, "Quiz screen FriendsLobby")) return false;
    return true;
  }, 600));
}

// The admin's pick of the Animals deck from the topic list under `list` (the lobby's before the
// game, the deck round's between rounds).
inline void ChooseAnimals(Party& party, int admin, const std::string& list) {
  const std::string tile = list + "Topics/Table/Nature/Decks/Animals/Tile";
  // From the last question's tap on, the round's end and scores pass first.
  ASSERT_TRUE(party.runUntil([&] { return Visible(party.player(admin), tile); }, 3600)) << tile;
  party.stepAll(30);
  party.act(admin, tap(tile));
  ASSERT_TRUE(party.runUntil([&] { return Visible(party.player(admin), list + "PlayPopup/Play"); }, 120));
  party.act(admin, tap(list + "PlayPopup/Play"));
}

// What a test looks at on the way, told where it is.
using LookAt = std::function<void(const std::string& where)>;

// The admin's deck in the friends lobby, then its Start; `look` sees the lobby with its deck
// chooser up and again with the deck chosen, each at rest.
inline void StartTheFriendsGame(Party& party, int admin, const LookAt& look = {}) {
  const std::string lobby = "BKR_Main/Screens/FriendsLobby/";
  if (!Visible(party.player(admin), lobby + "Topics/Back")) {
    party.act(admin, tap(lobby + "AdminSet/Deck"));
    ASSERT_TRUE(party.runUntil([&] { return Visible(party.player(admin), lobby + "Topics/Back"); }, 300));
  }
  if (look) {
    party.stepAll(60);
    look("with the deck chooser");
  }
  ASSERT_NO_FATAL_FAILURE(ChooseAnimals(party, admin, "BKR_Main/Screens/FriendsLobby/Topics/"));
  ASSERT_TRUE(party.runUntil([&] { return Enabled(party, admin, "BKR_Main/Screens/FriendsLobby/AdminSet/Start"); }, 600));
  if (look) {
    party.stepAll(60);
    look("with its deck");
  }
  party.act(admin, tap("BKR_Main/Screens/FriendsLobby/AdminSet/Start"));
}

// A friends game started as people start one: the first start on the friends mode, guests of
// `names` opening the quiz, player 0's room joined by its code by the others, the admin's deck
// and Start. The guests' ids, in order.
inline void StartAFriendsGame(Party& party, const std::vector<std::string>& names, std::vector<std::string>& ids,
                              const LookAt& look = {}) {
  FirstStartOn(party, "PlayWithFriends");
  ids = OpenQuizAsGuests(party, names);
  std::string code;
  ASSERT_NO_FATAL_FAILURE(FriendsRoomByCode(party, code));
  ASSERT_NO_FATAL_FAILURE(StartTheFriendsGame(party, 0, look));
}

// The friends game's `rounds` rounds, player 0 (the admin) answering every question right and
// picking the deck again before each round after the first.
inline void PlayFriendsRounds(Party& party, int rounds) {
  for (int round = 1; round <= rounds; ++round) {
    SCOPED_TRACE(round);
    if (round > 1) {
      ASSERT_NO_FATAL_FAILURE(ChooseAnimals(party, 0, "BKR_Main/Screens/DeckSelection/AdminSet/Topics/"));
    }
    for (int n = 1; n <= 3; ++n) {
      ASSERT_TRUE(party.runUntil([&] { return TimesShown(party.player(0), n) == round; }, 2400)) << "question " << n;
      TapSide(party, 0, YesIsRight(party.player(0), n));
    }
  }
}

}  // namespace devserver::testing
