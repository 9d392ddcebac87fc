#pragma once
// The daily tournament's countdown as the other games read it (DailyTournamentClock): the
// tournament of the content manager on the same object. The content manager adds it in its
// Awake; without one on its object it reads 0 and fetches nothing.
// Main thread only.
#include "games/mini/common/DailyTournamentClock.h"
#include "games/quiz/content/BKRContentComponent.h"

namespace jollivo::bekora {

class BKRTournamentClock : public common::DailyTournamentClock {
 public:
  double SecondsLeft() const override {
    auto content = gameObject().getComponent<BKRContentComponent>();
    return content ? content->Tournament().pTournamentTotalSeconds : 0;
  }
  void FetchTournament() override {
    if (auto content = gameObject().getComponent<BKRContentComponent>()) content->Tournament().FetchTournament();
  }

 protected:
  void Awake() override { RegisterInstance(); }
};

}  // namespace jollivo::bekora
