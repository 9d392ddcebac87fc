#include "ui/onboarding/OTPScreen.h"

#include "framework/Etcetera.h"
#include "ui/ScreenManager.h"
#include "ui/onboarding/AutoOTPFillHandler.h"

namespace quenbrook {
namespace {

void Open(ScreenType screen) { ScreenManager::Instance().ShowScreen(screen, false, {}, true, false); }

}  // namespace

void OTPScreen::Start() {
  if (InputCheckScript* referral = ReferralInput.get()) {
    referral->OnInputSubmit = [this] {
      if (entry.isOTPInputValid()) entry.OnContinueTap();
    };
    referral->gameObject().setActive(false);
  }
}

void OTPScreen::OnEnable() {
  entry.Init(
      gameObject(), [] { Open(ScreenType::RegisterPhone); }, nullptr,
      [this](const QBRegisterResponse& response) { OnRegister(response); });
  entry.FetchOTP(false);
  entry.EnableOTPInput(true);
  entry.FocusOnInput();
  smsSource_ = &vintor::Etcetera::Platform();
  smsId_ = smsSource_->otpReceived.add([this](const std::string& otp) { FillInputWithOtpReceived(otp); });
}

void OTPScreen::OnDisable() {
  if (smsSource_ && smsSource_ == &vintor::Etcetera::Platform()) smsSource_->otpReceived.remove(smsId_);
  smsSource_ = nullptr;
  entry.Cleanup();  // stops the SMS reader and takes the focus
}

void OTPScreen::OnRegister(const QBRegisterResponse& response) {
  if (!response.isSuccess) return;  // the entry shows the refusal
  stopAllRoutines();
  // The avatar customiser in create mode comes before the profile screen once the popup
  // manager offers one; until then a new player goes straight to the profile screen.
  Open(response.didCreate ? ScreenType::Profile : ScreenType::Home);
  gameObject().setActive(false);
}

}  // namespace quenbrook
