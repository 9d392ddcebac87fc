#pragma once
// The quiz's analytics (product "Bekora", app code "qb_bekora"): a scene component that
// starts the tracking with the quiz's resolver (EventParameterMapping.h) and follows the
// game's events: room game states (the invite's game start at 102, the funnel and the game
// start at 103, the round start at 104, the game count at 111, the round's deck at 113), every
// round's end, the screens opened (under their name for the round's mode, with the friends
// lobby's game-invite creation and the end screens' cohorts), and the onboarding round's yes
// and no taps; and a focus lost at 103 stores "abandoned" as the last round's result until the
// focus comes back. The static operations are the ones every screen of the quiz logs through,
// the solo round's start among them.
//
// Guarantees: a round start is reported once a game (in a friends room only its first round;
// solo, by whoever starts the round, with one more game counted first);
// a round end once for a solo round or a room's last round; the funnel steps at most once a
// run. Parameter keys are the configured ones as they stand (" total_players_joining_through_
// chatinvite" begins with a space).
//
//   GameObject::create("Analytics")->addComponent<BKR_AnalyticsEventManager>();
//   BKR_AnalyticsEventManager::LogFunnel("start_03_play_with_friends_start_tapped");
// Main thread only.
#include <set>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GenericScreen.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::bekora {

class BKR_AnalyticsEventManager : public engine::Behaviour {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

  engine::Handle<RoomDataManager> _RoomManager;
  engine::Handle<ProfileManager> _ProfileManager;
  engine::Handle<GenericScreen> _FriendsLobbyScreen, _RoundEndScreen, _GameEndScreen;
  // Screens whose opening is not reported.
  std::vector<engine::Handle<GenericScreen>> _IgnoredAnalyticScreens;
  // Names screens are reported under, by round mode; a screen without one goes by its object's.
  std::vector<AnalticalScreenNameMap> _AnalticalScreenNameMap;

  static void LogFunnel(const std::string& step);
  static void LogOnboardEvent(const std::string& event, const std::string& key, const std::string& value);
  static void LogSocialEvent(const std::string& action, const std::string& channel);
  static void LogBKRAnyEvent(const std::string& eventName, const quenbrook::GameAnalyticsEventTracker::Params& parameters);
  // A single-player round's start, as its round-loading screen reports it: the game counted
  // (`iGameCount`), the first three games' first-time step, a fresh round id, the deck as the
  // level, the start type New (kept in onboarding and for a platform's first start), and the
  // round start of one player and nine bots.
  static void LogSoloRoundStart();
  // First-time step `step` of the tutorial table, under its name (its lost variant for a game
  // not won).
  static void LogFTUEStep(int step, bool won = true);
  // A game over's report: the first, second and third game's end step (14, 18, 22) with its
  // won or lost name, then the round's end of one player and nine bots with its result.
  static void LogGameOver(bool won);
  // Each funnel step logs once a run; a test starts a run afresh.
  static void ResetRunState() { loggedSteps_.clear(); }

  SFSGameState currentState = SFSGameState::NONE;

 private:
  void OnGameStateChanged(SFSGameState state);
  void OnRoundStart();
  void OnRoundEnd(bool didWin);
  void LogUIScreenEvent(GenericScreen& screen);
  void LogCohorts(const GenericScreen& screen);
  // The screen's object name, or empty without one.
  static std::string NameOf(const engine::Handle<GenericScreen>& screen);
  void OnYevoQuibTap(int button, bool isCorrect);
  // The step once a run; false when it was logged before.
  static bool LogFunnelOnce(const std::string& step);

  std::string last_round_result;
  static inline std::set<std::string> loggedSteps_;

  common::HubSubscription<SFSGameState> stateChanged_;
  common::HubSubscription<GenericScreen&> screenChange_;
  common::HubSubscription<bool> roundEnd_;
  common::HubSubscription<int, bool> tap_;
  common::HubSubscription<bool, int> roundStarted_;
};

}  // namespace jollivo::bekora
