/*
 * Turns the layout's steps into one showing's timeline: a running clock gives each wanted step its
 * start, then moves on by that step's stay.
 */
#include "games/quiz/results/RoundEndObjectives.h"

#include "framework/QBDebug.h"

namespace jollivo::bekora {

const RoundEndObjectives* StepOf(const std::vector<RoundEndObjectives>& steps, ObjectiveType type) {
  for (const RoundEndObjectives& step : steps)
    if (step._Type == type) return &step;
  return nullptr;
}

std::vector<RoundEndObjectives> BuildTimeline(const std::vector<RoundEndObjectives>& layout, bool counted, bool crowned) {
  std::vector<RoundEndObjectives> steps;
  float at = 0.5f;
  auto add = [&](ObjectiveType type) {
    const RoundEndObjectives* given = StepOf(layout, type);
    if (!given) return;
    RoundEndObjectives& step = steps.emplace_back();
    step.Copy(*given);
    step._StartTime = at;
    // With stays of 1, 2 and 3 s for coins, crown and XP, the starts are 0.5, 1.5 and 3.5 s, and
    // 6.5 s for the prompt.
    at += given->_StayTime;
  };
  if (counted) add(ObjectiveType::Coins);
  if (crowned) add(ObjectiveType::Crown);
  add(ObjectiveType::XP);
  vintor::QBDebug::Log("Time to check for Next: " + std::to_string(at));
  add(ObjectiveType::LevelUp);
  return steps;
}

}  // namespace jollivo::bekora
