#pragma once
// What the result screens' tests share: a UI root with a camera the driver taps through, the
// screens a screen leads to, and what the hub and analytics hear: screen changes, alerts and
// the quiz's events with their parameters. The fixture's set-up and helpers are compiled once,
// in games/quiz/testing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/tests/facade_support.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora::testing {

class ResultScreensWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  ResultScreensWorld();
  ~ResultScreensWorld() override;

  // A screen another leads to.
  engine::Handle<GenericScreen> Target(const std::string& name);
  // The logged events of that name, each with its parameters after a space.
  std::vector<std::string> Logged(const std::string& name) const;

  vintor::testing::AppFolders folders;
  TestFacade facade;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<engine::GameObject> ui = engine::GameObject::create("UI Root");
  common::HubSubscription<GenericScreen&> changes;
  common::HubSubscription<AlertType, bool> alerts;
  engine::Event<bool, const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&>::Id events = 0;
  std::vector<std::string> changed, logged;
  std::vector<AlertType> alerted;
};

}  // namespace jollivo::bekora::testing
