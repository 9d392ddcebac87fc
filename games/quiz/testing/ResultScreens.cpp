// The result screens' fixture's set-up and helpers, compiled once for every test that uses it.
#include "games/quiz/tests/results_support.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "framework/UtilJson.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora::testing {

// Turns the `ui` object into a root with cameras and starts recording, so that result screens
// built by a test can be checked by the screens they open, the alerts they raise and the events
// they log. Target makes bare screens to open, and Logged picks out the events of one name.
ResultScreensWorld::ResultScreensWorld() {
  ui->addComponent<engine::ui::Root>();
  ui->addComponent<engine::Camera>();
  ui->addComponent<engine::ui::UICamera>();
  changes.Add(BKActionManager::Controls::OnScreenChange, [this](GenericScreen& s) { changed.push_back(s.gameObject().name()); });
  alerts.Add(BKActionManager::Controls::OnGameAlert, [this](AlertType alert, bool) { alerted.push_back(alert); });
  events = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
        // Each line is the name, a space and the serialized parameters. The space is written even
        // without parameters, because Logged relies on it.
        logged.push_back(name + " " + (params ? vintor::Util::SerializeToString(params) : ""));
      });
}

// The listener captures this object, so it must be gone before the object is.
ResultScreensWorld::~ResultScreensWorld() { quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(events); }

engine::Handle<GenericScreen> ResultScreensWorld::Target(const std::string& name) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name);
  object->addComponent<engine::ui::Panel>();
  return object->addComponent<GenericScreen>();
}

// The added space makes the match exact: asking for "round" does not return a line starting
// "round_end ".
std::vector<std::string> ResultScreensWorld::Logged(const std::string& name) const {
  std::vector<std::string> found;
  for (const std::string& line : logged)
    if (line.starts_with(name + " ")) found.push_back(line);
  return found;
}

}  // namespace jollivo::bekora::testing
