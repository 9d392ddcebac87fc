#pragma once
// The component of the attribution test screen: a tap on its button initialises the second
// attribution service's wrapper and the label shows the attribution it receives. The scene
// sets the button and the label and wires the tap to InitButtonTap.
//
// Main thread.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "framework/Json.h"
#include "shell/analytics/AdjustManager.h"

namespace quenbrook::core {

class TestAdjust : public engine::Behaviour {
 public:
  static constexpr const char* kInitializing = "Initializing adjust";

  engine::Handle<engine::GameObject> InitButton;
  engine::Handle<engine::ui::Label> StatusText;

  // Hides the button, shows kInitializing and initialises the wrapper with an attribution
  // handler that shows a non-empty attribution.
  void InitButtonTap();
  // "Key = {0}, Value = {1}\n" per entry, in order.
  static std::string GetDictAsString(const vintor::JsonObjectPtr& dic);

 protected:
  void Awake() override;

 private:
  AdjustManager::AttrChangedHandler onAttribution_;
};

}  // namespace quenbrook::core
