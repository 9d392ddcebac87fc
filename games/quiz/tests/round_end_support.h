#pragma once
// The round end and level-up screens headless in virtual time, laid out as the scene lays them
// out, with the player's profile, the hub's events and the app's facade.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <tuple>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/testing/Driver.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/api/PlayerAvatar.h"
#include "framework/tests/AppFolders.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/LevelUpScreen.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/RoundEndLayout.h"
#include "games/quiz/results/RoundEndScreen.h"
#include "games/quiz/rooms/GameServerConfig.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/RunnerTemplates.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/LeaderboardScreen.h"
#include "games/quiz/tests/runner_support.h"
#include "shell/FacadeParts.h"
#include "social/AvatarDisplay.h"
#include "shell/game/QBGameManager.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora::testing {

class Results : public ::testing::Test {
 protected:
  using GameObject = engine::GameObject;
  template <class T>
  using Handle = engine::Handle<T>;
  using Hub = BKActionManager;

  Results() {
    PlayerProfile::SetPlayerId("me");
    game = GameObject::create("Game")->addComponent<Game>();
    room = GameObject::create("Room")->addComponent<RoomDataManager>();
    profiles = GameObject::create("Profiles")->addComponent<ProfileManager>();
    Handle<GameObject> object = GameObject::create("RoundEnd");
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
    object->getComponent<engine::ui::Panel>()->setAlpha(0);
    object->setActive(true);
    changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& s) { changed.push_back(s.gameObject().name()); });
    roundEnds.Add(Hub::Game::OnRoundEnd, [this](bool won) { ends.push_back(won); });
    events = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&) { logged.push_back(name); });
    engine.runFrames(2, kFrame);
  }
  ~Results() override {
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(events);
    PlayerProfile::ResetRunState();
  }

  Handle<GenericScreen> Target(const std::string& name) {
    Handle<GameObject> object = GameObject::create(name);
    object->addComponent<engine::ui::TextureWidget>();
    return object->addComponent<GenericScreen>();
  }
  // The player before and after the round, with what it earned (none: no earnings came).
  void Player(std::optional<PlayerStats> earned, int levelBefore, int xpBefore, int levelAfter, int xpAfter,
              std::vector<PlayerReward> rewards = {}) {
    PlayerInfo& before = profiles->MyLastPlayerInfo;
    before.Level = levelBefore;
    before.LevelName = "Level " + std::to_string(levelBefore);
    before.XPRange = {(levelBefore - 1) * 100, levelBefore * 100};
    before.Stats = PlayerStats{.XP = xpBefore};
    PlayerInfo after = before;
    after.Level = levelAfter;
    after.LevelName = "Level " + std::to_string(levelAfter);
    after.XPRange = {(levelAfter - 1) * 100, levelAfter * 100};
    after.Stats = PlayerStats{.XP = xpAfter, .Crowns = earned ? earned->Crowns : 0};
    after.LastEarnings = earned;
    after.LastRewards = std::move(rewards);
    profiles->MyPlayerInfo = after;
  }
  // The game end's rewards-only showing: the result path at once.
  void ShowRewards(RoundMode mode) {
    game->pCurrentRoundMode = mode;
    screen->_SkipRoundEndCalls = true;
    screen->ShowScreen();
  }
  bool Shown(const Handle<engine::ui::Label>& label) const { return label && label->gameObject().activeInHierarchy(); }
  std::string TextOf(const Handle<engine::ui::Label>& label) const { return label ? label->text() : "none"; }
  void Tap(const Handle<GameObject>& object) { object->getComponent<engine::ui::Button>()->click(); }
  Handle<LevelUpScreen> Panel() const {
    for (const Handle<LevelUpScreen>& panel : screen->mLevelUpScreens)
      if (panel) return panel;
    return nullptr;
  }
  std::vector<Handle<LevelUpItem>> Rows(const LevelUpScreen& panel) const {
    std::vector<Handle<LevelUpItem>> rows;
    engine::Transform& table = panel._Table->transform();
    for (int i = 0; i < table.childCount(); ++i) rows.push_back(table.child(i)->gameObject().getComponent<LevelUpItem>());
    return rows;
  }

  vintor::testing::AppFolders folders;
  quenbrook::ShellFacade facade;
  engine::Engine engine{engine::Engine::Mode::Test};
  Handle<Game> game;
  Handle<RoomDataManager> room;
  Handle<ProfileManager> profiles;
  Handle<RoundEndScreen> screen;
  common::HubSubscription<GenericScreen&> changes;
  common::HubSubscription<bool> roundEnds;
  engine::Event<bool, const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&>::Id events = 0;
  std::vector<std::string> changed, logged;
  std::vector<bool> ends;
};

}  // namespace jollivo::bekora::testing
