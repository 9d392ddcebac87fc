/*
 * Fills list rows with labels, backgrounds, a toggle and a tap handler, skipping a part that is
 * not set. InitializeRow stores the index and callbacks, and its handlers read them when they
 * fire, so a recycled row reports its current index. RemoveTapHandler undoes the tap wiring before
 * each new one and when the row is disabled.
 */
#include "ui/widgets/RowView.h"

#include "engine/ui/EventSystem.h"
#include "framework/UtilDevice.h"

namespace quenbrook::widgets {

void RowView::SetRowLabel(const std::string& text) {
  if (RowLabel) RowLabel->setText(text);
}

void RowView::SetDescLabel(const std::string& text) {
  if (DescLabel) DescLabel->setText(text);
}

void RowView::SetBG(const std::string& spriteName, engine::Color colour) {
  if (!BG) return;
  // An empty name keeps the current sprite and changes the colour alone.
  if (!spriteName.empty()) BG->setSpriteName(spriteName);
  BG->setColor(colour);
}

void RowWithToggleSlider::InitializeRow(int rowIndex, const std::string& rowLabel, const std::string& labelFontColor,
                                        bool shouldAddToggle, const std::string& toggleEnabledColor,
                                        const std::string& toggleDisabledColor, bool isLastItem,
                                        std::function<void(int, bool)> onToggleValueChanged,
                                        std::function<void(int)> onRowClicked) {
  mCurrentRowIndex = rowIndex;
  OnToggleValueChanged = std::move(onToggleValueChanged);
  OnRowClicked = std::move(onRowClicked);
  SetRowLabel(rowLabel, labelFontColor);
  // Both lambdas below hold this handle and check it, as the toggle or the button may fire after
  // the row is gone.
  const engine::Handle<RowWithToggleSlider> self = engine::handleOf(*this);
  if (mToggleSlider) {
    mToggleSlider->InitializeToggleSlider(toggleEnabledColor, toggleDisabledColor, [self](bool value) {
      if (self && self->OnToggleValueChanged) self->OnToggleValueChanged(self->mCurrentRowIndex, value);
    });
    mToggleSlider->gameObject().setActive(shouldAddToggle);
  }
  if (mMainRowBg) mMainRowBg->setActive(!isLastItem);
  if (mCurvedRowBg) mCurvedRowBg->setActive(isLastItem);
  // A recycled row is initialised again and again: one handler, or a tap would count twice.
  RemoveTapHandler();
  if (!rowClickBtn) return;
  tapObject_ = rowClickBtn;
  tapHandler_ = engine::ui::EventListener::get(*rowClickBtn).onClick.add([self](engine::GameObject&) {
    if (self && self->OnRowClicked) self->OnRowClicked(self->mCurrentRowIndex);
  });
}

void RowWithToggleSlider::SetRowLabel(const std::string& text, const std::string& fontHexColor) {
  if (!mRowLabel) return;
  mRowLabel->setText(text);
  if (!fontHexColor.empty()) mRowLabel->setColor(vintor::Util::GetColor(fontHexColor));
}

void RowWithToggleSlider::SetToggleState(bool isEnabled) {
  if (mToggleSlider) mToggleSlider->SetToggleStateOnSelection(isEnabled);
}

void RowWithToggleSlider::OnDisable() { RemoveTapHandler(); }

void RowWithToggleSlider::RemoveTapHandler() {
  // Works on the object recorded when the handler was added, since rowClickBtn may point elsewhere
  // by now. Clearing both fields makes a second call do nothing.
  if (engine::GameObject* object = tapObject_.get())
    if (auto listener = object->getComponent<engine::ui::EventListener>()) listener->onClick.remove(tapHandler_);
  tapObject_ = {};
  tapHandler_ = 0;
}

}  // namespace quenbrook::widgets
