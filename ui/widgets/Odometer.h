#pragma once
// An odometer: an integer shown on a row of rolling digit wheels. Each wheel (OdometerDigit)
// is a strip of the ten digit cells, 0 to 9, in a wrap container under a centre-on-child
// that springs the strip to the digit it must show; it rolls one digit per frame and always
// forward, so a lower digit is reached through 9 and 0.
//
// Set-up, when the odometer starts: it needs its children "Border" and "DigitGrid" (the
// latter with a toolkit grid), and logs and stays unset without either. It fills the grid
// with one copy of digitTemplate per decimal character of maxValue (autoPopulate), sizes
// wheels, cells and labels from digitHeight (autoSize: cells heightRatio x digitHeight
// wide, labels heightRatio x borderPadding x digitHeight below their cell's centre), frames
// them with the border (useBorder), then gives every wheel the spring strength and colours.
// It logs an error when the grid yields another number of wheels than maxValue has digits.
//
// Values: with rollover a value above maxValue wraps modulo maxValue + 1, without it sticks
// at maxValue; a negative value shows 0. IncrementSmooth steps one unit at once and then
// every `delay` seconds of game time.
// Main thread only.
//
//   odometer->maxValue = 99999;
//   odometer->IncrementSmooth(coinsWon, 0.05f);
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Grid.h"

namespace quenbrook::widgets {

class OdometerDigit : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> zero;
  engine::Handle<engine::ui::CenterOnChild> centerer;
  int value = 0;
  int newValue = 0;
  bool notADigit = false;
  bool overrideColors = false;
  engine::Color backgroundColor = engine::Color::black(), fontColor = engine::Color::white(),
                backBackgroundColor = engine::Color::black();

  // The wheel's own sprite takes backBackgroundColor, every cell backgroundColor and every
  // cell's "Label" fontColor.
  void UpdateColors();
  void ZeroDigit();
  // The strip of ten cells (the centerer's object); none without a centerer.
  engine::Transform* strip() const;

 protected:
  void Start() override;
  void Update() override;
};

class Odometer : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> digitTemplate;
  int maxValue = 99999;
  bool rollover = true;
  bool useGrid = true, autoPopulate = true, autoSize = true;
  engine::Color backgroundColor = engine::Color::black(), fontColor = engine::Color::white(),
                backBackgroundColor = engine::Color::black();
  bool useBorder = false;
  float springiness = 8;
  int digitHeight = 100;
  int fontSize = 100;
  int value = 0;
  int numDigits = 0;
  int incrementValue = 0;
  float delayTime = 0;
  std::vector<engine::Handle<engine::GameObject>> digits;
  engine::Handle<engine::ui::Grid> grid;
  engine::Handle<engine::GameObject> border;
  float borderPadding = 0.1f;
  float heightRatio = 0.8f;

  static constexpr const char* kSmoothRoutine = "IncrementSmoothRoutine";

  void SetValue(int val);
  void IncrementJump(int val) { SetValue(value + val); }
  // Starts another smooth increment beside any that is running.
  void IncrementSmooth(int val, float delay);
  int getValue() const { return value; }
  void UpdateOdometerSpringiness(float springValue);
  void UpdateColors();

 protected:
  void Start() override;

 private:
  void SizeWheel(OdometerDigit& wheel) const;
  void FrameWithBorder();
  void UpdateWheels();
  engine::Routine IncrementSmoothRoutine();
};

}  // namespace quenbrook::widgets
