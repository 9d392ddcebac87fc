#include "ui/onboarding/PhoneInputUI.h"

#include <utility>

#include "framework/GameMessages.h"
#include "ui/onboarding/PhoneEntryErrors.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {

void PhoneInputUI::Start() {
  if (InputCheckScript* input = PhoneNumberInput.get()) {
    input->OnInputSubmit = [this] { OnSubmit(); };
    input->OnInputChange = [this] { OnChange(); };
    input->OnInputSelected = [this](bool selected) { OnSelect(selected); };
  }
  if (engine::GameObject* button = CountryCodeButton.get()) {
    engine::ui::EventListener& listener = engine::ui::EventListener::get(*button);
    countryButton_ = handleOf(listener);
    countryTapId_ = listener.onClick.add([this](engine::GameObject&) { OnCountryCodeTap(); });
  }
}

void PhoneInputUI::OnDestroy() {
  if (InputCheckScript* input = PhoneNumberInput.get()) {
    input->OnInputSubmit = nullptr;
    input->OnInputChange = nullptr;
    input->OnInputSelected = nullptr;
  }
  if (engine::ui::EventListener* listener = countryButton_.get()) listener->onClick.remove(countryTapId_);
}

void PhoneInputUI::ShowPhoneInput(Report submitCallback, Report inputChangeCallback, Selected inputSelectCallback) {
  if (!gameObject().activeInHierarchy()) gameObject().setActive(true);
  Reset();
  SetInputLength(countryCode);
  if (CountryCodeLabel) CountryCodeLabel->setText(countryCode);
  OnInputSubmitted = std::move(submitCallback);
  OnInputChanged = std::move(inputChangeCallback);
  OnInputSelected = std::move(inputSelectCallback);
}

void PhoneInputUI::Reset() {
  countryCode = DefaultCountryCode;
  phoneNumber.reset();
  if (PhoneNumberInput) PhoneNumberInput->setValue("");
  HideStatus();
  HideTick();
}

void PhoneInputUI::SetInputLength(const std::string& country) {
  const auto length = static_cast<std::int32_t>(GetPhoneNumberLength(country));
  if (PhoneNumberInput) PhoneNumberInput->SetLengthConstraint(length, length);
}

std::size_t PhoneInputUI::GetPhoneNumberLength(const std::string& /*country*/) { return phone_entry::kNumberLength; }

void PhoneInputUI::SetSelected(bool selected) {
  if (PhoneNumberInput) PhoneNumberInput->SetSelected(selected);
}

void PhoneInputUI::ShowStatusLabel(const std::string& text, const std::string& colorCode) {
  if (PhoneNumberInput) PhoneNumberInput->ShowStatusLabel(text, colorCode);
}

void PhoneInputUI::HideStatus() {
  if (PhoneNumberInput) PhoneNumberInput->HideStatus();
}

void PhoneInputUI::ShowCorrectTick(bool isCorrect) {
  if (PhoneNumberInput) PhoneNumberInput->ShowCorrectTick(isCorrect);
}

void PhoneInputUI::HideTick() {
  if (PhoneNumberInput) PhoneNumberInput->HideTick();
}

void PhoneInputUI::SetCachedTransform() {
  if (CachedTransform) return;
  CachedTransform = &transform();
  CachedWorldPosition = transform().position();
}

void PhoneInputUI::OnSubmit() {
  phoneNumber = InputValue();
  if (!phoneNumber->empty() && PhoneNumberInput) {
    PhoneNumberInput->CheckPhoneValidity([this](bool valid, const std::string& message) {
      engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
      if (valid || !_showErrorPopup || !popups) return;
      popups->ShowCustomPopup("", vintor::GameMessages::Error(), message, "", vintor::GameMessages::OK(), "", nullptr, true, false,
                              nullptr, true);
    });
  }
  if (OnInputSubmitted) OnInputSubmitted(IsInputValid(), countryCode, *phoneNumber);
}

void PhoneInputUI::OnChange() {
  const std::string text = InputValue();
  if (text.empty()) {
    if (OnInputCleared) OnInputCleared();
    return;
  }
  if (!OnInputChanged) return;
  OnInputChanged(IsInputValid(), countryCode, text);
}

void PhoneInputUI::OnSelect(bool selected) {
  if (OnInputSelected) OnInputSelected(selected);
}

void PhoneInputUI::OnCountryCodeTap() {
  ui::PopupManager::ShowCountrySearch(countryCode, true, [self = handleOf(*this)](const std::string& code) {
    PhoneInputUI* field = self.get();
    if (!field || code.empty()) return;
    if (field->CountryCodeLabel) field->CountryCodeLabel->setText(code);
    field->countryCode = code;
    field->SetInputLength(code);
    field->OnChange();
  });
}

}  // namespace quenbrook
