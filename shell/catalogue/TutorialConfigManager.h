#pragma once
// The tutorial catalogue, as far as the A/B test and the layouts use it: which tutorial flow
// (ftue_{n}) to load, with changes to its steps. The steps themselves come with the tutorial
// catalogue; until then choosing a flow changes nothing.
//
// Main thread only.
#include "framework/Json.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class TutorialConfigManager : public vintor::Replaceable<TutorialConfigManager> {
 public:
  virtual ~TutorialConfigManager() = default;

  // Step to a table of key to value; none for no changes.
  virtual void SetFTUEOption(int /*option*/, const vintor::JsonObjectPtr& /*changes*/) {}
};

}  // namespace quenbrook
