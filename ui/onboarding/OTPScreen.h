#pragma once
// The password entry as a full screen, after the phone screen: it asks for the password
// itself when it is shown, and after a registration opens the profile screen (a new player)
// or home. No heartbeat or onboarding steps of its own. Main thread.
#include <string>

#include "backend/clients/QBRegisterResponse.h"
#include "sdk/android/AndroidPlatform.h"
#include "ui/onboarding/InputCheckScript.h"
#include "ui/onboarding/OTPEntryBase.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook {

class OTPScreen : public screens::AbstractGameScreen {
 public:
  OTPScreen() { entry.style = OTPEntryBase::Style::ForScreen(); }

  // Scene settings: the entry's widgets, and the referral input, hidden.
  OTPEntryBase entry;
  engine::Handle<InputCheckScript> ReferralInput;

  void FillInputWithOtpReceived(const std::string& otp) { entry.FillInputWithOtpReceived(otp); }
  void OnRegister(const QBRegisterResponse& response);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  sdk::android::AndroidPlatform* smsSource_ = nullptr;
  engine::Event<const std::string&>::Id smsId_ = 0;
};

}  // namespace quenbrook
