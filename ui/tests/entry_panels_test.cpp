// The join, details and logged panels in a headless fixture scene over the shipped home
// tiles on virtual time: the device-store check, the coins on submit, the logged panel's
// rows, and the credit once the app is back from a tapped game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "game_rows_support.h"
#include "home_launch_support.h"
#include "lists_support.h"
#include "shell/analytics/GameAnalyticsManager.h"
#include "shell/catalogue/HomeTileManager.h"
#include "ui/home/HomeTileGrid.h"
#include "ui/home/JoinScript.h"
#include "ui/home/LeaderboardScript.h"
#include "ui/home/LoggedPanel.h"

namespace quenbrook::home::testing {
namespace {

using engine::GameObject;
using engine::Handle;

class EntryPanels : public LaunchTest {
 protected:
  EntryPanels() {
    PlayerProfile::ResetForTests();
    HomeTileManager::Clear();
    logged_ = analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&) {
          events.push_back(name);
        });
    Handle<GameObject> board = GameObject::create("Leaderboard", popups->gameObject());
    board->setActive(false);
    leaderboard = board->addComponent<LeaderboardScript>();
    leaderboard->LeaderboardHeaderLabel = GameObject::create("Header", *board)->addComponent<engine::ui::Label>();
    leaderboard->GameHeaderLabel = GameObject::create("Game", *board)->addComponent<engine::ui::Label>();
    popups->LeaderboardScreen = leaderboard;
  }
  ~EntryPanels() override {
    analytics::GameAnalyticEvents::OnLogEvent.remove(logged_);
    HomeTileManager::Clear();
    PlayerProfile::ResetForTests();
    vintor::ScenePool::ResetPool();
  }

  // The logged panel over a list 720 x `height`, with its row template; shown.
  Handle<LoggedPanel> MakeLoggedPanel(float height) {
    Handle<GameObject> object = GameObject::create("Logged");
    object->setActive(false);
    Handle<LoggedPanel> panel = object->addComponent<LoggedPanel>();
    panel->scrollView = lists::testing::clippedScrollView(*object, "List", 720, height, true);
    Handle<GameObject> content = GameObject::create("Content", panel->scrollView->gameObject());
    panel->wrapContent = content->addComponent<engine::ui::WrapContent>();
    panel->wrapContent->itemSize = 276;
    Handle<GameItemRow> row = MakeRow(object.get());
    row->gameObject().setActive(false);
    panel->GameItemRowTemplate = engine::handleOf(row->gameObject());
    object->setActive(true);
    return panel;
  }
  GameItemRow& Row(LoggedPanel& panel, const std::string& name) {
    for (int i = 0; i < panel.wrapContent->transform().childCount(); ++i)
      if (GameObject& row = panel.wrapContent->transform().child(i)->gameObject(); row.name() == name)
        return *row.getComponent<GameItemRow>();
    throw std::runtime_error("no row " + name);
  }
  int Count(const std::string& event) const { return int(std::count(events.begin(), events.end(), event)); }

  Handle<LeaderboardScript> leaderboard;
  std::vector<std::string> events;

 private:
  decltype(analytics::GameAnalyticEvents::OnLogEvent)::Id logged_ = 0;
};

TEST_F(EntryPanels, TheLoggedPanelMakesItsRowsOnceAndFillsThemFromTheHomeTiles) {
  Handle<LoggedPanel> panel = MakeLoggedPanel(900);
  RunFor(0.25);
  EXPECT_EQ(panel->wrapContent->transform().childCount(), 0) << "0.3 s after it is shown";
  RunFor(0.1);
  std::vector<std::string> names;
  for (int i = 0; i < panel->wrapContent->transform().childCount(); ++i)
    names.push_back(panel->wrapContent->transform().child(i)->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"})) << "900 / 256 rounds to 4, plus 2";

  const HomeTileManager::Tiles tiles = HomeTileManager::HomeTiles();
  ASSERT_FALSE(panel->indexDict.empty());
  for (const auto& [number, slots] : panel->indexDict) {
    if (number > 5) break;
    GameItemRow& row = Row(*panel, std::to_string(number));
    EXPECT_TRUE(row.gameObject().activeSelf()) << number;
    EXPECT_EQ(row.FirstColTile->Item()->GetTileId(), tiles[size_t(slots[0])]->GetTileId()) << number;
    EXPECT_EQ(row.SecondColTile->gameObject().activeSelf(), slots.size() == 2) << number;
  }

  panel->gameObject().setActive(false);
  panel->gameObject().setActive(true);
  RunFor(0.35);
  EXPECT_EQ(panel->wrapContent->transform().childCount(), 6) << "made once";
}

TEST_F(EntryPanels, ATappedTileIsCreditedOnceWhenTheAppIsBackAndOpensItsLeaderboard) {
  PlayerProfile::SetScore(5);
  PlayerProfile::SetCoins(1);
  Handle<LoggedPanel> panel = MakeLoggedPanel(900);
  RunFor(0.35);
  GameTile& first = *Row(*panel, "0").FirstColTile;
  GameTile& other = *Row(*panel, "1").FirstColTile;
  first.HandleItemClick(first.gameObject());
  other.HandleItemClick(other.gameObject());
  EXPECT_EQ(Count("Test"), 1) << "a second tap before the app went away does nothing";

  engine.setApplicationPaused(true);
  RunFor(0.1);
  EXPECT_EQ(PlayerProfile::Score(), 5) << "nothing while away";
  engine.setApplicationPaused(false);
  RunFor(0.1);
  EXPECT_EQ(PlayerProfile::Score(), 15);
  EXPECT_EQ(PlayerProfile::Coins(), 21);
  EXPECT_TRUE(leaderboard->gameObject().activeSelf());
  EXPECT_EQ(leaderboard->GameHeaderLabel->text(), first.Item()->GetTitle());
  EXPECT_EQ(leaderboard->LeaderboardHeaderLabel->text(), "Leaderboards");

  engine.setApplicationPaused(true);
  engine.setApplicationPaused(false);
  RunFor(0.1);
  EXPECT_EQ(PlayerProfile::Score(), 15) << "credited once";
  other.HandleItemClick(other.gameObject());
  EXPECT_EQ(Count("Test"), 2) << "taps count again after the credit";
}

// The details panel with its input (ten digits) and the two panels it moves between.
struct DetailsScene {
  explicit DetailsScene(GameObject& root) {
    Handle<GameObject> object = GameObject::create("Details", root);
    object->setActive(false);
    details = object->addComponent<DetailsEntryScript>();
    details->SubmitButton = GameObject::create("Submit", *object)->addComponent<engine::ui::EventListener>();
    details->CloseButton = GameObject::create("Close", *object)->addComponent<engine::ui::EventListener>();
    details->EntryPanel = GameObject::create("Entry", *object)->addComponent<widgets::PanelScript>();
    details->LoggedPanel = GameObject::create("LoggedPanel", root)->addComponent<widgets::PanelScript>();
    details->LoggedPanel->gameObject().setActive(false);
    Handle<GameObject> input = GameObject::create("Phone", *object);
    details->entryInput = input->addComponent<InputCheckScript>();
    details->entryInput->input = input->addComponent<engine::ui::InputField>();
    details->entryInput->type = FormInputType::Numbers;
    object->setActive(true);
  }
  void Submit(const std::string& phone) {
    details->entryInput->setValue(phone);
    details->SubmitButton->onClick.raise(details->SubmitButton->gameObject());
  }
  Handle<DetailsEntryScript> details;
};

TEST_F(EntryPanels, SubmittingGivesTwentyCoinsOnlyToAPlayerWithoutAndStoresOnlyAValidNumber) {
  struct Case {
    int coins;
    std::string phone;
    int coinsAfter;
    std::string stored;
  };
  for (const Case& c : {Case{35, "9876543210", 35, "9876543210"}, Case{0, "12ab", 20, ""}}) {
    PlayerProfile::ResetForTests();
    PlayerProfile::SetCoins(c.coins);
    PlayerProfile::SetPhoneNumber("");
    DetailsScene scene(*GameObject::create("Scene"));
    engine.runFrames(1, 1.0 / 60);
    scene.Submit(c.phone);
    EXPECT_EQ(PlayerProfile::Coins(), c.coinsAfter) << c.coins;
    EXPECT_EQ(PlayerProfile::PhoneNumber().value_or(""), c.stored) << c.phone;
    EXPECT_FALSE(scene.details->EntryPanel->gameObject().activeSelf());
    EXPECT_TRUE(scene.details->LoggedPanel->gameObject().activeSelf()) << "on to the logged panel all the same";
  }
  PlayerProfile::SetPhoneNumber("9876543210");
  DetailsScene again(*GameObject::create("Again"));
  engine.runFrames(1, 1.0 / 60);
  EXPECT_EQ(again.details->entryInput->Value(), "9876543210") << "the stored number is put in";
}

// A panel that fades in and out over 0.5 s, its fade's end bound to the panel as a scene binds it.
Handle<widgets::PanelScript> FadingPanel(GameObject& parent, const std::string& name, bool shown) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->addComponent<engine::ui::Sprite>()->setSize(400, 300);
  Handle<engine::ui::AlphaTween> fade = object->addComponent<engine::ui::AlphaTween>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = 0.5f;
  fade->setEnabled(false);
  Handle<widgets::PanelScript> panel = object->addComponent<widgets::PanelScript>();
  fade->onFinished.add([panel] { panel->HandleTweenDone(); });
  object->setActive(shown);
  return panel;
}

TEST_F(EntryPanels, EachPanelOpensTheNextAndClosingALaterOneBringsTheEarlierBackOnceItHasFaded) {
  Handle<GameObject> scene = GameObject::create("Entry");
  scene->setActive(false);
  Handle<JoinScript> join = scene->addComponent<JoinScript>();
  join->JoinButton = GameObject::create("JoinButton", *scene)->addComponent<engine::ui::EventListener>();
  join->JoinPanel = FadingPanel(*scene, "JoinPanel", true);
  join->DetailsPanel = FadingPanel(*scene, "DetailsPanel", false);
  Handle<DetailsEntryScript> details = join->DetailsPanel->gameObject().addComponent<DetailsEntryScript>();
  details->EntryPanel = join->DetailsPanel;
  details->LoggedPanel = FadingPanel(*scene, "LoggedPanel", false);
  details->SubmitButton = GameObject::create("Submit", *scene)->addComponent<engine::ui::EventListener>();
  details->CloseButton = GameObject::create("Close", *scene)->addComponent<engine::ui::EventListener>();
  scene->setActive(true);
  RunFor(0.1);
  auto shown = [](const Handle<widgets::PanelScript>& panel) { return panel->gameObject().activeSelf(); };
  auto tap = [](const Handle<engine::ui::EventListener>& button) { button->onClick.raise(button->gameObject()); };

  tap(join->JoinButton);
  RunFor(0.6);
  EXPECT_FALSE(shown(join->JoinPanel));
  EXPECT_TRUE(shown(join->DetailsPanel));
  tap(details->CloseButton);
  RunFor(0.3);
  EXPECT_TRUE(shown(join->DetailsPanel)) << "fading out";
  EXPECT_FALSE(shown(join->JoinPanel));
  RunFor(0.3);
  EXPECT_FALSE(shown(join->DetailsPanel));
  EXPECT_TRUE(shown(join->JoinPanel)) << "back once the details have faded";

  tap(join->JoinButton);
  RunFor(0.6);
  tap(details->SubmitButton);
  RunFor(0.6);
  EXPECT_FALSE(shown(join->DetailsPanel));
  EXPECT_TRUE(shown(details->LoggedPanel));
  details->LoggedPanel->ShowPanel(false, nullptr, true);
  RunFor(0.6);
  EXPECT_FALSE(shown(details->LoggedPanel));
  EXPECT_TRUE(shown(join->DetailsPanel)) << "the details are back";
}

TEST_F(EntryPanels, TheJoinPanelWipesAStoreThatFailsItsCheckBeforeResettingTheProfile) {
  const std::shared_ptr<vintor::LocalStorage> store = vintor::LocalStorage::Instance();
  struct Case {
    bool validated;
    bool kept;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    PlayerProfile::ResetForTests();
    PlayerProfile::SetIsFirstTime(false);
    PlayerProfile::SetPlayerName("Ann");
    store->SetString("kept", "yes");
    store->SaveWithHash();
    if (!c.validated) store->SetString(vintor::LocalStorageSettings{}.hashKey, "written elsewhere");
    Handle<GameObject> object = GameObject::create("Join");
    object->setActive(false);
    Handle<JoinScript> join = object->addComponent<JoinScript>();
    join->JoinPanel = GameObject::create("JoinPanel", *object)->addComponent<widgets::PanelScript>();
    object->setActive(true);
    engine.runFrames(1, 1.0 / 60);
    EXPECT_EQ(store->HasKey("kept"), c.kept) << c.validated;
    EXPECT_EQ(PlayerProfile::PlayerName().value_or(""), c.kept ? "Ann" : "") << c.validated;
    EXPECT_FALSE(PlayerProfile::IsFirstTime());
  }
}

}  // namespace
}  // namespace quenbrook::home::testing
