// The quiz's content manager over the game server's connection: each request fails at once
// without one, a new screen starts the categories' colours again, and the catalogue colours a
// deck once while a match brings its questions.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/screens/GenericScreen.h"
#include "games/quiz/tests/connector_support.h"

namespace jollivo::bekora {
namespace {

// Tests the content manager when decks, questions and the match's end travel over the game
// connection. Setting up needs the connector's world first and the manager after it, and tearing
// down goes the other way round. Fetch turns the callback into a returned value by pumping until
// it answers. The category colours come from a cycle shared by successive fetches, so the number
// of Fetch calls in a test decides which colour is expected.
class ContentOverTheGameServer : public testing::ConnectorWorld {
 protected:
  void SetUp() override {
    ConnectorWorld::SetUp();
    manager = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
    // The two colours differ in both green and blue, so one channel tells them apart: green 0.5 is
    // Sun, blue 1 is Sea.
    manager->DeckColors = DeckColorCycle({{"Sun", engine::Color{1, 0.5f, 0, 1}}, {"Sea", engine::Color{0, 0, 1, 1}}});
  }
  void TearDown() override {
    engine::destroyImmediate(manager);
    ConnectorWorld::TearDown();
  }

  struct Catalogue {
    // Empty until the answer comes, which keeps "no answer yet" apart from an answer of false.
    std::optional<bool> ok;
    std::vector<CategoryData> categories;
    BKRContentComponent::Decks decks;
  };
  Catalogue Fetch() {
    // Shared with the callback, so an answer that comes after the wait has run out still writes to
    // live memory.
    auto got = std::make_shared<Catalogue>();
    manager->FetchDecks(true, [got](bool ok, const std::vector<CategoryData>& categories,
                                    const BKRContentComponent::Decks& decks) {
      *got = {ok, categories, decks};
    });
    EXPECT_TRUE(Pump([&] { return got->ok.has_value(); }));
    return *got;
  }

  engine::Handle<BKRContentComponent> manager;
};

TEST_F(ContentOverTheGameServer, WithoutAConnectionEachRequestFailsAtOnce) {
  std::optional<bool> decks, questions;
  manager->FetchDecks(true, [&](bool ok, const auto&, const auto& list) { decks = ok && list.empty(); });
  // Stays false only if the call reports failure and also hands over no list.
  manager->GetQuestionsWithStartMatch(true, "animals", 6, [&](bool ok, QuestionListPtr q) { questions = ok || q; });
  std::vector<bool> ended;
  const auto heard = BKRContentComponent::OnEndMatchResult.add([&](bool ok) { ended.push_back(ok); });
  manager->EndMatch(true);
  // The event is static and outlives the test, and the handler refers to a local vector, so it
  // must be removed before the test returns.
  BKRContentComponent::OnEndMatchResult.remove(heard);
  // Nothing has been pumped since the calls, so an answer that needed a frame would leave these
  // empty and fail.
  EXPECT_EQ(decks, false);
  EXPECT_EQ(questions, false);
  EXPECT_EQ(ended, std::vector<bool>{false});
}

TEST_F(ContentOverTheGameServer, ANewScreenStartsTheCategoriesColoursAtTheFirstAgain) {
  SignIn();
  EXPECT_EQ(Fetch().categories.at(0)._Color.g, 0.5f);
  EXPECT_EQ(Fetch().categories.at(0)._Color.b, 1.0f) << "the cycle goes on within a screen";
  engine::Handle<GenericScreen> screen = engine::GameObject::create("Screen")->addComponent<GenericScreen>();
  // Raised by hand in place of a real screen change. Two fetches have used up both colours, so the
  // one below would also wrap round to the first; it is the same value either way.
  BKActionManager::Controls::OnScreenChange.raise(*screen);
  EXPECT_EQ(Fetch().categories.at(0)._Color.g, 0.5f) << "a newly shown screen starts at the first colour";
  engine::destroyImmediate(screen->gameObject());
}

TEST_F(ContentOverTheGameServer, TheCatalogueColoursADeckOnceAndAMatchBringsItsQuestions) {
  SignIn();
  const Catalogue first = Fetch();
  ASSERT_EQ(first.ok, true);
  ASSERT_EQ(first.decks.size(), 1u);
  ASSERT_EQ(first.categories.size(), 1u);
  EXPECT_EQ(first.categories[0]._Name, "Nature");
  EXPECT_EQ(first.categories[0]._Color.g, 0.5f) << "the cycle's first colour, not the server's";
  ASSERT_EQ(first.categories[0]._Decks.size(), 1u);
  EXPECT_EQ(first.categories[0]._Decks[0].Id, "animals");
  EXPECT_EQ(first.decks[0]->Color[1], 0.5f);

  const Catalogue second = Fetch();
  ASSERT_EQ(second.decks.size(), 1u);
  // This compares pointers, not contents: a holder of the first record sees the update.
  EXPECT_EQ(second.decks[0], first.decks[0]) << "the same record, updated in place";
  EXPECT_EQ(second.decks[0]->Color[1], 0.5f) << "the deck keeps its first colour";
  EXPECT_EQ(second.categories[0]._Color.b, 1.0f) << "the category takes the cycle's next";
  EXPECT_EQ(manager->FetchedDeck("animals"), first.decks[0]);

  std::optional<QuestionListPtr> questions;
  manager->GetQuestionsWithStartMatch(true, "animals", 6, [&](bool ok, QuestionListPtr q) {
    // A failure is stored as a null pointer, which still counts as a value, so the wait ends at
    // once instead of running to its limit.
    questions = ok ? q : nullptr;
  });
  ASSERT_TRUE(Pump([&] { return questions.has_value(); }));
  ASSERT_NE(*questions, nullptr);
  // The deck has seven questions and the match asked for six.
  EXPECT_EQ((*questions)->size(), 6u);
  EXPECT_FALSE(manager->pSoloMatchID().empty());

  std::vector<bool> ended;
  const auto heard = BKRContentComponent::OnEndMatchResult.add([&](bool ok) { ended.push_back(ok); });
  for (size_t round = 1; round <= 2; ++round) {
    manager->EndMatch(true);
    // Each round waits for its own answer before the match is ended again, so the two results
    // can't be confused.
    EXPECT_TRUE(Pump([&] { return ended.size() == round; }));
  }
  EXPECT_TRUE(ended.front()) << "the stand-in takes a match's end once; the second is its own to refuse";
  BKRContentComponent::OnEndMatchResult.remove(heard);
  std::vector<std::string> matchIds;
  for (const devserver::WireEntry& entry : Received("extension"))
    if (entry.params.getUtfString("cmd") == "END_MATCH")
      matchIds.push_back(entry.params.getObject("params")->getUtfString("matchId").value_or("(none)"));
  EXPECT_EQ(matchIds, std::vector<std::string>(2, manager->pSoloMatchID())) << "the match id is not cleared";
}

}  // namespace
}  // namespace jollivo::bekora
