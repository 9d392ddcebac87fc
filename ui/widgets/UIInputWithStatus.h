#pragma once
// Form fields over a toolkit text input. UIInputWithStatus forwards the input's submit,
// change and focus events to its callbacks, shows and hides a status line under the input,
// allows or forbids editing, and caches its own world position once for forms that move
// above the on-screen keyboard. UIInputWithTickStatus adds a tick beside the input.
//
// Guarantees:
// - Events are wired when the component starts and unwired when it is destroyed; an
//   absent callback is skipped.
// - AllowEdit only switches the input's touch collider: the text and the status stay.
// - SetCachedTransform caches the transform and its world position the first time only.
// - ResetStatus hides the status line, and on the tick input the tick too.
// Main thread only.
//
//   name->ShowStatusLabel(GameMessages::UNAME_SHORT(), "e73735");
//   name->ShowCorrectTick(false);
#include <functional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "ui/widgets/InputWiring.h"
#include "ui/widgets/TickStatusUI.h"

namespace quenbrook::widgets {

class UIInputWithStatus : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::InputField> Input;
  engine::Handle<engine::ui::Label> StatusLabel;
  std::function<void()> OnInputSubmit;
  std::function<void()> OnInputChange;
  std::function<void(bool)> OnInputSelected;

  std::string inputValue() const { return Input ? Input->value() : std::string(); }
  void setInputValue(std::string_view text) {
    if (Input) Input->setValue(text);
  }
  std::string DefaultValue() const { return Input ? Input->defaultText : std::string(); }
  void setDefaultValue(std::string text) {
    if (Input) Input->setDefaultText(std::move(text));
  }
  bool IsSelected() const { return Input && Input->isSelected(); }

  // Absent until SetCachedTransform.
  engine::Transform* CachedTransform() const { return cached_ ? &transform() : nullptr; }
  engine::Vector3 CachedWorldPosition() const { return cachedWorldPosition_; }

  void ShowStatusLabel(const std::string& text, std::string_view colorCode) { ShowStatusLine(StatusLabel, text, colorCode); }
  virtual void HideStatus() { HideStatusLine(StatusLabel); }
  virtual void ResetStatus() { HideStatus(); }
  virtual void RemoveFocus() {
    if (Input) Input->setFocus(false);
  }
  void AllowEdit(bool allow) { SetInputTappable(Input, allow); }
  void SetCachedTransform();

 protected:
  void Start() override;
  void OnDestroy() override { wiring_.unwire(); }

 private:
  InputWiring wiring_;
  bool cached_ = false;
  engine::Vector3 cachedWorldPosition_;
};

class UIInputWithTickStatus : public UIInputWithStatus {
 public:
  engine::Handle<TickStatusUI> Tick;

  void ResetStatus() override {
    HideStatus();
    HideTick();
  }
  void ShowCorrectTick(bool isCorrect) {
    if (Tick) Tick->SetTickStatus(isCorrect);
  }
  void HideTick() {
    if (Tick) Tick->Show(false);
  }
};

}  // namespace quenbrook::widgets
