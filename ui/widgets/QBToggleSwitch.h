#pragma once
// An icon switch: the toolkit's toggle with a background and an icon. With
// ShowIconOnHighlight the icon hides while the switch is on; hiding it keeps the colour it
// had, to show it in again.
//
// Guarantees:
// - SetIconColor remembers every visible colour it sets (the grey of a disabled switch
//   included) as the colour to restore; the all-zero colour hides the icon and remembers
//   the colour it had instead, unless it was already hidden.
// - EnableToggle(false) greys the background (m_disabledColor) and the icon ("A5A5A5") and
//   makes the switch ignore taps; EnableToggle(true) gives the background m_defaultColor and
//   the icon its look for the current state (white without ShowIconOnHighlight).
// - Callers call UpdateSwitchIconOnValueChange when the switch changes. Hex codes go
//   through QBColorUtility (white when a code does not parse). A part that is not set (the
//   icon, the background) is left out.
// Main thread only.
//
//   mic->SetIconColor("FFFFFF");
//   mic->onChange.add([mic](bool) { mic->UpdateSwitchIconOnValueChange(); });
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Sprite.h"

namespace quenbrook::widgets {

class QBToggleSwitch : public engine::ui::Toggle {
 public:
  engine::Handle<engine::ui::Sprite> m_Icon, m_BG;
  engine::Color m_defaultColor = engine::Color::white(), m_disabledColor = engine::Color::white();
  bool ShowIconOnHighlight = true;
  engine::Color mIconColor = engine::Color::white();

  void EnableToggle(bool value);
  void SetBGColor(engine::Color colour);
  void SetBGColor(std::string_view hexColor);
  void SetIcon(std::string spriteName);
  void SetIconColor(engine::Color colour);
  void SetIconColor(std::string_view hexColor);
  void UpdateSwitchIconOnValueChange();
};

}  // namespace quenbrook::widgets
