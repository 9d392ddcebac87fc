#pragma once
// A one-line text input: the player focuses it (a tap selects it, or setFocus), types, and
// submits with Return.
//
// Guarantees:
// - Focus is the event system's selection: selecting the input asks for the on-screen
//   keyboard (Application::requestKeyboard(true)), losing the selection hides it and, with
//   submitOnUnselect, submits.
// - While focused and enabled it takes the frame's typed text (Input::inputString()) one
//   character at a time: a character the validation refuses, or one that would take the value
//   past characterLimit UTF-16 units, is dropped whole (a character outside the BMP takes two
//   units, so at the limit's last unit it is refused, never split). Each character taken
//   raises onChange once; Backspace removes the last character (one change). A pasted run is
//   cut at the limit.
// - Return (the key, or a newline in the text) raises onSubmit with the value; the input
//   stays focused.
// - The label shows the value, or defaultText while the value is empty. setValue applies the
//   validation and the limit too and raises one onChange when the value changed.
// - caretColor and selectionColor are stored for the renderer.
// Main thread only.
//
//   auto code = object->addComponent<engine::ui::InputField>();
//   code->characterLimit = 6;
//   code->validation = engine::ui::InputField::Validation::Integer;
//   code->onSubmit.add([](const std::string& text) { verify(text); });
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"

namespace engine::ui {

class InputField : public Behaviour, public PointerHandler {
 public:
  enum class Validation {
    None,
    Integer,       // digits, a minus sign only in front
    Alphanumeric,  // ASCII letters and digits
    Name,          // letters, apostrophes, single inner spaces; each word capitalised
  };

  Handle<Label> label;
  std::string defaultText;
  int characterLimit = 0;  // UTF-16 units; 0: no limit
  Validation validation = Validation::None;
  bool submitOnUnselect = false;
  Drawn<bool> isEnabled = true;
  Drawn<Color> caretColor = Color::white();
  Color selectionColor{1, 0.87f, 0.55f, 0.5f};
  Event<const std::string&> onChange, onSubmit;

  const std::string& value() const { return value_; }
  void setValue(std::string_view text);
  // The placeholder, shown at once while the value is empty.
  void setDefaultText(std::string text) {
    defaultText = std::move(text);
    show();
  }
  bool isSelected() const;
  void setFocus(bool focused);
  void submit();

  // The number of UTF-16 units of UTF-8 text.
  static int utf16Length(std::string_view text);

  void OnSelect(bool selected) override;

 protected:
  void Start() override { show(); }
  void Update() override;

 private:
  // Appends one character (its UTF-8 bytes) if the validation and the limit let it in.
  bool insert(std::string_view character);
  void show();

  std::string value_;
};

}  // namespace engine::ui
