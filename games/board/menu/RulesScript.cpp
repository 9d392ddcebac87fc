/*
 * Runs the automatic scroll as a chain of named invocations: opening resets the view and schedules
 * one delayed start, and that start sets up a repeating step which cancels itself.
 */
#include "games/board/menu/RulesScript.h"

#include "engine/ui/Panel.h"
#include "games/board/menu/MenuWidgets.h"

namespace jollivo::dicequest {

RulesScript::RulesScript() {
  registerOperation("StartScroll", &RulesScript::StartScroll);
  registerOperation("ScrollStep", &RulesScript::ScrollStep);
}

void RulesScript::Start() { m_CloseButton->onClick.add([this] { CloseButtonOnTap(); }); }

void RulesScript::ShowRulesScreen() {
  PlayTapSound();
  m_MainMenu->setActive(false);
  m_Panel->setActive(true);
  engine::Transform& view = m_ScrollView->gameObject().transform();
  const engine::Vector3 at = view.localPosition();
  // The view's position and the panel's clip offset both go back to y 0; their other coordinates
  // are kept.
  view.setLocalPosition({at.x, 0, at.z});
  if (auto clip = m_ScrollView->gameObject().getComponent<engine::ui::Panel>()) clip->setClipOffset({clip->clipOffset().x, 0});
  // Without this, opening again while a start is pending or a scroll is running would leave two of
  // them moving the view.
  cancelInvoke();
  invoke("StartScroll", kStartDelay);
}

void RulesScript::StartScroll() { invokeRepeating("ScrollStep", kFirstStep, kStep); }

// The player's first drag ends the automatic scrolling for good.
void RulesScript::ScrollStep() {
  if (m_ScrollView->isDragging() || m_ScrollView->gameObject().transform().localPosition().y >= kScrollEnd) {
    cancelInvoke("ScrollStep");
    return;
  }
  m_ScrollView->moveRelative({0, 1, 0});
}

void RulesScript::CloseButtonOnTap() {
  PlayTapSound();
  cancelInvoke();
  m_Panel->setActive(false);
  m_MainMenu->setActive(true);
}

}  // namespace jollivo::dicequest
