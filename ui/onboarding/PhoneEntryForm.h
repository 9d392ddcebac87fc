#pragma once
// The phone card of the onboarding: the player types a mobile number, which is judged as it
// is typed, asks the backend for a one-time password and slides out towards the password
// card ("otp"), or, when the backend needs no password for the number, registers it at once
// and slides out towards the profile card ("profile"). It also names the player who invited
// them. The output's custom data is the country code and the number, joined. Main thread.
#include <memory>
#include <string>

#include "backend/clients/QBRegisterResponse.h"
#include "backend/clients/models/QBUser.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "platform/ui/CustomButton.h"
#include "social/ProfileDisplay.h"
#include "ui/onboarding/BaseSlidingCard.h"
#include "ui/onboarding/PhoneInputUI.h"

namespace quenbrook {

class PhoneEntryForm : public BaseSlidingCard {
 public:
  // Scene settings.
  engine::Handle<PhoneInputUI> m_phoneInputUI;
  engine::Handle<CustomButton> m_continueButton;
  engine::Handle<engine::ui::Label> m_descLabel;
  engine::Handle<engine::ui::Label> m_inviterLabel;
  engine::Handle<ProfileDisplay> m_inviterProfile;
  // For developers only, off unless set by hand: hand over to the password card without
  // asking the backend for a password. Each skipped request is logged.
  bool _testEnabled = false;
  // Ask the player to confirm the number before the password is requested.
  bool _showConfirmation = false;

  // The last valid code and number the field reported.
  std::string countryCode;
  std::string phoneNumber;

  void SetUpForm();
  void OnContinueButtonTap();
  void OnNumberConfirmed();
  void FetchOTP();
  void ShowOTPScreen();
  // Registers the number without a password: only the number the backend said needs none.
  void ShowProfileScreen();
  void ShowSuccess(bool isOTPRequired);
  void ShowErrorStates();
  void LogErrorStates();
  void HandleRegisterFailure(const QBRegisterResponse& response);
  void ShowErrorMsg(const std::string& message, const std::string& colorHex);
  void HideStatus();
  void EnableButton(bool enabled);
  // The inviter's name is shown as text, never as markup.
  void SetInviterDetails(const std::shared_ptr<core::models::QBUser>& inviter);
  void SetDescFontSize(int size);

  // The field's reports.
  void OnNumberChanged(bool valid, const std::string& code, const std::string& number);
  void OnNumberSubmit(bool valid, const std::string& code, const std::string& number);
  void OnInputSelected(bool selected);

  void OnCardAnimationDone() override;

 protected:
  void InitOnAwake() override;
  void InitOnEnable() override;

 private:
  void SlideOutTo(const char* nextCard);

  // The number ("<code> <number>") the backend last answered needs no password, in this run.
  std::string noPasswordNumber_;
};

}  // namespace quenbrook
