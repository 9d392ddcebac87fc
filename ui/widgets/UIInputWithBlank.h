#pragma once
// A code entry box: the typed characters show through a separate label as a fixed row of
// blanks, one per allowed character (the input's limit, in UTF-16 units), the typed part and
// the next blank in black. With a limit of 4: "" shows "[000000]_[-]___", "ab" shows
// "[000000]ab_[-]_", "abcd" shows "[000000]abcd" (the colour left open); a limit of 0 or
// less shows nothing. Characters past the limit are not shown. The label reads the markup
// when its encoding is on, and markup takes no room.
//
// Events are wired when it starts (which also resets the label) and unwired when it is
// destroyed; on a change the label is rebuilt before OnInputChange runs. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "ui/widgets/InputWiring.h"

namespace quenbrook::widgets {

class UIInputWithBlank : public engine::Behaviour {
 public:
  static constexpr const char* kEmptyBox = "[000000]_[-]___";

  engine::Handle<engine::ui::InputField> Input;
  engine::Handle<engine::ui::Label> InputLabel;
  std::function<void()> OnInputSubmit;
  std::function<void()> OnInputChange;

  std::string inputValue() const { return Input ? Input->value() : std::string(); }
  void setInputValue(std::string_view text) {
    if (Input) Input->setValue(text);
  }
  void AllowEdit(bool allow) { SetInputTappable(Input, allow); }
  // The empty look of a four-character box, whatever the limit.
  void ResetInputLabel() {
    if (InputLabel) InputLabel->setText(kEmptyBox);
  }
  void UpdateInputLabel();

  // The label's text for that limit and text.
  static std::string BlankText(int limit, std::string_view text);

 protected:
  void Start() override;
  void OnDestroy() override { wiring_.unwire(); }

 private:
  InputWiring wiring_;
};

}  // namespace quenbrook::widgets
