#include "app/ShownChanges.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/ScreenChanges.h"

namespace app {
namespace {

bool has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void ShownChanges::OnEnable() {
  loaded_ = engine::SceneManager::sceneLoaded().add([](engine::Scene scene, engine::LoadSceneMode) {
    engine::ui::ScreenChanges::get().screenChanged("scene " + scene.name());
  });
}

void ShownChanges::OnDisable() { engine::SceneManager::sceneLoaded().remove(loaded_); }

// Whether the popups up are the ones of the last look, in the same order: checked in place,
// so a frame with nothing opened or closed allocates nothing.
bool ShownChanges::Unchanged() const {
  size_t i = 0;
  for (const engine::Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    if (i == shown_.size() || shown_[i] != child->gameObject().name()) return false;
    ++i;
  }
  return i == shown_.size();
}

void ShownChanges::LateUpdate() {
  if (Unchanged()) return;
  std::vector<std::string> shown;
  for (engine::Transform* child : transform().children())
    if (child->gameObject().activeSelf()) shown.push_back(child->gameObject().name());
  engine::ui::ScreenChanges& changes = engine::ui::ScreenChanges::get();
  for (const std::string& name : shown_)
    if (!has(shown, name)) changes.screenChanged("popup " + name + " closed");
  for (const std::string& name : shown)
    if (!has(shown_, name)) changes.screenChanged("popup " + name);
  shown_ = std::move(shown);
}

}  // namespace app
