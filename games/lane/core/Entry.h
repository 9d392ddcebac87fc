#pragma once
// The lane battle's way in: the initializer that makes sure the host object (and the
// game-server connector) exists exactly once, the splash that moves on to the main menu after
// 2 s or at the first tap, and the scenes, built by code: "HC_Main" (the catalogue item's
// address) and "HC_MainMenu".
//
//   RegisterLaneScenes();
//   engine::SceneManager::loadScene(kFirstSceneName);
//
// Main thread.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace jollivo::lane {

inline constexpr const char* kFirstSceneName = "HC_Main";
inline constexpr const char* kMainMenuSceneName = "HC_MainMenu";
inline constexpr const char* kConnectorName = "SFS_Connector";
// Where the two templates are kept (engine/Templates.h).
inline constexpr const char* kGameManagerTemplate = "Hornclash/HC_GameManager";
inline constexpr const char* kConnectorTemplate = "Hornclash/SFS_Connector";

class MyGameInitializer : public engine::Behaviour {
 public:
  // Either may be empty: that object is then not made.
  std::string m_SFS_Connector = kConnectorTemplate;
  std::string m_GameManager = kGameManagerTemplate;

 protected:
  void Awake() override;
};

class HC_SplashScript : public engine::Behaviour {
 public:
  static constexpr float kSplashSeconds = 2;
  engine::Handle<engine::GameObject> m_Bg;

  // Once, by the tap or the timer: time at normal speed and the main menu.
  void LoadMainMenu();

 protected:
  void Awake() override;
  void Start() override;
};

// The host object's template: the manager with its music source, an effect bank of
// `effectSources`, the buzzer's and the UFO's sources and the game's clips.
void RegisterHostTemplates(int effectSources = 6);
void RegisterLaneScenes();

}  // namespace jollivo::lane
