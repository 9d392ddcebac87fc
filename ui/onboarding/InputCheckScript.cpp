/*
 * Judges the text of one input by length first and content second, then turns the verdict into a
 * tick, a cross or a phone message. An explicit range overrides the built-in length limits in
 * isLengthValid, and isInputValid builds on that result. The input's events arrive through the
 * wiring made in Start, update the tick and then call the form's handlers.
 */
#include "ui/onboarding/InputCheckScript.h"

#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "framework/UtilText.h"

namespace quenbrook {
namespace {

constexpr int kMobileNumberLength = 10;
constexpr int kReferralLength = 4;
constexpr int kMinNameLength = 3;

// Not bytes: an accented "é" is two bytes in UTF-8 but counts 1, while an emoji beyond the basic
// plane counts 2.
int units(std::string_view text) { return engine::ui::InputField::utf16Length(text); }

}  // namespace

bool InputCheckScript::isLengthValid() const {
  const int n = units(Value());
  // A maximum of 0 means no explicit range, and then the minimum is ignored too: a constraint of 5
  // to 0 falls back to the type's rule.
  if (maxLength_ >= 1) return minLength_ <= n && n <= maxLength_;
  switch (type) {
    case FormInputType::Characters:
      return kMinNameLength <= n && n <= QBConstants::DNAME_MAX_LEN;
    case FormInputType::PlayerName:
      return kMinNameLength <= n && n <= QBConstants::UNAME_MAX_LEN;
    case FormInputType::Numbers:
      // An upper bound only: 5 digits pass this length test and 11 fail. A form that wants exactly
      // ten sets the range 10 to 10.
      return n <= kMobileNumberLength;
    case FormInputType::Referral:
      return n == kReferralLength;
    case FormInputType::Email:
    case FormInputType::General:
      return true;
  }
  return true;
}

bool InputCheckScript::isInputValid() const {
  if (!isLengthValid()) return false;
  const std::string text = Value();
  switch (type) {
    case FormInputType::Characters:
      return vintor::Util::IsNameValid(text);
    case FormInputType::PlayerName:
    case FormInputType::Referral:
      return vintor::Util::IsPlayerNameValid(text);
    case FormInputType::Numbers:
      return vintor::Util::IsMobileNumberValid(text, kMobileNumberLength);
    case FormInputType::Email:
      return vintor::Util::IsEmailValid(text);
    case FormInputType::General:
      return true;
  }
  // Reached only by a value outside the named enumerators, which the fixed underlying type can
  // hold.
  return true;
}

bool InputCheckScript::hasMaxLenExceeded() const {
  // Outer blanks are not counted here, though isLengthValid counts them: a referral text "ABCD "
  // has the wrong length at 5 units but does not exceed the limit at 4.
  const std::string trimmed = vintor::Util::Trim(Value());
  const int t = units(trimmed);
  if (maxLength_ >= 1 && !trimmed.empty() && t > maxLength_) return true;
  switch (type) {
    case FormInputType::Characters:
      return t > QBConstants::DNAME_MAX_LEN;
    case FormInputType::PlayerName:
      return t > QBConstants::UNAME_MAX_LEN;
    case FormInputType::Referral:
      return t > kReferralLength;
    default:
      return false;
  }
}

void InputCheckScript::CheckPhoneValidity(const PhoneVerdict& callback) const {
  if (type != FormInputType::Numbers || !callback) return;
  // Length is judged first, so a number that is both too long and badly formed gets the length
  // message. The callback runs once, before this method returns.
  if (!isLengthValid())
    callback(false, ErrorMessages::PHONE_NUMBER_INVALID_LENGTH());
  else if (isInputValid())
    callback(true, "");
  else
    callback(false, ErrorMessages::PHONE_NUMBER_INVALID_CHARACTERS());
}

void InputCheckScript::SetTickStatus() {
  if (Value().empty())
    HideTick();
  else
    ShowCorrectTick(isInputValid());
}

void InputCheckScript::ShowCorrectTick(bool isCorrect) {
  if (m_Tick) m_Tick->SetTickStatus(isCorrect);
  if (CheckSprite) {
    CheckSprite->gameObject().setActive(true);
    CheckSprite->setSpriteName(isCorrect ? correctIcon : wrongIcon);
  }
}

void InputCheckScript::HideTick() {
  if (m_Tick) m_Tick->Show(false);
  if (CheckSprite && CheckSprite->gameObject().activeInHierarchy()) CheckSprite->gameObject().setActive(false);
}

void InputCheckScript::EnableEditMode(bool enabled) {
  if (!enabled) HideTick();
  if (!input) return;
  input->setEnabled(enabled);
  input->gameObject().setActive(enabled || !Value().empty());
}

void InputCheckScript::OnChange() {
  if (showTickOnInputChange || (showTickOnLenExceeded && hasMaxLenExceeded()))
    SetTickStatus();
  else
    HideTick();
  // The handler runs after the tick is settled, so a form can still override the tick from it.
  if (OnInputChange) OnInputChange();
}

void InputCheckScript::OnSubmit() {
  SetTickStatus();
  if (OnInputSubmit) OnInputSubmit();
}

void InputCheckScript::Start() {
  if (!input) return;
  // The callbacks hold a plain pointer to this component, which is why OnDestroy has to unwire
  // them. They call virtual methods, so a subclass's overrides receive the events.
  wiring_.wire(
      *input, [this] { OnSubmit(); }, [this] { OnChange(); },
      [this](engine::GameObject& object, bool selected) { OnInputSelect(object, selected); });
}

}  // namespace quenbrook
