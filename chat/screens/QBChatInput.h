#pragma once
// The chat window's text input: one line the player types into and submits from the
// keyboard, with a tap area that can be switched off.
//
// Guarantees:
// - From its first Start it hears the input's submits and changes (once, however often Init
//   runs): a submit runs OnSendMessage with the text, then empties the input and keeps it
//   focused (the keyboard stays up); every change runs the change callback with the text.
// - Disabled, the input takes no taps and no typing and cannot be focused; a focused input
//   loses its focus.
// - ClearInput empties the input and takes its focus away.
//
//   input->Init([](const std::string& text) { send(text); }, [](const std::string& text) { typing(text); });
//
// Main thread only; a scene component.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/ui/InputField.h"

namespace quenbrook {

class QBChatInput : public engine::Behaviour {
 public:
  using TextListener = std::function<void(const std::string&)>;

  engine::Handle<engine::ui::InputField> TextInput;
  engine::Handle<engine::BoxCollider> TapArea;

  void Init(TextListener onSendMessage, TextListener onInputChange);
  std::string Value() const { return TextInput ? TextInput->value() : std::string(); }
  void SetValue(const std::string& text);
  void EnableInput(bool on);
  bool IsInputEnabled() const { return TextInput && TextInput->isEnabled; }
  void ClearInput();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSubmit(const std::string& text);

  TextListener OnSendMessage, _inputChangeCallback;
  engine::Event<const std::string&>::Id submitId_ = 0, changeId_ = 0;
};

}  // namespace quenbrook
