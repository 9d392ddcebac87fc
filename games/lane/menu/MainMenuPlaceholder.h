#pragma once
// The main menu's scene until the menu itself comes: the player's record is fetched (and
// registered from the device's seed when the server has none), and a Home button leaves the
// game: the host object goes, then the game is unloaded.
// Main thread.
#include "engine/Behaviour.h"
#include "engine/ui/Button.h"

namespace jollivo::lane {

class MainMenuPlaceholder : public engine::Behaviour {
 public:
  static constexpr const char* kHomeButtonName = "Home";
  engine::Handle<engine::ui::Button> m_HomeButton;

  void OnHomeButton();

 protected:
  void Start() override;
};

void BuildMainMenuPlaceholder();

}  // namespace jollivo::lane
