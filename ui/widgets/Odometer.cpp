/*
 * Turns an integer into one target digit per wheel and lets the wheels roll there on their own.
 * Odometer::SetValue limits the number and UpdateWheels writes each digit into a wheel's newValue;
 * that wheel's Update then steps value towards it, frame by frame. Start builds, sizes and lays
 * out the wheels before it collects them in digits, since spring strength, colours and values
 * reach the wheels only through that list. Its order is also the place order, highest first.
 */
#include "ui/widgets/Odometer.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WrapContent.h"
#include "framework/QBDebug.h"

namespace quenbrook::widgets {
namespace {

constexpr int kDigitsPerWheel = 10;

engine::Handle<engine::ui::Label> cellLabel(const engine::Transform& cell) {
  engine::Transform* label = cell.find("Label");
  return label ? label->gameObject().getComponent<engine::ui::Label>() : nullptr;
}

}  // namespace

// --- a wheel ---

engine::Transform* OdometerDigit::strip() const { return centerer ? &centerer->transform() : nullptr; }

void OdometerDigit::Start() {
  // Wheels without their own colours are painted by Odometer::UpdateColors instead.
  if (overrideColors) UpdateColors();
  // The odometer makes its wheels a frame before they start: a value it was given meanwhile
  // is still the one to roll to.
  const int pending = newValue;
  ZeroDigit();
  newValue = pending;
}

void OdometerDigit::Update() {
  // The wheel counts modulo ten, so a target above 9 would never be met and the strip would roll
  // forever.
  newValue = std::min(newValue, kDigitsPerWheel - 1);
  if (newValue == value) return;
  // From 7 to 2 the wheel passes 8, 9, 0, 1 and 2, which takes five frames.
  value = (value + 1) % kDigitsPerWheel;
  engine::Transform* cells = strip();
  // The count has already advanced, so a missing strip or cell skips the movement but the wheel
  // still reaches its target.
  if (cells && value < cells->childCount()) centerer->centerOn(cells->child(value)->gameObject());
}

void OdometerDigit::ZeroDigit() {
  if (centerer && zero) centerer->centerOn(*zero);
  value = newValue = 0;
}

void OdometerDigit::UpdateColors() {
  if (auto own = getComponent<engine::ui::Sprite>()) own->setColor(backBackgroundColor);
  engine::Transform* cells = strip();
  if (!cells) return;
  for (engine::Transform* cell : cells->children()) {
    if (auto sprite = cell->gameObject().getComponent<engine::ui::Sprite>()) sprite->setColor(backgroundColor);
    if (auto label = cellLabel(*cell)) label->setColor(fontColor);
  }
}

// --- the odometer ---

void Odometer::Start() {
  engine::Transform* borderChild = transform().find("Border");
  engine::Transform* gridChild = transform().find("DigitGrid");
  if (!borderChild || !gridChild) {
    vintor::QBDebug::LogError("Odometer " + gameObject().name() +
                     " needs the children \"Border\" and \"DigitGrid\"; not set up");
    return;
  }
  border = engine::handleOf(borderChild->gameObject());
  // A maxValue of 99999 gives five digits, and so five wheels.
  numDigits = int(std::to_string(maxValue).size());

  if (useGrid) {
    grid = gridChild->gameObject().getComponent<engine::ui::Grid>();
    if (grid && autoSize) {
      grid->cellWidth = heightRatio * float(digitHeight);
      grid->cellHeight = float(digitHeight);
    }
    if (grid) grid->setEnabled(true);
  }
  if (autoPopulate && digitTemplate)
    for (int i = 0; i < numDigits; ++i) {
      engine::Handle<engine::GameObject> wheel = engine::instantiate(*digitTemplate, gridChild);
      wheel->transform().setLocalPosition({0, 0, 0});
      wheel->transform().setLocalScale(engine::Vector3::one());
      wheel->setName("Digit" + std::to_string(i));
    }
  if (autoSize)
    for (engine::Transform* child : gridChild->children())
      if (auto wheel = child->gameObject().getComponent<OdometerDigit>()) SizeWheel(*wheel);
  // Layout waits until the copies exist and have their final sizes.
  if (grid) grid->reposition();

  digits.clear();
  for (engine::Transform* child : engine::ui::layoutChildren(*gridChild, false, true)) {
    auto wheel = child->gameObject().getComponent<OdometerDigit>();
    // A child marked notADigit keeps its cell in the grid but takes no decimal place.
    if (wheel && !wheel->notADigit) digits.push_back(engine::handleOf(child->gameObject()));
  }
  if (int(digits.size()) != numDigits)
    vintor::QBDebug::LogError("ERROR!! max value number of digits must equal number of odometer digits!!! " +
                     std::to_string(digits.size()) + "  " + std::to_string(numDigits));
  if (useBorder) FrameWithBorder();
  UpdateOdometerSpringiness(springiness);
  UpdateColors();
}

void Odometer::SizeWheel(OdometerDigit& wheel) const {
  const float shown = heightRatio * float(digitHeight);
  if (auto own = wheel.getComponent<engine::ui::Sprite>()) own->setSize(int(shown), int(shown));
  engine::Transform* cells = wheel.strip();
  if (!cells) return;
  // The wrap spacing must equal the cell height set below, or the strip would show gaps or
  // overlaps between digits.
  if (auto wrap = cells->gameObject().getComponent<engine::ui::WrapContent>()) wrap->itemSize = digitHeight;
  for (engine::Transform* cell : cells->children()) {
    if (auto sprite = cell->gameObject().getComponent<engine::ui::Sprite>()) sprite->setSize(digitHeight, digitHeight);
    if (auto label = cellLabel(*cell)) {
      label->setSize(int(shown), int(shown));
      label->transform().setLocalPosition({0, -(heightRatio * borderPadding * float(digitHeight)), 0});
      label->setFontSize(fontSize);
    }
  }
}

void Odometer::FrameWithBorder() {
  auto frame = border ? border->getComponent<engine::ui::Sprite>() : nullptr;
  if (!frame || !grid) return;
  const float cell = grid->cellWidth;
  // Counts every grid child, including those that are not digits, so the frame spans the whole
  // row.
  const float count = float(grid->transform().childCount());
  frame->setEnabled(true);
  frame->setSize(int(cell * count + cell * borderPadding), int(cell + cell * borderPadding));
  const int width = frame->width();
  // With five cells of 80 and padding 0.1 the frame is 408 wide, and x is 204 - 40 - 4 = 160, the
  // middle of a row whose first cell is centred at 0.
  border->transform().setLocalPosition({float(width / 2) - cell * 0.5f - cell * borderPadding * 0.5f, 0, 0});
}

void Odometer::SetValue(int val) {
  // A negative digit would keep its wheel turning every frame.
  val = std::max(val, 0);
  // With maxValue 99999, 100001 wraps to 1. At the largest int the comparison is never true, so
  // maxValue + 1 is not evaluated and cannot overflow.
  if (val > maxValue) val = rollover ? val % (maxValue + 1) : maxValue;
  value = val;
  UpdateWheels();
}

void Odometer::UpdateWheels() {
  int place = 1;
  // Ends at the weight of the leftmost wheel, 10000 for five digits; before Start numDigits is 0
  // and no wheel is touched.
  for (int i = 1; i < numDigits; ++i) place *= 10;
  int rest = value;
  for (int i = 0; i < numDigits && place > 0; ++i, place /= 10) {
    // With five digits 407 yields 0, 0, 4, 0, 7, so unused high places show zeros.
    const int digit = rest / place;
    rest -= digit * place;
    if (i >= int(digits.size()) || !digits[i]) continue;
    if (auto wheel = digits[i]->getComponent<OdometerDigit>()) wheel->newValue = digit;
  }
}

void Odometer::IncrementSmooth(int val, float delay) {
  // Both fields are set before the routine starts because it reads its count and delay from them.
  incrementValue = val;
  delayTime = delay;
  startRoutine(IncrementSmoothRoutine(), kSmoothRoutine);
}

engine::Routine Odometer::IncrementSmoothRoutine() {
  // Steps are counted from this starting value: from 12 with an increment of 3 it sets 13, 14 and
  // 15. A zero or negative increment sets nothing.
  const int base = value;
  for (int i = 0; i < incrementValue; ++i) {
    SetValue(base + i + 1);
    co_await engine::waitSeconds(delayTime);
  }
}

void Odometer::UpdateOdometerSpringiness(float springValue) {
  // A strength of 0 becomes 1 and 25 becomes 10.
  const float strength = std::clamp(springValue, 1.0f, 10.0f);
  for (auto& digit : digits)
    if (auto wheel = digit ? digit->getComponent<OdometerDigit>() : nullptr)
      if (wheel->centerer) wheel->centerer->springStrength = strength;
}

void Odometer::UpdateColors() {
  for (auto& digit : digits) {
    auto wheel = digit ? digit->getComponent<OdometerDigit>() : nullptr;
    if (!wheel || wheel->overrideColors) continue;
    wheel->backgroundColor = backgroundColor;
    wheel->fontColor = fontColor;
    wheel->backBackgroundColor = backBackgroundColor;
    wheel->UpdateColors();
  }
}

}  // namespace quenbrook::widgets
