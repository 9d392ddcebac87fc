#include "ui/onboarding/PhoneEntryForm.h"

#include "base/texts/MessageTexts.h"
#include "engine/Application.h"
#include "engine/ui/Markup.h"
#include "framework/CompositeFormat.h"
#include "framework/QBDebug.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/game/QBGameManager.h"
#include "shell/social/DeeplinkManager.h"
#include "ui/onboarding/AutoOTPFillHandler.h"
#include "ui/onboarding/PhoneEntryErrors.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {
namespace {

bool Reachable() { return engine::Application::internetReachability() != engine::Reachability::NotReachable; }

}  // namespace

void PhoneEntryForm::InitOnAwake() {
  BaseSlidingCard::InitOnAwake();
  if (m_continueButton) m_continueButton->SetButtonCallback([this] { OnContinueButtonTap(); });
}

void PhoneEntryForm::InitOnEnable() {
  BaseSlidingCard::InitOnEnable();
  SetUpForm();
  SetInviterDetails(DeeplinkManager::Instance().GetDeeplinkCreator());
}

void PhoneEntryForm::SetUpForm() {
  PhoneInputUI* field = m_phoneInputUI.get();
  if (field && !(_screenProperties && _screenProperties->ShouldAnimateIn())) field->SetCachedTransform();
  if (field) {
    field->ShowPhoneInput([this](bool v, const std::string& c, const std::string& n) { OnNumberSubmit(v, c, n); },
                          [this](bool v, const std::string& c, const std::string& n) { OnNumberChanged(v, c, n); },
                          [this](bool selected) { OnInputSelected(selected); });
    // A cleared field must not leave Continue on for a number no longer shown.
    field->OnInputCleared = [this] {
      phoneNumber.clear();
      EnableButton(false);
    };
  }
  if (_screenProperties && _screenProperties->DescFontSize() > 0) SetDescFontSize(_screenProperties->DescFontSize());
  EnableButton(false);
}

void PhoneEntryForm::OnCardAnimationDone() {
  BaseSlidingCard::OnCardAnimationDone();
  if (IsShowingCard() && _animateIn && m_phoneInputUI) m_phoneInputUI->SetCachedTransform();
}

void PhoneEntryForm::SetInviterDetails(const std::shared_ptr<core::models::QBUser>& inviter) {
  if (engine::ui::Label* line = m_inviterLabel.get()) {
    line->setText(inviter ? vintor::CompositeFormat("{0} is waiting for you", {engine::ui::EscapeMarkup(inviter->displayName())})
                          : std::string());
    line->gameObject().setActive(inviter != nullptr);
  }
  if (ProfileDisplay* picture = m_inviterProfile.get()) {
    const bool hasPicture = inviter && !inviter->picUrl().empty();
    picture->gameObject().setActive(hasPicture);
    if (hasPicture) picture->SetDisplayPic(inviter->picUrl(), nullptr, false);
  }
}

void PhoneEntryForm::SetDescFontSize(int size) {
  if (m_descLabel) m_descLabel->setFontSize(size);
}

void PhoneEntryForm::OnNumberChanged(bool valid, const std::string& code, const std::string& number) {
  EnableButton(valid);
  if (valid) {
    countryCode = code;
    phoneNumber = number;
    HideStatus();
  } else if (number.size() > phone_entry::kNumberLength) {
    ShowErrorStates();  // shorter texts are judged when the field lets go
  }
}

void PhoneEntryForm::OnNumberSubmit(bool valid, const std::string& code, const std::string& number) {
  EnableButton(valid);
  if (!valid) return;
  countryCode = code;
  phoneNumber = number;
  OnContinueButtonTap();
}

void PhoneEntryForm::OnInputSelected(bool selected) {
  if (IsShowingCard() && m_phoneInputUI) MoveOnTextfieldSelection(m_phoneInputUI->CachedWorldPosition, selected);
  if (selected) {
    HideStatus();
  } else {
    ShowErrorStates();
    LogErrorStates();
  }
}

void PhoneEntryForm::OnContinueButtonTap() {
  if (_testEnabled || !_showConfirmation) {
    OnNumberConfirmed();
    return;
  }
  phone_entry::ConfirmNumber(countryCode, phoneNumber, [self = handleOf(*this)] {
    if (PhoneEntryForm* form = self.get()) form->OnNumberConfirmed();
  });
}

void PhoneEntryForm::OnNumberConfirmed() {
  if (!Reachable()) {
    ShowErrorStates();
    return;
  }
  if (phoneNumber.empty()) return;  // no valid number since the field was last cleared
  HideStatus();
  if (m_phoneInputUI) m_phoneInputUI->SetSelected(false);
  EnableButton(false);
  countryCode = phone_entry::KeepNumber(countryCode, phoneNumber);
  FetchOTP();
}

void PhoneEntryForm::FetchOTP() {
  if (_testEnabled) {
    vintor::QBDebug::Log("phone card: developer setting on, no password requested");
    ShowOTPScreen();
    return;
  }
  phone_entry::LogStep(7, "jollivo_otp_requested");
  const std::string asked = countryCode + " " + phoneNumber;
  core::QBSDKManager::Instance().FetchOTP(
      countryCode, phoneNumber, [self = handleOf(*this), asked](QBAPIResponse<bool> response) {
        PhoneEntryForm* form = self.get();
        if (!form) return;
        if (!response.IsSuccess()) {
          form->EnableButton(true);
          // A request that found the device offline (its server out of reach) says so.
          form->ShowErrorMsg(Reachable() ? response.StatusMessage() : ErrorMessages::NO_INTERNET(),
                             phone_entry::kErrorColorHex);
          return;
        }
        form->noPasswordNumber_ = response.Response() ? std::string() : asked;
        form->ShowSuccess(response.Response());
      });
}

void PhoneEntryForm::ShowSuccess(bool isOTPRequired) {
  if (isOTPRequired) {
    ShowOTPScreen();
  } else {
    ShowProfileScreen();
  }
}

void PhoneEntryForm::ShowOTPScreen() {
  AutoOTPFillHandler::Instance().StartSMSRetrieverAPI();  // a failure is logged; the player types the password
  SlideOutTo(OnboardingFormScreens::OTP);
}

void PhoneEntryForm::ShowProfileScreen() {
  const std::string number = QBGameManager::Instance()->PhoneNumberString();
  if (noPasswordNumber_.empty() || number != noPasswordNumber_) {
    vintor::QBDebug::LogError("phone card: no registration without a password for a number the backend did not waive");
    EnableButton(true);
    return;
  }
  noPasswordNumber_.clear();
  if (auto popups = ui::PopupManager::Instance()) popups->ShowLoading("Registering player...", true, true);
  core::QBSDKManager::Instance().RegisterWithPhone(
      false, number, "", "", "", "", core::models::Gender::Male, false,
      [self = handleOf(*this)](const QBRegisterResponse& response) {
        if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance()) popups->HideLoading();
        PhoneEntryForm* form = self.get();
        if (!form) return;
        if (response.isSuccess) {
          form->SlideOutTo("profile");
          return;
        }
        form->EnableButton(true);
        form->HandleRegisterFailure(response);
      });
}

void PhoneEntryForm::SlideOutTo(const char* nextCard) {
  ScreenOutputData* output = GetScreenOutputData();
  output->NextScreenId = nextCard;
  output->CustomData = countryCode + phoneNumber;
  SlideOut();
}

void PhoneEntryForm::ShowErrorStates() {
  const std::string text = phone_entry::ErrorStateText(Reachable(), m_phoneInputUI ? m_phoneInputUI->InputValue() : "");
  if (text.empty()) {
    HideStatus();
  } else {
    ShowErrorMsg(text, phone_entry::kErrorColorHex);
  }
}

void PhoneEntryForm::LogErrorStates() {
  PhoneInputUI* field = m_phoneInputUI.get();
  if (!field) return;
  const std::string step =
      phone_entry::RejectionStep(field->IsLengthValid(), field->IsInputValid(), field->InputValue().size());
  if (!step.empty()) phone_entry::LogStep(10, step);
}

void PhoneEntryForm::HandleRegisterFailure(const QBRegisterResponse& response) {
  const std::string text = phone_entry::RegisterFailureText(response.ResponseStatus.code(), Reachable());
  if (!text.empty()) ShowErrorMsg(text, phone_entry::kErrorColorHex);
}

void PhoneEntryForm::ShowErrorMsg(const std::string& message, const std::string& colorHex) {
  if (m_phoneInputUI) m_phoneInputUI->ShowStatusLabel(message, colorHex);
}

void PhoneEntryForm::HideStatus() {
  if (m_phoneInputUI) m_phoneInputUI->HideStatus();
}

void PhoneEntryForm::EnableButton(bool enabled) {
  if (m_continueButton) m_continueButton->EnableButton(enabled);
}

}  // namespace quenbrook
