#pragma once
// What the result screens' tests share: a UI root with a camera the driver taps through, the
// screens a screen leads to, and what the hub and analytics hear: screen changes, alerts and
// the quiz's events with their parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "framework/JsonText.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/screens/GenericScreen.h"
#include "shell/FacadeParts.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora::testing {

class ResultScreensWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  ResultScreensWorld() {
    ui->addComponent<engine::ui::Root>();
    ui->addComponent<engine::Camera>();
    ui->addComponent<engine::ui::UICamera>();
    changes.Add(BKActionManager::Controls::OnScreenChange, [this](GenericScreen& s) { changed.push_back(s.gameObject().name()); });
    alerts.Add(BKActionManager::Controls::OnGameAlert, [this](AlertType alert, bool) { alerted.push_back(alert); });
    events = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          logged.push_back(name + " " + (params ? vintor::Util::SerializeToString(params) : ""));
        });
  }
  ~ResultScreensWorld() override { quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(events); }

  // A screen another leads to.
  engine::Handle<GenericScreen> Target(const std::string& name) {
    engine::Handle<engine::GameObject> object = engine::GameObject::create(name);
    object->addComponent<engine::ui::Panel>();
    return object->addComponent<GenericScreen>();
  }
  // The logged events of that name, each with its parameters after a space.
  std::vector<std::string> Logged(const std::string& name) const {
    std::vector<std::string> found;
    for (const std::string& line : logged)
      if (line.starts_with(name + " ")) found.push_back(line);
    return found;
  }

  vintor::testing::AppFolders folders;
  quenbrook::ShellFacade facade;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<engine::GameObject> ui = engine::GameObject::create("UI Root");
  common::HubSubscription<GenericScreen&> changes;
  common::HubSubscription<AlertType, bool> alerts;
  engine::Event<bool, const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&>::Id events = 0;
  std::vector<std::string> changed, logged;
  std::vector<AlertType> alerted;
};

}  // namespace jollivo::bekora::testing
