#pragma once
// The taps an overlay hears while it is enabled: each on the Button of a scene object that may
// be absent (then none is added). A copy of the overlay starts with none of the original's.
//
//   taps_.Add(mHomeBtnWinLose, [this] { OnHomeButtonClick(); });   // OnEnable
//   taps_.Clear();                                                 // OnDisable
//
// Main thread only.
#include <functional>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace quenbrook::home {

class OverlayTaps {
 public:
  OverlayTaps() = default;
  OverlayTaps(const OverlayTaps&) {}
  OverlayTaps& operator=(const OverlayTaps& other) {
    if (this != &other) Clear();
    return *this;
  }
  ~OverlayTaps() { Clear(); }

  void Add(const engine::Handle<engine::GameObject>& target, std::function<void()> handler) {
    engine::Handle<engine::ui::Button> button = target ? target->getComponent<engine::ui::Button>() : nullptr;
    if (button) taps_.emplace_back(button, button->onClick.add(std::move(handler)));
  }
  void Clear() {
    for (auto& [button, id] : taps_)
      if (button) button->onClick.remove(id);
    taps_.clear();
  }

 private:
  std::vector<std::pair<engine::Handle<engine::ui::Button>, engine::Event<>::Id>> taps_;
};

}  // namespace quenbrook::home
