/*
 * Links the screen events to the tutorial manager and the manager to the registered buttons. An
 * event reaches show, which passes the manager a callback; the manager calls it with an item id,
 * now or after a delay, and SelectItem finds the item. It then either completes the step or passes
 * the item's place, size and a tap action to the selector. Each callback holds a handle or weak
 * pointer and checks it when it runs.
 */
#include "ui/tutorial/TutorialHandler.h"

#include "engine/Log.h"
#include "engine/ui/Panel.h"
#include "platform/events/GameActionManager.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "framework/QBDebug.h"

namespace quenbrook::ui {
namespace {

using Screens = core::GameActionManager::GameScreenStateActions;

}  // namespace

void TutorialHandler::Start() {
  const engine::Handle<TutorialHandler> self = engine::handleOf(*this);
  // Three events share this callback. It captures a handle instead of this, so a call after the
  // component is gone does nothing.
  auto show = [self](const std::string& screen) {
    if (self) self->show(screen);
  };
  ready_ = Screens::OnScreenReady.add(show);
  trigger_ = Screens::OnTriggerTutorial.add(show);
  done_ = Screens::OnTutorialStepDone.add(show);
  inactive_ = Screens::OnScreenInActive.add([](const std::string&) {});
}

void TutorialHandler::OnDestroy() {
  Screens::OnScreenReady.remove(ready_);
  Screens::OnTriggerTutorial.remove(trigger_);
  Screens::OnTutorialStepDone.remove(done_);
  Screens::OnScreenInActive.remove(inactive_);
}

void TutorialHandler::show(const std::string& screen) {
  engine::Handle<TutorialManager> manager = TutorialManager::Instance();
  if (!manager) return;
  const engine::Handle<TutorialHandler> self = engine::handleOf(*this);
  // With an overlay step the manager runs this callback after the step's start delay, when the
  // component may no longer exist.
  manager->ShowTutorial(screen, [self](const std::string& item, const TutorialManager::Selector& selector) {
    if (self) self->SelectItem(item, selector);
  });
}

void TutorialHandler::SelectItem(const std::string& itemId, const TutorialManager::Selector& onSelected) {
  engine::Handle<TutorialManager> manager = TutorialManager::Instance();
  if (itemId.empty() || !manager) return;
  const std::shared_ptr<ActionableItem> item =
      itemId == "game" ? TutorialManager::GetFirstGameItem() : TutorialManager::GetItem(itemId);
  if (!item) return;
  const auto& step = manager->CurrentStepConfig();
  // A tile counts as played by its own game id ("game" names no game).
  const bool satisfied = item->IsGame ? AnalyticsParameterTracking::Instance().GetGamePlayCount(item->key) > 0
                                      : step && step->HasConditions();
  // A tile with a play count of 0 goes on to be highlighted even if the step's conditions are met;
  // with a count of 2 and the conditions met, the step completes here.
  if (satisfied && step && step->HasMetConditions()) {
    manager->MarkCurrentStepAsComplete(false);
    return;
  }
  TriggerItemSelectedCallback(item, onSelected);
}

void TutorialHandler::TriggerItemSelectedCallback(const std::shared_ptr<ActionableItem>& item,
                                                  const TutorialManager::Selector& onSelected) {
  if (!item || !onSelected) return;
  engine::Vector3 anchor;
  // The tooltip anchor prefers the background, while the target below prefers the highlight area.
  // With both set, the message hangs from one and the cut-out frames the other.
  if (item->ItemBG)
    anchor = item->ItemBG->transform().position();
  else if (item->HighlightArea)
    anchor = item->HighlightArea->transform().position();
  engine::Transform* target = nullptr;
  int width = 0, height = 0;
  if (engine::Behaviour* area = item->HighlightArea.get()) {
    target = &area->transform();
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(area)) {
      width = widget->width();
      height = widget->height();
    } else if (auto* panel = dynamic_cast<engine::ui::Panel*>(area)) {
      // The region's z and w serve as width and height, cut to whole units: 310.7 becomes 310.
      const engine::Vector4 clip = panel->finalClipRegion();
      width = int(clip.z);
      height = int(clip.w);
    }
  } else if (item->ItemBG) {
    target = &item->ItemBG->transform();
    width = item->ItemBG->width();
    height = item->ItemBG->height();
  }
  if (!target) return;
  // Weak, so an overlay still on screen does not keep the item of a disabled button alive.
  const std::weak_ptr<ActionableItem> weak = item;
  onSelected(target, anchor, width, height, [weak] {
    vintor::QBDebug::Log("In here");
    const std::shared_ptr<ActionableItem> tapped = weak.lock();
    engine::Handle<TutorialManager> manager = TutorialManager::Instance();
    if (!tapped || !manager) return;
    const auto& step = manager->CurrentStepConfig();
    // The step is read at tap time. This branch returns without completing it; HandleItemTap does
    // that after the tap action.
    if (!tapped->onActionDone.empty() && step && step->CanClickItem()) {
      if (tapped->ActionObject)
        for (const auto& handler : tapped->onActionDone) handler(*tapped->ActionObject);
      return;
    }
    if (step && step->HasConditions() && step->HasMetConditions()) manager->MarkCurrentStepAsComplete(false);
  });
}

}  // namespace quenbrook::ui
