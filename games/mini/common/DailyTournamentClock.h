#pragma once
// The quiz's daily tournament as another game's screens read it: the seconds left and a fresh
// fetch. The quiz's content manager puts one up beside itself (games/quiz/content); Instance()
// is none while no quiz scene is up, and a caller then shows no countdown.
//
//   if (auto clock = common::DailyTournamentClock::Instance()) label->setText(Format(clock->SecondsLeft()));
// Main thread only.
#include "engine/Behaviour.h"
#include "framework/SceneSingleton.h"

namespace jollivo::common {

class DailyTournamentClock : public engine::Behaviour, public vintor::SceneSingleton<DailyTournamentClock> {
 public:
  // Seconds left of the tournament, from its end time and the server's clock; 0 or less when
  // it is over or none has been fetched.
  virtual double SecondsLeft() const = 0;
  // Asks for the tournament again; a call while one is on its way sends nothing.
  virtual void FetchTournament() = 0;
};

}  // namespace jollivo::common
