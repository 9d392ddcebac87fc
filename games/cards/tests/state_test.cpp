// The card game's state, variant switch and analytics values.
#include <string>
#include <vector>

#include "framework/JsonText.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/tests/CardSceneFixture.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards::testing {
namespace {

using Tullimo::Screen;

// Builds a roster entry with an id and the mark for the device's own player; the other fields keep
// their defaults.
ProfileInfo Player(const std::string& id, bool me = false) {
  ProfileInfo info;
  info.pId = id;
  info.pIsMe = me;
  return info;
}

// Setting the screen that is already current must not touch pPrevScreen. A plain copy on each call
// would turn Splash into MainScreen at the repeated call, and the way back would be lost.
TEST_F(CardScene, TheScreenBeforeChangesOnlyWithTheScreen) {
  Open();
  state->SetCurrentScreen(Screen::Splash);
  state->SetCurrentScreen(Screen::MainScreen);
  state->SetCurrentScreen(Screen::MainScreen);
  EXPECT_EQ(state->pCurrentScreen, Screen::MainScreen);
  EXPECT_EQ(state->pPrevScreen, Screen::Splash);
}

// A place is one plus the number of different higher scores among the listed players, so ties
// share it and leave no gap behind them. With 10, 10 and 5 the last player is second, not third.
TEST_F(CardScene, EqualScoresShareAPlaceAndUnlistedPlayersAreSkipped) {
  struct Case {
    const char* scores;
    std::vector<std::string> listed;
    std::string me;
    int32_t score, position;
  };
  // Scores arrive as texts keyed by player id. In the row with x at 50, x is not in the list, so b
  // with 3 has just a with 7 above it and comes second. The text "zz" is no number and counts as
  // 0, which puts b behind the 12.
  const Case cases[] = {
      {R"({"a":"10","b":"10","c":"5"})", {"a", "b", "c"}, "c", 5, 2},
      {R"({"a":"10","b":"10","c":"5"})", {"a", "b", "c"}, "b", 10, 1},
      {R"({"a":"5","b":"9","c":"9"})", {"a", "b", "c"}, "c", 9, 1},
      {R"({"a":"0","b":"0"})", {"a", "b"}, "b", 0, 1},
      {R"({"x":"50","a":"7","b":"3"})", {"a", "b"}, "b", 3, 2},
      {R"({"a":"9","b":"9","c":"4"})", {"a", "b", "c"}, "c", 4, 2},
      {R"({"a":"12","b":"zz"})", {"a", "b"}, "b", 0, 2},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scores);
    // The same state serves all the rows, so the players of the row before have to go first.
    state->running_game.pPlayersInfo.clear();
    // The list holds pairs of id and info. One entry per row is marked as me, and pScore and
    // pPosition are worked out for that one.
    for (const std::string& id : c.listed) state->running_game.pPlayersInfo.emplace_back(id, Player(id, id == c.me));
    state->game_stats.scores = vintor::ParseJson(c.scores).object();
    state->UpdatePlayerScoreAndPosition();
    EXPECT_EQ(state->pScore, c.score);
    EXPECT_EQ(state->pPosition, c.position);
  }
}

// Scores, answers and stats are JSON texts inside the JSON and are parsed a second time. One that
// does not give an object is logged and replaced by an empty object, and the fields around it are
// still taken over.
TEST_F(CardScene, ResultsTextsThatAreNoObjectsReadAsEmptyAndTheRestStillApplies) {
  Open();
  // The two bad texts differ: "[1,2]" is valid JSON of the wrong kind, "not json" does not parse
  // at all. The avatar comes as the text "4" and is read as a number.
  state->UpdateStats(*vintor::ParseJson(R"({"isCorrect":true,"gameOver":true,"round":3,"question":"Why?",
      "scores":"[1,2]","answers":"{\"p\":1}","stats":"not json",
      "psyched":{"isHost":true,"avatar":"4","username":"Ann","photo":"u","id":"p2"}})")
                         .object());
  const GameStats& stats = state->game_stats;
  EXPECT_TRUE(stats.isCorrect);
  EXPECT_TRUE(stats.gameOver);
  EXPECT_EQ(stats.round, 3);
  EXPECT_EQ(stats.Question, "Why?");
  // The fields are dereferenced here, so a rejected text has to leave an empty object behind and
  // not a null pointer.
  EXPECT_EQ(stats.scores->size(), 0u);
  EXPECT_EQ(stats.answer->size(), 1u);
  EXPECT_EQ(stats.psyched->size(), 0u);
  EXPECT_TRUE(stats.isHost);
  EXPECT_EQ(stats.psyched_avatar, 4);
  EXPECT_EQ(stats.psyched_profile, "Ann");
  EXPECT_EQ(stats.psyched_id, "p2");
  EXPECT_TRUE(Logged("\"scores\" is not a JSON object"));
  EXPECT_TRUE(Logged("\"stats\" is not a JSON object"));

  // A later result without "question" leaves the earlier one standing, so the state must merge
  // into game_stats here and not start from a fresh one.
  state->UpdateStats(*vintor::ParseJson(R"({"scores":"{}","answers":"{}","stats":"{}"})").object());
  EXPECT_EQ(state->game_stats.Question, "Why?") << "results without a question keep the last";
}

// The highlights are a JSON array inside a text value. The list is rebuilt on each reply, so a bad
// or absent value leaves it empty and not with the entries of the reply before.
TEST_F(CardScene, HighlightsComeFromTheRepliesTextInTheirOrderAndAnythingElseEmptiesThem) {
  Open();
  vintor::JsonObject reply;
  // The keys are spelled in mixed case on purpose: "Question", "ANSWER" and "Voted" must fill the
  // same fields as the lower-case keys of the last element. The 7 between them is no object and is
  // passed over.
  reply.set("highlights", R"([{"Question":"What is a grawlix?","image":"","ANSWER":"a bird","player":"p1",
      "Voted":["p2","p3"],"realAnswer":{"answer":"symbols"}}, 7, {"question":"Caption this","answer":"me","voted":[]}])");
  state->GetHighlights(reply);
  ASSERT_EQ(state->highlightsInfos.size(), 2u) << "an element that is no object is skipped";
  const HighlightsInfo& first = state->highlightsInfos[0];
  EXPECT_EQ(first.question, "What is a grawlix?");
  EXPECT_EQ(first.answer, "a bird");
  EXPECT_EQ(first.voted, (std::vector<std::string>{"p2", "p3"}));
  ASSERT_TRUE(first.realAnswer);
  EXPECT_EQ(first.realAnswer->answer, "symbols");
  // An element without "realAnswer" leaves the optional part unset, so readers have to test it
  // before use.
  EXPECT_FALSE(state->highlightsInfos[1].realAnswer);

  for (const char* text : {"", "{\"a\":1}", "not json"}) {
    // An entry is put in before each call; otherwise an empty list afterwards would prove nothing.
    state->highlightsInfos.push_back({});
    vintor::JsonObject other;
    other.set("highlights", text);
    state->GetHighlights(other);
    EXPECT_TRUE(state->highlightsInfos.empty()) << text;
  }
  EXPECT_TRUE(Logged("\"highlights\" is not a JSON array"));
  state->highlightsInfos.push_back({});
  state->GetHighlights(vintor::JsonObject{});
  EXPECT_TRUE(state->highlightsInfos.empty()) << "a reply without highlights";
}

// ChangeDeck has three effects: the deck becomes pCurrentDeck, its title becomes the shared
// analytics level, and a change_deck event goes out. The event's own "level" is the deck's id, 8,
// and not the title.
TEST_F(CardScene, ADeckChangeMakesTheDeckCurrentSetsTheLevelAndLogsIt) {
  Open("Tullimo");
  std::vector<std::pair<std::string, std::string>> logged;
  // The listener holds references to this test's locals while the event is static, so it is
  // removed again before they go out of scope.
  auto listening = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [&](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
        // Other events may pass through the same hook, so they are filtered by name before their
        // parameters are read.
        if (name == "change_deck") logged.emplace_back(vintor::ValueText(*params->find("level")), vintor::ValueText(*params->find("app_code")));
      });
  DeckInfo current, next;
  current.id = 5;
  next.id = 8;
  next.title = "Say What";
  state->pCurrentDeck = current;
  state->ChangeDeck(next);
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(listening);
  EXPECT_EQ(AnalyticsEvents::level, "Say What");
  ASSERT_TRUE(state->pCurrentDeck);
  EXPECT_EQ(state->pCurrentDeck->id, 8) << "the deck list took the deck";
  EXPECT_EQ(logged, (std::vector<std::pair<std::string, std::string>>{{"8", "tlm"}}));
}

// Reading the counter has a side effect: when the key is absent, the getter stores a zero. That is
// why HasKey is asked before and after the first read.
TEST_F(CardScene, TheQuickPlayCounterStartsAtZeroInTheVariantsStore) {
  Open("Tullimo");
  EXPECT_FALSE(AnalyticsEvents::Store()->HasKey(Tullimo::GameManager::kQuickPlayGamesKey));
  EXPECT_EQ(Tullimo::GameManager::GetQuickPlayGamesPlayed(), 0);
  EXPECT_TRUE(AnalyticsEvents::Store()->HasKey(Tullimo::GameManager::kQuickPlayGamesKey));
  Tullimo::GameManager::IncrementQuickPlayGamesPlayed();
  EXPECT_EQ(Tullimo::GameManager::GetQuickPlayGamesPlayed(), 1);
  // Reads the count through the storage named after the variant, which shows that
  // AnalyticsEvents::Store() leads to the same place.
  EXPECT_EQ(vintor::LocalStorage::GetLocalStorage("Tullimo")->GetInt(Tullimo::GameManager::kQuickPlayGamesKey), 1);
}

// The variant's product name and code are written when the scene's component starts, which takes a
// second frame after the load. Code that runs in the first frame still sees the previous values.
TEST_F(CardScene, EachSceneNamesItsVariantOnceItStarts) {
  engine::Handle<GameSplitter> bare = engine::GameObject::create("Bare")->addComponent<GameSplitter>();
  EXPECT_EQ(bare->variant(), Variant::Funniest) << "a splitter at its defaults";
  engine::destroy(bare->gameObject());
  struct Case {
    const char* scene;
    const char* product;
    const char* code;
  };
  for (const Case& c : {Case{"Drollix", "Drollix", "qb-drollix"}, Case{"Tullimo", "Tullimo", "tlm"},
                        Case{kMainSceneName, "Quipfest", "qb-meme"}}) {
    SCOPED_TRACE(c.scene);
    // Both values are preset so that a change can be seen. In the Tullimo row they equal the
    // expected ones, so the other two rows are the ones that show the write.
    AnalyticsEvents::APP_NAME = "Tullimo";
    AnalyticsEvents::app_code = "tlm";
    engine::SceneManager::loadScene(c.scene);
    engine.step(kFrame);
    EXPECT_EQ(AnalyticsEvents::APP_NAME, "Tullimo") << "before the component starts";
    EXPECT_EQ(AnalyticsEvents::app_code, "tlm");
    engine.step(kFrame);
    EXPECT_EQ(AnalyticsEvents::APP_NAME, c.product);
    EXPECT_EQ(AnalyticsEvents::app_code, c.code);
  }
  EXPECT_TRUE(GameSplitter::isQuenbrookPlatform());
  // The platform check follows the app's identifier and not the variant or the scene, so changing
  // the identifier alone turns the answer round.
  Identify("com.quenbrook.play2");
  EXPECT_FALSE(GameSplitter::isQuenbrookPlatform());
}

TEST_F(CardScene, ParametersReadTheGameAndTheSharedValues) {
  Open();
  state->current_game.room_name = "room7";
  state->running_game.startTitle = "Deck";
  // Turns a null value into a visible marker, so that a parameter without a value can stand in the
  // table beside the texts.
  auto value = [](const char* name) {
    vintor::JsonValue v = AnalyticsEvents::GetParameterValue("ignored", name);
    return v.isNull() ? std::string("<none>") : vintor::ValueText(v);
  };
  struct Case {
    const char* question;
    const char* parameter;
    const char* expected;
  };
  // round_id joins the room name and the start title. quest_id joins the start title and the first
  // ten characters of the question: "What is it?" has eleven and loses its question mark, while
  // "Whatisit" has eight and stays whole.
  const Case cases[] = {
      {"", "round_id", "room7_Deck"},
      {"What is it", "quest_id", "Deck_What is it"},
      {"Whatisthis", "quest_id", "Deck_Whatisthis"},
      {"What is it?", "quest_id", "Deck_What is it"},
      {"Whatisit", "quest_id", "Deck_Whatisit"},
      // Ten characters, whatever their bytes: accents and emoji are kept whole.
      {"Crème brûlée, again?", "quest_id", "Deck_Crème brûl"},
      {"ab\U0001F600cdéfghijk", "quest_id", "Deck_ab\U0001F600cdéfghi"},
      {"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600",
       "quest_id", "Deck_\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"},
      {"", "quest_id", "<none>"},
      {"", "no_such_parameter", "<none>"},
      {"", "level_group", "1"},
      {"", "round_start_type", "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parameter) + " " + c.question);
    // The parameters are computed from the running game at the moment of the call, so setting the
    // question is enough and nothing has to be refreshed.
    state->running_game.question = c.question;
    EXPECT_EQ(value(c.parameter), c.expected);
  }
  EXPECT_EQ(value("level_first_play"), "False");
  AnalyticsEvents::DeckPlayed("Deck");
  EXPECT_EQ(value("level_first_play"), "True");
}

// The setter ignores its argument and adds one. After the scene's own start the count is 1, and
// the writes of 0, 0 and 7 bring it to 4, not 7.
TEST_F(CardScene, TheGamesCounterCountsEachWriteWhateverItIsGiven) {
  Open();
  EXPECT_EQ(AnalyticsEvents::GAMES_PLAYED(), 1) << "the scene's start counts one";
  for (int32_t given : {0, 0, 7}) AnalyticsEvents::SetGAMES_PLAYED(given);
  EXPECT_EQ(AnalyticsEvents::GAMES_PLAYED(), 4);
}

// Stands in as the tracker instance for its lifetime and records calls as text. Copying is deleted
// because the registered pointer refers to this very object, and a copy's destructor would clear
// the registration too early.
struct LoggedSteps : quenbrook::GameAnalyticsEventTracker {
  LoggedSteps() { SetInstance(this); }
  ~LoggedSteps() override { SetInstance(nullptr); }
  LoggedSteps(const LoggedSteps&) = delete;
  LoggedSteps& operator=(const LoggedSteps&) = delete;
  void LogFTUE(const std::string& product, int step, const std::string& name, float version, const Params&) override {
    // The scene's start starts tracking, and a fresh tracker logs the platform's launch too.
    if (product == quenbrook::QBConstants::PlatformAppName) return;
    // std::to_string prints a float with six decimals, so version 2 appears as "2.000000" in the
    // expectations.
    logged.push_back(product + " " + std::to_string(step) + " " + name + " " + std::to_string(version));
  }
  void CheckAndLogCohort(const std::string& product, const std::string& event) override {
    cohorts.push_back(product + " " + event);
  }
  std::vector<std::string> logged, cohorts;
};

TEST_F(CardScene, AFirstTimeStepIsLoggedOncePerDevice) {
  // The tracker comes before Open because the scene's start already begins tracking and has to
  // find this instance.
  LoggedSteps steps;
  Open("Tullimo");
  engine::Handle<AnalyticsEvents> analytics = AnalyticsEvents::Instance();
  analytics->LogFTUEvent(4, "first_game_started");
  analytics->LogFTUEvent(4, "first_game_started");
  // The logged name carries the variant's prefix, while the stored list below keeps the bare event
  // name. That list is what makes the second call log nothing.
  EXPECT_EQ(steps.logged, std::vector<std::string>{"Tullimo 4 tullimo_ftue_v2_0first_game_started 2.000000"});
  EXPECT_EQ(AnalyticsEvents::Store()->GetStringArray(AnalyticsEvents::ftue_events),
            (std::vector<std::string>{"e", "first_game_started"}));
}

TEST_F(CardScene, TheEndOfAGameLogsItsVariantsCohortUnderThePlatform) {
  LoggedSteps tracker;
  // One tracker outlives the three scenes, so its list shows one cohort for each EndGame, in scene
  // order.
  for (const char* scene : {"Tullimo", "Drollix", kMainSceneName}) {
    Open(scene);
    controller->EndGame("{}");
  }
  EXPECT_EQ(tracker.cohorts, (std::vector<std::string>{"Quenbrook cohortTullimoPlayed", "Quenbrook cohortDRXPlayed",
                                                       "Quenbrook "}));
}

TEST_F(CardScene, TheLooksOfTheFunniestGameAreItsOwn) {
  Open("Drollix");
  engine::Handle<GameSplitter> splitter = GameSplitter::Instance();
  engine::Handle<engine::GameObject> holder = engine::GameObject::create("Looks");
  engine::Handle<engine::ui::Sprite> sprite = holder->addComponent<engine::ui::Sprite>();
  sprite->setSpriteName("card");
  // The suffix is appended without a look at the current name, so two calls give it twice. Callers
  // should pass a sprite through here once.
  splitter->spriteSplitter(*sprite);
  splitter->spriteSplitter(*sprite);
  EXPECT_EQ(sprite->spriteName(), "card_funniest_funniest");
  // Unlike the splitter above, this sets the complete name, so neither the old sprite name nor a
  // repeated call matters.
  splitter->ChangeSmallHeader(*sprite);
  EXPECT_EQ(sprite->spriteName(), "top_background_small_funniest");
  engine::Handle<engine::ui::Label> one = engine::GameObject::create("One")->addComponent<engine::ui::Label>();
  engine::Handle<engine::ui::Label> two = engine::GameObject::create("Two")->addComponent<engine::ui::Label>();
  splitter->SetTitle(*one, *two);
  EXPECT_EQ(one->text(), "") << "the funniest game keeps its title";

  // The flag is read at each call, so flipping it on a running splitter is enough to switch the
  // title and the header.
  splitter->isFunniest = false;
  splitter->titleSecondWord = "Party";
  splitter->SetTitle(*one, *two);
  EXPECT_EQ(one->text(), "TULLIMO");
  // The second word is put in capitals when shown; titleSecondWord itself can be in mixed case.
  EXPECT_EQ(two->text(), "PARTY");
  splitter->ChangeSmallHeader(*sprite);
  EXPECT_EQ(sprite->spriteName(), "top_background_small");
}

}  // namespace
}  // namespace jollivo::cards::testing
