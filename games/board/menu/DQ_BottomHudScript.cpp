/*
 * Routes the taps on the "off" pictures and the public tap methods into Select, which swaps the
 * pictures and then opens the tab's screen, if it has one.
 */
#include "games/board/menu/DQ_BottomHudScript.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Tweener.h"
#include "games/board/shell/DQ_HerosScreenScript.h"

namespace jollivo::dicequest {

void DQ_BottomHudScript::Start() {
  for (int tab = 0; tab < 3; ++tab)
    if (const auto& off = m_OffButtons[static_cast<size_t>(tab)])
      engine::ui::EventListener::get(*off).onClick.add([this, tab](engine::GameObject&) { Select(static_cast<Tab>(tab)); });
  Select(Play);
}

void DQ_BottomHudScript::Select(Tab tab) {
  for (int i = 0; i < 3; ++i) {
    const auto& on = m_OnButtons[static_cast<size_t>(i)];
    const auto& off = m_OffButtons[static_cast<size_t>(i)];
    // A tab lacking either picture is skipped, but its screen below still opens.
    if (!on || !off) continue;
    const bool chosen = i == tab;
    on->setActive(chosen);
    off->setActive(!chosen);
    if (chosen) {
      off->transform().setLocalScale({1, 1, 1});
      engine::ui::ScaleTween::begin(*on, kGrow, {1.2f, 1.2f, 1});
    } else {
      // The hidden picture returns to scale 1, so its next selection grows from 1 to 1.2 again.
      on->transform().setLocalScale({1, 1, 1});
      engine::ui::ScaleTween::begin(*off, kGrow, {1, 1, 1});
    }
  }
  if (tab == Settings && m_SettingsScreen) m_SettingsScreen->setActive(true);
  if (tab == Heroes && m_HerosScreen) {
    // Cleared before showing, so no callback left from an earlier use gets an answer.
    m_HerosScreen->CallBack = nullptr;
    m_HerosScreen->gameObject().setActive(true);
  }
}

}  // namespace jollivo::dicequest
