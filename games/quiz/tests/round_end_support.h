#pragma once
// The round end and level-up screens headless in virtual time, laid out as the scene lays them
// out, with the player's profile, the hub's events and the app's facade. The fixture's set-up
// and helpers are compiled once, in games/quiz/testing; a test includes the screens it reads.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "framework/Json.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/tests/facade_support.h"
#include "games/quiz/gameplay/RoundMode.h"
#include "games/quiz/rooms/PlayerInfo.h"

namespace jollivo::bekora {
class BKActionManager;
class Game;
class GenericScreen;
class LevelUpItem;
class LevelUpScreen;
class ProfileManager;
class RoomDataManager;
class RoundEndScreen;
}  // namespace jollivo::bekora

namespace jollivo::bekora::testing {

class Results : public ::testing::Test {
 protected:
  using GameObject = engine::GameObject;
  template <class T>
  using Handle = engine::Handle<T>;
  using Hub = BKActionManager;

  Results();
  ~Results() override;

  Handle<GenericScreen> Target(const std::string& name);
  // The player before and after the round, with what it earned (none: no earnings came).
  void Player(std::optional<PlayerStats> earned, int levelBefore, int xpBefore, int levelAfter, int xpAfter,
              std::vector<PlayerReward> rewards = {});
  // The game end's rewards-only showing: the result path at once.
  void ShowRewards(RoundMode mode);
  bool Shown(const Handle<engine::ui::Label>& label) const { return label && label->gameObject().activeInHierarchy(); }
  std::string TextOf(const Handle<engine::ui::Label>& label) const { return label ? label->text() : "none"; }
  void Tap(const Handle<GameObject>& object);
  Handle<LevelUpScreen> Panel() const;
  std::vector<Handle<LevelUpItem>> Rows(const LevelUpScreen& panel) const;

  vintor::testing::AppFolders folders;
  TestFacade facade;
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
