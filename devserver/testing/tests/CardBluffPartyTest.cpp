// The card game's two friends-mode variants back to back in the shipped jollivo: three players
// play a bluff game, whose rounds go through the verdict splash to the review, and one guest's
// link drops mid-round and its session is taken back onto the same round's question; the host
// then picks a funniest-answer deck on the end screen and the three play that game too. The
// Match stand-in holds a match a player and game, each with its one round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/api/MatchService.h"
#include "devserver/cards/FriendsGame.h"
#include "devserver/testing/tests/CardPartySteps.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

using cardparty::guests;
using cardparty::joinByCode;
using cardparty::signInToFriendsMode;
using cardparty::text;
using cardparty::visible;

int received(Party& party, const std::string& action) {
  int count = 0;
  for (const WireEntry& entry : party.zoneRoom().wireLog()) count += entry.received && entry.action == action;
  return count;
}

TEST(CardGameParty, ABluffGameWithAGuestDroppedMidRoundAndTakenBackThenAFunniestAnswerGame) {
  engine::testing::TempFolder shots;
  const char* names[] = {"Host", "Ann", "Bob"};
  Party party(130, guests(names, shots.path));
  std::vector<std::string> ids;
  for (int i = 0; i < 3; ++i) {
    ids.push_back(registeredGuestId(party.player(i), names[i]));
    ASSERT_FALSE(ids.back().empty());
    signInToFriendsMode(party, i);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
  }
  AppProcess& host = party.player(0);
  AppProcess& bob = party.player(2);
  const std::string screens = "TL_Main/Screens/";
  // The grid lists the funniest-answer decks first: the third tile is the first bluff deck.
  party.act(0, R"j({"cmd":"tap","path":"TL_Main/Screens/MainScreen/Decks/Grid/DeckTemplate(Clone)","index":2})j");
  ASSERT_TRUE(party.runUntil([&] { return visible(host, screens + "MainScreen/DeckPopup/Play"); }, 120));
  EXPECT_EQ(text(host, screens + "MainScreen/DeckPopup/Title"), "Word Up");
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/MainScreen/DeckPopup/Play"})");
  std::string code;
  ASSERT_TRUE(party.runUntil([&] { return visible(host, screens + "CreateGame/Code") && !(code = text(host, screens + "CreateGame/Code")).empty(); }, 600));
  for (int i = 1; i < 3; ++i) {
    joinByCode(party, i, code);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
  }
  ASSERT_TRUE(party.runUntil([&] { return text(host, screens + "CreateGame/Count") == "3 Players"; }, 600));
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/CreateGame/Length5"})");
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/CreateGame/Play"})");

  const auto playGame = [&](int game, bool bluff) {
    for (int round = 1; round <= 5; ++round) {
      SCOPED_TRACE("game " + std::to_string(game) + " round " + std::to_string(round));
      const std::string counter = "Question " + std::to_string(round) + "/5";
      for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(party.runUntil([&] { return visible(party.player(i), screens + "Question/Answer") && text(party.player(i), screens + "Question/Counter") == counter; }, 60 * 20))
            << i << " on the question";
        EXPECT_EQ(text(party.player(i), screens + "Question/Title"), bluff ? "Word Up" : "Picture This");
      }
      if (bluff && round == 3) {
        // Bob's link drops before he answers; his session is taken back, and he is on the
        // same round's question again, its count as the server has it.
        const int resumes = received(party, "resume");
        ASSERT_TRUE(party.zoneRoom().dropClient(devserver::cards::FriendsGame::kZone, ids[2], true));
        ASSERT_TRUE(party.runUntil([&] { return received(party, "resume") == resumes + 1; }, 600)) << "the session taken back";
        ASSERT_TRUE(party.runUntil([&] { return visible(bob, screens + "Question/Answer") && text(bob, screens + "Question/Counter") == counter; }, 600))
            << "back on the round";
        EXPECT_EQ(received(party, "login"), 3) << "not signed in anew";
      }
      for (int i = 0; i < 3; ++i) {
        party.act(i, R"({"cmd":"tap","path":"TL_Main/Screens/Question/Answer"})");
        party.act(i, R"({"cmd":"type","path":"TL_Main/Screens/Question/Answer","text":"bluff )" + std::to_string(i) + " in " +
                         std::to_string(game) + "." + std::to_string(round) + R"("})");
        party.act(i, R"({"cmd":"tap","path":"TL_Main/Screens/Question/Submit"})");
      }
      for (int i = 0; i < 3; ++i) {
        AppProcess& app = party.player(i);
        ASSERT_TRUE(party.runUntil([&] { return visible(app, screens + "Question/Options/Option1"); }, 600)) << i << " options";
        party.act(i, R"({"cmd":"tap","path":"TL_Main/Screens/Question/Options/Option1"})");
        party.act(i, R"({"cmd":"tap","path":"TL_Main/Screens/Question/Submit"})");
      }
      if (bluff) {
        bool seen[3] = {};
        ASSERT_TRUE(party.runUntil([&] {
          for (int i = 0; i < 3; ++i) seen[i] = seen[i] || visible(party.player(i), screens + "Filler/Splash");
          return seen[0] && seen[1] && seen[2];
        }, 600)) << "everyone sees the verdict's splash";
      }
      for (int i = 0; i < 3; ++i) {
        AppProcess& app = party.player(i);
        ASSERT_TRUE(party.runUntil([&] { return visible(app, screens + "Review/Next") && text(app, screens + "Review/Counter") == counter; }, 60 * 20))
            << i << " on the review";
      }
      for (int i = 0; i < 3; ++i) party.act(i, R"({"cmd":"tap","path":"TL_Main/Screens/Review/Next"})");
    }
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(party.runUntil([&] { return visible(party.player(i), screens + "Confetti/Frame/Result"); }, 600)) << i << " winners";
      party.act(i, R"({"cmd":"tap","path":"TL_Main/Screens/Confetti/Tap"})");
    }
    ASSERT_TRUE(party.runUntil([&] { return visible(host, screens + "Highlights/HostButtons/NewGame"); }, 600));
    party.runUntil([] { return false; }, 40);  // the slide's end
  };
  const auto matchesHeld = [&](size_t games) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(names[i]);
      EXPECT_TRUE(party.runUntil([&] {
        const std::vector<std::string> matches = party.api().matches->MatchesOf(ids[size_t(i)]);
        return matches.size() == games && party.api().matches->EndsOf(matches.back()).size() == 1;
      }, 600));
      for (const std::string& match : party.api().matches->MatchesOf(ids[size_t(i)])) {
        const auto ends = party.api().matches->EndsOf(match);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].roundstats_size(), 1);
      }
    }
  };
  playGame(1, true);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  matchesHeld(1);

  // The end screen offers three players every deck, the list's order: the bluff decks, then
  // the funniest-answer ones.
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/Highlights/HostButtons/NewGame"})");
  ASSERT_TRUE(party.runUntil([&] { return visible(host, screens + "Highlights/DeckPanel/Decks/DeckTile(Clone)/Pick"); }, 120));
  host.command(R"({"cmd":"capture","name":"cards pick a deck"})");
  for (const std::string& low : host.unreadable()) ADD_FAILURE() << "on the deck panel: " << low;
  party.act(0, R"j({"cmd":"tap","path":"TL_Main/Screens/Highlights/DeckPanel/Decks/DeckTile(Clone)/Pick","index":3})j");
  playGame(2, false);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  matchesHeld(2);
}

}  // namespace
}  // namespace devserver::testing
