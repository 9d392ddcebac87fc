// The mobile-number field: what it reports to its owner on changes, submits and focus, and
// the fresh start each showing gives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/tests/ui_support.h"
#include "ui/onboarding/InputCheckScript.h"
#include "ui/onboarding/PhoneInputUI.h"

namespace quenbrook {
namespace {

using engine::GameObject;
using engine::Handle;

// Fixture that wires a live phone field and logs what it reports. Its callbacks append strings to
// heard, so a test can check content and order in one comparison.
class PhoneInput : public engine::ui::testing::UiTest {
 protected:
  PhoneInput() {
    field = tappable("Input", 300, 60)->gameObject().addComponent<engine::ui::InputField>();
    Handle<GameObject> object = GameObject::create("Phone", *rootObject);
    // The object stays inactive until the field, label and check handles are assigned, so
    // activation finds the wiring complete.
    object->setActive(false);
    Handle<InputCheckScript> check = object->addComponent<InputCheckScript>();
    check->input = field;
    check->type = FormInputType::Numbers;
    check->StatusLabel = GameObject::create("Status", *rootObject)->addComponent<engine::ui::Label>();
    phone = object->addComponent<PhoneInputUI>();
    phone->PhoneNumberInput = check;
    phone->CountryCodeLabel = GameObject::create("Code", *rootObject)->addComponent<engine::ui::Label>();
    object->setActive(true);
    engine.runFrames(1, 0.02);
    phone->ShowPhoneInput(Recorder("submit"), Recorder("change"), [this](bool on) { heard.push_back(on ? "focus" : "blur"); });
  }
  // The label is captured by value because the returned callback outlives this call; heard is
  // reached through the fixture.
  PhoneInputUI::Report Recorder(const std::string& what) {
    return [this, what](bool valid, const std::string& code, const std::string& number) {
      heard.push_back(what + " " + (valid ? "valid " : "invalid ") + code + " " + number);
    };
  }

  Handle<engine::ui::InputField> field;
  Handle<PhoneInputUI> phone;
  std::vector<std::string> heard;
};

TEST_F(PhoneInput, ItReportsNonEmptyChangesSubmitsAndFocusWithTheCode) {
  EXPECT_EQ(phone->CountryCodeLabel->text(), "+91");
  field->setValue("98765");
  // Ten digits is the valid length; the five before it and the eleven after it are reported as
  // invalid.
  field->setValue("9876543210");
  field->setValue("");  // a cleared field tells its owner nothing
  field->setValue("98765432101");
  // Submitting passes the number on even when it is invalid, with the flag telling the owner so.
  field->submit();
  field->setFocus(true);
  field->setFocus(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"change invalid +91 98765", "change valid +91 9876543210",
                                             "change invalid +91 98765432101", "submit invalid +91 98765432101",
                                             "focus", "blur"}));
  EXPECT_EQ(phone->phoneNumber, "98765432101");
}

TEST_F(PhoneInput, ShowingItAgainStartsOverWithTheDefaultCodeAndAnEmptyNumber) {
  // Dirties both the code and the number, so the second showing has something to reset.
  phone->countryCode = "+1";
  field->setValue("9876543210");
  field->submit();
  phone->ShowPhoneInput(Recorder("submit"), Recorder("change"), nullptr);
  EXPECT_EQ(phone->countryCode, "+91");
  // The stored number is unset, not merely empty, while the text read back is an empty string.
  EXPECT_FALSE(phone->phoneNumber);
  EXPECT_EQ(phone->InputValue(), "");
  // Equal bounds mean that exactly ten characters pass the length check.
  EXPECT_EQ(phone->PhoneNumberInput->minLength(), 10);
  EXPECT_EQ(phone->PhoneNumberInput->maxLength(), 10);
}

}  // namespace
}  // namespace quenbrook
