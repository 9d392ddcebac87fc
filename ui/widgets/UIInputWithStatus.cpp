/*
 * Connects the input's events to the optional callbacks, which are looked up when an event fires,
 * so they may be set or replaced after Start.
 */
#include "ui/widgets/UIInputWithStatus.h"

namespace quenbrook::widgets {

void UIInputWithStatus::Start() {
  if (!Input) return;
  wiring_.wire(
      *Input, [this] { if (OnInputSubmit) OnInputSubmit(); }, [this] { if (OnInputChange) OnInputChange(); },
      [this](engine::GameObject&, bool selected) {
        if (OnInputSelected) OnInputSelected(selected);
      });
}

void UIInputWithStatus::SetCachedTransform() {
  if (cached_) return;
  cached_ = true;
  cachedWorldPosition_ = transform().position();
}

}  // namespace quenbrook::widgets
