/*
 * Ties a component's callbacks to a text input's events and keeps the ids needed to take them off
 * again, and offers null-tolerant helpers for the status line and the input's collider.
 */
#include "ui/widgets/InputWiring.h"

#include "engine/Collider.h"
#include "framework/UtilDevice.h"

namespace quenbrook::widgets {

void InputWiring::wire(engine::ui::InputField& input, std::function<void()> submit, std::function<void()> change,
                       Select select) {
  // The ids are about to be overwritten, so handlers from an earlier wiring must come off first or
  // they could no longer be removed.
  unwire();
  input_ = engine::handleOf(input);
  // Both submit and change are called unchecked, so neither may be empty.
  submit_ = input.onSubmit.add([submit = std::move(submit)](const std::string&) { submit(); });
  change_ = input.onChange.add([change = std::move(change)](const std::string&) { change(); });
  if (!select) return;
  engine::ui::EventListener& listener = engine::ui::EventListener::get(input.gameObject());
  listener_ = engine::handleOf(listener);
  select_ = listener.onSelect.add(std::move(select));
}

void InputWiring::unwire() {
  // The input and its listener are checked separately, as either may already be gone.
  if (engine::ui::InputField* input = input_.get()) {
    input->onSubmit.remove(submit_);
    input->onChange.remove(change_);
  }
  if (engine::ui::EventListener* listener = listener_.get()) listener->onSelect.remove(select_);
  input_ = {};
  listener_ = {};
  // Cleared handles and ids make a second unwire do nothing.
  submit_ = change_ = select_ = 0;
}

void ShowStatusLine(const engine::Handle<engine::ui::Label>& line, const std::string& text, std::string_view colorCode) {
  if (!line) return;
  if (!line->gameObject().activeInHierarchy()) line->gameObject().setActive(true);
  line->setText(text);
  line->setColor(vintor::Util::GetColorByCode(colorCode));
}

void HideStatusLine(const engine::Handle<engine::ui::Label>& line) {
  if (line) line->gameObject().setActive(false);
}

void SetInputTappable(const engine::Handle<engine::ui::InputField>& input, bool tappable) {
  if (!input) return;
  if (engine::Handle<engine::Collider> collider = input->getComponent<engine::Collider>()) collider->setEnabled(tappable);
}

}  // namespace quenbrook::widgets
