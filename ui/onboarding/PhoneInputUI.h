#pragma once
// The mobile-number field of the phone card and the phone screen: a country-code label with
// a button that opens the country-code picker, and a ten-digit number input. It reports each
// non-empty change, each submit and each focus change to its owner with the code and the
// text. Main thread.
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "ui/onboarding/InputCheckScript.h"

namespace quenbrook {

class PhoneInputUI : public engine::Behaviour {
 public:
  using Report = std::function<void(bool valid, const std::string& countryCode, const std::string& phoneNumber)>;
  using Selected = std::function<void(bool selected)>;

  static constexpr const char* DefaultCountryCode = "+91";

  // Scene settings.
  engine::Handle<engine::ui::Label> CountryCodeLabel;
  engine::Handle<InputCheckScript> PhoneNumberInput;
  engine::Handle<engine::GameObject> CountryCodeButton;
  // Show an error popup for an invalid number on submit.
  bool _showErrorPopup = false;

  Report OnInputSubmitted;
  Report OnInputChanged;
  Selected OnInputSelected;
  // The owner's own: the text was cleared (which the change report leaves out).
  std::function<void()> OnInputCleared;

  std::string countryCode = DefaultCountryCode;
  // The number as last submitted.
  std::optional<std::string> phoneNumber;
  engine::Transform* CachedTransform = nullptr;
  engine::Vector3 CachedWorldPosition;

  void ShowPhoneInput(Report submitCallback, Report inputChangeCallback, Selected inputSelectCallback);
  void Reset();
  void SetInputLength(const std::string& country);
  static std::size_t GetPhoneNumberLength(const std::string& country);

  bool IsInputValid() const { return PhoneNumberInput && PhoneNumberInput->isInputValid(); }
  bool IsLengthValid() const { return PhoneNumberInput && PhoneNumberInput->isLengthValid(); }
  std::string InputValue() const { return PhoneNumberInput ? PhoneNumberInput->Value() : std::string(); }
  void SetSelected(bool selected);
  void ShowStatusLabel(const std::string& text, const std::string& colorCode);
  void HideStatus();
  void ShowCorrectTick(bool isCorrect);
  void HideTick();
  // The first call only: where the field rests, for the keyboard moves.
  void SetCachedTransform();

  // The input's events and the country-code button's tap.
  void OnSubmit();
  void OnChange();
  void OnSelect(bool selected);
  void OnCountryCodeTap();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::ui::EventListener> countryButton_;
  engine::Event<engine::GameObject&>::Id countryTapId_ = 0;
};

}  // namespace quenbrook
