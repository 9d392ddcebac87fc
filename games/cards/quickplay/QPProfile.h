#pragma once
// The quick-play player widget and its set of six: picture, name, rank, score with its badge,
// a crown for a winner and the label of points added in a turn, which flies onto the score.
// The question-card screen's avatars and the result screen's ranking use it.
//
// Guarantees:
// - UpdateScore shows the difference, flies it onto the score and counts the score from the
//   first value (0 when negative) to the second; the badge is blue while the points fly.
// - ResetProfiles empties and hides all six and moves them out to x = -1000.
//
//   avatar->UpdateScore(50, 150, 100);  // "100" flies, the score counts 50 → 150
//
// Main thread only.
#include <array>

#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/cards/shell/Profile.h"

namespace jollivo::cards {

class QPProfile : public Tullimo::Profile {
 public:
  static constexpr float kCountTime = 0.2f, kCountDelay = 0.5f, kFlyTime = 0.5f;

  engine::Handle<engine::ui::Label> pRankLabel, pScoreToAdd;
  engine::Handle<engine::ui::Sprite> pScoreObj;
  engine::Handle<engine::GameObject> pCrownObj;

  void UpdateScore(int currentScore, int FinalScore, int incrementValue);
  void UpdateToFinalScore(int FinalScore, int incrementValue);
};

class QPProfileSet : public engine::Behaviour {
 public:
  std::array<engine::Handle<QPProfile>, 6> Profiles;

  void ResetProfiles();
};

}  // namespace jollivo::cards
