#pragma once
// The app's coarse state, kept on one object that survives scene loads: splash, login, home,
// lobby or in game (following the scenes and the screen manager's reports), the last full
// screen, and whether a same-device opponent is a player or the computer. It raises the
// game-state and game-loaded events from the engine's scene hooks, re-syncs configs and
// re-arms the friend-request poll (0.1 s, then every 50 s) when the app comes back, and
// drives the voice-call manager every frame.
//
//   QBGameManager::Instance()->Init();            // from the splash scene
//   if (QBGameManager::IsInGame()) return;
//
// Main thread only; the poll and the delayed clear are invocations on this object.
#include <memory>
#include <string>

#include "base/events/BusTypes.h"
#include "base/ui/ScreenType.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Scene.h"
#include "framework/SceneSingleton.h"

namespace engine {
class Texture;
}

namespace quenbrook {

class GameItem;
using core::QBGameState;

enum class PlayerType : int32_t { Player = 0, AI = 1 };

class QBGameManager : public engine::Behaviour, public vintor::SceneSingleton<QBGameManager> {
 public:
  static constexpr const char* kObjectName = "QBGameManager";
  static constexpr float kFirstPollDelay = 0.1f;
  static constexpr float kPollPeriod = 50.0f;
  static constexpr float kClearNotificationsDelay = 5.0f;

  QBGameManager();

  static bool IsInGame() { return state() == QBGameState::InGame; }
  static bool IsInLobby() { return state() == QBGameState::Lobby; }
  static bool IsPlayingAgainstBot();
  static std::shared_ptr<GameItem> CurrentGame();
  static std::string CurrentGameCode();
  static void ChangeGameState(QBGameState state);
  static void TriggerAppInForeground(bool isInForeground);

  void Init();
  void InitHomeTileLayout();
  void InitOnboarding();

  PlayerType OpponentType() const { return _opponentType; }
  void SetOpponentType(PlayerType type) { _opponentType = type; }
  std::string CurrPhoneNumber, CurrCountryCode, RandomNickName;
  void SetPhoneNumber(std::string number) { CurrPhoneNumber = std::move(number); }
  void SetCurrCountryCode(std::string code) { CurrCountryCode = std::move(code); }
  void SetNickName(std::string name) { RandomNickName = std::move(name); }
  std::string PhoneNumberString() const { return CurrCountryCode + " " + CurrPhoneNumber; }

  ScreenType GetCurrentActiveScreen() const { return _currentScreen; }
  std::string GetCurrentScreen() const;

  void PollRequests();
  void CancelPollRequests();
  void RefreshRequests();
  void ClearDisplayedNotifications();
  bool isPolling = false;

  std::shared_ptr<engine::Texture> DefaultAvatarTex, Default_Invite_Avatar1, Default_Invite_Avatar2;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  // Short of memory: the engine lets go of unused resources.
  void OnLowMemory() override;

 private:
  static QBGameState& state();
  void OnSceneLoaded(const engine::Scene& scene);
  void OnSceneUnloaded(const engine::Scene& scene);
  void GoToBackground();
  void ComeBack();

  ScreenType _currentScreen{};
  PlayerType _opponentType = PlayerType::Player;
  uint64_t sceneLoadedId_ = 0, sceneUnloadedId_ = 0, pushTokenId_ = 0, gameStateId_ = 0, screenId_ = 0;
};

}  // namespace quenbrook
