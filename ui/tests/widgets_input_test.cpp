// The form fields over toolkit inputs: events, the status line, the tick, editing, the cached
// position and the blank box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/tests/ui_support.h"
#include "ui/widgets/UIInputWithBlank.h"
#include "ui/widgets/UIInputWithStatus.h"

namespace quenbrook::widgets {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::ui::InputField;
using engine::ui::Label;
using engine::ui::testing::near;

// Checks the form fields by wiring them to real toolkit inputs and labels, then changing the input
// or the field and reading the text, colours and callbacks that result. The fixture's field()
// joins an input, a hidden status line and a tick, and runs one frame so that the field starts and
// connects to its input. Tests that need less build a plain field themselves. The last test first
// checks the blank text as a pure function and then sees the same text arrive in a live label.
class FormFields : public engine::ui::testing::UiTest {
 protected:
  // With the default limit of 0 the input doesn't cut text, as the field tests rely on when they
  // set "ana"; the blank box passes 4.
  Handle<InputField> input(int limit = 0) {
    Handle<engine::ui::Sprite> box = tappable("Input", 300, 60);
    Handle<InputField> field = box->gameObject().addComponent<InputField>();
    field->label = GameObject::create("Text", box->gameObject())->addComponent<Label>();
    field->characterLimit = limit;
    return field;
  }
  Handle<Label> line(const std::string& name) {
    Handle<Label> l = GameObject::create(name, *rootObject)->addComponent<Label>();
    // Starts hidden, so that a visible status line proves the field activated it.
    l->gameObject().setActive(false);
    return l;
  }
  // A tick input with its status line and tick, started.
  Handle<UIInputWithTickStatus> field() {
    Handle<UIInputWithTickStatus> f = GameObject::create("Field", *rootObject)->addComponent<UIInputWithTickStatus>();
    f->Input = input();
    f->StatusLabel = line("Status");
    Handle<engine::ui::Sprite> icon = sprite("Tick", 32, 32);
    f->Tick = icon->gameObject().addComponent<TickStatusUI>();
    f->Tick->TickSprite = icon;
    // The references are all assigned before this frame, because the field starts in it and needs
    // them to hook up its input.
    engine.runFrames(1, 0.02);
    return f;
  }
};

TEST_F(FormFields, TheInputsEventsReachTheCallbacksUntilTheFieldIsDestroyed) {
  Handle<UIInputWithTickStatus> name = field();
  std::vector<std::string> heard;
  name->OnInputSubmit = [&] { heard.push_back("submit"); };
  // Reads the value inside the callback, so "change ana" also proves that the new text is stored
  // before the change is reported.
  name->OnInputChange = [&] { heard.push_back("change " + name->inputValue()); };
  name->OnInputSelected = [&](bool on) { heard.push_back(on ? "focus" : "blur"); };
  name->Input->setFocus(true);
  EXPECT_TRUE(name->IsSelected());
  name->setInputValue("ana");
  name->Input->submit();
  name->RemoveFocus();
  // Losing the focus adds a single "blur" and neither submits nor reports the text again.
  EXPECT_EQ(heard, (std::vector<std::string>{"focus", "change ana", "submit", "blur"}));

  name->setDefaultValue("Your name");
  name->setInputValue("");
  EXPECT_EQ(name->Input->label->text(), "Your name");
  heard.clear();
  // The input sits on an object of its own and outlives the field, so it needs a handle that
  // doesn't go through the destroyed one.
  Handle<InputField> kept = name->Input;
  engine::destroy(name);
  // Destruction takes effect in this frame; after it, the surviving input must no longer reach the
  // field's callbacks.
  engine.runFrames(1, 0.02);
  kept->setValue("bo");
  kept->submit();
  kept->setFocus(true);
  EXPECT_TRUE(heard.empty());
}

TEST_F(FormFields, AStatusLineNeedsItsLabelIsShownWhenHiddenAndTakesItsColourFromTheCode) {
  Handle<UIInputWithStatus> bare = GameObject::create("Bare", *rootObject)->addComponent<UIInputWithStatus>();
  bare->ShowStatusLabel("Too short", "e73735");  // nothing to write to: nothing happens
  bare->HideStatus();

  Handle<UIInputWithTickStatus> name = field();
  struct Case {
    std::string code;
    engine::Color colour;
  };
  // The code is read as hex pairs: 37 is 55, so green is 55 / 255, about 0.216. A code that isn't
  // a colour falls back to white.
  for (const Case& c : {Case{"e73735", {0xe7 / 255.0f, 0x37 / 255.0f, 0x35 / 255.0f, 1}},
                        Case{"", engine::Color::white()}, Case{"not a colour", engine::Color::white()}}) {
    // Hides the line left visible by the previous case, so every pass tests that showing it
    // activates it.
    name->HideStatus();
    name->ShowStatusLabel("Too short", c.code);
    EXPECT_TRUE(name->StatusLabel->gameObject().activeSelf()) << c.code;
    EXPECT_EQ(name->StatusLabel->text(), "Too short");
    // One step of a colour channel is about 0.0039, so the tolerance of 0.0001 still tells
    // neighbouring values apart.
    EXPECT_NEAR(name->StatusLabel->color().g, c.colour.g, 1e-4) << c.code;
    EXPECT_NEAR(name->StatusLabel->color().b, c.colour.b, 1e-4) << c.code;
  }
}

TEST_F(FormFields, ResetHidesLineAndTickAndForbiddenEditingKeepsTextAndStatus) {
  Handle<UIInputWithTickStatus> name = field();
  name->setInputValue("ana");
  name->ShowStatusLabel("Taken", "e73735");
  name->ShowCorrectTick(false);
  EXPECT_EQ(name->Tick->TickSprite->spriteName(), "close-128");

  // Forbidding edits switches off the input's collider alone; its object stays active, so text,
  // status and tick remain visible.
  name->AllowEdit(false);
  EXPECT_FALSE(name->Input->getComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(name->Input->gameObject().activeSelf());
  EXPECT_EQ(name->inputValue(), "ana");
  EXPECT_TRUE(name->StatusLabel->gameObject().activeSelf());
  EXPECT_TRUE(name->Tick->gameObject().activeSelf());
  name->AllowEdit(true);
  EXPECT_TRUE(name->Input->getComponent<engine::Collider>()->enabled());

  // Calling through the base type makes the result depend on virtual dispatch: a non-virtual
  // ResetStatus would hide the line and leave the tick.
  UIInputWithStatus& base = *name;
  base.ResetStatus();
  EXPECT_FALSE(name->StatusLabel->gameObject().activeSelf());
  EXPECT_FALSE(name->Tick->gameObject().activeSelf()) << "the tick input's reset hides the tick too";
}

TEST_F(FormFields, TheCachedPositionIsTheFirstOne) {
  Handle<UIInputWithStatus> name = GameObject::create("Field", *rootObject)->addComponent<UIInputWithStatus>();
  EXPECT_EQ(name->CachedTransform(), nullptr);
  name->transform().setPosition({0, 0.5f, 0});
  name->SetCachedTransform();
  name->transform().setPosition({0, 0.9f, 0});
  // The second call must not overwrite the first. The cached transform is the live one, now at
  // 0.9, while the cached position is a separate value still at 0.5.
  name->SetCachedTransform();
  EXPECT_EQ(name->CachedTransform(), &name->transform());
  EXPECT_TRUE(near(name->CachedWorldPosition(), {0, 0.5f, 0}));
}

// The text is the typed part plus one blank in black, then the remaining blanks after the colour
// is closed. For limit 4 and "ab" that is "ab_" in black and 4 - 2 - 1 = 1 blank after it; a full
// box has no blank and no closing tag. The two bytes C3 A9 form one UTF-8 character, so with limit
// 2 one blank is still left.
TEST_F(FormFields, ABlankBoxShowsTheTypedPartAndTheNextBlankInBlack) {
  struct Case {
    int limit;
    std::string typed;
    std::string shown;
  };
  for (const Case& c : {Case{4, "", "[000000]_[-]___"}, Case{4, "ab", "[000000]ab_[-]_"}, Case{4, "abcd", "[000000]abcd"},
                        Case{0, "ab", ""}, Case{2, "\xC3\xA9", "[000000]\xC3\xA9_[-]"}})
    EXPECT_EQ(UIInputWithBlank::BlankText(c.limit, c.typed), c.shown) << c.limit << " " << c.typed;

  Handle<UIInputWithBlank> code = GameObject::create("Code", *rootObject)->addComponent<UIInputWithBlank>();
  code->Input = input(4);
  code->InputLabel = GameObject::create("Blanks", *rootObject)->addComponent<Label>();
  // With markup on, the colour tags are interpreted, which is why printedText() at the end gives
  // just "1234".
  code->InputLabel->setSupportEncoding(true);
  std::vector<std::string> seen;
  code->OnInputChange = [&] { seen.push_back(code->InputLabel->text()); };
  engine.runFrames(1, 0.02);
  EXPECT_EQ(code->InputLabel->text(), "[000000]_[-]___");
  code->setInputValue("12");
  code->setInputValue("123456");
  // The limit of 4 cuts "123456" to "1234". Two entries also show that the first fill at start
  // made no callback.
  EXPECT_EQ(seen, (std::vector<std::string>{"[000000]12_[-]_", "[000000]1234"})) << "rebuilt before the callback";
  EXPECT_EQ(code->InputLabel->printedText(), "1234");
}

}  // namespace
}  // namespace quenbrook::widgets
