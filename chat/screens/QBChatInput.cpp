/*
 * Connects a text field's submit and change events to two replaceable callbacks. Start adds the
 * handlers and keeps their ids, and OnDestroy removes them by those ids; the handlers look up the
 * callbacks when an event comes, so Init may run before or after Start.
 */
#include "chat/screens/QBChatInput.h"

namespace quenbrook {

void QBChatInput::Init(TextListener onSendMessage, TextListener onInputChange) {
  OnSendMessage = std::move(onSendMessage);
  _inputChangeCallback = std::move(onInputChange);
}

void QBChatInput::Start() {
  if (!TextInput) return;
  submitId_ = TextInput->onSubmit.add([this](const std::string& text) { OnSubmit(text); });
  changeId_ = TextInput->onChange.add([this](const std::string& text) {
    if (_inputChangeCallback) _inputChangeCallback(text);
  });
}

void QBChatInput::OnDestroy() {
  if (!TextInput) return;
  TextInput->onSubmit.remove(submitId_);
  TextInput->onChange.remove(changeId_);
}

void QBChatInput::OnSubmit(const std::string& text) {
  // A copy: the callback may set the text again.
  const std::string sent = text;
  if (OnSendMessage) OnSendMessage(sent);
  if (!TextInput) return;
  // Comes after the callback, so a text the callback put in the field is wiped too.
  TextInput->setValue("");
  TextInput->setFocus(true);
}

void QBChatInput::SetValue(const std::string& text) {
  if (TextInput) TextInput->setValue(text);
}

void QBChatInput::EnableInput(bool on) {
  if (TapArea) TapArea->setEnabled(on);
  if (!TextInput) return;
  TextInput->isEnabled = on;
  if (!on && TextInput->isSelected()) TextInput->setFocus(false);
}

void QBChatInput::ClearInput() {
  if (!TextInput) return;
  TextInput->setValue("");
  TextInput->setFocus(false);
}

}  // namespace quenbrook
