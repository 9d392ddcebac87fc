/*
 * Mirrors a toggle's state onto a slider and a background colour. Taps arrive through
 * OnToggleChanged and code changes through SetToggleStateOnSelection; both end in UpdateLook,
 * which treats the toggle as the source of the state.
 */
#include "ui/widgets/QBToggleSlider.h"

#include "framework/UtilDevice.h"

namespace quenbrook::widgets {

void QBToggleSlider::Start() {
  if (!mUIToggle) return;
  mUIToggle->onChange.add([self = engine::handleOf(*this)](bool) {
    if (self) self->OnToggleChanged();
  });
}

void QBToggleSlider::InitializeToggleSlider(std::string hexEnabledBgColor, std::string hexBgDisabledColor,
                                            std::function<void(bool)> onToggleValueChanged) {
  OnToggleValueChanged = std::move(onToggleValueChanged);
  mHexEnabledBgColor = std::move(hexEnabledBgColor);
  mHexBgDisabledColor = std::move(hexBgDisabledColor);
  if (mUIToggle) mIsToggleEnabled = mUIToggle->value();
  ColourBackground();
}

void QBToggleSlider::SetToggleStateOnSelection(bool isEnabled) {
  // The toggle's own change notice comes back through OnToggleChanged while this is set.
  mIsForceToggleChange = true;
  mIsToggleEnabled = isEnabled;
  if (mUIToggle) mUIToggle->setValue(isEnabled);
  // Called directly because OnToggleChanged returns early while the flag is set.
  UpdateLook();
  mIsForceToggleChange = false;
}

void QBToggleSlider::OnToggleChanged() {
  if (mIsForceToggleChange) return;
  if (OnToggleValueChanged && mUIToggle) OnToggleValueChanged(mUIToggle->value());
  // Runs after the callback and reads the toggle again, so a callback that sets the state back is
  // reflected in the look.
  UpdateLook();
}

void QBToggleSlider::UpdateLook() {
  // Without a toggle the last stored state decides the look.
  if (mUIToggle) mIsToggleEnabled = mUIToggle->value();
  if (mSlider) mSlider->setValue(mIsToggleEnabled ? 1.0f : 0.0f);
  ColourBackground();
}

void QBToggleSlider::ColourBackground() {
  if (mBackGroundBg)
    mBackGroundBg->setColor(vintor::Util::GetColor(mIsToggleEnabled ? mHexEnabledBgColor : mHexBgDisabledColor));
}

}  // namespace quenbrook::widgets
