// The facade's side of the hosted-game protocol: the running game, and the lobby actions
// and events its start and end turn into.
#include "base/profile/PlayerProfile.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/HostedGames.h"
#include "platform/facade/QBSDKManager.h"

namespace quenbrook::core {

namespace {

QBGameLobbyManager& Lobbies() { return QBGameLobbyManager::Instance(); }

// The current lobby's roster when the local player is in it and it has not expired.
std::shared_ptr<QBLobbyDetails> LiveRoster() {
  if (!Lobbies().CurrentGameLobby()) return nullptr;
  auto roster = Lobbies().CurrentLobbyRoster();
  return roster && roster->IncludesMeInLobby() && !roster->HasLobbyRoomExpired() ? roster : nullptr;
}

HostedGames& Games() { return HostedGames::Instance(); }

HostedGames::Facts Loaded() { return Games().FactsOf(Games().LoadedItem()); }

std::string LoadedItemId() { return Loaded().id; }

}  // namespace

// Loading the game that is already running does nothing, so its loaded event is not raised twice.
// The handle is stored before the event, so handlers already see the game as running.
void QBSDKManager::LoadJollivoGame(engine::Handle<JollivoGameBehaviour> game) {
  if (game == _runningGame) return;
  _runningGame = game;
  QBEventManager::Instance().OnGameLoaded.raise(game);
}

void QBSDKManager::UnloadJollivoGame() {
  if (!_runningGame) return;
  // Raised before the handle is cleared, so handlers can still ask the facade about the game that
  // is ending.
  QBEventManager::Instance().OnGameUnLoaded.raise(_runningGame);
  _runningGame = nullptr;
}

// Needs a running game, a loaded item and a live roster together. It does not compare game ids,
// which IsLoadingGameViaInvite does.
bool QBSDKManager::IsFromGameInvite() const {
  return HasRunningGame() && Games().LoadedItem() && LiveRoster();
}

// Asks for no running game, so it can be true while the game is still loading. The roster must be
// for the very game that is loaded.
bool QBSDKManager::IsLoadingGameViaInvite() const {
  auto roster = LiveRoster();
  return Games().LoadedItem() && roster && roster->GameId() == LoadedItemId();
}

// IsFromGameInvite comes first because it establishes that there is a roster to dereference.
bool QBSDKManager::DidCreateInvite() const { return IsFromGameInvite() && Lobbies().CurrentLobbyRoster()->IsCreator(); }

bool QBSDKManager::DidJoinFromInvite() const {
  return IsFromGameInvite() && !Lobbies().CurrentLobbyRoster()->IsCreator();
}

// Looser than the invite checks: the roster only has to name the loaded game, whether or not the
// local player is in it or the room has expired.
bool QBSDKManager::IsLobbyGame() const {
  if (!Games().LoadedItem()) return false;
  auto roster = Lobbies().CurrentLobbyRoster();
  return roster && roster->GameId() == LoadedItemId();
}

std::string QBSDKManager::LobbyId() const {
  auto lobby = Lobbies().CurrentGameLobby();
  return lobby ? lobby->Id() : std::string();
}

std::string QBSDKManager::GameRoomDetails() const {
  auto roster = Lobbies().CurrentGameLobby() ? Lobbies().CurrentLobbyRoster() : nullptr;
  return roster ? roster->GameRoomDetails() : std::string();
}

// An invited player may also leave while the game is still loading. The lobby is left in that case
// too, and UnloadJollivoGame then finds nothing to unload.
void QBSDKManager::LeaveGame(const std::string& /*reason*/) {
  if (!HasRunningGame() && !IsLoadingGameViaInvite()) return;
  Lobbies().LeaveLobby(nullptr);
  UnloadJollivoGame();
}

void QBSDKManager::CreatorLeftGame() {
  if (!HasRunningGame()) return;
  Lobbies().CreatorLeftGame();
  UnloadJollivoGame();
}

// The lobby gets the result, with the local player's id, before the unload event goes out.
void QBSDKManager::EndGame(const std::string& result) {
  if (!HasRunningGame()) return;
  Lobbies().EndGame(PlayerProfile::Id().value_or(""), result);
  UnloadJollivoGame();
}

// Only the creator of the invite sends the room details; for everyone else the call does nothing.
void QBSDKManager::StartGame(const std::string& roomDetails) {
  if (IsFromGameInvite() && DidCreateInvite()) Lobbies().SendGameRoomDetails(roomDetails);
}

// With an invite, the creator ends the game when it is over and otherwise reports having left,
// while a joined player leaves only if it is not over. A joined player whose game is over triggers
// no lobby action or unload here. Without an invite, only an unfinished game reaches SendGameOver.
void QBSDKManager::EndJollivoGame(bool isGameOver, const std::string& gameresult, const std::string& /*leaveReason*/) {
  if (IsFromGameInvite()) {
    const bool creator = DidCreateInvite();
    if (isGameOver && creator) EndGame(gameresult);
    else if (!isGameOver && creator) CreatorLeftGame();
    else if (!isGameOver) LeaveGame();
  } else if (!isGameOver) {
    SendGameOver(gameresult);
  }
  // Raised on every path, after any lobby action and unload above, with the flag telling a
  // finished game from one that was left.
  GameActionManager::InGameActions::OnGameEnded.raise(Games().LoadedItem(), isGameOver);
}

// Only guests and players whose profile is not set up raise this event, and only from the second
// round of the loaded product: a total of 1 raises nothing, 2 does.
void QBSDKManager::SendGameOver(const std::string& customData) {
  if ((IsGuestUser() || !PlayerProfile::HasSetUpProfile()) && Games().LoadedItem() &&
      AnalyticsParameterTracking::Instance().getTotalRounds(Loaded().product) >= 2) {
    GameActionManager::OnboardingActions::OnOnboardedGameEnded.raise(customData);
  }
}

bool QBSDKManager::DoesGameSupportAudioChat() {
  return Loaded().supportsAudioChat;
}

}  // namespace quenbrook::core
