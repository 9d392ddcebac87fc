/*
 * Keeps the typed value of a text input and tells listeners about it. Text from the keyboard and
 * from setValue is cut into UTF-8 characters, and each passes through insert, which validates it
 * against the value so far, checks the limit and appends it. The label is refreshed before
 * onChange is raised, so listeners find it up to date. Whether the input is focused is not stored
 * here but asked of the event system.
 */
#include "engine/ui/InputField.h"

#include "engine/Application.h"
#include "engine/Input.h"

namespace engine::ui {
namespace {

// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t sequenceLength(unsigned char lead) {
  // Continuation bytes (0x80 to 0xBF) and leads from 0xF8 up count as single bytes, so a loop over
  // broken text still moves forward.
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The character as the validation lets it in (maybe recased), or empty when refused.
std::string validated(InputField::Validation validation, const std::string& before, std::string_view c) {
  const bool ascii = c.size() == 1;
  switch (validation) {
    case InputField::Validation::None:
      return std::string(c);
    case InputField::Validation::Integer:
      // `before` is the value already accepted, so "-5" passes whole while the minus in "5-" is
      // dropped.
      if (ascii && (isDigit(c[0]) || (c[0] == '-' && before.empty()))) return std::string(c);
      return {};
    case InputField::Validation::Alphanumeric:
      return ascii && (isAsciiLetter(c[0]) || isDigit(c[0])) ? std::string(c) : std::string();
    case InputField::Validation::Name: {
      const char last = before.empty() ? ' ' : before.back();
      if (!ascii) return {};
      if (c[0] == ' ') return before.empty() || last == ' ' || last == '\'' ? std::string() : std::string(c);
      if (c[0] == '\'') return last == ' ' || last == '\'' ? std::string() : std::string(c);
      if (!isAsciiLetter(c[0])) return {};
      // Only a space, or the start, begins a word. Bit 0x20 separates the cases in ASCII, so "mARY
      // o'NEIL" becomes "Mary O'neil".
      const bool wordStart = last == ' ';
      const char letter = wordStart ? char(c[0] & ~0x20) : char(c[0] | 0x20);
      return std::string(1, letter);
    }
  }
  return {};
}

}  // namespace

int InputField::utf16Length(std::string_view text) {
  int units = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t len = sequenceLength(static_cast<unsigned char>(text[i]));
    // Four-byte sequences lie outside the BMP and need a surrogate pair, hence two units.
    units += len == 4 ? 2 : 1;
    i += len;
  }
  return units;
}

bool InputField::insert(std::string_view character) {
  const std::string c = validated(validation, value_, character);
  if (c.empty()) return false;
  if (characterLimit > 0 && utf16Length(value_) + utf16Length(c) > characterLimit) return false;
  value_ += c;
  return true;
}

void InputField::setValue(std::string_view text) {
  const std::string before = value_;
  // The value is rebuilt from empty so that rules depending on position, such as a leading minus,
  // see the new text only.
  value_.clear();
  for (size_t i = 0; i < text.size();) {
    const size_t len = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    insert(text.substr(i, len));
    i += len;
  }
  show();
  if (value_ != before) onChange.raise(value_);
}

bool InputField::isSelected() const {
  EventSystem* events = EventSystem::current();
  return events && events->selectedObject() == handleOf(gameObject());
}

void InputField::setFocus(bool focused) {
  EventSystem& events = EventSystem::get();
  if (focused)
    events.setSelected(handleOf(gameObject()));
  else if (isSelected())
    events.setSelected({});
}

void InputField::submit() { onSubmit.raise(value_); }

void InputField::OnSelect(bool selected) {
  DrawChanges::mark();  // the caret shows or goes
  Application::requestKeyboard(selected && isEnabled);
  if (!selected && submitOnUnselect) submit();
}

void InputField::Update() {
  if (!isEnabled || !isSelected()) return;
  // A listener of onChange may destroy this component; the handle then turns false, which stops
  // the loop and the submit.
  const Handle<InputField> self(this);
  const std::string& typed = Input::inputString();
  bool returned = Input::getKeyDown(KeyCode::Return);
  if (Input::getKeyDown(KeyCode::Backspace) && !value_.empty()) {
    // Steps back over continuation bytes to the lead byte: for "é" (C3 A9) cut goes from 1 to 0
    // and both bytes go.
    size_t cut = value_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(value_[cut]) & 0xC0) == 0x80) --cut;
    value_.erase(cut);
    show();
    onChange.raise(value_);
  }
  for (size_t i = 0; i < typed.size() && self;) {
    const size_t len = std::min(sequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
    const std::string_view c = std::string_view(typed).substr(i, len);
    i += len;
    if (c == "\n" || c == "\r") {
      // Only noted here, so Return and a "\r\n" in the same frame give one submit, after all of
      // the frame's text is in.
      returned = true;
      continue;
    }
    // Backspace is handled by its key above; its character, like other control characters, must
    // not enter the value.
    if (c == "\b" || static_cast<unsigned char>(c[0]) < 0x20) continue;
    if (!insert(c)) continue;
    show();
    onChange.raise(value_);
  }
  if (returned && self) submit();
}

void InputField::show() {
  if (label) label->setText(value_.empty() ? defaultText : value_);
}

}  // namespace engine::ui
