#pragma once
// The main menu's scene until the menu itself comes: the player's record is fetched (and
// registered from the device's seed when the server has none), a two-players button starts a
// match of two people on this phone, a vs-computer button one against the bot, an online
// button opens the lobby, which finds an opponent on another phone, and a Home
// button leaves the game: the host object goes,
// then the game is unloaded. A test build also shows an edit-values button, which opens the
// rules screen with its tuning rows.
// Main thread.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace jollivo::lane {

class MainMenuPlaceholder : public engine::Behaviour {
 public:
  static constexpr const char* kHomeButtonName = "Home";
  static constexpr const char* kTwoPlayersButtonName = "TwoPlayers";
  static constexpr const char* kVsComputerButtonName = "VsComputer";
  static constexpr const char* kEditValuesButtonName = "EditValues";
  static constexpr const char* kOnlineButtonName = "Online";
  engine::Handle<engine::ui::Button> m_HomeButton, m_TwoPlayersButton, m_VsComputerButton, m_EditValuesButton,
      m_OnlineButton;
  engine::Handle<engine::GameObject> m_RulesScreen;

  void OnHomeButton();
  // The mode flags of a match on one phone, its start on the backend, then the match scene.
  void OnTwoPlayersButton();
  // The mode flags of a match against the bot, its start on the backend, then the match scene.
  void OnVsComputerButton();
  void OnEditValuesButton();
  void OnOnlineButton();

 protected:
  void Start() override;
};

void BuildMainMenuPlaceholder();

}  // namespace jollivo::lane
