#pragma once
// What the components beside a toolkit text input share: their handlers on the input's
// submit and change lists and on the focus event of the input's event listener (taken off
// again by unwire, or when the wiring goes), the status line under an input, and switching
// the input's touch collider.
//
// Guarantees: every operation on an absent input or label does nothing. A status line that
// is shown is activated first when it is inactive, and coloured from a six-digit hex code
// without "#"; an empty or unreadable code gives white. Main thread only.
//
//   wiring_.wire(*Input, [this] { OnSubmit(); }, [this] { OnChange(); }, nullptr);
#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace quenbrook::widgets {

class InputWiring {
 public:
  using Select = std::function<void(engine::GameObject&, bool)>;

  InputWiring() = default;
  InputWiring(const InputWiring&) {}  // a copied component wires itself when it starts
  InputWiring& operator=(const InputWiring&) = delete;
  ~InputWiring() { unwire(); }

  // An empty `select` adds no focus handler.
  void wire(engine::ui::InputField& input, std::function<void()> submit, std::function<void()> change, Select select);
  void unwire();

 private:
  engine::Handle<engine::ui::InputField> input_;
  engine::Handle<engine::ui::EventListener> listener_;
  engine::Event<const std::string&>::Id submit_ = 0, change_ = 0;
  engine::Event<engine::GameObject&, bool>::Id select_ = 0;
};

void ShowStatusLine(const engine::Handle<engine::ui::Label>& line, const std::string& text, std::string_view colorCode);
void HideStatusLine(const engine::Handle<engine::ui::Label>& line);
// Switches the input's touch collider: the input stays visible but takes no taps while off.
void SetInputTappable(const engine::Handle<engine::ui::InputField>& input, bool tappable);

}  // namespace quenbrook::widgets
