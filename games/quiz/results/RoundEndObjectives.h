#pragma once
// The round end's reward timeline: one step per objective type with its stay time from the
// screen layout, each starting when the steps before it have stayed their time, so the rewards
// follow one another whatever the round earned.
//
//   std::vector<RoundEndObjectives> steps = BuildTimeline(screen._Objectves, earnedCoins, hasCrowns);
//   if (const RoundEndObjectives* xp = StepOf(steps, ObjectiveType::XP)) wait(xp->_StartTime);
// Plain data; any thread.
#include <string>
#include <vector>

namespace jollivo::bekora {

enum class ObjectiveType : int { Coins = 0, Crown = 1, XP = 2, LevelUp = 3 };

struct RoundEndObjectives {
  std::string _Name;  // for the layout's reader only
  ObjectiveType _Type = ObjectiveType::Coins;
  float _StayTime = 0;
  float _StartTime = 0;  // seconds from the result's arrival; made for each showing

  // The layout's part: the start time is the showing's own.
  void Copy(const RoundEndObjectives& other) {
    _Name = other._Name;
    _Type = other._Type;
    _StayTime = other._StayTime;
  }
};

// The first entry of that type, or none.
const RoundEndObjectives* StepOf(const std::vector<RoundEndObjectives>& steps, ObjectiveType type);

// The steps of one showing from the layout's: coins and score from 0.5 s when something was
// counted, the crown when crowns were earned, then the level bar and the tap prompt. A type the
// layout lacks stays out of the timeline and takes no time.
std::vector<RoundEndObjectives> BuildTimeline(const std::vector<RoundEndObjectives>& layout, bool counted, bool crowned);

}  // namespace jollivo::bekora
