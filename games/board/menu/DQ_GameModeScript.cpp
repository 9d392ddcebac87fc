/*
 * Taps and the replay of the stored mode both end in Select; the flag passed along decides only
 * whether the tap sound plays. Handlers are wired once in Start, while the ticks are redrawn at
 * each OnEnable, so a mode changed on another screen shows here the next time this one appears.
 */
#include "games/board/menu/DQ_GameModeScript.h"

#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {

void DQ_GameModeScript::Start() {
  if (m_FastModeButton) m_FastModeButton->onClick.add([this] { FastModeButtonOnTap(true); });
  if (m_ClassicModeButton) m_ClassicModeButton->onClick.add([this] { ClassicModeButtonOnTap(true); });
  if (m_FastClassicModeButton) m_FastClassicModeButton->onClick.add([this] { FastClassicModeButtonOnTap(true); });
}

void DQ_GameModeScript::OnEnable() {
  // Hidden first because a stored mode that matches no case below never reaches Select, which is
  // what otherwise sets the ticks.
  for (auto* tick : {&m_Fast_Tick, &m_Classic_Tick, &m_FastClassic_Tick})
    if (*tick) (*tick)->setActive(false);
  switch (PlayerProfile::iGameMode) {
    case PlayerProfile::FAST_ONE: FastModeButtonOnTap(false); break;
    case PlayerProfile::CLASSIC: ClassicModeButtonOnTap(false); break;
    case PlayerProfile::FAST_CLASSIC: FastClassicModeButtonOnTap(false); break;
    default: break;
  }
}

void DQ_GameModeScript::FastModeButtonOnTap(bool tapped) { Select(PlayerProfile::FAST_ONE, tapped); }
void DQ_GameModeScript::ClassicModeButtonOnTap(bool tapped) { Select(PlayerProfile::CLASSIC, tapped); }
void DQ_GameModeScript::FastClassicModeButtonOnTap(bool tapped) { Select(PlayerProfile::FAST_CLASSIC, tapped); }

void DQ_GameModeScript::Select(int mode, bool tapped) {
  PlayTapSound(tapped);
  PlayerProfile::iGameMode = mode;
  // The order must follow the modes' numeric values, as the index is compared with the mode: mode
  // 1 shows the second tick and hides the other two.
  const engine::Handle<engine::GameObject>* ticks[] = {&m_Fast_Tick, &m_Classic_Tick, &m_FastClassic_Tick};
  for (int i = 0; i < 3; ++i)
    if (*ticks[i]) (*ticks[i])->setActive(i == mode);
}

}  // namespace jollivo::dicequest
