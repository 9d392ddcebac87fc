// The controls: buttons and their tints, toggles, sliders, inputs, triggers and the canvas UI,
// worked through the driver as a player would.
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/testing/Driver.h"
#include "ui_support.h"

namespace engine::ui {
namespace {

using testing::Driver;
using testing::DriverError;

// Both differ from white and from each other, so a button's colour tells which state it shows.
const Color kPressed{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

class Controls : public testing::UiTest {
 protected:
  // The tint targets the object that holds the sprite, so the state can be read from that sprite's
  // colour. The hover colour is left alone, and a test that needs it sets it.
  Handle<Button> button(const std::string& name, float y = 0) {
    Handle<Sprite> s = tappable(name, 200, 80, 0, y);
    Handle<ButtonColor> tint = s->gameObject().addComponent<ButtonColor>();
    tint->tweenTarget = handleOf(s->gameObject());
    tint->pressed = kPressed;
    tint->disabledColor = kGrey;
    return s->gameObject().addComponent<Button>();
  }
  // Every field made here reports to the same changes and submits lists. A limit of 0 means no
  // limit.
  Handle<InputField> input(const std::string& name, int limit = 0) {
    Handle<Sprite> s = tappable(name, 400, 80, 0, 200);
    Handle<InputField> field = s->gameObject().addComponent<InputField>();
    field->label = GameObject::create("Text", s->gameObject())->addComponent<Label>();
    field->characterLimit = limit;
    field->onChange.add([this](const std::string& v) { changes.push_back(v); });
    field->onSubmit.add([this](const std::string& v) { submits.push_back(v); });
    return field;
  }

  Driver ui{engine};
  std::vector<std::string> changes, submits;
};

TEST_F(Controls, ADisabledButtonDropsTheTapInGreyAndComesBackInItsNormalColour) {
  Handle<Button> ok = button("Ok");
  int clicks = 0;
  ok->onClick.add([&] { ++clicks; });
  Handle<Sprite> face = ok->getComponent<Sprite>();

  // Press and release are separate here so that the tint can be read while the button is held.
  ui.press("UI Root/Ok");
  EXPECT_EQ(face->color(), kPressed);  // the press state tints it
  ui.release();
  EXPECT_EQ(face->color(), Color::white());
  EXPECT_EQ(clicks, 1);

  // The colour follows at once, with no engine step between this call and the check; enabling it
  // again works the same way.
  ok->setIsEnabled(false);
  EXPECT_EQ(face->color(), kGrey);
  ui.click("UI Root/Ok");  // it still takes the tap: nothing under it hears it either
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(face->color(), kGrey);

  ok->setIsEnabled(true);
  EXPECT_EQ(face->color(), Color::white());
  ui.click("UI Root/Ok");
  EXPECT_EQ(clicks, 2);

  // The mouse resting over it shows Hover, leaving it Normal.
  ok->getComponent<ButtonColor>()->hover = kGrey;
  Input::injectMouseMove(Driver::screenPoint(ok->gameObject()));
  engine.step();
  EXPECT_EQ(face->color(), kGrey);
  // This is a corner of the screen, well off the button. At 1.5 screen pixels per UI pixel the
  // button covers 390 to 690 across and 900 to 1020 in height.
  Input::injectMouseMove({1, 1});
  engine.step();
  EXPECT_EQ(face->color(), Color::white());
}

TEST_F(Controls, AToggleGroupKeepsOneOnAndEveryChangeIsRaisedOnce) {
  std::string heard;
  // The callback outlives this call, so it copies the name, while heard belongs to the test and is
  // captured by reference.
  auto toggle = [&](const std::string& name, float y) {
    Handle<Toggle> t = tappable(name, 100, 100, 0, y)->gameObject().addComponent<Toggle>();
    t->group = 1;
    t->onChange.add([&heard, name](bool on) { heard += name + (on ? "+ " : "- "); });
    return t;
  };
  Handle<Toggle> a = toggle("A", 200), b = toggle("B", -200);
  ui.toggle("UI Root/A");
  EXPECT_EQ(heard, "A+ ");
  ui.toggle("UI Root/B");
  // The toggle that goes off is heard before the one that comes on, so a listener is not told of
  // two being on together.
  EXPECT_EQ(heard, "A+ A- B+ ");
  EXPECT_EQ(Toggle::getActiveToggle(1), b);
  b->setValue(true);  // already on
  EXPECT_EQ(heard, "A+ A- B+ ");

  // With this off, tapping the toggle that is on leaves it on, so the group cannot be emptied by a
  // tap.
  b->optionCanBeNone = false;
  ui.toggle("UI Root/B");
  EXPECT_TRUE(b->value());
  // A is off, so the tap would otherwise turn it on and B off.
  a->isEnabled = false;
  ui.toggle("UI Root/A");
  EXPECT_FALSE(a->value());
}

TEST_F(Controls, ASliderClampsSnapsFollowsThePointerAndRaisesOnlyOnChange) {
  Handle<Sprite> track = tappable("Volume", 400, 40);
  Handle<Slider> slider = track->gameObject().addComponent<Slider>();
  Handle<Sprite> bar = sprite("Bar", 400, 40, 0, 0, &track->gameObject());
  bar->type = Sprite::Type::Filled;
  slider->foreground = handleOf(bar->gameObject());
  slider->thumb = handleOf(sprite("Thumb", 40, 40, 0, 0, &track->gameObject())->gameObject());
  std::vector<float> heard;
  slider->onChange.add([&](float v) { heard.push_back(v); });

  // The slider starts at 1, and 1.4 is clamped to 1, so neither call is a change and nothing is
  // raised.
  slider->setValue(1);  // its value already
  slider->setValue(1.4f);
  EXPECT_TRUE(heard.empty());
  slider->setValue(0.5f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
  // The thumb runs along a track 400 wide centred on 0, at (value - 0.5) * 400: 0.5 gives 0, and
  // 0.25 further down gives -100. The tolerance of 4 there is the value's 0.01 over that width.
  EXPECT_NEAR(slider->thumb->transform().localPosition().x, 0, 1e-3);

  ui.slide("UI Root/Volume", 0.25f);
  EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
  EXPECT_NEAR(slider->thumb->transform().localPosition().x, -100, 4);
  // Five steps put stops at 0, 0.25, 0.5, 0.75 and 1, so 0.6 snaps to 0.5.
  slider->numberOfSteps = 5;
  slider->setValue(0.6f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // One event for setting 0.5, one for the slide and one for the snapped value. Setting the number
  // of steps raises none.
  ASSERT_EQ(heard.size(), 3u);
}

TEST_F(Controls, AnInputCountsItsLimitInUtf16UnitsAndRefusesWhatItsValidationRefuses) {
  Handle<InputField> name = input("Name", 10);
  ui.click("UI Root/Name");
  EXPECT_TRUE(Application::keyboardRequested());

  // Pasted text goes in character by character: the first ten raise a change each, and the last
  // two are refused without one.
  ui.paste("abcdefghijkl");  // 12 characters at once
  EXPECT_EQ(name->value(), "abcdefghij");
  EXPECT_EQ(changes.size(), 10u);

  name->setValue("abcdefghi");  // 9 units: a character outside the BMP needs 2
  // Four bytes of UTF-8 make one character of two units, and 9 + 2 = 11 is over the limit of 10.
  // It is refused whole; no half of the pair is kept.
  ui.type("\xF0\x9F\x98\x80");
  EXPECT_EQ(name->value(), "abcdefghi");
  // Two bytes but one unit, so 9 + 1 = 10 just fits. A limit counted in bytes would refuse it.
  ui.type("\xC3\xA9");  // one unit fits
  EXPECT_EQ(name->value(), "abcdefghi\xC3\xA9");
  EXPECT_EQ(InputField::utf16Length("a\xF0\x9F\x98\x80"), 3);

  struct Case {
    InputField::Validation validation;
    const char* typed;
    const char* kept;
  };
  // Integer keeps a minus only at the front. Alphanumeric drops the underscore, the space and the
  // mark. Name drops the leading space, the second of two spaces and the digit, and puts a capital
  // at the start of each word but not after the apostrophe.
  for (const Case& c : {Case{InputField::Validation::Integer, "-12a-3", "-123"},
                        Case{InputField::Validation::Alphanumeric, "a_b 9!", "ab9"},
                        Case{InputField::Validation::Name, " mary  o'neil7", "Mary O'neil"}}) {
    // "Mary O'neil" is 11 units, one over the limit set above, so the limit has to be lifted
    // first.
    name->characterLimit = 0;
    name->validation = c.validation;
    // Each case starts empty, or the minus would not be at the front. The field still has the
    // focus from the click, which typing needs.
    name->setValue("");
    ui.type(c.typed);
    EXPECT_EQ(name->value(), c.kept) << c.typed;
  }
}

TEST_F(Controls, AnInputRaisesAChangePerCharacterAndSubmitsOnReturnAndOnFocusLoss) {
  Handle<InputField> code = input("Code");
  code->defaultText = "Enter the code";
  engine.step();
  EXPECT_EQ(code->label->text(), "Enter the code");
  ui.type("12");  // not focused: nothing
  EXPECT_TRUE(changes.empty());

  code->setFocus(true);
  engine.step();
  ui.type("42");
  // A change carries the whole value so far, not the character just added.
  EXPECT_EQ(changes, (std::vector<std::string>{"4", "42"}));
  EXPECT_EQ(code->label->text(), "42");
  ui.submit();
  EXPECT_EQ(submits, (std::vector<std::string>{"42"}));
  // Return submits without giving up the focus, which is why the keyboard goes away only after
  // unfocus.
  EXPECT_TRUE(code->isSelected());

  ui.unfocus();
  EXPECT_EQ(submits.size(), 1u);  // not asked to
  EXPECT_FALSE(Application::keyboardRequested());
  // Losing the focus now submits even though the text was not edited since the last submit, so
  // "42" is heard twice.
  code->submitOnUnselect = true;
  ui.focus("UI Root/Code");
  ui.unfocus();
  EXPECT_EQ(submits, (std::vector<std::string>{"42", "42"}));
}

TEST_F(Controls, TriggersHearTheirEventsAndPlayTweenRunsItsGroupOnClick) {
  Handle<Sprite> open = tappable("Open", 200, 80, 0, -300);
  Handle<EventTrigger> trigger = open->gameObject().addComponent<EventTrigger>();
  std::string heard;
  trigger->onPress.add([&] { heard += "press "; });
  trigger->onRelease.add([&] { heard += "release "; });
  trigger->onClick.add([&] { heard += "click "; });

  Handle<GameObject> drawer = GameObject::create("Drawer", *rootObject);
  Handle<PositionTween> slideIn = drawer->addComponent<PositionTween>();
  slideIn->to = {0, 100, 0};
  slideIn->duration = 0.5f;
  // Both tweens are switched off before the click, so that one found enabled afterwards was
  // started by PlayTween.
  slideIn->setEnabled(false);
  Handle<ScaleTween> other = drawer->addComponent<ScaleTween>();
  other->tweenGroup = 2;
  other->setEnabled(false);
  Handle<PlayTween> play = open->gameObject().addComponent<PlayTween>();
  play->tweenTarget = drawer;
  int finished = 0;
  play->onFinished.add([&] { ++finished; });

  ui.click("UI Root/Open");
  EXPECT_EQ(heard, "press release click ");
  EXPECT_TRUE(slideIn->enabled());
  EXPECT_FALSE(other->enabled());  // another group
  // The tween lasts 0.5 seconds. Running 0.6 takes it past its end, where the position is exactly
  // its target.
  engine.runFor(0.6);
  EXPECT_EQ(drawer->transform().localPosition(), (Vector3{0, 100, 0}));
  EXPECT_EQ(finished, 1);
}

// Keeps the toolkit helpers of Controls, so a test can set a canvas and a toolkit button against
// each other. At scale 2 one canvas unit is two screen pixels.
class CanvasTest : public Controls {
 protected:
  Handle<Canvas> canvas() {
    Handle<Canvas> c = GameObject::create("Overlay")->addComponent<Canvas>();
    c->scaleFactor = 2;
    return c;
  }
};

// Records the canvas events of its element, deltas included.
class Recorder : public CanvasElement, public CanvasPointerHandler {
 public:
  std::string heard;
  void onPointerDown(const PointerData&) override { heard += "down "; }
  void onPointerUp(const PointerData&) override { heard += "up "; }
  void onPointerClick(const PointerData&) override { heard += "click "; }
  void onBeginDrag(const PointerData&) override { heard += "begin "; }
  void onDrag(const PointerData& p) override { heard += "drag(" + std::to_string(int(p.delta.x)) + ") "; }
  // Measures from the press point rather than the last move, so it includes travel that had no
  // drag event of its own.
  void onEndDrag(const PointerData& p) override {
    heard += "end(" + std::to_string(int(p.position.x - p.pressPosition.x)) + ") ";
  }
};

TEST_F(CanvasTest, ABlockerOnTheCanvasTakesTheTapFromAToolkitButtonUnderIt) {
  Handle<Button> ok = button("Ok");
  int clicks = 0;
  ok->onClick.add([&] { ++clicks; });
  Handle<Canvas> overlay = canvas();
  Handle<CanvasImage> blocker = GameObject::create("Dim", overlay->gameObject())->addComponent<CanvasImage>();
  blocker->rect = {0, 0, 540, 960};  // the whole screen at scale 2

  // The driver throws when something else would take the tap, so a blocked button shows up as an
  // error and not as a click that does nothing.
  EXPECT_THROW(ui.click("UI Root/Ok"), DriverError);
  EXPECT_EQ(clicks, 0);

  // Created after the blocker on the same canvas, it lies on top of it and can be tapped although
  // the blocker covers the whole screen.
  Handle<CanvasButton> close = GameObject::create("Close", overlay->gameObject())->addComponent<CanvasButton>();
  close->rect = {20, 20, 100, 50};
  int closes = 0;
  close->onClick.add([&] { ++closes; });
  ui.tapCanvas("Overlay/Close");
  EXPECT_EQ(closes, 1);
  // A button that is not interactable is still found by the driver: the tap goes through without
  // an error and raises no click.
  close->interactable = false;
  ui.tapCanvas("Overlay/Close");
  EXPECT_EQ(closes, 1);

  overlay->setEnabled(false);  // a disabled canvas takes nothing
  ui.click("UI Root/Ok");
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, BeginDragDragAndEndDragArriveInOrderWithTheirDeltas) {
  Handle<Canvas> overlay = canvas();
  Handle<Recorder> pad = GameObject::create("Pad", overlay->gameObject())->addComponent<Recorder>();
  pad->rect = {0, 0, 200, 200};
  Input::injectPointerDown(1, {100, 100});
  engine.step();
  // A step after each move gives it a frame of its own, and so its own delta: 130 - 100 and 160 -
  // 130 are both 30.
  for (float x : {130.0f, 160.0f}) {
    Input::injectPointerMove(1, {x, 100});
    engine.step();
  }
  Input::injectPointerUp(1, {170, 100});
  engine.step();
  // The release comes before the end of the drag, and a drag gives no click. The end reads 170 -
  // 100 = 70: the last 10 came with the release.
  EXPECT_EQ(pad->heard, "down begin drag(30) drag(30) up end(70) ");

  pad->heard.clear();
  ui.tapCanvas("Overlay/Pad");
  EXPECT_EQ(pad->heard, "down up click ");
}

TEST_F(CanvasTest, AnImmediateButtonIsRecordedForItsFrameAndNeverPressed) {
  EXPECT_FALSE(ImmediateUI::button({10, 10, 150, 100}, "I am a button"));
  ASSERT_EQ(ImmediateUI::buttons().size(), 1u);
  EXPECT_EQ(ImmediateUI::buttons()[0].label, "I am a button");
  // The record lasts until the next step, so it has to be read before this.
  engine.step();
  EXPECT_TRUE(ImmediateUI::buttons().empty());
}

}  // namespace
}  // namespace engine::ui
