#include "ui/onboarding/OTPScreen.h"

#include "base/profile/PlayerProfile.h"
#include "framework/Etcetera.h"
#include "shell/screens/ScreenManager.h"
#include "ui/onboarding/AutoOTPFillHandler.h"
#include "social/AvatarSelector.h"
#include "ui/popups/PopupManager.h"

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
  if (!response.didCreate) {
    Open(ScreenType::Home);
  } else if (auto popups = ui::PopupManager::Instance(); popups && popups->AvatarCustomizeScreen) {
    // A new player picks a look first; the profile screen comes when the customiser closes.
    ui::PopupManager::ShowAvatarCustomizer(PlayerProfile::CurrentCharacter().value_or(""), PlayerProfile::Id().value_or(""),
                                       PlayerProfile::PlayerName().value_or(""), {},
                                       [](std::shared_ptr<engine::Texture>) { Open(ScreenType::Profile); }, {}, true);
  } else {
    Open(ScreenType::Profile);  // no customiser to show: a new player would wait for ever
  }
  gameObject().setActive(false);
}

}  // namespace quenbrook
