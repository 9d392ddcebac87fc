/*
 * Fills in the mode's icon and rule from the profile each time the screen is enabled, and moves
 * the dots by a repeating step that is cancelled when it is disabled.
 */
#include "games/board/online/DQ_IngameLoadingScript.h"

#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {

namespace {
struct Mode {
  const char* icon;
  const char* rule;
};
// The position is the game mode's number, so reordering the entries changes what each mode shows.
constexpr std::array<Mode, 3> kModes = {Mode{"fast-icon", "first token\nin wins"}, Mode{"classic-icon", "All 4 Tokens\nto Win"},
                                        Mode{"fast-foward-icon", "Fast forward\nclassic mode"}};
}  // namespace

DQ_IngameLoadingScript::DQ_IngameLoadingScript() { registerOperation("Step", &DQ_IngameLoadingScript::Step); }

std::string DQ_IngameLoadingScript::ModeIcon(int mode) {
  return mode >= 0 && mode < static_cast<int>(kModes.size()) ? kModes[static_cast<size_t>(mode)].icon : "";
}

void DQ_IngameLoadingScript::OnEnable() {
  index = 0;
  lbl_Loading->setText("LOADING");
  const int mode = PlayerProfile::iGameMode;
  // A mode outside 0 to 2 leaves both widgets as they were.
  if (mode >= 0 && mode < static_cast<int>(kModes.size())) {
    sprt_ModeIcon->setSpriteName(kModes[static_cast<size_t>(mode)].icon);
    lbl_Mode->setText(kModes[static_cast<size_t>(mode)].rule);
  }
  invokeRepeating("Step", kFirstStep, kStep);
}

// Without this, showing the screen again would start a second repeating step.
void DQ_IngameLoadingScript::OnDisable() { cancelInvoke("Step"); }

void DQ_IngameLoadingScript::Step() {
  index = (index + 1) % static_cast<int>(listMatching.size());
  lbl_Loading->setText(std::string("LOADING") + listMatching[static_cast<size_t>(index)]);
}

}  // namespace jollivo::dicequest
