/*
 * Changes full-screen panels in two ways: sliding one out while another slides in, or stepping an
 * index back through scene_order. A slide records its panels in from_go and to_go, and its finish
 * handlers act on those fields, not on the panels they started with.
 */
#include "games/cards/shell/SceneManager.h"

#include "engine/Object.h"
#include "engine/ui/Tweener.h"

namespace jollivo::cards::Tullimo {

using engine::GameObject;
using engine::Handle;

void SceneManager::OnDestroy() {
  // Cleared only while it still points here, so a newer manager that has registered itself is
  // kept.
  if (instance.get() == this) instance = {};
}

Handle<GameObject> SceneManager::At(int32_t counter) const {
  if (counter < 0 || size_t(counter) >= scene_order.size()) return {};
  return scene_order[size_t(counter)];
}

void SceneManager::SwitchSceneByPanel(const Handle<GameObject>& from, const Handle<GameObject>& to, bool reverse) {
  if (!from || !to) return;
  current_scene = to;
  from_go = from;
  to_go = to;
  // Whichever movement ends first hides the from of the latest slide.
  const auto hide = [self = Handle<SceneManager>(this)] {
    if (self) self->toggle();
  };
  // Placed before it is activated, so it does not show at its old position first.
  to->transform().setLocalPosition(right_start);
  to->setActive(true);
  Handle<engine::ui::PositionTween> in = engine::ui::PositionTween::begin(*to, kSlideSeconds, main_pos);
  in->method = engine::ease::Method::EaseIn;
  in->setOnFinished(hide);
  from->transform().setLocalPosition(main_pos);
  Handle<engine::ui::PositionTween> out =
      engine::ui::PositionTween::begin(*from, kSlideSeconds, reverse ? left_start : right_start);
  out->method = engine::ease::Method::EaseOut;
  out->setOnFinished(hide);
}

void SceneManager::SwitchScene(int32_t counter) {
  canSwitch = false;
  if (Handle<GameObject> screen = At(counter)) screen->setActive(true);
}

void SceneManager::DisableScene(int32_t counter) {
  // The screen is not deactivated here; its Tweener plays backwards, and a screen without one
  // stays as it is.
  if (Handle<GameObject> screen = At(counter))
    if (auto closing = screen->getComponent<engine::ui::Tweener>()) closing->playReverse();
}

void SceneManager::BackScene() {
  if (scene_ctr <= 0) return;  // there is no screen before the first
  // The old index is closed before the step: from 2, screen 2 closes and screen 1 opens.
  DisableScene(scene_ctr);
  --scene_ctr;
  SwitchScene(scene_ctr);
}

void SceneManager::EnableIt(const Handle<GameObject>&) {
  if (to_go) to_go->setActive(true);
}

void SceneManager::DisableIt(const Handle<GameObject>&) { toggle(); }

// Both movements of a slide end here, so it must bear running twice for one panel.
void SceneManager::toggle() {
  if (from_go) from_go->setActive(false);
}

}  // namespace jollivo::cards::Tullimo

namespace jollivo::cards {

void LogToFile::Awake() {
  setEnabled(false);
  engine::destroy(gameObject());
}

}  // namespace jollivo::cards
