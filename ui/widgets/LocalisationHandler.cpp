/*
 * Toggles a panel with a tween; each show, hide or deactivation starts with cancelHide, so at most
 * one finish subscription exists and its callback, ending in disablePanel, also unsubscribes
 * itself and runs once per hide.
 */
#include "ui/widgets/LocalisationHandler.h"

namespace quenbrook::widgets {

void LocalisationHandler::ShowPanel() {
  cancelHide();
  if (popupPanel) popupPanel->setActive(true);
  if (anim) anim->playForward();
}

void LocalisationHandler::HidePanel() {
  cancelHide();
  if (!anim) {
    disablePanel();
    return;
  }
  anim->playReverse();
  pendingHide_ = anim->onFinished.add([self = engine::handleOf(*this)] {
    if (LocalisationHandler* handler = self.get()) handler->disablePanel();
  });
}

void LocalisationHandler::disablePanel() {
  cancelHide();
  if (popupPanel) popupPanel->setActive(false);
}

void LocalisationHandler::cancelHide() {
  if (pendingHide_ && anim) anim->onFinished.remove(pendingHide_);
  pendingHide_ = 0;
}

}  // namespace quenbrook::widgets
