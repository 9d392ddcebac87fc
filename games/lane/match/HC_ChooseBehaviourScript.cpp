/*
 * Turns a tap on one of six buttons into the stored index of the bot's behaviour and lights the
 * one marker that matches it.
 */
#include "games/lane/match/HC_ChooseBehaviourScript.h"

#include "games/lane/core/PlayerProfile.h"

namespace jollivo::lane {

using Hornclash::GameConfig;

void HC_ChooseBehaviourScript::Start() {
  for (int i = 0; i < kButtons; ++i)
    if (m_BB_Button[size_t(i)])
      m_BB_Button[size_t(i)]->onClick.add([this, i, alive = alive_.Watch()] {
        if (!alive.Gone()) OnTap(i);
      });
}

// Undoes the shift of OnTap: index -1 lights button 0, index 2 lights button 3.
void HC_ChooseBehaviourScript::OnEnable() { Mark(GameConfig::iBotBehaviourIndex + 1); }

void HC_ChooseBehaviourScript::OnTap(int button) {
  if (button < 0 || button >= kButtons) return;
  GameConfig::iBotBehaviourIndex = button - 1;
  Mark(button);
}

void HC_ChooseBehaviourScript::Mark(int button) {
  for (int i = 0; i < kButtons; ++i)
    if (listSelect[size_t(i)]) listSelect[size_t(i)]->setActive(i == button);
}

}  // namespace jollivo::lane
