// The async challenge's screens headless in virtual time, over a content double that records
// the challenge calls and answers when the test says: the challenged screen's load and
// accept, its leave without a challenge, the challenger's shares, and the end's verdict.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Json.h"
#include "framework/UtilHash.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/AsyncChallengedScreen.h"
#include "games/quiz/content/AsyncChallengerScreen.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/ChallengeEndScreen.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/content/QuestionCardScreen.h"
#include "games/quiz/content/QuestionCards.h"
#include "games/quiz/content/ShareImageName.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/tests/facade_support.h"
#include "shell/analytics/GameAnalyticsManager.h"
#include "shell/game/GameLoader.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
constexpr double kFrame = 1.0 / 60;

// The challenge calls as the screens make them; each waits for the test's answer.
class ChallengeDouble : public BKRContentManager {
 public:
  // The call is recorded and its callback parked, so the screen stays in its waiting state until
  // the test runs that callback. Several calls can wait together, which lets a test answer them in
  // an order of its choosing.
  void CreateChallenge(int score, const std::string& deckId, const QuestionList& questions, ChallengeCreated done) override {
    created.push_back({score, deckId, questions.size()});
    waiting->creations.push_back(std::move(done));
  }
  void GetChallenge(const std::string& code, ChallengeLoaded done) override {
    asked.push_back(code);
    waiting->loads.push_back(std::move(done));
  }
  // The callback is never run here. The record gains " answered" when the caller passed one, so a
  // test that expects the bare "C-9:40" also proves that the screen sent its score without asking
  // for a reply.
  void SetChallengedScore(const std::string& code, int score, ChallengeScored done) override {
    scored.push_back(code + ":" + std::to_string(score) + (done ? " answered" : ""));
  }
  // Unlike the challenge calls, this one succeeds inside the call itself, so a test sees what
  // follows without running frames. It hands over a null list, so any questions the round ends up
  // with must come from somewhere else.
  void GetQuestionsWithStartMatch(bool, const std::string& deckId, int count, QuestionsDone done) override {
    matches.push_back(deckId + "x" + std::to_string(count));
    std::move(done).Run(true, nullptr);
  }
  bool pIsReady() const override { return true; }
  // The list starts empty, and a test that needs a mode's colours fills it before it shows its
  // screen.
  const RoundModeColorTheme* GetModeColorTheme(RoundMode mode) const override { return ModeColorTheme(themes, mode); }
  std::vector<RoundModeColorTheme> themes;

  struct Created {
    int score;
    std::string deck;
    size_t questions;
  };
  std::vector<Created> created;
  std::vector<std::string> asked, scored, matches;
  // Shared, so the component stays copyable as every component is.
  struct Waiting {
    std::vector<ChallengeCreated> creations;
    std::vector<ChallengeLoaded> loads;
  };
  std::shared_ptr<Waiting> waiting = std::make_shared<Waiting>();
};

// Expected colours are written as rounded products such as 0.8 * 0.85 = 0.68, which float
// arithmetic need not hit exactly. Alpha is compared too, since some parts are expected to be
// translucent.
bool Near(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
}

class QuietHub : public GameUIManager {
 public:
  // The empty override keeps GameUIManager's own Start from running. The tests use the hub for the
  // fill colour they set on it and watch its controls for screen changes.
  void Start() override {}
};

class ChallengeScreens : public ::testing::Test {
 protected:
  ChallengeScreens() {
    // The run state is static and would leak between tests, so it is reset here and again in the
    // destructor.
    PlayerProfile::ResetRunState();
    content = engine::GameObject::create("Content")->addComponent<ChallengeDouble>();
    game = engine::GameObject::create("Game")->addComponent<Game>();
    engine::Handle<engine::GameObject> round = engine::GameObject::create("Round");
    room = round->addComponent<RoomDataManager>();
    round->addComponent<MMOConnector>()->RoomManager = room;
    profiles = round->addComponent<ProfileManager>();
    profiles->MyProfileData.Name = "Ana";
    profiles->MyProfileData.ID = "p-ana";
    loader = round->addComponent<QuestionLoader>();
    engine::Handle<engine::GameObject> hubObject = engine::GameObject::create("UIManager");
    hubObject->setActive(false);
    hub = hubObject->addComponent<QuietHub>();
    hubObject->setActive(true);
    // Screens are recorded by the name of their game object, so a key built to lead to "Home"
    // shows up in the list as "Home".
    changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& s) { changed.push_back(s.gameObject().name()); });
    alerted.Add(Hub::Controls::OnGameAlert, [this](AlertType alert, bool) { alerts.push_back(AlertName(alert)); });
    logged = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          // Other analytics events are dropped here, so a test may compare the size of the list
          // with the number of challenge events it expects.
          if (name.starts_with("qb_bekora_async")) events.push_back({name, params});
        });
    engine.runFrames(1, kFrame);
  }
  // The three listeners capture this and write to its members, so they are taken off while the
  // members still exist. The deep link is static as well, and left in place it would still be
  // there for the next test's screens.
  ~ChallengeScreens() override {
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(logged);
    changes.Remove();
    alerted.Remove();
    quenbrook::GameLoader::ClearDeeplinkData();
    PlayerProfile::ResetRunState();
  }

  // The widget goes on before the screen component. Show() needs it, because it sets the opacity
  // through the screen's pUIWidget().
  template <class T>
  engine::Handle<T> Screen(const std::string& name) {
    engine::Handle<engine::GameObject> object = engine::GameObject::create(name);
    object->addComponent<engine::ui::TextureWidget>();
    return object->addComponent<T>();
  }
  engine::Handle<GenericScreen> Target(const std::string& name) { return Screen<GenericScreen>(name); }
  // Builds the button as a child of the screen, and a separate target object whose name a test
  // later finds in the changed list. The green is a placeholder that the colour tests expect to
  // see painted over.
  ButtonScreenMap Key(GenericScreen& on, const std::string& name, const std::string& to) {
    return {engine::GameObject::create(name, on.gameObject())->addComponent<engine::ui::Button>(), Target(to), {0, 1, 0, 1}};
  }
  engine::Handle<engine::ui::Label> Text(GenericScreen& on, const std::string& name) {
    return engine::GameObject::create(name, on.gameObject())->addComponent<engine::ui::Label>();
  }
  // Shown as the hub shows a screen: its show, then full opacity.
  void Show(GenericScreen& screen) {
    engine.runFrames(1, kFrame);
    screen.ShowScreen();
    screen.pUIWidget().setAlpha(1);
  }
  void Link(const char* json) { quenbrook::GameLoader::UpdateDeeplinkData(vintor::ParseJson(json).object()); }
  // Answers the oldest waiting load. The callback is moved out and its entry erased before it
  // runs, so a screen that asked again from inside the answer would add to a consistent list. A
  // failed assertion returns from this helper alone, not from the test that called it.
  void Load(bool ok, const std::string& name, int score) {
    ASSERT_FALSE(content->waiting->loads.empty());
    DeckData deck;
    // The deck, the two blank questions and the challenger's id are the same for each successful
    // answer, and the tests vary just the name and the score. A failed answer carries none of
    // them.
    deck.Id = "d1";
    deck.Name = "Animals";
    auto questions = std::make_shared<QuestionList>(QuestionList{std::make_shared<Question>(), std::make_shared<Question>()});
    auto done = std::move(content->waiting->loads.front());
    content->waiting->loads.erase(content->waiting->loads.begin());
    if (ok) std::move(done).Run(true, ChallengerInfo{name, "p-ana", score}, deck, questions);
    else std::move(done).Run(false, std::nullopt, std::nullopt, nullptr);
  }
  // Numbers come back as text, so a score of 40 is compared with "40" whether it was logged as a
  // number or a string. A missing key reads "(none)", while an event index beyond the list throws.
  std::string Param(size_t event, const char* key) const {
    const vintor::JsonValue* value = events.at(event).second->find(key);
    if (!value) return "(none)";
    return value->isString() ? std::string(value->asString()) : std::to_string(value->asInteger());
  }

  // The end screen with its keys and title.
  engine::Handle<ChallengeEndScreen> End() {
    // Widgets beyond these three stay unset until a test adds the ones it checks, so the screen
    // has to cope with empty handles for the rest.
    auto screen = Screen<ChallengeEndScreen>("ChallengeEnd");
    screen->_HomeKey = Key(*screen, "Home", "Home");
    screen->_NewChallengeKey = Key(*screen, "New", "QuickPlay");
    screen->_ResultTitle = Text(*screen, "Title");
    return screen;
  }

  engine::Handle<AsyncChallengedScreen> Challenged() {
    auto screen = Screen<AsyncChallengedScreen>("Challenged");
    screen->_AcceptKey = Key(*screen, "Accept", "RoundLoading");
    screen->_BackKey = Key(*screen, "Back", "Home");
    screen->_ChallengeLabel = Text(*screen, "Challenge");
    screen->_DeckNameLabel = Text(*screen, "Deck");
    screen->_ScoreToBeatLabel = Text(*screen, "ScoreToBeat");
    screen->_RoomManager = room;
    return screen;
  }

  vintor::testing::AppFolders folders;
  testing::TestFacade facade;
  // Members are built in this order and destroyed in reverse. The folders and the facade are
  // therefore in place before the engine starts and outlast it, and the handles below are gone
  // before the engine is.
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<ChallengeDouble> content;
  engine::Handle<Game> game;
  engine::Handle<RoomDataManager> room;
  engine::Handle<ProfileManager> profiles;
  engine::Handle<QuestionLoader> loader;
  engine::Handle<QuietHub> hub;
  common::HubSubscription<GenericScreen&> changes;
  common::HubSubscription<AlertType, bool> alerted;
  std::vector<std::string> changed, alerts;
  std::vector<std::pair<std::string, vintor::JsonObjectPtr>> events;
  decltype(quenbrook::analytics::GameAnalyticEvents::OnLogEvent)::Id logged{};
};

TEST_F(ChallengeScreens, TheChallengedScreenLoadsTheLinksChallengeAndAcceptPlaysItsQuestions) {
  // The link is deliberately awkward: the count of correct answers is a word, the player id sits
  // under a key with braces in it, and there is no name. The screen must still build a usable
  // challenge from it.
  Link(R"({"game_deeplink": {"InviteType": "PBT_CHALLENGE", "ChallengeCode": "C-1", "CorrectAnswered": "three",
           "{playerId}": "p-ana", "Photo": "pic"}})");
  auto screen = Challenged();
  Show(*screen);
  EXPECT_EQ(content->asked, std::vector<std::string>{"C-1"});
  EXPECT_EQ(screen->_ScoreToBeatLabel->text(), "--");
  EXPECT_FALSE(screen->_AcceptKey.Button->isEnabled()) << "nothing to accept before the challenge has loaded";
  // The click lands on a disabled key, so no screen change may follow. Accepting at this point
  // would start a round with no questions.
  screen->_AcceptKey.Button->click();
  EXPECT_TRUE(changed.empty());

  Load(true, "[b]Bartholomew", 40);
  // Shortening keeps the first five characters, "[b]Ba", and adds three dots. After that the
  // opening bracket becomes "[[]", so the label shows it as text and not as markup. In the other
  // order the cut would count the escape's own characters and leave less of the name.
  EXPECT_EQ(screen->_ChallengeLabel->text(), "[[]b]Ba... has challenged you") << "shortened, then escaped";
  EXPECT_EQ(screen->_ScoreToBeatLabel->text(), "40");
  ASSERT_TRUE(game->pCurrentChallenge);
  // Two sources meet here. The label uses the name from the loaded answer, while the stored
  // profile takes its name from the link and falls back to a fixed text.
  EXPECT_EQ(game->pCurrentChallenge->Profile.Name, AsyncChallengedScreen::kYourFriend) << "the link names nobody";
  EXPECT_EQ(game->pCurrentChallenge->CorrectAnswered, 0) << "no whole number";
  EXPECT_EQ(game->pCurrentChallenge->ScoreToBeat, 40);
  // The mode is already set by the load, before anything has been accepted.
  EXPECT_EQ(PlayerProfile::round_mode(), "single_player");

  screen->_AcceptKey.Button->click();
  // The double writes the deck id, an x and the count, so the match was started for deck d1 with a
  // count of 1. That count does not limit the round, which gets both of the challenge's questions.
  EXPECT_EQ(content->matches, std::vector<std::string>{"d1x1"});
  EXPECT_EQ(changed, std::vector<std::string>{"RoundLoading"});
  ASSERT_TRUE(game->AllQuestions);
  EXPECT_EQ(game->AllQuestions->size(), 2u) << "the challenge's questions are the round's";
  screen->HideScreen();
  // Hiding must not clear the challenge here, because the end screen reads its score to beat from
  // the same place after the round.
  EXPECT_TRUE(game->pCurrentChallenge) << "kept for the round";
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "qb_bekora_async_challenge_accepted");
  EXPECT_EQ(Param(0, "score"), "40");
}

TEST_F(ChallengeScreens, AChallengedScreenWithoutAChallengeLeavesThroughBackAndAFailedLoadAlerts) {
  // Three ways to have no challenge: a link without game data, an invite of another type, and game
  // data that arrives as a string instead of an object. The last names the right type inside the
  // string, yet it counts as no challenge too.
  for (const char* link : {R"({"view": "game"})", R"({"game_deeplink": {"InviteType": "PWF_INVITE"}})",
                           R"({"game_deeplink": "{\"InviteType\": \"PBT_CHALLENGE\"}"})"}) {
    SCOPED_TRACE(link);
    changed.clear();
    Link(link);
    auto screen = Challenged();
    Show(*screen);
    EXPECT_TRUE(changed.empty()) << "not inside the change that shows it";
    // The screen leaves in a later frame. A change of screen from within ShowScreen would start a
    // second change while the first was still under way.
    engine.runFrames(2, kFrame);
    EXPECT_EQ(changed, std::vector<std::string>{"Home"});
    EXPECT_TRUE(content->asked.empty());
    // Each pass builds its own screen, so the old one is removed before the next link is tried.
    engine::destroy(screen->gameObject());
  }

  Link(R"({"game_deeplink": {"InviteType": "PBT_CHALLENGE", "ChallengeCode": "gone", "CorrectAnswered": 4}})");
  auto screen = Challenged();
  Show(*screen);
  // A failed load raises the alert and leaves no current challenge. The screen does not go away by
  // itself, and the player leaves with the Back key.
  Load(false, "", 0);
  EXPECT_EQ(alerts, std::vector<std::string>{AlertName(AlertType::Error)});
  EXPECT_FALSE(game->pCurrentChallenge);
  screen->_BackKey.Button->click();
  EXPECT_EQ(changed.back(), "Home");
}

TEST_F(ChallengeScreens, TwoQuickSharesMakeTwoChallengesAndTheFirstAnswerRunsTheSecondTapsShare) {
  auto screen = Screen<AsyncChallengerScreen>("Challenger");
  screen->_WhatsAppButton = engine::GameObject::create("WhatsApp", screen->gameObject())->addComponent<engine::ui::Button>();
  screen->_ShareButton = engine::GameObject::create("Share", screen->gameObject())->addComponent<engine::ui::Button>();
  screen->_ChallengerNameLabel = Text(*screen, "Beat");
  // The visible card and the one on the shareable picture are separate objects, so both are built
  // here and both are checked after the show.
  for (engine::Handle<Profile>* card : {&screen->_Profile, &screen->_ShareProfile})
    *card = engine::GameObject::create("Card", screen->gameObject())->addComponent<Profile>();
  DeckData deck;
  deck.Id = "d/1";
  // The deck name ends up in the image's file name. The slashes and dots here would point into
  // other folders if they were used as they stand.
  deck.Name = "Cats/../Dogs";
  game->pCurrentDeck = deck;
  game->pScore = 40;
  Show(*screen);
  EXPECT_EQ(screen->_ChallengerNameLabel->text(), "Can you beat Ana?");
  for (const engine::Handle<Profile>& card : {screen->_Profile, screen->_ShareProfile})
    EXPECT_EQ(card->pProfileData.ID, "p-ana") << "both cards are the player's own";

  screen->_WhatsAppButton->click();
  EXPECT_FALSE(screen->_ShareButton->isEnabled()) << "the other key rests a moment";
  // The guard runs on engine time, and the two extra frames allow for it ending on a frame after
  // its nominal length.
  engine.runFor(AsyncChallengerScreen::kShareGuardSeconds + 2 * kFrame);
  EXPECT_TRUE(screen->_ShareButton->isEnabled());
  screen->_ShareButton->click();
  ASSERT_EQ(content->created.size(), 2u) << "every tap creates a challenge";
  EXPECT_EQ(content->created[0].score, 40);
  EXPECT_EQ(content->created[0].deck, "d/1");

  // Both answers are held back until both taps are in. Two taps and two answers make a single
  // share event, on the channel of the second tap, and the code kept is the last one to arrive.
  std::move(content->waiting->creations[0]).Run(true, "FIRST");
  engine.runFrames(5, kFrame);
  std::move(content->waiting->creations[1]).Run(true, "SECOND");
  engine.runFrames(5, kFrame);
  EXPECT_EQ(screen->LastChallengeCode(), "SECOND");
  std::vector<std::string> channels;
  // The list may hold other challenge events as well, so the shares are picked out by name and
  // read by their index.
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i].first == "qb_bekora_async_challenge_shared") channels.push_back(Param(i, "channel"));
  EXPECT_EQ(channels, std::vector<std::string>{"Others"}) << "one share, the second tap's";
  const std::string image = screen->LastImageName();
  // The 44 characters are the 40 hex digits of a SHA-1 hash and the four of ".png".
  EXPECT_EQ(image.size(), 44u) << "a deck name with separators makes a hashed name: " << image;
  EXPECT_TRUE(image.ends_with(".png"));
  EXPECT_EQ(image.find('/'), std::string::npos);
}

// Quick play paints the challenger screen from the change's fill colour.
TEST_F(ChallengeScreens, InQuickPlayTheChallengerScreenTakesItsColoursFromTheFill) {
  auto screen = Screen<AsyncChallengerScreen>("Challenger");
  auto sprite = [&](const char* name) { return engine::GameObject::create(name, screen->gameObject())->addComponent<engine::ui::Sprite>(); };
  screen->_MainBackground = sprite("Backdrop");
  screen->_BackgroundCubes = sprite("Cubes");
  screen->_CardBackground = sprite("Card");
  screen->_HomeKey = Key(*screen, "Home", "Home");
  screen->_ReplayKey = Key(*screen, "Replay", "RoundLoading");
  // The key keeps a fill colour of its own and also has a sprite, so the screen has to paint both.
  // The check below compares one with the other.
  const engine::Handle<engine::ui::Sprite> homeFace = screen->_HomeKey.Button->gameObject().addComponent<engine::ui::Sprite>();
  screen->_ShareCardBackground = sprite("ShareCard");
  screen->_ShareCardBricks = sprite("Bricks");
  screen->_ChallengeBackground = sprite("PanelBackground");
  screen->_DeckLabel = Text(*screen, "Deck");
  screen->_ChallengerNameLabel = Text(*screen, "Beat");
  // The question cards' key is a small card too, its caption and deck in the card's ink.
  screen->_QuestionCardKey = Key(*screen, "QuestionCards", "QuestionCard");
  engine::GameObject& questionKey = screen->_QuestionCardKey.Button->gameObject();
  screen->_QuestionCardBackground = questionKey.addComponent<engine::ui::Sprite>();
  const engine::Handle<engine::ui::Label> caption = engine::GameObject::create("Label", questionKey)->addComponent<engine::ui::Label>();
  screen->_QuestionCardDeckLabel = engine::GameObject::create("Deck", questionKey)->addComponent<engine::ui::Label>();
  // The card is a button: a press ends on its own colour, not the layout's.
  screen->_ChallengeCardButton = screen->_CardBackground->gameObject().addComponent<engine::ui::Button>();
  // ButtonColor puts its own resting colour back on the target when a press ends. Painting the
  // sprite alone would therefore last until the first tap, so the screen must give the tint the
  // new colour too.
  engine::Handle<engine::ui::ButtonColor> tint = screen->_CardBackground->gameObject().addComponent<engine::ui::ButtonColor>();
  tint->tweenTarget = engine::handleOf(screen->_CardBackground->gameObject());
  const engine::Color fill{0.8f, 0.4f, 0.2f, 1};
  // The fill and the mode are set before the show because the screen paints itself while it is
  // being shown. The checks follow without another frame.
  hub->_CircleFillColor = fill;
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  Show(*screen);
  EXPECT_TRUE(Near(screen->_MainBackground->color(), fill));
  // The cubes are the fill at 85 percent, 0.8 * 0.85 = 0.68, at half opacity. The bricks below use
  // the same shade at an opacity of 0.1.
  EXPECT_TRUE(Near(screen->_BackgroundCubes->color(), {0.68f, 0.34f, 0.17f, 0.5f}));
  // The card keeps 35 percent of the fill's distance from white: red is 1 - 0.2 * 0.35 = 0.93,
  // green 1 - 0.6 * 0.35 = 0.79 and blue 1 - 0.8 * 0.35 = 0.72.
  const engine::Color card{0.93f, 0.79f, 0.72f, 1};
  EXPECT_TRUE(Near(screen->_CardBackground->color(), card));
  EXPECT_TRUE(Near(screen->_ShareCardBackground->color(), card));
  EXPECT_TRUE(Near(screen->_ShareCardBricks->color(), {0.68f, 0.34f, 0.17f, 0.1f}));
  EXPECT_TRUE(Near(screen->_ChallengeBackground->color(), fill));
  // Home is the fill at 90 percent, 0.8 * 0.9 = 0.72, and Replay at 65 percent, 0.8 * 0.65 = 0.52,
  // so the two keys stand apart from the backdrop and from each other.
  EXPECT_TRUE(Near(screen->_HomeKey.FillColor, {0.72f, 0.36f, 0.18f, 1}));
  EXPECT_TRUE(Near(homeFace->color(), screen->_HomeKey.FillColor));
  EXPECT_TRUE(Near(screen->_ReplayKey.FillColor, {0.52f, 0.26f, 0.13f, 1}));
  // The ink is the fill at 35 percent, 0.8 * 0.35 = 0.28, so text keeps the hue of the backdrop.
  const engine::Color ink{0.28f, 0.14f, 0.07f, 1};
  EXPECT_TRUE(Near(screen->_DeckLabel->color(), ink)) << "dark ink on the light card";
  EXPECT_TRUE(Near(screen->_ChallengerNameLabel->color(), ink));
  EXPECT_TRUE(Near(screen->_QuestionCardBackground->color(), card));
  EXPECT_TRUE(Near(caption->color(), ink));
  EXPECT_TRUE(Near(screen->_QuestionCardDeckLabel->color(), ink));
  tint->OnPress(true);
  tint->OnPress(false);
  EXPECT_TRUE(Near(screen->_CardBackground->color(), card)) << "a press leaves the card's colour";
}

// The Challenge key grows and comes back once after the entrance; it and the card open the
// panel over the screen, whose close key and background close it, as hiding the screen does.
TEST_F(ChallengeScreens, TheChallengeKeyPulsesOnceAndItOrTheCardOpensThePanelThatEitherCloseKeyCloses) {
  auto screen = Screen<AsyncChallengerScreen>("Challenger");
  screen->_ChallengeKey = Key(*screen, "Challenge", "ChallengePanel");
  engine::Handle<GenericScreen> panel = screen->_ChallengeKey.Screen;
  auto button = [&](const char* name, engine::GameObject& on) { return engine::GameObject::create(name, on)->addComponent<engine::ui::Button>(); };
  screen->_ChallengeCardButton = button("Card", screen->gameObject());
  screen->_CloseButton = button("Close", panel->gameObject());
  screen->_CloseBackground = button("Background", panel->gameObject());
  // The panel starts closed, so the first click has to switch it on for the check to hold.
  panel->gameObject().setActive(false);
  game->pScore = 40;
  Show(*screen);
  const engine::Transform& key = screen->_ChallengeKey.Button->transform();
  // The key grows for one pulse length and shrinks for another. This stops at the peak, and the
  // tolerance covers frames that do not fall exactly on it.
  engine.runFor(AsyncChallengerScreen::kPulseSeconds, kFrame);
  EXPECT_NEAR(key.localScale().x, AsyncChallengerScreen::kPulseScale, 0.02);
  // The extra 0.1 seconds matter for the check that follows too. A repeating pulse would be about
  // 0.1 seconds into a new cycle at both moments and show a scale other than 1.
  engine.runFor(AsyncChallengerScreen::kPulseSeconds + 0.1, kFrame);
  EXPECT_EQ(key.localScale(), (engine::Vector3{1, 1, 1}));
  engine.runFor(2 * AsyncChallengerScreen::kPulseSeconds, kFrame);
  EXPECT_EQ(key.localScale(), (engine::Vector3{1, 1, 1})) << "once, not again";

  // Each pass pairs one way of opening with one way of closing, so two passes cover all four
  // buttons.
  for (const auto& [open, close] : {std::pair{screen->_ChallengeKey.Button, screen->_CloseButton},
                                    std::pair{screen->_ChallengeCardButton, screen->_CloseBackground}}) {
    open->click();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_TRUE(changed.empty()) << "over the screen, not through the hub";
    close->click();
    EXPECT_FALSE(panel->gameObject().activeSelf());
  }
  // The two openings log one event each, and the closings add none.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "qb_bekora_async_tile_tapped");
  EXPECT_EQ(Param(0, "score"), "40");
  screen->_ChallengeKey.Button->click();
  screen->HideScreen();
  EXPECT_FALSE(panel->gameObject().activeSelf()) << "the panel goes with its screen";
}

TEST_F(ChallengeScreens, TheEndScreenCountsATieAsWonAndReportsTheScoreOnce) {
  auto screen = End();
  screen->_ResultMessage = Text(*screen, "Message");
  screen->_Result.ChallengerName = Text(*screen, "Their");
  // Each overlay gets a child because the entrance scales the pieces inside it, not the overlay
  // object itself.
  for (engine::Handle<engine::GameObject>* overlay : {&screen->_WinOverlay, &screen->_LoseOverlay}) {
    *overlay = engine::GameObject::create("Overlay", screen->gameObject());
    engine::GameObject::create("Piece", **overlay);
  }
  struct Case {
    int score;
    const char* title;
    const char* message;
    const char* result;
  };
  // The score to beat is 40, so these cases sit on it, one above and one below. A tie takes the
  // title and overlay of a win but has its own message and its own result in the event. The name
  // is escaped in the message but not shortened, unlike on the challenged screen.
  for (const Case& c : {Case{40, "YOU WON", "It's a tie", "tie"}, Case{41, "YOU WON", "You beat [[]i]Eve", "won"},
                        Case{39, "YOU LOST", "But sab moh maya hai", "lost"}}) {
    SCOPED_TRACE(c.result);
    ChallengerData challenge;
    challenge.Profile.Name = "[i]Eve";
    challenge.ScoreToBeat = 40;
    challenge.ChallengeCode = "C-9";
    // The challenge is set again for each case because hiding the screen clears it.
    game->pCurrentChallenge = challenge;
    game->pScore = c.score;
    events.clear();
    content->scored.clear();
    Show(*screen);
    EXPECT_EQ(screen->_ResultTitle->text(), c.title);
    EXPECT_EQ(screen->_ResultMessage->text(), c.message);
    // The result comes up: the overlay's piece grows in, the title bounces in after it.
    const engine::Handle<engine::GameObject>& shown = c.score >= 40 ? screen->_WinOverlay : screen->_LoseOverlay;
    EXPECT_TRUE(shown->activeSelf());
    const engine::Transform& piece = *shown->transform().child(0);
    // Pieces and title start at scale zero within the show itself, so neither is seen at full size
    // before its animation begins.
    EXPECT_EQ(piece.localScale().x, 0);
    EXPECT_EQ(screen->_ResultTitle->transform().localScale().x, 0);
    engine.runFor(ChallengeEndScreen::kOverlaySeconds + 2 * kFrame, kFrame);
    EXPECT_EQ(piece.localScale().x, 1);
    // The title's time counts from the show, so the part already run for the overlay is
    // subtracted. Two more frames again cover the rounding to whole frames.
    engine.runFor(ChallengeEndScreen::kTitleSeconds - ChallengeEndScreen::kOverlaySeconds + 2 * kFrame, kFrame);
    EXPECT_EQ(screen->_ResultTitle->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(screen->_Result.ChallengerName->text(), "[[]i]Eve");
    EXPECT_EQ(content->scored, std::vector<std::string>{"C-9:" + std::to_string(c.score)}) << "sent once, unanswered";
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Param(0, "result"), c.result);
    screen->HideScreen();
    EXPECT_FALSE(game->pCurrentChallenge);
  }
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  // The key is switched on by hand, so the mode is the one thing left that can stop the tap. The
  // same click then works once the mode is quick play.
  screen->_HomeKey.SetActiveAndEnabled(true);
  screen->_HomeKey.Button->click();
  EXPECT_TRUE(changed.empty()) << "no taps in a friends game";
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  screen->_HomeKey.Button->click();
  EXPECT_EQ(changed, std::vector<std::string>{"Home"});
}

// Both result panels take their colours from the result; the card sets stand in both card
// containers until the screen hides, and a share tells the result with its channel.
TEST_F(ChallengeScreens, TheEndScreenPaintsBothResultsWithCardSetsThatGoAtTheHideAndShareTellsTheResult) {
  auto screen = End();
  screen->_ShareTitle = Text(*screen, "ShareTitle");
  // Both colours have easy components, so the expected shades in the table below can be worked out
  // by hand.
  screen->_WinColor = {0.6f, 0.4f, 0.0f, 1};
  screen->_LostColor = {0.0f, 0.4f, 0.8f, 1};
  screen->_ProfileManager = profiles;
  screen->_ProfileSetManager = engine::GameObject::create("Sets", screen->gameObject())->addComponent<ProfileSetManager>();
  results::CardSets(*screen->_ProfileSetManager, 1);
  screen->_CardContainer = engine::GameObject::create("Cards", screen->gameObject());
  screen->_ShareableCard = engine::GameObject::create("ShareCard", screen->gameObject());
  screen->_ShareCardContainer = engine::GameObject::create("Cards", *screen->_ShareableCard);
  screen->_ShareBackground = engine::GameObject::create("Background", *screen->_ShareableCard)->addComponent<engine::ui::Sprite>();
  screen->_ShareLightRays = engine::GameObject::create("Rays", *screen->_ShareableCard)->addComponent<engine::ui::Sprite>();
  screen->_WhatsAppButton = engine::GameObject::create("WhatsApp", screen->gameObject())->addComponent<engine::ui::Button>();
  // The panel on the screen and the one on the shareable card get the same set of widgets, so a
  // single loop can check that they are painted alike.
  for (ChallengeResultPanel* panel : {&screen->_Result, &screen->_ShareResult}) {
    panel->Background = engine::GameObject::create("Back", screen->gameObject())->addComponent<engine::ui::Sprite>();
    panel->ChallengerBackground = engine::GameObject::create("Tag", screen->gameObject())->addComponent<engine::ui::Sprite>();
    panel->MyScore = Text(*screen, "MyScore");
    panel->ChallengerName = Text(*screen, "TheirName");
    panel->ChallengerScore = Text(*screen, "TheirScore");
    panel->ChallengerCard = engine::GameObject::create("Theirs", screen->gameObject())->addComponent<Profile>();
  }
  struct Case {
    int score;
    engine::Color backing, tag, mine, theirs, rays;
  };
  // Backing, tag and rays are the result's colour mixed into white at 45, 65 and 75 percent: for
  // the win's red of 0.6 that gives 1 - 0.4 * 0.45 = 0.82, then 0.74 and 0.7. The win's score
  // texts are its colour times 0.7 and 0.6. The loss's texts mix in pure blue, a tenth for mine
  // and a fifth for theirs, so its 0.8 becomes 0.8 * 0.9 + 0.1 = 0.82 and 0.8 * 0.8 + 0.2 = 0.84.
  for (const Case& c : {Case{45, {0.82f, 0.73f, 0.55f, 1}, {0.74f, 0.61f, 0.35f, 1}, {0.42f, 0.28f, 0, 1}, {0.36f, 0.24f, 0, 1}, {0.7f, 0.55f, 0.25f, 1}},
                        Case{30, {0.55f, 0.73f, 0.91f, 1}, {0.35f, 0.61f, 0.87f, 1}, {0, 0.36f, 0.82f, 1}, {0, 0.32f, 0.84f, 1}, {0.25f, 0.55f, 0.85f, 1}}}) {
    SCOPED_TRACE(c.score);
    ChallengerData challenge;
    challenge.Profile.Name = "Eve";
    challenge.ScoreToBeat = 40;
    challenge.Deck.Name = "Animals";
    game->pCurrentChallenge = challenge;
    game->pScore = c.score;
    Show(*screen);
    for (const ChallengeResultPanel* panel : {&screen->_Result, &screen->_ShareResult}) {
      EXPECT_TRUE(Near(panel->Background->color(), c.backing));
      EXPECT_TRUE(Near(panel->ChallengerBackground->color(), c.tag));
      EXPECT_TRUE(Near(panel->MyScore->color(), c.mine));
      EXPECT_EQ(panel->MyScore->text(), std::to_string(c.score));
      EXPECT_TRUE(Near(panel->ChallengerScore->color(), c.theirs));
      EXPECT_EQ(panel->ChallengerScore->text(), "40");
      EXPECT_EQ(panel->ChallengerName->text(), "Eve");
      // The challenge here carries no player id, and the card must not fall back to the player's
      // own profile.
      EXPECT_NE(panel->ChallengerCard->pProfileData.ID, profiles->MyProfileData.ID) << "the challenger's card is not mine";
    }
    EXPECT_TRUE(Near(screen->_ShareBackground->color(), c.score > 40 ? screen->_WinColor : screen->_LostColor));
    EXPECT_TRUE(Near(screen->_ShareLightRays->color(), c.rays));
    EXPECT_EQ(screen->_ShareTitle->text(), screen->_ResultTitle->text());
    // The second pass makes this count stricter, since a set left over from the first would make
    // it two.
    EXPECT_EQ(screen->_CardContainer->transform().childCount(), 1) << "one card set for the result";
    EXPECT_EQ(screen->_ShareCardContainer->transform().childCount(), 1) << "and one on the shareable card";
    screen->HideScreen();
    // The children are counted after one more frame, which gives the destruction asked for by the
    // hide time to take effect.
    engine.runFrames(1, kFrame);
    EXPECT_EQ(screen->_CardContainer->transform().childCount(), 0) << "hiding destroys the card sets";
    EXPECT_EQ(screen->_ShareCardContainer->transform().childCount(), 0);
  }

  ChallengerData challenge;
  challenge.Profile.Name = "Eve";
  challenge.ScoreToBeat = 40;
  challenge.Deck.Name = "Animals";
  // The last hide cleared the challenge, so the share needs a new one. The score of 40 makes it a
  // tie.
  game->pCurrentChallenge = challenge;
  game->pScore = 40;
  Show(*screen);
  // Showing the screen logs the result, so the list is emptied after the show to leave just the
  // share's event.
  events.clear();
  screen->_WhatsAppButton->click();
  engine.runFrames(5, kFrame);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "qb_bekora_async_challenge_result_shared");
  // The expected word is read from the profile instead of being fixed, because it depends on
  // whether this counts as the player's first time.
  const char* user = PlayerProfile::IsFirstTime() ? "new" : "existing";
  for (const auto& [key, value] : {std::pair{"result", "tie"}, std::pair{"deck", "Animals"}, std::pair{"user", user},
                                    std::pair{"challenger_score", "40"}, std::pair{"challengee_score", "40"}, std::pair{"channel", "WhatsApp"}})
    EXPECT_EQ(Param(0, key), value) << key;
}

// Makes questions numbered from 1, so ids, texts and trivia show their position. Odd numbers get
// YEVO and even ones QUIB, which lets a test tell from a row's option whether it belongs to the
// right question. All are marked as answered.
QuestionList Answered(int count) {
  QuestionList answered;
  for (int i = 1; i <= count; ++i) {
    auto question = std::make_shared<Question>();
    question->Id = "q" + std::to_string(i);
    question->Text = "Q" + std::to_string(i) + "?";
    question->Trivia = "T" + std::to_string(i);
    question->SetOptions(i % 2 ? AnswerOption::YEVO : AnswerOption::QUIB);
    question->SetDidAnswer(true);
    answered.push_back(question);
  }
  return answered;
}

TEST(QuestionCardPages, SixAnsweredGiveTwoPagesWalkedQuestionThenAnswerAndWrappingBothWays) {
  QuestionCards cards;
  cards.Reset(Answered(6));
  // A page holds three questions, so six fill two pages. Each page has a question card and an
  // answer card, which makes four cards to walk through, and the fifth is the first again.
  ASSERT_EQ(cards.PageCount(), 2);
  std::vector<std::string> walked{cards.CurrentCard()};
  for (int i = 0; i < 4; ++i) {
    cards.Next();
    walked.push_back(cards.CurrentCard());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"q1", "a1", "q2", "a2", "q1"}));
  cards.Previous();
  EXPECT_EQ(cards.CurrentCard(), "a2") << "back from the first question card is the last answer card";
  // Dots are counted from zero over all cards, not pages: q1 is 0, a1 is 1, q2 is 2 and a2 is 3.
  EXPECT_EQ(cards.SelectedDot(), 3);

  cards.Reset(Answered(4));
  // Two steps lead from q1 over a1 to q2. Numbering runs on across pages, so the single row there
  // is number 4 and not 1.
  cards.Next();
  cards.Next();
  ASSERT_EQ(cards.Rows().size(), 1u) << "the second page holds the fourth question alone";
  EXPECT_EQ(cards.Rows()[0].first, 4);
  EXPECT_EQ(cards.PageIndicator(), "2 OF 2");

  // With nothing answered there are no pages, yet the current card stays "q1" and the indicator
  // still counts from 1. The card id is 0, which lies outside the range of drawn ids, and moving
  // on must neither fail nor leave the first card.
  cards.Reset({});
  EXPECT_EQ(cards.PageCount(), 0);
  EXPECT_EQ(cards.PageIndicator(), "1 OF 0");
  EXPECT_TRUE(cards.Rows().empty());
  EXPECT_EQ(cards.CardId(), 0);
  cards.Next();
  EXPECT_EQ(cards.CurrentCard(), "q1");
}

TEST(QuestionCardPages, APageKeepsItsIdAndTheIdTableGrowsWithThePages) {
  QuestionCards cards;
  cards.Reset(Answered(40));  // 14 pages: more than ten once overflowed the table
  ASSERT_EQ(cards.PageCount(), 14);
  std::vector<int> ids;
  for (int page = 0; page < 14; ++page) {
    // Each pass starts on a page's question card, steps to its answer card and then to the next
    // page. After 14 passes, 28 steps in all, the walk is back at the first card.
    const int id = cards.CardId();
    EXPECT_GE(id, 100);
    EXPECT_LE(id, 998);
    cards.Next();
    EXPECT_EQ(cards.CardId(), id) << "the answer card shares the question card's id";
    ids.push_back(id);
    cards.Next();
  }
  EXPECT_EQ(cards.CurrentCard(), "q1");
  EXPECT_EQ(cards.CardId(), ids[0]) << "coming back shows the same id";
  // The first page holds questions 1 to 3, so its last row is number 3 again after the wrap.
  EXPECT_EQ(cards.Rows().back().first, 3);
}

TEST_F(ChallengeScreens, TheQuestionCardScreenShowsRowsAndIdsPerCardAndDrawsNewIdsAtANewShow) {
  auto screen = Screen<QuestionCardScreen>("QuestionCard");
  screen->_NextButton = engine::GameObject::create("Next", screen->gameObject())->addComponent<engine::ui::Button>();
  screen->_Table = engine::GameObject::create("Table", screen->gameObject());
  screen->_Dots = engine::GameObject::create("Dots", screen->gameObject());
  screen->_CardId = Text(*screen, "CardId");
  screen->_PageNumber = Text(*screen, "Page");
  screen->_PageType = Text(*screen, "Type");
  loader->pAllQuestions = std::make_shared<QuestionList>(Answered(6));
  Show(*screen);
  EXPECT_EQ(screen->_PageNumber->text(), "1 OF 2");
  EXPECT_EQ(screen->_PageType->text(), "Question Card");
  // Two pages with two cards each need four dots.
  EXPECT_EQ(screen->_Dots->transform().children().size(), 4u);
  EXPECT_EQ(screen->RowTexts(), (std::vector<std::string>{"1. Q1?", "2. Q2?", "3. Q3?"}));
  const std::string question = screen->_CardId->text();
  ASSERT_TRUE(question.starts_with("#Q"));
  screen->_NextButton->click();
  // Dropping the first two characters, "#Q", leaves the number. The answer card must show that
  // same number after "#A", so that the two can be matched.
  EXPECT_EQ(screen->_CardId->text(), "#A" + question.substr(2));
  // The answer card keeps the numbering but puts the trivia and the question's option in place of
  // its text.
  EXPECT_EQ(screen->RowTexts(), (std::vector<std::string>{"1. T1 YEVO", "2. T2 QUIB", "3. T3 YEVO"}));

  std::set<std::string> ids;
  for (int show = 0; show < 8; ++show) {
    Show(*screen);
    ids.insert(screen->_CardId->text());
    EXPECT_EQ(screen->_Dots->transform().children().size(), 4u) << "the old dots go";
  }
  // Two shows may draw the same id by chance, so the test does not ask for eight different ones,
  // just for more than one.
  EXPECT_GT(ids.size(), 1u) << "each show draws again";
}

TEST_F(ChallengeScreens, AChangeOfCardSlidesTheAreaOutTheWayItLeavesAndInFromTheOtherSide) {
  auto screen = Screen<QuestionCardScreen>("QuestionCard");
  screen->_NextButton = engine::GameObject::create("Next", screen->gameObject())->addComponent<engine::ui::Button>();
  screen->_PreviousButton = engine::GameObject::create("Previous", screen->gameObject())->addComponent<engine::ui::Button>();
  screen->_Table = engine::GameObject::create("Table", screen->gameObject());
  screen->_Dots = engine::GameObject::create("Dots", screen->gameObject());
  screen->_CardId = Text(*screen, "CardId");
  screen->_QuestionArea = engine::GameObject::create("Area", screen->gameObject());
  // The area gets a height other than zero, so the last check can tell a return to the laid-out
  // position from a reset to the origin.
  screen->_QuestionArea->transform().setLocalPosition({0, 120, 0});
  loader->pAllQuestions = std::make_shared<QuestionList>(Answered(6));
  Show(*screen);
  const engine::Transform& area = screen->_QuestionArea->transform();
  // The sign is the side the area leaves by, -1 for left and 1 for right. Multiplying x by it
  // makes the way out positive for both buttons, so one set of checks serves both.
  for (const auto& [button, leaves] : {std::pair{screen->_NextButton, -1.f}, std::pair{screen->_PreviousButton, 1.f}}) {
    SCOPED_TRACE(leaves < 0 ? "next" : "previous");
    const std::string before = screen->_CardId->text();
    button->click();
    EXPECT_NE(screen->_CardId->text(), before) << "the new card is there from the tap";
    engine.runFor(QuestionCardScreen::kSlideSeconds / 2, kFrame);
    EXPECT_GT(area.localPosition().x * leaves, 100) << "on its way out";
    // The slide out and the slide in take one slide length each. Half a length is on the way out,
    // one and a half is on the way in, and the last wait goes past two lengths, when the area must
    // be at rest.
    engine.runFor(QuestionCardScreen::kSlideSeconds, kFrame);
    EXPECT_LT(area.localPosition().x * leaves, -50) << "coming in from the other side";
    engine.runFor(QuestionCardScreen::kSlideSeconds + 0.05, kFrame);
    EXPECT_EQ(area.localPosition(), (engine::Vector3{0, 120, 0}));
  }
}

// Quick play paints the cards from the change's fill; another mode only the background and its
// cubes, in the mode's theme. The type's caption gives a short pulse at each change of card.
TEST_F(ChallengeScreens, TheQuestionCardsTakeTheirColoursFromTheFillInQuickPlayAndTheModesThemeElse) {
  // This theme is for online play, so it must have no effect on the first show, which is in quick
  // play.
  RoundModeColorTheme theme;
  theme._Mode = RoundMode::PlayOnline;
  theme._BGColor = {0.1f, 0.2f, 0.3f, 1};
  theme._BGCubeColor = {0.2f, 0.3f, 0.4f, 0.5f};
  content->themes = {theme};
  auto screen = Screen<QuestionCardScreen>("QuestionCard");
  auto sprite = [&](const char* name) { return engine::GameObject::create(name, screen->gameObject())->addComponent<engine::ui::Sprite>(); };
  screen->_MainBackground = sprite("Backdrop");
  screen->_BackgroundCubes = sprite("Cubes");
  screen->_CardBackground = sprite("Card");
  screen->_CardBorder = sprite("Border");
  screen->_CardTypeSprite = sprite("TypeLine");
  screen->_CardId = Text(*screen, "CardId");
  screen->_PageType = Text(*screen, "Type");
  screen->_NextButton = engine::GameObject::create("Next", screen->gameObject())->addComponent<engine::ui::Button>();
  engine::Handle<engine::ui::ButtonColor> next = screen->_NextButton->gameObject().addComponent<engine::ui::ButtonColor>();
  engine::Handle<engine::ui::Sprite> nextFace = screen->_NextButton->gameObject().addComponent<engine::ui::Sprite>();
  next->tweenTarget = engine::handleOf(screen->_NextButton->gameObject());
  loader->pAllQuestions = std::make_shared<QuestionList>(Answered(6));
  // The dark shade is the fill at 75 percent: 0.8 * 0.75 = 0.6, 0.4 * 0.75 = 0.3 and 0.2 * 0.75 =
  // 0.15.
  const engine::Color fill{0.8f, 0.4f, 0.2f, 1}, dark{0.6f, 0.3f, 0.15f, 1};
  hub->_CircleFillColor = fill;
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  Show(*screen);
  EXPECT_TRUE(Near(screen->_MainBackground->color(), fill));
  EXPECT_TRUE(Near(screen->_CardBackground->color(), fill));
  EXPECT_TRUE(Near(screen->_BackgroundCubes->color(), {0.68f, 0.34f, 0.17f, 0.5f}));
  // The border is the fill mixed into white at 75 percent, so its red is 1 - 0.2 * 0.75 = 0.85 and
  // its blue 1 - 0.8 * 0.75 = 0.4.
  EXPECT_TRUE(Near(screen->_CardBorder->color(), {0.85f, 0.55f, 0.4f, 1}));
  EXPECT_TRUE(Near(screen->_CardId->color(), dark));
  EXPECT_TRUE(Near(screen->_CardTypeSprite->color(), dark));
  EXPECT_TRUE(Near(nextFace->color(), dark));
  // A ButtonColor takes the colour for each state from these fields. If one kept its old value,
  // the key would change colour when hovered, pressed or disabled.
  for (engine::Color state : {next->defaultColor, next->hover, next->pressed, next->disabledColor}) EXPECT_TRUE(Near(state, dark));

  screen->_NextButton->click();
  // One pulse length reaches the peak and the next one brings the caption back, so the first check
  // allows a small tolerance and the second expects exactly 1.
  engine.runFor(QuestionCardScreen::kTypePulseSeconds, kFrame);
  EXPECT_NEAR(screen->_PageType->transform().localScale().x, QuestionCardScreen::kTypePulseScale, 0.02);
  engine.runFor(QuestionCardScreen::kTypePulseSeconds + 0.05, kFrame);
  EXPECT_EQ(screen->_PageType->transform().localScale(), (engine::Vector3{1, 1, 1}));

  game->pCurrentRoundMode = RoundMode::PlayOnline;
  // The fill turns bright green to show that it is not read in this mode. The card therefore still
  // has the colour that the first show gave it.
  hub->_CircleFillColor = {0, 1, 0, 1};
  Show(*screen);
  EXPECT_TRUE(Near(screen->_MainBackground->color(), theme._BGColor));
  EXPECT_TRUE(Near(screen->_BackgroundCubes->color(), theme._BGCubeColor));
  EXPECT_TRUE(Near(screen->_CardBackground->color(), fill)) << "nothing else changes";
}

TEST_F(ChallengeScreens, TheQuestionSettingsResetWipesTheQuizsStoreAndQuitsTwoSecondsLater) {
  // A stored value other than the default is needed, or the check for 0 after the reset would
  // prove nothing.
  PlayerProfile::SetRoundsPlayed(5);
  engine::Handle<engine::GameObject> panel = engine::GameObject::create("QuestionSettings");
  auto settings = panel->addComponent<QuestionSettingsScreen>();
  settings->_Reset = engine::GameObject::create("Reset", *panel)->addComponent<engine::ui::Button>();
  settings->_Back = engine::GameObject::create("Back", *panel)->addComponent<engine::ui::Button>();
  engine.runFrames(1, kFrame);
  settings->_Reset->click();
  EXPECT_FALSE(settings->_Reset->gameObject().activeSelf());
  EXPECT_EQ(PlayerProfile::RoundsPlayed(), 0);
  // The first wait stops 0.1 seconds short of the delay and the second ends 0.1 seconds past it,
  // which pins the quit to the delay without relying on an exact frame.
  engine.runFor(QuestionSettingsScreen::kQuitDelay - 0.1, kFrame);
  EXPECT_FALSE(engine::Application::isQuitting());
  engine.runFor(0.2, kFrame);
  EXPECT_TRUE(engine::Application::isQuitting());
  // The Back key still closes the panel although the app is already quitting.
  settings->_Back->click();
  EXPECT_FALSE(panel->activeSelf());
  engine::Application::reset();  // the quit is the app's state, not this test's alone
}

TEST(ShareImageNames, BareNamesStayAndAnyOtherIsHashed) {
  EXPECT_EQ(ShareImageName("BKR_Challenge_Animals_2026-12-29-14-20-00.png"), "BKR_Challenge_Animals_2026-12-29-14-20-00.png");
  // Each of these breaks the rule for bare names in its own way: slashes, bytes outside ASCII, no
  // characters at all, and a space. The hash is taken over the whole name, including its old
  // extension, and a new ".png" is added.
  for (const char* unsafe : {"BKR_Challenge_Result_../../x.png", "a/b.png", "Jos\xC3\xA9.png", "", "a b.png"})
    EXPECT_EQ(ShareImageName(unsafe), vintor::Util::SHA1Encode(unsafe) + ".png") << unsafe;
  // The letters themselves are allowed, so it is the length, one over the limit, that makes this
  // name a hashed one of 40 + 4 characters.
  EXPECT_EQ(ShareImageName(std::string(kMaxShareImageNameLength + 1, 'a')).size(), 44u);
}

}  // namespace
}  // namespace jollivo::bekora
