// The round end fixture's set-up and helpers, compiled once for every test that uses it.
#include "games/quiz/tests/round_end_support.h"

#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextureWidget.h"
#include "framework/JsonText.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/LevelUpScreen.h"
#include "games/quiz/results/RoundEndLayout.h"
#include "games/quiz/results/RoundEndScreen.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GenericScreen.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora::testing {

namespace {
// Builds a round end screen with its managers and lets tests show it and tap through it without a
// server. The constructor lays the screen out, attaches the listeners and runs two frames of this
// length so the parts can start. A test then calls Player to set the profile before and after the
// round, ShowRewards to open the screen, and Panel and Rows to look at the level-up part. The
// destructor takes the event listener off and resets the static profile.
constexpr double kFrame = 1.0 / 60;
}  // namespace

Results::Results() {
  PlayerProfile::SetPlayerId("me");
  game = GameObject::create("Game")->addComponent<Game>();
  room = GameObject::create("Room")->addComponent<RoomDataManager>();
  profiles = GameObject::create("Profiles")->addComponent<ProfileManager>();
  Handle<GameObject> object = GameObject::create("RoundEnd");
  // Inactive until the layout, managers and target screens are assigned; the screen needs them in
  // place when it is switched on below.
  object->setActive(false);
  object->addComponent<engine::ui::Panel>()->depth = 10;
  screen = object->addComponent<RoundEndScreen>();
  LayOutRoundEnd(*screen, vintor::ParseJson(R"({"wonOnlineText": "Beaten!", "lostOnlineText": "Next time",
      "wonText": "Made it", "lostText": "Nobody", "stayTimes": {"coins": 2.5, "crown": 3, "xp": 3, "levelUp": 0}})").object(),
                 10);
  screen->_ProfileManager = profiles;
  screen->_RoomManager = room;
  screen->QuickPlayChallengeScreen = Target("Challenger");
  screen->LeaderBoardScreen = Target("Leaderboard");
  screen->_OnboardingEndScreen = Target("OnboardingEnd");
  // Fully transparent before activation, so the screen is active but not visible until a test
  // shows it.
  object->getComponent<engine::ui::Panel>()->setAlpha(0);
  object->setActive(true);
  // Attached after activation, so whatever switching the screen on raises is not recorded; the two
  // frames that follow are.
  changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& s) { changed.push_back(s.gameObject().name()); });
  roundEnds.Add(Hub::Game::OnRoundEnd, [this](bool won) { ends.push_back(won); });
  events = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [this](bool, const std::string& name, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&) { logged.push_back(name); });
  engine.runFrames(2, kFrame);
}

Results::~Results() {
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(events);
  PlayerProfile::ResetRunState();
}

engine::Handle<GenericScreen> Results::Target(const std::string& name) {
  Handle<GameObject> object = GameObject::create(name);
  object->addComponent<engine::ui::TextureWidget>();
  return object->addComponent<GenericScreen>();
}

// Fills the two profiles that the screen can compare. Each level spans 100 points: level 3 gets
// the range 200 to 300. The XP values are stored as given and are not checked against the range,
// so callers choose figures that fit the level.
void Results::Player(std::optional<PlayerStats> earned, int levelBefore, int xpBefore, int levelAfter, int xpAfter,
                     std::vector<PlayerReward> rewards) {
  PlayerInfo& before = profiles->MyLastPlayerInfo;
  before.Level = levelBefore;
  before.LevelName = "Level " + std::to_string(levelBefore);
  before.XPRange = {(levelBefore - 1) * 100, levelBefore * 100};
  before.Stats = PlayerStats{.XP = xpBefore};
  // Starts as a copy, so anything not set below is the same before and after the round.
  PlayerInfo after = before;
  after.Level = levelAfter;
  after.LevelName = "Level " + std::to_string(levelAfter);
  after.XPRange = {(levelAfter - 1) * 100, levelAfter * 100};
  // The stats are replaced as a whole, not added to. Crowns come from the earnings, or are 0 when
  // none are given, so `xpAfter` must already include the XP earned.
  after.Stats = PlayerStats{.XP = xpAfter, .Crowns = earned ? earned->Crowns : 0};
  after.LastEarnings = earned;
  after.LastRewards = std::move(rewards);
  profiles->MyPlayerInfo = after;
}

// The mode is set before the screen is shown, because showing it is what reads the round's
// circumstances. The skip flag must also be set first to have an effect on this showing.
void Results::ShowRewards(RoundMode mode) {
  game->pCurrentRoundMode = mode;
  screen->_SkipRoundEndCalls = true;
  screen->ShowScreen();
}

void Results::Tap(const Handle<GameObject>& object) { object->getComponent<engine::ui::Button>()->click(); }

// The list may hold empty handles, so the first live one is returned, and an empty handle if there
// is none.
engine::Handle<LevelUpScreen> Results::Panel() const {
  for (const Handle<LevelUpScreen>& panel : screen->mLevelUpScreens)
    if (panel) return panel;
  return nullptr;
}

// Rows follow the table's child order and include inactive children, so an index here is the index
// in the table.
std::vector<engine::Handle<LevelUpItem>> Results::Rows(const LevelUpScreen& panel) const {
  std::vector<Handle<LevelUpItem>> rows;
  engine::Transform& table = panel._Table->transform();
  for (int i = 0; i < table.childCount(); ++i) rows.push_back(table.child(i)->gameObject().getComponent<LevelUpItem>());
  return rows;
}

}  // namespace jollivo::bekora::testing
