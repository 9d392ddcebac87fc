/*
 * Wires the input's events and rebuilds the blanks label from the input's text and limit.
 */
#include "ui/widgets/UIInputWithBlank.h"

#include "framework/Utf16.h"

namespace quenbrook::widgets {

void UIInputWithBlank::Start() {
  if (Input)
    wiring_.wire(
        *Input, [this] { if (OnInputSubmit) OnInputSubmit(); },
        [this] {
          UpdateInputLabel();
          if (OnInputChange) OnInputChange();
        },
        nullptr);
  ResetInputLabel();
}

void UIInputWithBlank::UpdateInputLabel() {
  if (!InputLabel) return;
  // Without an input the limit is 0, so the label is cleared.
  InputLabel->setText(BlankText(Input ? Input->characterLimit : 0, inputValue()));
}

std::string UIInputWithBlank::BlankText(int limit, std::string_view text) {
  if (limit <= 0) return {};
  // Works in UTF-16 units to match the limit; a character outside the basic plane fills two
  // places.
  const std::u16string typed = vintor::utf16::FromUtf8(text);
  std::u16string shown = u"[000000]";
  for (size_t i = 0; i < size_t(limit); ++i) {
    shown += i < typed.size() ? typed[i] : u'_';
    if (i == typed.size()) shown += u"[-]";  // right after the first blank
  }
  return vintor::utf16::ToUtf8(shown);
}

}  // namespace quenbrook::widgets
