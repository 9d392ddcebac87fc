// The input checker: the length, content and too-long rules per input type, the phone
// verdict, the tick on changes and submits, and edit mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/texts/MessageTexts.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/tests/ui_support.h"
#include "ui/onboarding/InputCheckScript.h"

namespace quenbrook {
namespace {

using engine::GameObject;
using engine::Handle;

// Builds one check wired to a real input field, a tick and a status label, so a test can drive it
// either through setValue on the check or through the field's own events. Field and check live
// under the fixture's root object and are shared by all the steps of one test, so settings such as
// type or showTickOnInputChange carry over from step to step.
class InputCheck : public engine::ui::testing::UiTest {
 protected:
  InputCheck() {
    Handle<engine::ui::Sprite> box = tappable("Input", 300, 60);
    field = box->gameObject().addComponent<engine::ui::InputField>();
    Handle<engine::ui::Sprite> icon = sprite("Tick", 32, 32);
    // Set up as a scene holds it: the references are there before it wakes.
    Handle<GameObject> object = GameObject::create("Check", *rootObject);
    object->setActive(false);
    check = object->addComponent<InputCheckScript>();
    check->input = field;
    check->m_Tick = icon->gameObject().addComponent<widgets::TickStatusUI>();
    check->m_Tick->TickSprite = icon;
    check->StatusLabel = GameObject::create("Status", *rootObject)->addComponent<engine::ui::Label>();
    object->setActive(true);
    // Lets a frame pass after waking, so each test starts with a check that has already hidden its
    // tick and status label.
    engine.runFrames(1, 0.02);
  }
  bool tickShown() const { return check->m_Tick->gameObject().activeSelf(); }
  std::string tickIcon() const { return check->m_Tick->TickSprite->spriteName(); }

  Handle<engine::ui::InputField> field;
  Handle<InputCheckScript> check;
};

// Asks three separate questions per row, since they can disagree. Eleven digits with limits 10, 10
// are too long and exceeded; the same digits with 0, 0 fail the length rule but do not count as
// exceeded. Twenty letters inside four spaces fail the length rule too, yet are not exceeded, so
// outer spaces do not count towards excess.
TEST_F(InputCheck, EachTypeJudgesLengthContentAndExcessItsOwnWay) {
  struct Case {
    FormInputType type;
    // Zeros do not switch the length rules off for the types with limits of their own: with 0, 0 a
    // Referral takes four characters and refuses three or five.
    int min, max;
    std::string text;
    bool lengthValid, valid, exceeded;
  };
  using T = FormInputType;
  // One letter past the twenty that PlayerName and Characters allow. The parentheses matter:
  // braces would build a two-character string from 21 and 'a'.
  const std::string twentyOne(21, 'a');
  // The emoji row fits its limits of 2 and 3 just when UTF-16 units are counted: as one code point
  // it would be too short, as four UTF-8 bytes too long.
  for (const Case& c : std::vector<Case>{
           {T::Numbers, 10, 10, "12345", false, false, false},
           {T::Numbers, 10, 10, "12345abcde", true, false, false},
           {T::Numbers, 10, 10, "1234567890", true, true, false},
           {T::Numbers, 10, 10, "12345678901", false, false, true},
           {T::Numbers, 0, 0, "12345", true, false, false},
           {T::Numbers, 0, 0, "", true, false, false},
           {T::Numbers, 0, 0, "12345678901", false, false, false},
           {T::Referral, 0, 0, "ab12", true, true, false},
           {T::Referral, 0, 0, "1abc", true, false, false},
           {T::Referral, 0, 0, "abcde", false, false, true},
           {T::Referral, 0, 0, "  abc  ", false, false, false},
           {T::Referral, 0, 0, "abc", false, false, false},
           {T::PlayerName, 0, 0, "ab", false, false, false},
           {T::PlayerName, 0, 0, "a.b_1", true, true, false},
           {T::PlayerName, 0, 0, "ab cd", true, false, false},
           {T::PlayerName, 0, 0, twentyOne, false, false, true},
           {T::Characters, 0, 0, "J. Doe (2)", true, true, false},
           {T::Characters, 0, 0, "Jos\xC3\xA9", true, false, false},
           {T::Characters, 0, 0, "Jo", false, false, false},
           {T::Characters, 0, 0, twentyOne, false, false, true},
           {T::Characters, 0, 0, "  " + std::string(20, 'a') + "  ", false, false, false},
           {T::Characters, 2, 3, "\xF0\x9F\x98\x80", true, false, false},  // one emoji: two UTF-16 units
           {T::Email, 0, 0, "ana@example.com", true, true, false},
           {T::Email, 0, 0, "write to ana@example.com today", true, true, false},
           {T::Email, 0, 0, "a@", true, false, false},
           {T::General, 0, 0, "", true, true, false},
           {T::General, 0, 3, "anything", false, false, true},
       }) {
    // One check serves every row, so type and both limits are set again each time; a row that left
    // one out would be judged by the rules of the row before.
    check->type = c.type;
    check->SetLengthConstraint(c.min, c.max);
    check->setValue(c.text);
    EXPECT_EQ(check->isLengthValid(), c.lengthValid) << int(c.type) << " \"" << c.text << "\"";
    EXPECT_EQ(check->isInputValid(), c.valid) << int(c.type) << " \"" << c.text << "\"";
    EXPECT_EQ(check->hasMaxLenExceeded(), c.exceeded) << int(c.type) << " \"" << c.text << "\"";
  }
}

TEST_F(InputCheck, APhoneVerdictNamesWhatIsWrongAndOnlyNumbersInputsGiveOne) {
  struct Case {
    std::string text;
    bool valid;
    std::string message;
  };
  check->type = FormInputType::Numbers;
  // Eleven digits draw the length message, while five digits draw the characters message. This
  // matches the Numbers rows with 0, 0 in the table above, where "12345" passes the length rule
  // and fails as a whole.
  for (const Case& c : {Case{"12345678901", false, ErrorMessages::PHONE_NUMBER_INVALID_LENGTH()},
                        Case{"12345", false, ErrorMessages::PHONE_NUMBER_INVALID_CHARACTERS()},
                        Case{"9876543210", true, ""}}) {
    check->setValue(c.text);
    // The expectations inside the callback say nothing if it never runs, so the count is what
    // catches a missing or repeated answer.
    int answers = 0;
    check->CheckPhoneValidity([&](bool valid, const std::string& message) {
      ++answers;
      EXPECT_EQ(valid, c.valid) << c.text;
      EXPECT_EQ(message, c.message) << c.text;
    });
    EXPECT_EQ(answers, 1);
  }
  check->type = FormInputType::Email;
  check->CheckPhoneValidity([](bool, const std::string&) { ADD_FAILURE() << "not a phone input"; });
}

TEST_F(InputCheck, TheTickFollowsSubmitsAlwaysAndChangesOnlyWhenAsked) {
  EXPECT_FALSE(tickShown()) << "it wakes with tick and status hidden";
  EXPECT_FALSE(check->StatusLabel->gameObject().activeSelf());
  check->type = FormInputType::PlayerName;
  // Each entry notes whether the tick was showing at the moment the callback ran. "submit 1"
  // therefore proves that the tick is updated before the form hears of the event.
  std::vector<std::string> heard;
  check->OnInputSubmit = [&] { heard.push_back("submit " + std::to_string(tickShown())); };
  check->OnInputChange = [&] { heard.push_back("change " + std::to_string(tickShown())); };
  check->OnInputSelected = [&](bool on) { heard.push_back(on ? "focus" : "blur"); };

  field->setValue("ana");
  EXPECT_FALSE(tickShown()) << "a change hides the tick unless asked";
  field->submit();
  EXPECT_EQ(tickIcon(), "Tick_Mark-128");
  field->setValue("");
  field->submit();
  EXPECT_FALSE(tickShown()) << "an empty text hides the tick instead of a cross";

  // From here a too-long text shows the cross while typing, though showTickOnInputChange is still
  // off.
  check->showTickOnLenExceeded = true;
  field->setValue("ab");
  EXPECT_FALSE(tickShown()) << "too short is not too long";
  field->setValue(std::string(21, 'a'));
  EXPECT_TRUE(tickShown());
  EXPECT_EQ(tickIcon(), "close-128");

  check->showTickOnInputChange = true;
  field->setValue("1ab");
  EXPECT_EQ(tickIcon(), "close-128");
  field->setFocus(true);
  field->setFocus(false);
  // Five changed texts, two submits and the two focus moves give nine entries. Gaining and losing
  // focus adds no change or submit of its own.
  EXPECT_EQ(heard, (std::vector<std::string>{"change 0", "submit 1", "change 0", "submit 0", "change 0", "change 1",
                                             "change 1", "focus", "blur"}));
  EXPECT_FALSE(check->StatusLabel->gameObject().activeSelf()) << "events leave the status line to the form";
}

TEST_F(InputCheck, WithoutEditingAnEmptyInputHidesAndAFilledOneStaysShownUntappableWithoutItsTick) {
  check->type = FormInputType::PlayerName;
  // The field has had no text yet, which is what makes it hide here; the same call with "ana" in
  // it further down leaves it visible.
  check->EnableEditMode(false);
  EXPECT_FALSE(field->gameObject().activeSelf());
  check->EnableEditMode(true);
  EXPECT_TRUE(field->gameObject().activeSelf());
  EXPECT_TRUE(field->enabled());

  field->setValue("ana");
  // Setting the text hid the tick, as showTickOnInputChange is off, so it is asked for outright.
  // The assertion after it makes sure the later hiding has something to hide.
  check->SetTickStatus();
  ASSERT_TRUE(tickShown());
  check->EnableEditMode(false);
  EXPECT_TRUE(field->gameObject().activeSelf());
  EXPECT_FALSE(field->enabled()) << "a disabled input takes no typing";
  EXPECT_FALSE(tickShown());
  EXPECT_EQ(check->Value(), "ana");
}

TEST_F(InputCheck, TheCheckSpriteShowsTheVerdictsIconAndHidesWithTheTick) {
  // The fixture leaves this reference unset, so the other tests cover a check without the sprite
  // and this one a check with it.
  check->CheckSprite = sprite("Check", 24, 24);
  check->type = FormInputType::Email;
  check->setValue("a@");
  check->SetTickStatus();
  EXPECT_TRUE(check->CheckSprite->gameObject().activeSelf());
  EXPECT_EQ(check->CheckSprite->spriteName(), "close-128");
  check->HideTick();
  EXPECT_FALSE(check->CheckSprite->gameObject().activeSelf());
}

}  // namespace
}  // namespace quenbrook
