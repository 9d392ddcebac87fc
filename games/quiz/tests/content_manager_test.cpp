// The quiz's content manager over a real content service on loopback TLS and a real HTTP
// server for its settings: nothing is asked of the service before the settings apply, and the
// player's record serves every follow-up waiting for it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/QBPlayerClient.h"
#include "backend/proto/Protos/content.pb.h"
#include "base/util/QBConstants.h"
#include "devserver/api/ContentStore.h"
#include "engine/GameObject.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/BKRTournamentClock.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/tests/content_manager_support.h"
#include "games/quiz/tests/quiz_support.h"

namespace jollivo::bekora {
namespace {

using testing::ContentManager;

// Runs the content manager against a content service and a settings server on this machine, and
// reads the service's record of calls to prove what was sent and what was not. The manager becomes
// ready only after its settings arrive, so tests either pump until then or close the settings
// server to hold it back. The challenge fixture adds a profile and a session, because those calls
// are made in a player's name. Two kinds of time are in play: pumps wait in real time, while the
// call time-out follows the manual clock. The player record's test needs none of this and answers
// its fetches by hand.
TEST_F(ContentManager, ACallBeforeTheSettingsApplyFailsAtOnceAndOneAfterReachesTheService) {
  http.close();
  content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
  engine.step(0);
  ASSERT_FALSE(content->pIsReady());

  std::optional<bool> early;
  content->GRPCGetDecks(api::SOLO, [&](bool ok, std::vector<DeckData> decks) {
    early = ok;
    EXPECT_TRUE(decks.empty());
  });
  // No frame runs between the call and this check, so only an answer given inside the call can
  // pass.
  ASSERT_EQ(early, false) << "answered in the call itself, not left waiting";
  EXPECT_TRUE(api.content->Calls().empty());

  http.open();
  ASSERT_TRUE(Pump([&] { return content->pIsReady(); }));
  // The version shows that the settings in use came from the HTTP server, not from a default.
  EXPECT_EQ(content->Settings()->Version, "fetched");
  const Decks decks = AskDecks();
  ASSERT_EQ(decks.ok, true);
  EXPECT_FALSE(decks.ids.empty());
  ASSERT_EQ(api.content->Calls().size(), 1u);
  EXPECT_EQ(api.content->Calls()[0].method, "/api.Content/GetBkrDecks");
}

TEST_F(ContentManager, AServiceErrorCodeAnswersFailureOnce) {
  content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
  ASSERT_TRUE(Pump([&] { return content->pIsReady(); }));
  api.content->AnswerCode(101);
  const Decks decks = AskDecks();
  EXPECT_EQ(decks.ok, false);
  EXPECT_TRUE(decks.ids.empty());
}

// A deck's questions straight from the service, and the answered ones marked seen, each call
// fetching until it answers; a mark without a list sends nothing and answers nobody.
TEST_F(ContentManager, TheServicesQuestionsOfADeckComeInItsOrderAndTheAnsweredOnesAreMarkedSeen) {
  content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
  ASSERT_TRUE(Pump([&] { return content->pIsReady(); }));
  EXPECT_FALSE(content->pIsFetchingContent());
  std::optional<bool> asked;
  QuestionListPtr questions;
  content->GRPCGetQuestions(api::SOLO, "d1", 3, "p1", [&](bool ok, QuestionListPtr list) {
    asked = ok;
    questions = std::move(list);
  });
  // Raised by the call itself, before any frame, and lowered again once the answer has arrived.
  EXPECT_TRUE(content->pIsFetchingContent());
  ASSERT_TRUE(Pump([&] { return asked.has_value(); }));
  EXPECT_FALSE(content->pIsFetchingContent());
  ASSERT_EQ(asked, true);
  ASSERT_TRUE(questions);
  // The service serves this same fixture, so the expected values are read from it rather than
  // repeated here.
  const devserver::quiz::QuizContent fixture = devserver::ContentStore::Fixture();
  const devserver::quiz::QuizDeck& deck = fixture.decks[0];
  ASSERT_EQ(questions->size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*questions)[i]->Id, deck.questions[i].id);
    EXPECT_EQ((*questions)[i]->Text, deck.questions[i].question);
    EXPECT_EQ((*questions)[i]->Trivia, deck.questions[i].trivia);
    EXPECT_EQ(static_cast<int>((*questions)[i]->Level), deck.questions[i].level);
    // Option 0 stands for the answer "YEVO", so it is the right one exactly when the deck says so.
    EXPECT_EQ((*questions)[i]->Options[0].IsAnswer, deck.questions[i].answer == "YEVO");
  }
  ASSERT_EQ(api.content->Calls().size(), 1u);
  EXPECT_EQ(api.content->Calls()[0].deckId, "d1");
  EXPECT_EQ(api.content->Calls()[0].playerIds, std::vector<std::string>{"p1"});

  // Made before the real mark, so that a request sent by mistake would raise the call count
  // checked below; an answer would fail the test directly.
  content->GRPCMarkQuestionsSeen(api::SOLO, nullptr, "p1", [](bool) { ADD_FAILURE() << "a mark without a list answers"; });
  (*questions)[0]->SetIsCorrect(true);
  std::optional<bool> marked;
  content->GRPCMarkQuestionsSeen(api::SOLO, questions, "p1", [&](bool ok) { marked = ok; });
  ASSERT_TRUE(Pump([&] { return marked.has_value(); }));
  EXPECT_EQ(marked, true);
  ASSERT_EQ(api.content->Calls().size(), 2u) << "the mark without a list sent nothing";
  EXPECT_EQ(api.content->Calls()[1].method, "/api.Content/MarkBkrQuestionsAsSeen");
  EXPECT_EQ(api.content->Calls()[1].playerIds, (std::vector<std::string>{"p1", "p1", "p1"}));
}

// The challenge calls, made as the player of the game's profile record with that player's
// session: ten questions in the content's one deck, each of its level.
class ChallengeContent : public ContentManager {
 protected:
  void SetUp() override {
    ContentManager::SetUp();
    devserver::quiz::QuizContent ten = devserver::ContentStore::Fixture();
    ten.decks[0].questions.clear();
    // The number decides everything: q3 has level 0 and the answer "YEVO", q10 has level 10 % 3 =
    // 1 and the answer "QUIB".
    for (int i = 1; i <= 10; ++i)
      ten.decks[0].questions.push_back({.id = "q" + std::to_string(i), .question = "Question " + std::to_string(i) + "?",
                                        .trivia = "Fact " + std::to_string(i), .level = i % 3,
                                        .answer = i % 2 ? "YEVO" : "QUIB"});
    api.content->SetContent(ten);
    // The challenge calls take the player's id and name from this component, so it has to exist
    // before the first of them.
    profiles = engine::GameObject::create("Profiles")->addComponent<ProfileManager>();
    content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
    ASSERT_TRUE(Pump([&] { return content->pIsReady(); }));
  }
  void TearDown() override {
    if (profiles) engine::destroyImmediate(profiles->gameObject());
    ContentManager::TearDown();
  }

  // Signs a guest in as the game's local player.
  std::string Become(const std::string& device, const std::string& name) {
    quenbrook::QBRegisterResponse guest = RegisterGuest(device);
    EXPECT_TRUE(guest.isSuccess) << guest.errMsg;
    // The token and the profile's id must belong to the same guest, since the service checks one
    // against the other. Calling Become again replaces both, which is how a test changes player.
    quenbrook::QBPlayerClient::SetToken(guest.Token);
    profiles->MyProfileData.ID = guest.profile->playerId();
    profiles->MyProfileData.Name = name;
    return *profiles->MyProfileData.ID;
  }

  struct Created {
    std::optional<bool> ok;
    std::string code;
  };
  // The state is shared with the callback so that a late answer stays harmless. If the wait runs
  // out, ok is returned empty, and a caller's comparison with true or false then fails.
  Created Create(int score, const QuestionList& questions) {
    auto created = std::make_shared<Created>();
    content->CreateChallenge(score, "d1", questions, [created](bool ok, std::string code) {
      // A second answer that arrives while the test is still running is reported here.
      EXPECT_FALSE(created->ok.has_value()) << "answered once";
      created->ok = ok;
      created->code = std::move(code);
    });
    Pump([&] { return created->ok.has_value(); });
    return *created;
  }

  struct Loaded {
    std::optional<bool> ok;
    std::optional<ChallengerInfo> challenger;
    std::optional<DeckData> deck;
    QuestionListPtr questions;
  };
  Loaded Get(const std::string& code) {
    auto loaded = std::make_shared<Loaded>();
    content->GetChallenge(code, [loaded](bool ok, std::optional<ChallengerInfo> challenger, std::optional<DeckData> deck,
                                         QuestionListPtr questions) {
      *loaded = {ok, std::move(challenger), std::move(deck), std::move(questions)};
    });
    Pump([&] { return loaded->ok.has_value(); });
    return *loaded;
  }

  // Only the ids are filled in; text, level and options stay at their defaults because the tests
  // compare ids alone.
  static QuestionList Round(const std::vector<std::string>& ids) {
    QuestionList round;
    for (const std::string& id : ids) {
      round.push_back(std::make_shared<Question>());
      round.back()->Id = id;
    }
    return round;
  }

  engine::Handle<ProfileManager> profiles;
};

TEST_F(ChallengeContent, ARoundOfTenIsSentInItsOrderAndTheChallengedPlayerGetsItBackWithoutATacklersScore) {
  const std::string ana = Become("device-a", "Ana");
  // Neither ascending nor in the deck's order, so sorting at either end would show up in the
  // comparison.
  const std::vector<std::string> order{"q3", "q1", "q10", "q2", "q9", "q4", "q8", "q5", "q7", "q6"};
  const Created created = Create(37, Round(order));
  ASSERT_EQ(created.ok, true);
  ASSERT_FALSE(created.code.empty());
  const auto stored = api.content->Challenges();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].questionIds, order);
  EXPECT_EQ(stored[0].challengerId, ana) << "the profile's id, which the session vouches for";
  EXPECT_EQ(stored[0].challengerName, "Ana");

  // From here on the calls are made as Bo, with Bo's session; Ana's challenge remains in the
  // service.
  const std::string bo = Become("device-b", "Bo");
  const Loaded loaded = Get(created.code);
  ASSERT_EQ(loaded.ok, true) << "no tackler score yet, still a success";
  ASSERT_TRUE(loaded.challenger && loaded.deck && loaded.questions);
  EXPECT_EQ(loaded.challenger->_Id, ana);
  EXPECT_EQ(loaded.challenger->_Name, "Ana");
  EXPECT_EQ(loaded.challenger->_Score, 37);
  EXPECT_EQ(loaded.deck->Id, "d1");
  EXPECT_EQ(loaded.deck->Name, "Animals");
  ASSERT_EQ(loaded.questions->size(), 10u);
  // Position 2 of the order above is q10: level 10 % 3 = 1 is MEDIUM, and an even number has
  // "QUIB" as its answer, which makes option 1 the right one.
  const Question& third = *loaded.questions->at(2);
  EXPECT_EQ(third.Id, "q10");
  EXPECT_EQ(third.Text, "Question 10?");
  EXPECT_EQ(third.Trivia, "Fact 10");
  EXPECT_EQ(third.Level, QuestionLevel::MEDIUM);
  ASSERT_EQ(third.Options.size(), 2u);
  EXPECT_TRUE(third.Options[1].IsAnswer) << "q10 is a no";

  // Without a callback the score still goes, as Bo's.
  content->SetChallengedScore(created.code, 37);
  // With no callback to wait for, the service's own store is the only place where the score's
  // arrival can be seen.
  ASSERT_TRUE(Pump([&] {
    const auto now = api.content->Challenges();
    return !now.empty() && !now[0].tackles.empty();
  }));
  EXPECT_EQ(api.content->Challenges()[0].tackles[0].playerId, bo);
  std::optional<std::pair<bool, bool>> scored;
  content->SetChallengedScore(created.code, 36, [&](bool ok, bool won) { scored.emplace(ok, won); });
  ASSERT_TRUE(Pump([&] { return scored.has_value(); }));
  // The call succeeds but the round is not won: 36 is below the challenger's 37.
  EXPECT_EQ(*scored, std::pair(true, false));
}

TEST_F(ChallengeContent, ARejectedCodeAnswersNoDataAndASilentServiceFailsOnceAtTheTimeOut) {
  Become("device-a", "Ana");
  testing::LoggedErrors errors;
  const Loaded rejected = Get("no-such-code");
  EXPECT_EQ(rejected.ok, false);
  EXPECT_FALSE(rejected.challenger || rejected.deck || rejected.questions) << "no partial data";
  ASSERT_FALSE(errors.lines.empty());
  EXPECT_TRUE(errors.lines.back().starts_with("RPC Exception on Getting challenge : ")) << errors.lines.back();

  // Requests still reach the service, but their replies are kept back, so only the time-out can
  // end the call.
  api.content->HoldReplies(true);
  std::vector<bool> answers;
  content->CreateChallenge(10, "d1", Round({"q1"}), [&](bool ok, std::string) { answers.push_back(ok); });
  // The rejected GetChallenge was the first call and this is the second. The clock may move only
  // once the request is out.
  ASSERT_TRUE(Pump([&] { return api.content->Calls().size() == 2; }));
  // One millisecond short of the limit. The pump that follows gives a premature answer time to
  // appear, and the last millisecond then sets the time-out off.
  clock.advanceMillis(quenbrook::QBConstants::RPC_TIMEOUT - 1);
  Pump([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_TRUE(answers.empty()) << "not before the time-out";
  clock.advanceMillis(1);
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
  // The held reply is let go after the call has already failed; it must not answer a second time,
  // so the list below still has one entry.
  api.content->HoldReplies(false);
  Pump([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(errors.lines.back(), "OperationCanceled Exception on creating new challenge: cancelled");
}

TEST_F(ChallengeContent, WithoutSettingsEveryChallengeCallAnswersFailureAtOnce) {
  // The fixture's manager already has its settings, so it is replaced by one that starts while the
  // settings server is closed.
  engine::destroyImmediate(content);
  http.close();
  content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
  engine.step(0);
  std::vector<std::string> heard;
  content->CreateChallenge(1, "d1", {}, [&](bool ok, std::string) { heard.push_back(ok ? "created" : "no code"); });
  content->GetChallenge("c", [&](bool ok, auto, auto, auto) { heard.push_back(ok ? "loaded" : "no challenge"); });
  content->SetChallengedScore("c", 1, [&](bool ok, bool) { heard.push_back(ok ? "scored" : "no score"); });
  // The order matches the calls and no frame has run, so each failure was reported before its call
  // returned.
  EXPECT_EQ(heard, (std::vector<std::string>{"no code", "no challenge", "no score"}));
  EXPECT_TRUE(api.content->Calls().empty());
}

TEST(PlayerRecord, EveryWaitingFollowUpRunsOnceWhenTheFetchAnswersAndALaterCheckAsksAgain) {
  // Each fetch is parked here instead of being answered, which lets the test choose when it ends
  // and with what result.
  std::vector<PlayerGameRecord::Answer> fetches;
  PlayerGameRecord record([&](PlayerGameRecord::Answer done) { fetches.push_back(std::move(done)); });
  std::vector<std::string> ran;
  record.Check([&] { ran.push_back("A"); });
  record.Check([&] {
    ran.push_back("B");
    record.Check([&] { ran.push_back("B's own"); });
  });
  // Asking again while a fetch is under way starts no other; the pending one will serve.
  record.AskAgain();
  ASSERT_EQ(fetches.size(), 1u) << "one fetch serves every waiting follow-up";

  // Run is called on a moved answer because answering uses it up.
  std::move(fetches[0]).Run(false, "offline", nullptr);
  // A failed fetch still runs the waiting follow-ups. The check B makes while running is not part
  // of this round: it starts the second fetch and waits for that.
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(record.IsHeld());
  ASSERT_EQ(fetches.size(), 2u) << "a failed fetch blocks no later one";

  std::move(fetches[1]).Run(true, "", quenbrook::core::models::QBPlayerGame::GetPlayerGame("qb_bekora", "p-1", {}, {}));
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "B's own"}));
  EXPECT_TRUE(record.IsHeld());

  record.Check([&] { ran.push_back("C"); });
  // A held record runs the follow-up inside Check, with no fetch to wait for.
  EXPECT_EQ(ran.back(), "C");
  EXPECT_EQ(fetches.size(), 2u) << "a held record is not fetched again";
}

// The other games read the daily tournament through the clock the content manager puts up
// beside itself: one on its object, a copy's own, none once the object goes.
TEST_F(ContentManager, TheTournamentClockOfTheOtherGamesReadsTheContentManagersTournament) {
  EXPECT_FALSE(common::DailyTournamentClock::Instance()) << "none before a content manager";
  content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
  // This local hides the fixture's member of the same name, which is the engine's manual clock.
  auto clock = common::DailyTournamentClock::Instance();
  ASSERT_TRUE(clock);
  EXPECT_EQ(&clock->gameObject(), &content->gameObject());
  content->Tournament().pTournamentTotalSeconds = 3725.9;
  // The fraction comes through unchanged: the clock neither rounds nor truncates to whole seconds.
  EXPECT_DOUBLE_EQ(clock->SecondsLeft(), 3725.9);

  engine::Handle<engine::GameObject> copy = engine::instantiate(content->gameObject());
  // Copying the object copies its clock too, so a manager that added one without looking would
  // leave the copy with two.
  EXPECT_EQ(copy->getComponents<BKRTournamentClock>().size(), 1u) << "the copy's Awake adds no second one";
  auto copied = copy->getComponent<BKRContentComponent>();
  // Only the copy's tournament is set to 12, so a copied clock still tied to the original would
  // read 3725.9.
  copied->Tournament().pTournamentTotalSeconds = 12;
  EXPECT_DOUBLE_EQ(copy->getComponent<BKRTournamentClock>()->SecondsLeft(), 12) << "a copy reads its own";
  engine::destroyImmediate(copy);
  engine::destroyImmediate(content->gameObject());
  EXPECT_FALSE(common::DailyTournamentClock::Instance());
}

}  // namespace
}  // namespace jollivo::bekora
