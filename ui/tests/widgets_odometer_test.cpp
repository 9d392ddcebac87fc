// The odometer, its wheels and the plain label counter, headless with virtual time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Templates.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WrapContent.h"
#include "engine/ui/tests/ui_support.h"
#include "ui/widgets/Odometer.h"
#include "ui/widgets/mOdometer.h"

namespace quenbrook::widgets {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::ui::testing::near;
using Digits = std::vector<int>;

// Tests the digit wheels and the plain label counter by stepping frames of known length and
// comparing what was requested with what is displayed. The fixture builds one wheel by hand,
// registers it as a template and gives it to an odometer, which creates its wheels from it over
// the first frames. Setting a value changes the wheels' targets at once, and the wheels then catch
// up frame by frame, so targets() and shown() are read separately. Tests therefore run two frames
// before relying on finished wheels, except where the earlier moment is the point.
class OdometerTest : public engine::ui::testing::UiTest {
 protected:
  // One wheel as a scene's template has it: its own sprite, a clipped vertical view, and
  // under it the strip of cells 0 to 9 in a wrap container that centre-on-child springs.
  Handle<GameObject> wheel(GameObject& parent, const std::string& name = "Wheel") {
    Handle<engine::ui::Sprite> own = sprite(name, 80, 80, 0, 0, &parent);
    Handle<OdometerDigit> digit = own->gameObject().addComponent<OdometerDigit>();
    Handle<engine::ui::Panel> view = panel("View", &own->gameObject());
    view->clipping = engine::ui::Panel::Clipping::SoftClip;
    view->baseClipRegion = {0, 0, 80, 80};
    view->clipSoftness = {0, 0};
    view->gameObject().addComponent<engine::ui::ScrollView>()->movement = engine::ui::ScrollView::Movement::Vertical;
    Handle<GameObject> strip = GameObject::create("Strip", view->gameObject());
    // Culling is off, so the container doesn't switch off cells that lie outside the clipped view.
    strip->addComponent<engine::ui::WrapContent>()->cullContent = false;
    digit->centerer = strip->addComponent<engine::ui::CenterOnChild>();
    for (int d = 0; d < 10; ++d) {
      // The cells run downwards 50 units apart, so cell 3 starts at -150; the odometer later sets
      // its own cell size.
      Handle<engine::ui::Sprite> cell = sprite(std::to_string(d), 50, 50, 0, -50.0f * float(d), strip.get());
      GameObject::create("Label", cell->gameObject())->addComponent<engine::ui::Label>()->setText(std::to_string(d));
    }
    // Can be taken only after the loop, since the strip has no children before it; child 0 is the
    // cell named "0".
    digit->zero = handleOf(strip->transform().child(0)->gameObject());
    return handleOf(own->gameObject());
  }

  // An odometer with its border and grid; the wheel template is kept outside the scene.
  Handle<Odometer> odometer(int maxValue = 99999, bool withBorder = true, bool withGrid = true) {
    Handle<GameObject> object = GameObject::create("Odometer", *rootObject);
    // The object stays inactive until its fields and children are in place, so the component can't
    // wake up on a half-built tree.
    object->setActive(false);
    Handle<Odometer> counter = object->addComponent<Odometer>();
    counter->maxValue = maxValue;
    counter->useBorder = true;
    // The border starts tiny and disabled, so its later size and visibility must come from the
    // odometer.
    if (withBorder) sprite("Border", 10, 10, 0, 0, object.get())->setEnabled(false);
    if (withGrid) GameObject::create("DigitGrid", *object)->addComponent<engine::ui::Grid>();
    // The wheel has to exist in the scene to be registered, and is destroyed straight after, so no
    // stray wheel remains beside those the odometer makes.
    Handle<GameObject> original = wheel(*rootObject);
    engine::registerTemplate("Tests/OdometerWheel", *original);
    engine::destroyImmediate(original);
    counter->digitTemplate = engine::loadTemplate("Tests/OdometerWheel");
    object->setActive(true);
    return counter;
  }

  static OdometerDigit& at(const Odometer& counter, int i) { return *counter.digits[i]->getComponent<OdometerDigit>(); }
  // Reads where the wheels are heading, which is correct right after SetValue without any frame.
  static Digits targets(const Odometer& counter) {
    Digits d;
    for (int i = 0; i < int(counter.digits.size()); ++i) d.push_back(at(counter, i).newValue);
    return d;
  }
  // Reads the digits the wheels have reached, which can lag behind the targets for several frames.
  static Digits shown(const Odometer& counter) {
    Digits d;
    for (int i = 0; i < int(counter.digits.size()); ++i) d.push_back(at(counter, i).value);
    return d;
  }
};

// The largest value, 99999, has five digits and so gives five wheels, placed 80 apart from 0 to
// 320. The border adds 8 to both sizes, 5 * 80 + 8 = 408 and 80 + 8 = 88, and its centre is midway
// between the first and last wheel, at 160.
TEST_F(OdometerTest, TheDefaultsBuildFiveWheelsOfEightyInAFourHundredAndEightByEightyEightBorder) {
  Handle<Odometer> counter = odometer();
  engine.runFrames(2);
  ASSERT_EQ(counter->digits.size(), 5u);
  EXPECT_EQ(counter->numDigits, 5);
  EXPECT_EQ(counter->grid->cellWidth, 80);
  EXPECT_EQ(counter->grid->cellHeight, 100);
  for (int i = 0; i < 5; ++i) {
    GameObject& wheelObject = *counter->digits[i];
    EXPECT_EQ(wheelObject.name(), "Digit" + std::to_string(i));
    EXPECT_TRUE(near(wheelObject.transform().localPosition(), {80.0f * float(i), 0, 0})) << i;
    Handle<engine::ui::Sprite> own = wheelObject.getComponent<engine::ui::Sprite>();
    EXPECT_EQ(own->width(), 80);
    EXPECT_EQ(own->height(), 80);
    EXPECT_EQ(own->color(), engine::Color::black());
    OdometerDigit& digit = at(*counter, i);
    EXPECT_EQ(digit.centerer->springStrength, 8);
    EXPECT_EQ(digit.centerer->getComponent<engine::ui::WrapContent>()->itemSize, 100);
    // Cell 3 stands as a sample of the strip: it has grown from the template's 50 to the wheel's
    // item size of 100.
    engine::Transform& cell = *digit.strip()->child(3);
    EXPECT_EQ(cell.gameObject().getComponent<engine::ui::Sprite>()->width(), 100);
    Handle<engine::ui::Label> label = cell.find("Label")->gameObject().getComponent<engine::ui::Label>();
    EXPECT_EQ(label->width(), 80);
    EXPECT_EQ(label->fontSize(), 100);
    EXPECT_EQ(label->color(), engine::Color::white());
    EXPECT_TRUE(near(label->transform().localPosition(), {0, -8, 0}));
  }
  Handle<engine::ui::Sprite> border = counter->border->getComponent<engine::ui::Sprite>();
  EXPECT_TRUE(border->enabled());
  EXPECT_EQ(border->width(), 408);
  EXPECT_EQ(border->height(), 88);
  EXPECT_TRUE(near(border->transform().localPosition(), {160, 0, 0}));
}

TEST_F(OdometerTest, AValueIsSplitIntoDigitsAndOutOfRangeValuesWrapStickOrShowZero) {
  Handle<Odometer> counter = odometer();
  engine.runFrames(2);
  struct Case {
    int set;
    bool rollover;
    int kept;
  };
  // With rollover the value wraps modulo maxValue + 1: 250000 % 100000 = 50000, and 100000 becomes
  // 0. Without it the value stops at 99999. The negative value gives 0 even with rollover on.
  for (const Case& c : {Case{1234, true, 1234}, Case{100000, true, 0}, Case{100000, false, 99999},
                        Case{250000, true, 50000}, Case{250000, false, 99999}, Case{-5, true, 0}}) {
    counter->rollover = c.rollover;
    counter->SetValue(c.set);
    EXPECT_EQ(counter->getValue(), c.kept) << c.set;
    Digits expected;
    // Pads with leading zeros to five places, so 1234 becomes "01234" and lines up with the wheels
    // from left to right.
    for (char ch : std::string(5 - std::to_string(c.kept).size(), '0') + std::to_string(c.kept))
      expected.push_back(ch - '0');
    EXPECT_EQ(targets(*counter), expected) << c.set;
  }
  counter->SetValue(1234);
  // Ten frames are enough for any target, because a wheel moves one digit a frame and needs at
  // most nine steps.
  engine.runFrames(10);
  EXPECT_EQ(shown(*counter), (Digits{0, 1, 2, 3, 4}));
}

TEST_F(OdometerTest, AValueSetBeforeTheWheelsStartIsStillShown) {
  Handle<Odometer> counter = odometer();
  engine.runFrames(1);  // the odometer has made its wheels; they start in the next frame
  // The value arrives between the making of the wheels and their start, so their start must not
  // reset the target to zero.
  counter->SetValue(42);
  engine.runFrames(10);
  EXPECT_EQ(shown(*counter), (Digits{0, 0, 0, 4, 2}));
}

TEST_F(OdometerTest, AWheelRollsOneDigitAFrameAlwaysForward) {
  // A maximum of 9 has one digit and so gives a single wheel to follow.
  Handle<Odometer> counter = odometer(9);
  engine.runFrames(2);
  ASSERT_EQ(counter->digits.size(), 1u);
  OdometerDigit& digit = at(*counter, 0);
  counter->SetValue(7);
  // Three seconds are far more than the seven steps need, which leaves the centring time to settle
  // on cell "7".
  engine.runFor(3);
  ASSERT_EQ(digit.value, 7);
  EXPECT_EQ(digit.centerer->centeredObject()->name(), "7");

  // Setting the digit already shown must not send the wheel round a full turn.
  counter->SetValue(7);
  engine.runFrames(1);
  EXPECT_EQ(digit.value, 7);

  // Going from 7 to 6 takes nine steps forward through 9 and 0, not one step back; the twelve
  // frames leave three to spare.
  counter->SetValue(6);
  Digits turned;
  for (int frame = 0; frame < 12; ++frame) {
    engine.runFrames(1);
    // Records changes only. A wheel moving two digits in one frame would leave a gap in the list,
    // and a late first step would put a 7 at its head.
    if (turned.empty() || turned.back() != digit.value) turned.push_back(digit.value);
  }
  EXPECT_EQ(turned, (Digits{8, 9, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(digit.centerer->centeredObject()->name(), "6");
}

TEST_F(OdometerTest, ASmoothIncrementStepsAtOnceAndThenEveryDelay) {
  Handle<Odometer> counter = odometer();
  engine.runFrames(2);
  counter->SetValue(10);
  // Three increments of one take 10 to 13. The first is made inside the call, the others follow
  // 0.5 s apart, which is 30 frames of 1/60 s.
  counter->IncrementSmooth(3, 0.5f);
  EXPECT_EQ(counter->getValue(), 11);
  // One frame short of the delay, so the next single frame shows that the step comes exactly on
  // time.
  engine.runFrames(29);  // frames of 1/60 s
  EXPECT_EQ(counter->getValue(), 11);
  engine.runFrames(1);
  EXPECT_EQ(counter->getValue(), 12);
  engine.runFrames(30);
  EXPECT_EQ(counter->getValue(), 13);
  // Two more delays pass without a change, so the counting ends after the third increment.
  engine.runFrames(60);
  EXPECT_EQ(counter->getValue(), 13);
}

TEST_F(OdometerTest, AMissingChildOrAWrongNumberOfWheelsIsLogged) {
  struct Case {
    bool border, grid, fourWheels;
    std::string logged;
  };
  for (const Case& c :
       {Case{false, true, false, "needs the children"}, Case{true, false, false, "needs the children"},
        Case{true, true, true, "ERROR!! max value number of digits must equal number of odometer digits!!! 4  5"}}) {
    // Capturing starts before the odometer is built, so messages logged while it is being
    // activated count too.
    engine::testing::LogCapture log;
    Handle<Odometer> counter = odometer(99999, c.border, c.grid);
    if (c.fourWheels) {
      // Still takes effect after activation, because the odometer makes its wheels in the first
      // frame, which hasn't run yet.
      counter->autoPopulate = false;
      GameObject& grid = counter->transform().find("DigitGrid")->gameObject();
      // Four wheels against the five digits of 99999 cause the mismatch, and the message gives
      // both numbers in that order, "4  5". The wheels found in the grid are still kept in digits.
      for (int i = 0; i < 4; ++i) wheel(grid, "Digit" + std::to_string(i));
    }
    engine.runFrames(2);
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    EXPECT_EQ(counter->digits.size(), c.fourWheels ? 4u : 0u);
    counter->SetValue(1234);  // set up or not, never a failure
    // Removes this case's odometer before the next one is built under the same name.
    engine::destroyImmediate(counter->gameObject());
  }
}

TEST_F(OdometerTest, ALabelCounterCountsUpInTensFromItsStart) {
  struct Case {
    int increment, start;
    std::vector<std::string> shown;
    std::string logged;
  };
  // The steps are ten whatever the increment, so 25 from 0 passes its goal and ends at 30. With a
  // start of 5 the label still reads "0" first and then "10".
  for (const Case& c :
       {Case{25, 0, {"0", "10", "20", "30"}, "25inc to-- start-0"}, Case{5, 5, {"0", "10"}, "5inc to-- start-5"}}) {
    Handle<engine::ui::Label> label = GameObject::create("Coins", *rootObject)->addComponent<engine::ui::Label>();
    Handle<mOdometer> counter = label->gameObject().addComponent<mOdometer>();
    counter->curLabel = label;
    engine::testing::LogCapture log;
    counter->AddValue(c.increment, c.start);
    // Takes the text before any frame has run, so the first entry is what AddValue itself wrote.
    std::vector<std::string> seen{label->text()};
    // Keeps running after the last expected number, so a counter that failed to stop would add
    // entries to the list.
    for (int frame = 0; frame < 30; ++frame) {
      engine.runFrames(1, 0.01);
      if (seen.back() != label->text()) seen.push_back(label->text());
    }
    EXPECT_EQ(seen, c.shown) << c.increment;
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    engine::destroyImmediate(label->gameObject());
  }
}

TEST_F(OdometerTest, TheDeveloperTestDrawsItsButtonEveryFrame) {
  GameObject::create("Test", *rootObject)->addComponent<mTest>();
  for (int frame = 0; frame < 2; ++frame) {
    engine.runFrames(1);
    // Still one record in the second frame, so the list covers the current frame and doesn't grow
    // from frame to frame.
    ASSERT_EQ(engine::ui::ImmediateUI::buttons().size(), 1u);
    const engine::ui::ImmediateUI::Record& button = engine::ui::ImmediateUI::buttons()[0];
    EXPECT_EQ(button.label, "I am a button");
    EXPECT_EQ(button.rect.x, 10);
    EXPECT_EQ(button.rect.y, 10);
    EXPECT_EQ(button.rect.width, 150);
    EXPECT_EQ(button.rect.height, 100);
  }
}

}  // namespace
}  // namespace quenbrook::widgets
