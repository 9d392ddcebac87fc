#pragma once
// The quick-play list's deck button and the list row of the screen framework's pooled grids.
//
// DeckButton guarantees:
// - SetItem names the button after the deck, flips it at random (SetRotation), tints its three
//   coloured faces with the content manager's next deck colour, and makes its tap target 50
//   high for a one-line name, 70 for a longer one.
// - A tap marks the button selected (the name takes the button's colour, the selected face
//   grows in over kSelectSeconds, flipped as the button is), records the level group
//   "manually_selected" and then calls CallBack.
// - MarkedAsSelected(false) turns the name white and hides the selected face at once.
//
//   button->SetItem(deck, [](DeckButton& chosen) { play(chosen.pDeck); });
//
// CategoryRowItem: PopulateRow writes the row's label and Select its toggle, each only where
// the row has it.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/quiz/content/DeckData.h"
#include "engine/ui/Controls.h"
#include "ui/home/OverlayTaps.h"
#include "ui/lists/QBPoolableGridItem.h"

namespace jollivo::bekora {

// Which scale axes of a deck button are flipped.
enum class Inversion : int32_t { xInversed_yNormal = 0, yInversed_xNormal = 1, xyInversed = 2, xyNormal = 3 };

class DeckButton : public engine::Behaviour {
 public:
  using Chosen = std::function<void(DeckButton&)>;
  static constexpr float kSelectSeconds = 0.2f;
  static constexpr int kOneLineHeight = 50, kTwoLineHeight = 70;

  engine::Handle<engine::GameObject> m_Button;
  engine::Handle<engine::ui::Sprite> sprButton;
  engine::Handle<engine::ui::Label> DeckName;
  DeckData pDeck;
  engine::Color pColor = engine::Color::white();
  Chosen CallBack;
  engine::Handle<engine::ui::Sprite> ColorButton, ColorLeftButton, ColorRightButton, ColorButtonShadow, ColorButtonSelectedState;
  int fixedCharcount = 14;
  Inversion CurrentInversion = Inversion::xyNormal;

  void SetItem(const DeckData& deck, Chosen callBack);
  void MarkedAsSelected(bool selected);
  void SetRotation();
  // The flip of a draw from 0 to 99.
  static Inversion InversionFor(int draw);
  // The deck's name wraps to a second line.
  bool HasTwoLines() const { return DeckName && DeckName->lineCount() >= 2; }

 protected:
  void Start() override;

 private:
  void OnTap();

  quenbrook::home::OverlayTaps taps_;
};

// A category's row in a pooled grid: its name and whether it is chosen.
class CategoryRowItem : public quenbrook::lists::QBPoolableGridItem {
 public:
  engine::Handle<engine::ui::Label> RowLabel;
  engine::Handle<engine::ui::Toggle> RowToggle;

  void PopulateRow(const std::string& text) {
    if (RowLabel) RowLabel->setText(text);
  }
  void Select(bool value) {
    if (RowToggle) RowToggle->setValue(value);
  }
};

}  // namespace jollivo::bekora
