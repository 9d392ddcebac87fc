// The quiz's quick-play screen headless in virtual time, against the zone-and-room stand-in
// and the content service in process: the list of decks, its choice and its play; and the
// deck button's flips.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "devserver/api/ContentStore.h"
#include "engine/Application.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/screens/DeckButton.h"
#include "games/quiz/screens/QuickPlayScreen.h"
#include "games/quiz/tests/facade_support.h"
#include "games/quiz/tests/mode_screens_support.h"
#include "games/quiz/tests/quiz_support.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
using testing::ModeScreens;

// Fixture for the quick-play screen. It widens the content service's deck list, builds the screen
// with its keys and a deck template by hand, and records the hub's game and deck events for the
// tests to compare.
class QuickPlay : public ModeScreens {
 protected:
  void SetUp() override {
    ModeScreens::SetUp();
    // This is a copy, so the two extra decks reach only the content service. The game server's own
    // content stays as it was, which is why a listed deck can still be refused when its match is
    // started.
    devserver::quiz::QuizContent listed = *zoneContent.content;
    for (auto [id, name] : {std::pair{"ghost", "A deck whose name is far too long for one line"}, std::pair{"space", "Space"}}) {
      devserver::quiz::QuizDeck deck;
      deck.id = id;
      deck.name = name;
      listed.decks.push_back(deck);
    }
    api.content->SetContent(listed);
    quick = Screen<QuickPlayScreen>("QuickPlay");
    quick->_BackKey = Key(*quick, "Back", Screen("Home"));
    quick->_PlayKey = Key(*quick, "Play", Screen("RoundLoading"));
    // The place Play slides up to once a deck is chosen. It is set before the first step, and the
    // tests measure the parked position from it: 500 lower, at -980.
    quick->_PlayKey.Button->transform().setLocalPosition({0, -480, 0});
    // The list's buttons go under this object while the template hangs on the screen itself, so
    // Buttons() does not count the template.
    quick->_DeckItemParent = engine::GameObject::create("Decks", quick->gameObject());
    engine::Handle<engine::GameObject> deck = engine::GameObject::create("DeckTemplate", quick->gameObject());
    deck->setActive(false);
    engine::Handle<DeckButton> button = deck->addComponent<DeckButton>();
    button->m_Button = deck;
    deck->addComponent<engine::BoxCollider>();
    deck->addComponent<engine::ui::Button>();
    button->ColorButton = engine::GameObject::create("Face", *deck)->addComponent<engine::ui::Sprite>();
    button->ColorButtonSelectedState = engine::GameObject::create("Selected", *deck)->addComponent<engine::ui::Sprite>();
    button->DeckName = engine::GameObject::create("Name", *deck)->addComponent<engine::ui::Label>();
    button->DeckName->setFontSize(20);
    // The label keeps its width of 360 and grows in height, so the long deck name wraps to a
    // second line and drives the two-line layout.
    button->DeckName->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
    button->DeckName->setSize(360, 20);
    quick->_DeckTemplate = button;
    // Adds one for each game created as solo and nothing for the others, so soloGames counts solo
    // games only.
    created.Add(Hub::Game::OnGameCreated, [this](bool solo) { soloGames += solo; });
    selected.Add(Hub::Game::OnDeckSelected, [this](const std::string& name) { decksSelected.push_back(name); });
    // A step of zero time lets the new components start without moving the virtual clock.
    engine.step(0);
  }
  // Reads the buttons from the scene on each call, in child order. Handles taken before a hide
  // belong to buttons that are gone, so a test has to fetch them again after the next show.
  std::vector<engine::Handle<DeckButton>> Buttons() const {
    std::vector<engine::Handle<DeckButton>> buttons;
    for (engine::Transform* child : quick->_DeckItemParent->transform().children()) buttons.push_back(child->gameObject().getComponent<DeckButton>());
    return buttons;
  }
  // Shown, and its list in from the content service.
  std::vector<engine::Handle<DeckButton>> Listed() {
    quick->ShowScreen();
    // The list arrives asynchronously, so this waits for three buttons: the deck the content
    // already had and the two that SetUp added.
    EXPECT_TRUE(Until([&] { return Buttons().size() == 3; }));
    engine.step(0);  // the buttons made in the last frame start: their taps are wired
    return Buttons();
  }
  float PlayY() const { return quick->_PlayKey.Button->transform().localPosition().y; }
  void Choose(const engine::Handle<DeckButton>& button) { button->m_Button->getComponent<engine::ui::Button>()->click(); }

  engine::Handle<QuickPlayScreen> quick;
  common::HubSubscription<bool> created;
  common::HubSubscription<const std::string&> selected;
  int soloGames = 0;
  std::vector<std::string> decksSelected;
};

// Checks the layout of a list with a two-line name in the middle, and the state of the screen
// before a deck is chosen.
TEST_F(QuickPlay, TheListPlacesEachButtonUnderTheLastByItsLinesAndParksPlayBelow) {
  const std::vector<engine::Handle<DeckButton>> buttons = Listed();
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(soloGames, 1);
  EXPECT_EQ(game->pCurrentRoundMode, RoundMode::QuickPlay);
  std::vector<float> ys;
  for (const auto& button : buttons) ys.push_back(button->transform().localPosition().y);
  // Each gap is 60, from 10 to -50 and from -50 to -110. Both gaps touch the tall middle button,
  // and each holds 10 more than two one-line buttons would need.
  EXPECT_EQ(ys, (std::vector<float>{10, -50, -110})) << "the two-line name adds 10 on both of its sides";
  // The collider has to grow with the name, or a tap on part of the taller button would miss it.
  EXPECT_EQ(buttons[1]->m_Button->getComponent<engine::BoxCollider>()->size.y, DeckButton::kTwoLineHeight);
  EXPECT_EQ(buttons[0]->m_Button->getComponent<engine::BoxCollider>()->size.y, DeckButton::kOneLineHeight);
  EXPECT_FALSE(GearUp());
  EXPECT_TRUE(quick->_PlayKey.sceneObject()->activeSelf());
  EXPECT_EQ(PlayY(), -980) << "parked below its place until a deck is chosen";
  // Gives the list's slide time to end, so the next check reads its resting place and not a point
  // on the way.
  Advance(1.3);
  EXPECT_EQ(quick->_DeckItemParent->transform().localPosition().y, 260);
}

TEST_F(QuickPlay, ASecondChoiceUnmarksTheFirstAndLeavesPlayInPlace) {
  const std::vector<engine::Handle<DeckButton>> buttons = Listed();
  ASSERT_EQ(buttons.size(), 3u);
  Choose(buttons[0]);
  EXPECT_TRUE(buttons[0]->ColorButtonSelectedState->gameObject().activeSelf());
  // A chosen button's own colour goes to its name and also to Play's fill, so Play shows which
  // deck is picked.
  EXPECT_EQ(buttons[0]->DeckName->color(), buttons[0]->pColor);
  EXPECT_EQ(quick->_PlayKey.FillColor, buttons[0]->pColor);
  // Choosing a deck by hand is also noted in the player profile as the level group.
  EXPECT_EQ(PlayerProfile::level_group(), "manually_selected");
  Advance(0.6);
  EXPECT_EQ(PlayY(), -480) << "slid up into place";
  Choose(buttons[2]);
  EXPECT_FALSE(buttons[0]->ColorButtonSelectedState->gameObject().activeSelf());
  // Unmarking has to undo both signs of a choice: the selected sprite goes off and the name
  // returns to white.
  EXPECT_EQ(buttons[0]->DeckName->color(), engine::Color::white());
  EXPECT_TRUE(buttons[2]->ColorButtonSelectedState->gameObject().activeSelf());
  EXPECT_EQ(quick->mSelectedDeck, buttons[2]);
  Advance(0.6);
  EXPECT_EQ(PlayY(), -480) << "no second slide";
}

// Follows Play through a refused match, a hide and a new show, and then a match that starts.
TEST_F(QuickPlay, ARefusedMatchLeavesPlayDisabledUntilTheNextShowAndAStartedOneMovesOn) {
  SignIn();
  testing::LoggedErrors errors;
  std::vector<engine::Handle<DeckButton>> buttons = Listed();
  ASSERT_EQ(buttons.size(), 3u);
  Choose(buttons[1]);  // a deck the game server does not have
  quick->_PlayKey.Button->click();
  // The gear and the disabled key are in place straight after the click, before any reply, so a
  // second tap cannot send the match twice.
  EXPECT_TRUE(GearUp());
  EXPECT_FALSE(quick->_PlayKey.Button->isEnabled());
  // The refusal is known only by its logged line, so the test waits for that before it looks at
  // the screen.
  ASSERT_TRUE(Until([&] { return std::ranges::any_of(errors.lines, [](const std::string& l) { return l.starts_with("Start match failed"); }); }));
  EXPECT_FALSE(GearUp());
  // The refusal takes the gear down but leaves the key disabled. Only the next show enables it
  // again, as the check after Listed() proves.
  EXPECT_FALSE(quick->_PlayKey.Button->isEnabled());
  EXPECT_TRUE(changed.empty());

  quick->HideScreen();
  EXPECT_TRUE(Buttons().empty()) << "a hide takes the list down";
  // Showing again builds new buttons, so the old handles are replaced before one is chosen.
  buttons = Listed();
  EXPECT_TRUE(quick->_PlayKey.Button->isEnabled());
  Choose(buttons[0]);
  quick->_PlayKey.Button->click();
  ASSERT_TRUE(Until([&] { return !changed.empty(); }));
  EXPECT_EQ(changed, std::vector<std::string>{"RoundLoading"});
  // Only the started match's deck is here: neither choosing the refused deck nor its failed start
  // raised the event.
  EXPECT_EQ(decksSelected, std::vector<std::string>{"Animals"});
  ASSERT_TRUE(game->AllQuestions);
  EXPECT_EQ(game->AllQuestions->size(), 6u);
}

TEST_F(QuickPlay, PlayWhileOfflineRaisesTheInternetAlertAndSendsNothing) {
  SignIn();
  const std::vector<engine::Handle<DeckButton>> buttons = Listed();
  ASSERT_EQ(buttons.size(), 3u);
  Choose(buttons[0]);
  // Switched off only after the list is in, since the list itself comes from the content service.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  quick->_PlayKey.Button->click();
  EXPECT_EQ(alerts, std::vector<std::string>{"Internet forced"});
  // The key stays enabled because no request went out, so the player can try again once online.
  EXPECT_TRUE(quick->_PlayKey.Button->isEnabled());
  EXPECT_EQ(std::ranges::count(Commands(), "START_MATCH"), 0);
}

TEST_F(QuickPlay, TheFirstThreeGamesShowsLogTheirFirstTimeSteps) {
  testing::TestFacade facade;  // with the app's event tracker, which logs the first-time steps
  std::vector<std::string> logged;
  const auto heard = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [&](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
        const vintor::JsonValue* step = params ? params->find("ftue_step_no") : nullptr;
        // Other events pass through the same hook, so only names ending in _ftue with a
        // whole-number step are kept.
        if (name.ends_with("_ftue") && step && step->isInteger()) logged.push_back(std::to_string(step->asInteger()));
      });
  // The count is set before each show because the step depends on it: 0 logs step 1, 1 logs 15, 2
  // logs 19, and 3 logs nothing.
  for (int games : {0, 1, 2, 3}) {
    PlayerProfile::SetiGameCount(games);
    quick->ShowScreen();
  }
  // The handler holds a reference to the local list above, so it has to go before the test
  // returns, or a later event would write to a dead vector.
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(heard);
  EXPECT_EQ(logged, (std::vector<std::string>{"1", "15", "19"})) << "none from the fourth game on";
}

TEST(DeckButtonFlip, EachDrawFlipsAsItsRangeSays) {
  // The draws sit at the edges of the ranges: 1 and 24 leave the face as it is, 26 and 49 flip x,
  // 51 and 74 flip both. The draws 0, 25 and 50 between them flip only y, as do 75 and 99.
  const std::vector<std::pair<int, Inversion>> cases = {
      {0, Inversion::yInversed_xNormal},  {1, Inversion::xyNormal},           {24, Inversion::xyNormal},
      {25, Inversion::yInversed_xNormal}, {26, Inversion::xInversed_yNormal}, {49, Inversion::xInversed_yNormal},
      {50, Inversion::yInversed_xNormal}, {51, Inversion::xyInversed},        {74, Inversion::xyInversed},
      {75, Inversion::yInversed_xNormal}, {99, Inversion::yInversed_xNormal}};
  for (auto [draw, inversion] : cases) EXPECT_EQ(DeckButton::InversionFor(draw), inversion) << draw;
}

}  // namespace
}  // namespace jollivo::bekora
