#include "ui/onboarding/PhoneEntryScreen.h"

#include "shell/screens/ScreenManager.h"
#include "ui/onboarding/AutoOTPFillHandler.h"
#include "ui/onboarding/PhoneEntryErrors.h"

namespace quenbrook {

void PhoneEntryScreen::Start() {
  if (engine::ui::Button* button = Btn_Continue.get()) {
    tapSource_ = Btn_Continue;
    tapId_ = button->onClick.add([this] { ContinueButtonTapped(); });
  }
}

void PhoneEntryScreen::OnDestroy() {
  if (engine::ui::Button* button = tapSource_.get()) button->onClick.remove(tapId_);
}

void PhoneEntryScreen::OnEnable() {
  if (!Btn_Continue && ContinueButton) Btn_Continue = ContinueButton->getComponent<engine::ui::Button>();
  PhoneInputUI* field = PhoneNumberInput.get();
  if (!field) return;
  EnableButton(field->IsInputValid());
  field->SetSelected(true);
  field->ShowPhoneInput([this](bool v, const std::string& c, const std::string& n) { OnNumberSubmit(v, c, n); },
                        [this](bool v, const std::string& c, const std::string& n) { OnNumberChanged(v, c, n); },
                        nullptr);
  // A cleared field must not leave Continue on for a number no longer shown.
  field->OnInputCleared = [this] {
    phoneNumber.clear();
    EnableButton(false);
  };
}

void PhoneEntryScreen::OnNumberChanged(bool valid, const std::string& code, const std::string& number) {
  EnableButton(valid);
  if (!valid) return;
  countryCode = code;
  phoneNumber = number;
}

void PhoneEntryScreen::OnNumberSubmit(bool valid, const std::string& code, const std::string& number) {
  OnNumberChanged(valid, code, number);
  if (valid) ContinueButtonTapped();
}

void PhoneEntryScreen::ContinueButtonTapped() {
  if (phoneNumber.empty()) return;  // no valid number since the field was last cleared
  phone_entry::ConfirmNumber(countryCode, phoneNumber, [self = handleOf(*this)] {
    PhoneEntryScreen* screen = self.get();
    if (!screen) return;
    if (screen->PhoneNumberInput) screen->PhoneNumberInput->SetSelected(false);
    screen->countryCode = phone_entry::KeepNumber(screen->countryCode, screen->phoneNumber);
    screen->SendOTPRequest();
  });
}

void PhoneEntryScreen::SendOTPRequest() {
  AutoOTPFillHandler::Instance().StartSMSRetrieverAPI();  // a failure is logged; the player types the password
  phone_entry::LogStep(7, "jollivo_ui_phone_number_confirm_tapped");
  ScreenManager::Instance().ShowScreen(ScreenType::OTPEntry, false, {}, true, false);
  gameObject().setActive(false);
}

void PhoneEntryScreen::EnableButton(bool enabled) {
  if (Btn_Continue) Btn_Continue->setIsEnabled(enabled);
}

}  // namespace quenbrook
