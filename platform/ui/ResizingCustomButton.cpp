/*
 * Refits the label after each base-class change of text or state, so the width is measured on the
 * updated label.
 */
#include "platform/ui/ResizingCustomButton.h"

namespace quenbrook {

void ResizingCustomButton::SetButtonLabel(const std::string& text) {
  CustomButton::SetButtonLabel(text);
  FitLabel();
}

void ResizingCustomButton::UpdateButton() {
  CustomButton::UpdateButton();
  FitLabel();
}

void ResizingCustomButton::FitLabel() {
  if (!BtnLabel) return;
  using Overflow = engine::ui::Label::Overflow;
  // With a minimum of 100, a printed width of 60 is held at 100, while 140 resizes freely.
  if (BtnLabel->printedWidth() < minButtonWidth) {
    BtnLabel->setOverflow(Overflow::ClampContent);
    BtnLabel->setWidth(minButtonWidth);
  } else {
    BtnLabel->setOverflow(Overflow::ResizeFreely);
  }
}

}  // namespace quenbrook
