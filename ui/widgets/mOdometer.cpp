/*
 * AddValue starts the CountUp coroutine, which writes each step through setCurValue so the stored
 * number and label text change together.
 */
#include "ui/widgets/mOdometer.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "framework/QBDebug.h"

namespace quenbrook::widgets {

void mOdometer::setCurValue(int value) {
  curValue_ = value;
  if (curLabel) curLabel->setText(std::to_string(value));
}

void mOdometer::AddValue(int incrementValue, int startValue) {
  vintor::QBDebug::RedLog(std::to_string(incrementValue) + "inc to-- start-" + std::to_string(startValue), 20);
  // Zeroing the start also lowers the target: (30, 30) counts 0 to 30, not 30 to 60.
  if (incrementValue == startValue) startValue = 0;
  startRoutine(CountUp(startValue, incrementValue + startValue), kCountRoutine);
}

engine::Routine mOdometer::CountUp(int start, int target) {
  setCurValue(start);
  // The loop rereads curValue_ after each wait, so a setCurValue call in between moves the count.
  while (curValue_ < target) {
    co_await engine::waitSeconds(0.01);
    setCurValue(curValue_ + 10);
  }
}

void mTest::Update() { engine::ui::ImmediateUI::button({10, 10, 150, 100}, "I am a button"); }

}  // namespace quenbrook::widgets
