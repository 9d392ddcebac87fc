/*
 * Passes a tile's taps to its host as remove and add requests, with the close button's active flag
 * recording which of the two comes next.
 */
#include "ui/widgets/NumberGridItemScript.h"

#include <string>

namespace quenbrook::widgets {

void NumberGridItemScript::Start() {
  if (!closeButton) return;
  closeTap_ = closeButton->onClick.add([self = engine::handleOf(*this)] {
    if (NumberGridItemScript* tile = self.get()) tile->CloseButtonOnTap();
  });
}

void NumberGridItemScript::OnDestroy() {
  if (closeTap_ && closeButton) closeButton->onClick.remove(closeTap_);
}

void NumberGridItemScript::UpdateNumber(std::int32_t num) {
  currNum = num;
  if (numberLabel) numberLabel->setText(std::to_string(num));
  showCloseButton(false);
}

void NumberGridItemScript::OnClick() {
  // An active close button means the tile was already taken out, so a second tap must not request
  // another removal.
  if (!parent || (closeButton && closeButton->gameObject().activeSelf())) return;
  parent->RemoveItem(*this);
  showCloseButton(true);
}

void NumberGridItemScript::CloseButtonOnTap() {
  if (!parent) return;
  parent->AddItem(*this);
  showCloseButton(false);
}

void NumberGridItemScript::showCloseButton(bool shown) {
  if (closeButton) closeButton->gameObject().setActive(shown);
}

}  // namespace quenbrook::widgets
