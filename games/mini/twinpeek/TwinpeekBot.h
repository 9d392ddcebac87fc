#pragma once
// The bot at the far end of a Twinpeek match: in each shuffle phase a hand moves the cups of
// row 1 (the human's guessing row), and in each guess phase it taps a cup of row 2.
//
// Guarantees:
// - With the heart cup of row 2 unmoved this phase it taps list index 1. Moved, it picks a cup
//   and, on the heart cup, keeps it at hard, keeps it on a percent below 50 at medium (else
//   takes the next one), draws again at easy: 1/3, 1/3 x 50/101 and 1/9 to find the heart.
// - A try whose cup is still marked dragged passes without a move and without a wait.
// - Its tap lands 0.6 s after the taps open (three 0.2-s steps of the hand).
// - Without a level (InitializeBot found none) it neither shuffles nor taps.
// Draws come from the engine's one random source. Main thread only.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Sprite.h"

namespace jollivo::twinpeek {

class Draggable;

class TwinpeekBot : public engine::Behaviour {
 public:
  static constexpr float kHandTurn = 200;
  static constexpr float kHandStep = 0.2f, kRipple = 0.5f, kRippleGrowth = 1.5f;

  static inline engine::Handle<TwinpeekBot> instance;

  std::array<engine::Handle<Draggable>, 3> MyShuffleCups, MyGuessCups;
  engine::Handle<engine::ui::Sprite> botHand;
  float ShuffleSpeed = 0, Delay = 0;
  int32_t ShuffleCounts = 0;
  bool CanSwap = true;
  bool hasLevel = false;
  // The uniform integer draws (from inclusive, to exclusive); none: the engine's random source.
  std::function<int(int, int)> draw;

  void InitializeBot(int BotDifficulty);
  engine::Routine Shuffle();
  void Guess();
  // The cup Guess taps, by list index.
  int ChooseCup();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int Draw(int from, int to) const;
  int Percent() const;  // 0 to 100 inclusive
  int PickCup() const;
  engine::Handle<engine::ui::Sprite> Ripple() const;
  void HideHand();
};

}  // namespace jollivo::twinpeek
