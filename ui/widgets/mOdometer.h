#pragma once
// mOdometer: a plain counter on a label that counts up in steps of 10 every 0.01 s of game
// time (the last step may pass the target). mTest: the developer component beside it, which
// draws one immediate-mode test button that does nothing. Main thread only.
//
//   counter->AddValue(25, 0);   // shows 0, 10, 20, 30
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"

namespace quenbrook::widgets {

class mOdometer : public engine::Behaviour {
 public:
  static constexpr const char* kCountRoutine = "CountUp";

  engine::Handle<engine::ui::Label> curLabel;

  int curValue() const { return curValue_; }
  // Shows the value as decimal text.
  void setCurValue(int value);
  // Counts from startValue (0 when it equals incrementValue) to incrementValue + startValue.
  void AddValue(int incrementValue, int startValue);

 private:
  engine::Routine CountUp(int start, int target);

  int curValue_ = 0;
};

class mTest : public engine::Behaviour {
 public:
  engine::Handle<::quenbrook::widgets::mOdometer> mOdometer;
  int addValue = 0;

 protected:
  void Update() override;
};

}  // namespace quenbrook::widgets
