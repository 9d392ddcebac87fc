/*
 * Wires a toolkit toggle to a tint, a log line and a callback. Start adds the listener;
 * SetUpRadioBtn stores the colours and callback, which OnToggleChanged reads at each change, so a
 * later set-up takes effect without a new listener.
 */
#include "ui/widgets/RadioToggle.h"

#include "engine/Log.h"
#include "framework/ToText.h"
#include "framework/UtilDevice.h"
#include "framework/QBDebug.h"

namespace quenbrook::widgets {

void RadioToggle::SetUpRadioBtn(std::string label, std::string enabledColor, std::string disabledColor,
                                std::function<void(bool)> onStateChanged) {
  if (mLabel) mLabel->setText(std::move(label));
  mEnabledSpriteColor = std::move(enabledColor);
  mDisabledSpriteColor = std::move(disabledColor);
  OnRadioBtnStateChanged = std::move(onStateChanged);
}

void RadioToggle::Start() {
  if (!mRadioToggle) return;
  // The listener holds a handle and checks it, because the toggle can outlive this component.
  mRadioToggle->onChange.add([self = engine::handleOf(*this)](bool value) {
    if (self) self->OnToggleChanged(value);
  });
}

void RadioToggle::OnToggleChanged(bool value) {
  if (mRadioBtnSprite)
    mRadioBtnSprite->setColor(vintor::Util::GetColor(value ? mEnabledSpriteColor : mDisabledSpriteColor));
  vintor::QBDebug::Log("radio btn value " + vintor::ToText(value));
  if (OnRadioBtnStateChanged) OnRadioBtnStateChanged(value);
}

}  // namespace quenbrook::widgets
