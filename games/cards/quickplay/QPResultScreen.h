#pragma once
// The final ranking of a quick-play game: the players slide in from the right one after
// another, best rank first, each with picture, name, rank and a score that counts up; the
// winners wear a crown that drops onto them. Eight seconds after it is shown, whatever the
// ranking has reached, it hands over to the winners' dance screen.
//
// Guarantees:
// - At most six players are shown (the set's six widgets), in rank order, equal ranks in the
//   room's order; a winner stands 150 below the one before, anyone else 90 (plus the offset of
//   the safe area each time).
// - Names are text, never markup; one over 10 UTF-16 units is its first 11 and "..".
//
// Main thread only.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/cards/quickplay/QPProfile.h"
#include "ui/widgets/SafeAreaAdjust.h"

namespace jollivo::cards {

class QPResultScreen : public engine::Behaviour {
 public:
  static constexpr float kShownFor = 8;

  engine::Handle<QPProfileSet> pProfileSet;
  engine::Handle<engine::GameObject> TimerBar;
  engine::Handle<quenbrook::ui::SafeAreaAdjust> mSafeArea;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Ranking();
  engine::Routine Timer();
};

}  // namespace jollivo::cards
