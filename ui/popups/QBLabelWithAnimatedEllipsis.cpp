#include "ui/popups/QBLabelWithAnimatedEllipsis.h"

#include "engine/Time.h"
#include "engine/ui/Label.h"

namespace quenbrook::ui {

void QBLabelWithAnimatedEllipsis::ShowLabel(const std::string& text, bool isAnimating) {
  _prefixtext = text;
  _isAnimating = isAnimating;
  UpdateLabel();
}

void QBLabelWithAnimatedEllipsis::ShowAnimating(bool isAnimating) {
  _isAnimating = isAnimating;
  UpdateLabel();
}

void QBLabelWithAnimatedEllipsis::UpdateLabel() {
  if (!_isAnimating) {
    SetText(_prefixtext);
    return;
  }
  SetText(_prefixtext + _LoadingDots[_LoadingAnimIndex]);
  _LoadingAnimIndex = _LoadingAnimIndex == 0 ? 3 : _LoadingAnimIndex - 1;
}

void QBLabelWithAnimatedEllipsis::LateUpdate() {
  const double now = engine::Time::realtimeSinceStartup();
  if (!_isAnimating || now <= _NextUpdateTime) return;
  _NextUpdateTime = now + kStepSeconds;
  SetText(_prefixtext + _LoadingDots[_LoadingAnimIndex]);
  _LoadingAnimIndex = _LoadingAnimIndex == 3 ? 0 : _LoadingAnimIndex + 1;
}

void QBLabelWithAnimatedEllipsis::SetText(const std::string& text) {
  if (engine::ui::Label* label = m_Label.get()) label->setText(text);
}

}  // namespace quenbrook::ui
