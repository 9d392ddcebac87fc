#pragma once
// The phone number as a full screen: the player types the number, confirms it in an alert
// and goes on to the password screen, which asks the backend for the password itself. Main
// thread.
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "ui/onboarding/PhoneInputUI.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook {

class PhoneEntryScreen : public screens::AbstractGameScreen {
 public:
  // Scene settings.
  engine::Handle<PhoneInputUI> PhoneNumberInput;
  engine::Handle<engine::GameObject> ContinueButton;
  // Taken from ContinueButton when not set.
  engine::Handle<engine::ui::Button> Btn_Continue;

  std::string countryCode = PhoneInputUI::DefaultCountryCode;
  std::string phoneNumber;

  void ContinueButtonTapped();
  void SendOTPRequest();
  void EnableButton(bool enabled);
  void OnNumberSubmit(bool valid, const std::string& code, const std::string& number);
  void OnNumberChanged(bool valid, const std::string& code, const std::string& number);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::ui::Button> tapSource_;
  engine::Event<>::Id tapId_ = 0;
};

}  // namespace quenbrook
