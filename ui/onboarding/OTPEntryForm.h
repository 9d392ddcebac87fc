#pragma once
// The password card of the onboarding: it starts a password entry when it is enabled, opens
// the input once it has slid in, and after a registration slides out towards the profile
// card (a new player), home (a known one) or back to the phone card; set up, it registers its
// button with the tutorial (actionItemHandler) at once. Main thread.
#include <string>

#include "backend/clients/QBRegisterResponse.h"
#include "sdk/android/AndroidPlatform.h"
#include "ui/onboarding/BaseSlidingCard.h"
#include "ui/onboarding/OTPEntryBase.h"
#include "ui/tutorial/ActionItemHandler.h"

namespace quenbrook {

class OTPEntryForm : public BaseSlidingCard {
 public:
  // Scene settings: the entry's widgets.
  OTPEntryBase m_otpEntryBase;
  // Optional: registers the card's button with the tutorial each time the card is set up.
  engine::Handle<ui::ActionItemHandler> actionItemHandler;
  // For developers only, off unless set by hand: after any success go on to the profile card
  // as a new player would (logged).
  bool _testProfileScreen = false;

  void SetUpForm();
  void EnableForm(bool enabled);
  void OnRegister(const QBRegisterResponse& response);
  void OnChangeNoBtnTap();
  void OnOTPSelect(bool selected);

  void FetchOTP() { m_otpEntryBase.FetchOTP(false); }
  void FocusOnOTPInput() { m_otpEntryBase.FocusOnInput(); }
  void Cleanup() { m_otpEntryBase.Cleanup(); }
  void EnableOTPInput(bool enabled) { m_otpEntryBase.EnableOTPInput(enabled); }
  void EnableButton(bool enabled) { m_otpEntryBase.EnableContinueButton(enabled); }
  void FillInputWithOtpReceived(const std::string& otp) { m_otpEntryBase.FillInputWithOtpReceived(otp); }

  void OnCardAnimationDone() override;

 protected:
  void InitOnEnable() override;
  void CleanUpOnDisable() override;

 private:
  void LeaveFor(const char* nextCard, ScreenType nextScreen, bool forceAnimation);

  // The SMS reader's codes while the card is enabled.
  sdk::android::AndroidPlatform* smsSource_ = nullptr;
  engine::Event<const std::string&>::Id smsId_ = 0;
};

}  // namespace quenbrook
