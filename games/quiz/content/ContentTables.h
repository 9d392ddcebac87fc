#pragma once
// The content manager's configuration tables that the screens look into: the deck-colour and
// deck-mask cycles, the colour themes of the round modes, the alert texts and the toast texts
// of the game server's room errors. The tables are data of the quiz; these are the lookups
// over them.
//
// Guarantees: a cycle hands out its entries in order and starts again after the last; an
// empty one gives none (the colour cycle opaque white) and moves nothing; Restart() (a new
// screen) begins at the first.
//
//   DeckColorCycle colors{{{"Sun", sun}, {"Sea", sea}}};
//   button.tint = colors.Next();
// Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "games/quiz/gameplay/RoundMode.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora {

template <class Entry>
class TableCycle {
 public:
  TableCycle() = default;
  explicit TableCycle(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  // The entry at the cycle's place, the place moved on; none when the table is empty.
  const Entry* Next() {
    if (entries_.empty()) return nullptr;
    if (next_ >= entries_.size()) next_ = 0;
    return &entries_[next_++];
  }
  void Restart() { next_ = 0; }

 private:
  std::vector<Entry> entries_;
  size_t next_ = 0;
};

struct DeckColor {
  std::string _Name;
  engine::Color _Color;
};

class DeckColorCycle {
 public:
  DeckColorCycle() = default;
  explicit DeckColorCycle(std::vector<DeckColor> colors) : colors_(std::move(colors)) {}

  engine::Color Next() {
    const DeckColor* next = colors_.Next();
    return next ? next->_Color : engine::Color::white();
  }
  void Restart() { colors_.Restart(); }

 private:
  TableCycle<DeckColor> colors_;
};

// A category item's look: the material its picture is drawn with and the mask cut over it.
struct DeckMask {
  std::string _Material;
  std::string _Mask;
};

struct AlertScreenMessages {
  std::string _Header;
  AlertType _Alert = AlertType::Internet;
  std::string _Text;
  engine::Color _BGColor, _ButtonColor;
};

// The alert of that type; none without an entry.
inline const AlertScreenMessages* CurrentAlert(const std::vector<AlertScreenMessages>& alerts, AlertType type) {
  for (const AlertScreenMessages& alert : alerts)
    if (alert._Alert == type) return &alert;
  return nullptr;
}

struct RoundModeColorTheme {
  RoundMode _Mode = RoundMode::None;
  engine::Color _BGColor, _BGCubeColor, _LoadingColor;
};

// The theme of that mode, else the first one; none when there are no themes.
inline const RoundModeColorTheme* ModeColorTheme(const std::vector<RoundModeColorTheme>& themes, RoundMode mode) {
  for (const RoundModeColorTheme& theme : themes)
    if (theme._Mode == mode) return &theme;
  return themes.empty() ? nullptr : &themes.front();
}

struct ToastMessages {
  std::string _Message;
  int _ErrorCode = 100;  // the game server's: 100 unknown, 201 no such room, 202 full, 203 started
};

// The text for that code; the empty text for a code without an entry.
inline std::string Toast(const std::vector<ToastMessages>& toasts, int errorCode) {
  for (const ToastMessages& toast : toasts)
    if (toast._ErrorCode == errorCode) return toast._Message;
  return {};
}

}  // namespace jollivo::bekora
