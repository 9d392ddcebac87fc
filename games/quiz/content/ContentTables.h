#pragma once
// The content manager's configuration tables that the screens look into: the deck-colour
// cycle, the colour themes of the round modes and the toast texts of the game server's room
// errors. The tables are data of the quiz; these are the lookups over them.
//
// Guarantees: the cycle hands out its entries in order and starts again after the last; an
// empty one gives opaque white and moves nothing; Restart() (a new screen) begins at the first.
//
//   DeckColorCycle colors{{{"Sun", sun}, {"Sea", sea}}};
//   button.tint = colors.Next();
// Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "games/quiz/gameplay/RoundMode.h"

namespace jollivo::bekora {

struct DeckColor {
  std::string _Name;
  engine::Color _Color;
};

class DeckColorCycle {
 public:
  DeckColorCycle() = default;
  explicit DeckColorCycle(std::vector<DeckColor> colors) : colors_(std::move(colors)) {}

  engine::Color Next() {
    if (colors_.empty()) return engine::Color::white();
    if (next_ >= colors_.size()) next_ = 0;
    return colors_[next_++]._Color;
  }
  void Restart() { next_ = 0; }

 private:
  std::vector<DeckColor> colors_;
  size_t next_ = 0;
};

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
