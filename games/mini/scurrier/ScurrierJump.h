#pragma once
// One colour button of a player's row. A tap while the match runs plays the press animation
// (the button grows to 731 x 154 and back to 665 x 140, 0.05 s each way); the colour of the
// player's next arc makes the runner jump onto it at once, any other locks the player's three
// buttons for a second (GameManager::DisableButtons). The bot presses player 2's buttons
// through Press and the game manager's jump steps. Main thread only.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/math/Vector2.h"

namespace jollivo::scurrier {

class GameManager;

class ScurrierJump : public engine::Behaviour {
 public:
  static constexpr engine::Vector2 kPressedSize{731, 154};
  static constexpr engine::Vector2 kRestSize{665, 140};
  static constexpr float kPressHalf = 0.05f;

  engine::Handle<GameManager> gameManagerRef;  // taken on the first frame
  bool isNext = false;
  engine::Handle<engine::anim::SkeletonAnimation> MyScurrier;

  void Jump_Player1(int colorCode) { Tap(1, colorCode); }
  void Jump_Player2(int colorCode) { Tap(2, colorCode); }
  // A person's right tap: the runner moves at once.
  void Jump(int PlayerID);
  // The press animation alone.
  void Press();

 protected:
  void Start() override;

 private:
  void Tap(int player, int colorCode);
};

}  // namespace jollivo::scurrier
