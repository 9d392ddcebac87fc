// The small controls and the side drawer, headless with virtual time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tests/foundation_support.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/testing/Driver.h"
#include "engine/ui/tests/ui_support.h"
#include "framework/UtilDevice.h"
#include "ui/widgets/DrawerScript.h"
#include "ui/widgets/QBSlider.h"
#include "ui/widgets/QBToggleSlider.h"
#include "ui/widgets/QBToggleSwitch.h"
#include "ui/widgets/RadioToggle.h"
#include "ui/widgets/RowView.h"

namespace quenbrook::widgets {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using engine::ui::testing::near;

// Exercises the small widgets and the side drawer by building their objects by hand, running a
// known number of frames and then reading colours, text and positions. Controls supplies a toggle
// with its slider, and Switch builds on it with a ready switch, while Drawer assembles a separate
// scene of base, backdrop and panel. Taps go through the Driver, so they take the route of real
// input, whereas direct method calls stand for changes made from code. Callbacks append to string
// or bool lists, which lets a test check the number and order of reports as well as their content.
const Color kGreen = vintor::Util::GetColor("13BB4C");
const Color kGrey = vintor::Util::GetColor("A5A5A5");

class Controls : public engine::ui::testing::UiTest {
 protected:
  // An on/off slider as a settings row holds it: a tappable toggle with the slider beside it.
  Handle<QBToggleSlider> toggleSlider(const std::string& name, GameObject* parent = nullptr) {
    // Sprite, toggle and QBToggleSlider share one object, so a handle to that object is enough for
    // the driver to tap it; the slider sits on a child.
    Handle<engine::ui::Sprite> bg = tappable(name, 100, 50, 0, 0, parent);
    Handle<QBToggleSlider> slider = bg->gameObject().addComponent<QBToggleSlider>();
    slider->mBackGroundBg = bg;
    slider->mUIToggle = bg->gameObject().addComponent<engine::ui::Toggle>();
    slider->mSlider = GameObject::create("Knob", bg->gameObject())->addComponent<engine::ui::Slider>();
    // Starts the slider at the off end, so a later value of 1 must come from the widget.
    slider->mSlider->setValue(0);
    return slider;
  }

  engine::ui::testing::Driver ui{engine};
  std::vector<std::string> heard;
};

TEST_F(Controls, AToggleSliderSetFromCodeMovesAndRecoloursSilentlyWhileATapCallsBack) {
  Handle<QBToggleSlider> slider = toggleSlider("Mute");
  // Lets the new components start before the test configures them.
  engine.runFrames(1);
  // Setting up with the toggle off paints the background in the second colour and makes no
  // callback.
  slider->InitializeToggleSlider("13BB4C", "A5A5A5", [&](bool on) { heard.push_back(on ? "on" : "off"); });
  EXPECT_EQ(slider->mBackGroundBg->color(), kGrey);

  // The state is set from code here, so flag, slider and colour change together while heard stays
  // empty.
  slider->SetToggleStateOnSelection(true);
  EXPECT_TRUE(slider->mIsToggleEnabled);
  EXPECT_EQ(slider->mSlider->value(), 1);
  EXPECT_EQ(slider->mBackGroundBg->color(), kGreen);
  EXPECT_TRUE(heard.empty());

  // The tap reports "off" because the call above left the toggle on; had it moved just the slider
  // and the colour, this tap would have reported "on".
  ui.toggle(handleOf(slider->gameObject()));
  EXPECT_EQ(heard, std::vector<std::string>{"off"});
  EXPECT_FALSE(slider->mIsToggleEnabled);
  EXPECT_EQ(slider->mSlider->value(), 0);
  EXPECT_EQ(slider->mBackGroundBg->color(), kGrey);
}

TEST_F(Controls, ARowShowsItsBackgroundAndToggleAndTakesRowTapsWithOrWithoutTheToggle) {
  struct Case {
    bool last, withToggle;
  };
  // The two cases cover opposite settings: a middle row has the main background and a visible
  // toggle, the last row has the curved background and a hidden toggle.
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    Handle<GameObject> rowObject = GameObject::create("Row", *rootObject);
    Handle<RowWithToggleSlider> row = rowObject->addComponent<RowWithToggleSlider>();
    row->mRowLabel = GameObject::create("Label", *rowObject)->addComponent<engine::ui::Label>();
    row->mMainRowBg = GameObject::create("Main", *rowObject);
    row->mCurvedRowBg = GameObject::create("Curved", *rowObject);
    // The tap area lies 200 units away from the toggle at the origin, so a tap meant for one can't
    // land on the other.
    row->rowClickBtn = handleOf(tappable("Tap", 600, 80, 0, 200, rowObject.get())->gameObject());
    row->mToggleSlider = toggleSlider("Toggle", rowObject.get());
    engine.runFrames(1);

    std::vector<std::string> taps;
    auto init = [&] {
      // The index 3 given here comes back in both callbacks, which is how a shared handler can
      // tell rows apart.
      row->InitializeRow(3, "Mute Notifications", "333333", c.withToggle, "13BB4C", "A5A5A5", c.last,
                         [&](int i, bool on) { taps.push_back("toggle " + std::to_string(i) + (on ? " on" : " off")); },
                         [&](int i) { taps.push_back("row " + std::to_string(i)); });
    };
    init();
    init();  // as a recycled row is: still one tap handler
    EXPECT_EQ(row->mRowLabel->text(), "Mute Notifications");
    EXPECT_EQ(row->mRowLabel->color(), vintor::Util::GetColor("333333"));
    EXPECT_EQ(row->mMainRowBg->activeSelf(), !c.last);
    EXPECT_EQ(row->mCurvedRowBg->activeSelf(), c.last);
    EXPECT_EQ(row->mToggleSlider->gameObject().activeSelf(), c.withToggle);

    ui.click(row->rowClickBtn);
    // One "row 3" after two initialisations shows that the second replaced the first handler; a
    // handler added twice would give two entries.
    std::vector<std::string> expected{"row 3"};
    if (c.withToggle) {
      // The toggle is tapped just in the case that shows it, and it adds its own entry without a
      // second row entry.
      ui.toggle(handleOf(row->mToggleSlider->gameObject()));
      expected.push_back("toggle 3 on");
    }
    EXPECT_EQ(taps, expected) << c.last;

    // A disabled row lets go of its tap object.
    row->setEnabled(false);
    ui.click(row->rowClickBtn);
    EXPECT_EQ(taps, expected) << c.last;
    // Removes the row at once, so its tap area doesn't share the place of the next case's row.
    engine::destroyImmediate(rowObject);
  }
}

TEST_F(Controls, ARowViewBackgroundWithoutASpriteNameOnlyChangesColour) {
  Handle<RowView> row = GameObject::create("Row", *rootObject)->addComponent<RowView>();
  row->BG = sprite("BG", 600, 80);
  // The name is set beforehand so that the check after the colour change can tell a kept sprite
  // from a cleared one.
  row->BG->setSpriteName("row_bg");
  row->SetBG("", kGreen);
  EXPECT_EQ(row->BG->spriteName(), "row_bg");
  EXPECT_EQ(row->BG->color(), kGreen);
  row->SetBG("row_bg_last", kGrey);
  EXPECT_EQ(row->BG->spriteName(), "row_bg_last");
  EXPECT_EQ(row->BG->color(), kGrey);
}

// The label cuts the fraction off instead of rounding: 0.999 is 99.9 percent and reads 99, and
// 0.573 reads 57. Values outside 0 to 1 are clamped first, so 1.2 is kept as 1 and reads 100, and
// -0.5 is kept as 0.
TEST_F(Controls, ASliderLabelShowsTheClampedValueAsAWholePercentage) {
  Handle<GameObject> object = GameObject::create("Volume", *rootObject);
  Handle<QBSlider> volume = object->addComponent<QBSlider>();
  volume->m_slider = object->addComponent<engine::ui::Slider>();
  volume->m_sliderLabel = GameObject::create("Percent", *object)->addComponent<engine::ui::Label>();
  volume->m_BG = sprite("BG", 300, 20, 0, 0, object.get());
  volume->m_defaultColor = kGreen;
  volume->m_disabledColor = kGrey;
  // The slider, label and background are assigned before this frame, so the component starts with
  // its references in place.
  engine.runFrames(1);

  struct Case {
    float set, kept;
    std::string shown;
  };
  for (const Case& c : {Case{1.2f, 1, "100"}, Case{0.999f, 0.999f, "99"}, Case{0.573f, 0.573f, "57"},
                        Case{-0.5f, 0, "0"}}) {
    volume->SetSliderValue(c.set);
    // An exact comparison holds because a value inside the range is kept as the same float that
    // was passed in.
    EXPECT_EQ(volume->Slider()->value(), c.kept) << c.set;
    EXPECT_EQ(volume->m_sliderLabel->text(), c.shown) << c.set;
  }
  // A change made on the slider itself reaches the label too.
  volume->m_slider->setValue(0.5f);
  EXPECT_EQ(volume->m_sliderLabel->text(), "50");

  // Disabling swaps the background to the disabled colour and turns the component's own enabled
  // flag off; enabling reverses both.
  volume->EnableSlider(false);
  EXPECT_EQ(volume->m_BG->color(), kGrey);
  EXPECT_FALSE(volume->enabled());
  volume->EnableSlider(true);
  EXPECT_EQ(volume->m_BG->color(), kGreen);
  EXPECT_TRUE(volume->enabled());
}

// Adds a ready microphone switch to the Controls fixture. The base is constructed first, so the
// engine and the driver already exist when this constructor builds the switch.
class Switch : public Controls {
 protected:
  Switch() {
    Handle<engine::ui::Sprite> bg = tappable("Mic", 80, 80);
    mic = bg->gameObject().addComponent<QBToggleSwitch>();
    mic->m_BG = bg;
    mic->m_Icon = sprite("Icon", 40, 40, 0, 0, &bg->gameObject());
    mic->m_defaultColor = kGreen;
    mic->m_disabledColor = kGrey;
    // Red differs from the green and grey used for the background, so a restored icon colour can't
    // be mistaken for either.
    mic->SetIconColor("FF0000");
    engine.runFrames(1);
  }

  Handle<QBToggleSwitch> mic;
};

TEST_F(Switch, AnOnSwitchHidesItsIconAndTurnedOffRestoresTheColourItHad) {
  mic->setValue(true);
  mic->UpdateSwitchIconOnValueChange();
  // The extra parentheses keep the preprocessor from splitting the braced colour at its commas
  // into more macro arguments.
  EXPECT_EQ(mic->m_Icon->color(), (Color{0, 0, 0, 0}));
  // Saving the icon's colour again at this point would store the transparent one, and turning the
  // switch off would then leave the icon invisible instead of red.
  mic->UpdateSwitchIconOnValueChange();  // hiding again keeps the colour to restore
  mic->setValue(false);
  mic->UpdateSwitchIconOnValueChange();
  EXPECT_EQ(mic->m_Icon->color(), (Color{1, 0, 0, 1}));
}

TEST_F(Switch, ADisabledSwitchIgnoresTapsAndOnceEnabledShowsItsIconInTheDisabledGrey) {
  mic->EnableToggle(false);
  EXPECT_EQ(mic->m_BG->color(), kGrey);
  EXPECT_EQ(mic->m_Icon->color(), kGrey);
  // The value stays false, so a tap on a disabled switch is dropped and not stored for later.
  ui.toggle(handleOf(mic->gameObject()));
  EXPECT_FALSE(mic->value());

  // Enabling repaints the background but leaves the icon in the grey it got when the switch was
  // disabled; the red set in the fixture doesn't return.
  mic->EnableToggle(true);
  EXPECT_EQ(mic->m_BG->color(), kGreen);
  EXPECT_EQ(mic->m_Icon->color(), kGrey);
  ui.toggle(handleOf(mic->gameObject()));
  EXPECT_TRUE(mic->value());
}

// One toggle change drives three effects: the sprite's tint, a log line and the callback.
TEST_F(Controls, ARadioButtonTintsLogsAndReportsEachChangeOfItsToggle) {
  Handle<engine::ui::Sprite> dot = tappable("EightHours", 60, 60);
  Handle<RadioToggle> radio = dot->gameObject().addComponent<RadioToggle>();
  radio->mRadioBtnSprite = dot;
  radio->mRadioToggle = dot->gameObject().addComponent<engine::ui::Toggle>();
  radio->mLabel = GameObject::create("Label", dot->gameObject())->addComponent<engine::ui::Label>();
  engine.runFrames(1);
  std::vector<bool> reported;
  radio->SetUpRadioBtn("8 Hours", "13BB4C", "A5A5A5", [&](bool on) { reported.push_back(on); });
  EXPECT_EQ(radio->mLabel->text(), "8 Hours");

  // The capture begins after the set-up call, so the lines it finds come from the taps.
  engine::testing::LogCapture log;
  ui.toggle(handleOf(dot->gameObject()));
  EXPECT_TRUE(log.contains("radio btn value True"));
  EXPECT_EQ(dot->color(), kGreen);
  ui.toggle(handleOf(dot->gameObject()));
  EXPECT_TRUE(log.contains("radio btn value False"));
  EXPECT_EQ(dot->color(), kGrey);
  // Two taps give exactly two reports, so setting the button up doesn't report the initial state.
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

// --- the drawer ---

class Drawer : public engine::ui::testing::UiTest {
 protected:
  // Builds the drawer in its closed state: the backdrop is transparent and inactive, and the
  // panel's tween is disabled so that it doesn't run before the drawer opens. The panel starts at
  // 100 by 100, which makes it visible whether the drawer resizes it to the base.
  Drawer() {
    base = sprite("Base", 600, 1280);
    Handle<GameObject> object = GameObject::create("Drawer", *rootObject);
    drawer = object->addComponent<DrawerScript>();
    Handle<engine::ui::Sprite> backdrop = tappable("BlackBG", 720, 1280, 0, 0, object.get());
    backdrop->setColor({0, 0, 0, 0});
    backdrop->gameObject().setActive(false);
    container = sprite("Container", 100, 100, 0, 0, object.get());
    container->setDepth(1);
    container->gameObject().addComponent<engine::ui::PositionTween>()->setEnabled(false);
    drawer->BaseWidget = base;
    drawer->ContainerWidget = container;
    drawer->BlackBG = handleOf(backdrop->gameObject());
    // Captures the fixture, so the reports list must stay alive as long as the drawer can call
    // back.
    drawer->OnDrawerShown = [this](bool shown) { reports.push_back(shown ? "shown" : "hidden"); };
  }

  float x() const { return container->transform().localPosition().x; }
  float dim() const { return drawer->BlackBG->getComponent<engine::ui::Widget>()->alpha(); }

  Handle<engine::ui::Sprite> base, container;
  Handle<DrawerScript> drawer;
  std::vector<std::string> reports;
  engine::ui::testing::Driver ui{engine};
};

// The closed place is minus the base width less a gap of ten: -(600 + 10) = -610. The panel also
// takes the base's size, 600 by 1280, in place of its own 100 by 100.
TEST_F(Drawer, TheClosedPanelWaitsABaseWidthPlusTenLeftAndSlidesInInFourTenthsOfASecond) {
  engine.runFrames(1);
  EXPECT_EQ(drawer->OrigFrom.x, -610);
  EXPECT_EQ(x(), -610);
  EXPECT_EQ(container->width(), 600);
  EXPECT_EQ(container->height(), 1280);

  drawer->ShowOrHideDrawer();
  EXPECT_TRUE(drawer->isOpen);
  // Opening reports "shown" twice, both before any frame has run, so a listener has to cope with
  // the repeat.
  EXPECT_EQ(reports, (std::vector<std::string>{"shown", "shown"}));
  EXPECT_TRUE(drawer->BlackBG->activeSelf());
  engine.runFor(0.2);
  EXPECT_GT(x(), -610);
  EXPECT_LT(x(), 0);
  // The second half gets one extra frame, so that rounding in the summed frame times can't leave
  // the slide just short of its end.
  engine.runFor(0.2 + 1.0 / 60);
  EXPECT_EQ(x(), 0);
  EXPECT_FLOAT_EQ(dim(), 0.4f);
}

TEST_F(Drawer, ABackdropTapClosesOnlyOnceFullyDimmedAndHiddenComesAtTheClosedPlace) {
  engine.runFrames(1);
  drawer->ShowOrHideDrawer();
  // Drops the reports made by opening, so the list holds only what closing adds.
  reports.clear();
  engine.runFor(0.1);
  // Guards the next step: the tap proves nothing unless the backdrop is still fading in and below
  // its full 0.4.
  ASSERT_LT(dim(), 0.4f);
  ui.click(drawer->BlackBG);
  EXPECT_TRUE(drawer->isOpen);
  engine.runFor(0.4);
  EXPECT_EQ(x(), 0);

  ui.click(drawer->BlackBG);  // two frames of the close
  // Touch is blocked as soon as closing begins, while isOpen stays true until the panel has
  // arrived.
  EXPECT_FALSE(drawer->allowTouch);
  EXPECT_TRUE(drawer->isOpen);
  ui.click(drawer->BlackBG);  // fading out: ignored
  engine.runFor(0.2);
  // Halfway through the close nothing has been reported yet; "hidden" comes together with the
  // panel's return to -610, the cleared isOpen, the restored touch and the inactive backdrop.
  EXPECT_TRUE(reports.empty());
  EXPECT_GT(x(), -610);
  engine.runFor(0.2);
  EXPECT_EQ(x(), -610);
  EXPECT_EQ(reports, std::vector<std::string>{"hidden"});
  EXPECT_FALSE(drawer->isOpen);
  EXPECT_TRUE(drawer->allowTouch);
  EXPECT_FALSE(drawer->BlackBG->activeSelf());
}

TEST_F(Drawer, ClosingAClosedDrawerDoesNothing) {
  engine.runFrames(1);
  drawer->CloseDrawer();
  // Runs longer than the 0.4 second slide, so a delayed report or movement would show up as well.
  engine.runFor(0.5);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(drawer->allowTouch);
  EXPECT_FALSE(drawer->BlackBG->activeSelf());
  EXPECT_EQ(x(), -610);
}

TEST_F(Drawer, ALaterResizeOfTheBaseKeepsTheClosedPlace) {
  engine.runFrames(1);
  // Recomputing from the new width would give -810; the closed place stays at the value taken in
  // the first frame.
  base->setWidth(800);
  engine.runFrames(1);
  EXPECT_EQ(drawer->OrigFrom.x, -610);
  EXPECT_EQ(x(), -610);
}

TEST_F(Drawer, AnAnchoredBaseSetsTheClosedPlaceWhenItsAnchorsFirstSizeIt) {
  // A place computed from this width would be -110. The expected -610 shows that the drawer waits
  // for the anchors, which span -300 to 300 and so make the base 600 wide.
  base->setSize(100, 100);
  base->setAnchor(rootObject, -300, -640, 300, 640);
  engine.runFrames(1);
  EXPECT_EQ(base->width(), 600);
  EXPECT_EQ(drawer->OrigFrom.x, -610);
  // These anchors widen the base to 800, but the closed place was fixed at the first sizing and
  // isn't taken again.
  base->setAnchor(rootObject, -400, -640, 400, 640);
  engine.runFrames(1);
  EXPECT_EQ(base->width(), 800);
  EXPECT_EQ(x(), -610);
}

}  // namespace
}  // namespace quenbrook::widgets
