#pragma once
// The validating companion of a toolkit text input: it knows what the text is for (its
// FormInputType), judges whether it is long enough, short enough and made of allowed
// characters, shows the verdict as a tick or a cross and a coloured status line, and forwards
// the input's submit, change and focus events to the owning form.
//
// Guarantees:
// - Lengths count UTF-16 units. An explicit range (maxLength of 1 or more) replaces the
//   type's length rule; the content rules are ASCII (an accented letter is refused).
// - Every verdict is computed from the current text when asked; nothing is kept.
// - Events never touch the status line: the form shows and hides it. A change updates the
//   tick only when asked to (showTickOnInputChange, or showTickOnLenExceeded while the text
//   is too long) and hides it otherwise; a submit always updates it. An empty text hides
//   the tick rather than showing a cross.
// - Disabling edit hides the tick, stops typing and hides the whole input when it is empty.
// - Wakes with tick and status hidden; wires its events when it starts and unwires them
//   when it is destroyed.
// Main thread only.
//
//   phone->type = FormInputType::Numbers;
//   phone->SetLengthConstraint(10, 10);
//   phone->CheckPhoneValidity([](bool valid, const std::string& message) { ... });
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/widgets/InputWiring.h"
#include "ui/widgets/TickStatusUI.h"

namespace quenbrook {

enum class FormInputType : std::int32_t {
  Characters = 0,  // display names and other free names
  PlayerName = 1,  // user names
  Numbers = 2,     // ten-digit mobile numbers
  Email = 3,
  General = 4,  // anything; never rejected
  Referral = 5,  // four-character referral codes
};

class InputCheckScript : public engine::Behaviour {
 public:
  using PhoneVerdict = std::function<void(bool valid, const std::string& message)>;

  engine::Handle<engine::ui::Sprite> CheckSprite;
  engine::Handle<engine::ui::InputField> input;
  FormInputType type = FormInputType::Characters;
  engine::Handle<widgets::TickStatusUI> m_Tick;
  bool showTickOnInputChange = false;
  bool showTickOnLenExceeded = false;
  std::string correctIcon = "Tick_Mark-128";
  std::string wrongIcon = "close-128";
  engine::Handle<engine::ui::Label> StatusLabel;
  std::function<void()> OnInputSubmit;
  std::function<void()> OnInputChange;
  std::function<void(bool)> OnInputSelected;

  std::string Value() const { return input ? input->value() : std::string(); }
  void setValue(std::string_view text) {
    if (input) input->setValue(text);
  }
  bool HasInput() const { return !Value().empty(); }

  std::int32_t minLength() const { return minLength_; }
  void setMinLength(std::int32_t length) { minLength_ = length; }
  std::int32_t maxLength() const { return maxLength_; }
  void setMaxLength(std::int32_t length) { maxLength_ = length; }
  void SetLengthConstraint(std::int32_t min, std::int32_t max) {
    minLength_ = min;
    maxLength_ = max;
  }

  bool isLengthValid() const;
  bool isInputValid() const;
  bool hasMaxLenExceeded() const;
  // For a Numbers input only: any other type answers nothing.
  void CheckPhoneValidity(const PhoneVerdict& callback) const;

  void SetTickStatus();
  void ShowCorrectTick(bool isCorrect);
  void HideTick();
  void ShowStatusLabel(const std::string& text, std::string_view colorCode) {
    widgets::ShowStatusLine(StatusLabel, text, colorCode);
  }
  virtual void HideStatus() { widgets::HideStatusLine(StatusLabel); }
  void SetSelected(bool selected) {
    if (input) input->setFocus(selected);
  }
  virtual void RemoveFocus() { SetSelected(false); }
  void EnableEditMode(bool enabled);

  virtual void OnChange();
  virtual void OnSubmit();
  virtual void OnSelect(bool selected) {
    if (OnInputSelected) OnInputSelected(selected);
  }
  virtual void OnInputSelect(engine::GameObject&, bool selected) { OnSelect(selected); }

 protected:
  void Awake() override {
    HideTick();
    HideStatus();
  }
  void Start() override;
  void OnDestroy() override { wiring_.unwire(); }

 private:
  std::int32_t minLength_ = 0, maxLength_ = 0;
  widgets::InputWiring wiring_;
};

}  // namespace quenbrook
