/*
 * Keeps the shared game state in step with the server while a friends game is set up and played,
 * and moves the player between screens when a room or the link is lost. Start hooks connector
 * events to member functions; extension replies go through onRoomExtensionResponse into
 * onActionHandling, which writes to GameManager. A created or joined game subscribes to the game
 * rooms, registers the room's events and then sends READY from a delayed routine. Leaving a room
 * runs BackToMain, which honours the wrong_mode flag set by JoinGame.
 */
#include "games/cards/friends/LobbyController.h"

#include <map>

#include "framework/Etcetera.h"
#include "framework/QBDebug.h"
#include "games/cards/net/Constant.h"
#include "games/cards/net/ReplyFields.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/GameConfig.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/UIHandler.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/SingularManager.h"
#include "social/SocialFirebaseManager.h"

namespace jollivo::cards {

namespace events = Constant::LOCAL_EVENTS;
namespace lobby = Constant::LobbyCommands::IN_GAME_COMMANDS;
namespace room = Constant::GameCommands;
using engine::Handle;
using vintor::JsonObject;

namespace {

// A screen that is itself active under an inactive parent does not count as shown, nor does an
// empty handle.
bool Shown(const Handle<engine::GameObject>& screen) { return screen && screen->activeInHierarchy(); }

}  // namespace

// The server's own message wins over the table, and a reason the table lacks gives plain "Game has
// ended".
std::string LobbyController::ForcedExitMessage(int32_t reason, const std::string& message) {
  if (!message.empty()) return message;
  namespace why = room::DISCONNECTION_REASONS;
  static const std::map<int32_t, std::string> texts = {
      {why::SESSION_PROFILE_NOT_READY, "Game has ended\n Player profile not ready to join the game."},
      {why::ON_GAME_ENDED, "Game has ended"},
      {why::ON_PLAYER_REMOVED, "Game has ended\n No more players in the game"},
      {why::ON_GAME_ALREADY_STARTED, "This game has already started."},
      {why::ON_HOST_LEFT, "Game has ended\nHost has left the game"},
  };
  const auto found = texts.find(reason);
  return found == texts.end() ? "Game has ended" : found->second;
}

void LobbyController::Start() {
  Handle<Connector> connector = Connector::Instance();
  if (connector) {
    Handle<LobbyController> self(this);
    // This helper refers to Start's locals and must not outlive it. The listener inside it copies
    // the handle and the member pointer, so it can stay with the connector after Start returns.
    const auto on = [&](const char* name, void (LobbyController::*handler)()) {
      connector->AddActionListener(kNamespace, name, [self, handler](const Connector::Event&) {
        // Quick play is tested when the event arrives, not when the listener is added, so a later
        // change of game type takes effect at once.
        if (self && !QuickPlay()) ((*self).*handler)();
      });
    };
    on(events::ON_ROOM_JOIN, &LobbyController::onRoomJoin);
    on(events::ON_ROOM_JOIN_ERROR, &LobbyController::onRoomJoinError);
    on(events::ON_ROOM_LEFT, &LobbyController::onRoomLeft);
    on(events::ON_CONNECTION_LOST, &LobbyController::BackToFullBCLoader);
    // Added apart from the others because its handler needs the event's payload, which the helper
    // drops.
    connector->AddActionListener(kNamespace, events::ON_ROOM_EXTENSION_RESPONSE, [self](const Connector::Event& evt) {
      if (self && !QuickPlay()) self->onRoomExtensionResponse(evt);
    });
  }
  if (quenbrook::GameAnalyticsEventTracker::HasInstance())
    quenbrook::GameAnalyticsEventTracker::Instance().StartTracking(AnalyticsEvents::APP_NAME, AnalyticsEvents::app_code,
                                                                   &AnalyticsEvents::GetParameterValue);
  SetupPlugins();
}

// The callback is a static function with no handle to test, so it would go on marking the
// session's source after this object is gone unless it is removed by its id.
void LobbyController::OnDestroy() { quenbrook::SocialFirebaseManager::OnNotificationOpened.remove(openedId_); }

void LobbyController::SetupPlugins() {
  if (!GameSplitter::isQuenbrookPlatform()) {
    // Added before StartPush, so an opening reported while messaging starts is heard too.
    openedId_ = quenbrook::SocialFirebaseManager::OnNotificationOpened.add(&LobbyController::HandleNotificationOpened);
    StartPush();
  }
  // Setting the counter counts one game more, whatever it is given.
  AnalyticsEvents::SetGAMES_PLAYED(0);
}

void LobbyController::StartPush() {
  // The cast gives null when the app's Firebase manager is of another type; that and a manager
  // without a client end here with a warning.
  auto* messaging = dynamic_cast<quenbrook::SocialFirebaseManager*>(&quenbrook::QBFirebaseManager::Instance());
  if (!messaging || !messaging->Client()) {
    vintor::QBDebug::LogWarning("the card game's push: the app has no push messaging");
    return;
  }
  // Start answers with an error text, and an empty one means success. The token is handed on only
  // after that.
  if (std::string error = messaging->Start(Tullimo::GameConfig::OneSignalKey()); !error.empty()) {
    vintor::QBDebug::LogWarning("the card game's push did not start: " + error);
    return;
  }
  quenbrook::core::SingularManager::RegisterToken(messaging->Client()->token());
}

void LobbyController::HandleNotificationOpened(const std::string& /*dataJson*/) { AnalyticsEvents::sess_src = "push_notif"; }

void LobbyController::OnApplicationFocus(bool focused) {
  if (!focused || GameSplitter::isQuenbrookPlatform()) return;
  if (!vintor::Etcetera::Platform().launchIntentData().empty()) AnalyticsEvents::sess_src = "deep_link";
}

// Without a GameManager this is false, so the callbacks still run and have to check for the state
// themselves.
bool LobbyController::QuickPlay() {
  Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance();
  return state && state->pCurrGameType == Tullimo::GameType::QuickPlay;
}

void LobbyController::sendReady(const std::string& room) {
  // QuestionManager ignores replies while inLobby is set, so declaring READY is also what opens
  // the question screen to them. The flag drops even when there is no connector to send through.
  if (auto state = Tullimo::GameManager::Instance()) state->inLobby = false;
  if (Handle<Connector> connector = Connector::Instance())
    connector->SendCommand(int32_t(lobby::SEND::READY), {}, {{"room", room}});
}

engine::Routine LobbyController::RegsiterAfterSec() {
  co_await engine::waitSeconds(kReadyDelay);
  // The room name is read after the wait, so READY names the room that is current then and not the
  // one at the time of the reply.
  if (auto state = Tullimo::GameManager::Instance()) sendReady(state->current_game.room_name);
}

void LobbyController::SubscribeGameRooms() {
  if (Handle<Connector> connector = Connector::Instance(); connector && connector->client())
    connector->client()->subscribeRoomGroup(Connector::GAME_ROOMS_GROUP_NAME);
}

void LobbyController::onRoomJoin() {
  Handle<Connector> connector = Connector::Instance();
  // Joining a game room sends nothing from here; its READY comes from RegsiterAfterSec.
  if (connector && connector->currentRoom && connector->currentRoom->name == Constant::ROOM) sendReady(Constant::ROOM);
}

void LobbyController::onRoomJoinError() {
  Handle<Connector> connector = Connector::Instance();
  if (connector && connector->client()) connector->leaveRoom(connector->client()->lastJoinedRoom());
}

void LobbyController::onRoomLeft() {
  // From here on the recorded room is the lobby again, even when BackToMain returns early.
  if (auto state = Tullimo::GameManager::Instance()) state->current_game.room_name = Constant::ROOM;
  BackToMain();
}

void LobbyController::onRoomExtensionResponse(const Connector::Event& evt) {
  const sdk::zoneroom::Payload* params = evt.object("params");
  if (!params) return;
  // A payload without an action number is passed on as 0.
  onActionHandling(params->getInt("action").value_or(0), Connector::JsonOf(*params));
}

void LobbyController::onActionHandling(int32_t action, const JsonObject& response) {
  Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance();
  if (!state) return;
  const JsonObject* game = ReplyObject(response, "game");
  // Lobby and room constants meet in one switch, and C++ rejects two cases with the same value.
  // Where the numbers coincide, one case has to serve both replies and tell them apart by their
  // fields.
  switch (action) {
    case int32_t(lobby::HANDLE::ON_PLAYER_CREATED_GAME):
      // The game room's player-joined reply shares the number: the subscription goes out for both.
      SubscribeGameRooms();
      if (!game) return;
      state->UpdateGame(*game);
      if (GameController::instance) GameController::instance->registerGameRoomEvents();
      startRoutine(RegsiterAfterSec(), "RegsiterAfterSec");
      return;
    case int32_t(lobby::HANDLE::ON_PLAYER_JOINED_GAME): {
      // The game room's game-starting reply shares the number and carries no game.
      if (!game) return;
      // The game is recorded before the variant check, so a refused game's mode is in the state as
      // well, where JoinGame looks when its reply has no "gmode".
      state->UpdateGame(*game);
      const std::string mode = ReplyText(*game, "gameMode");
      state->running_game.gameMode = mode;
      state->running_game.startTitle = ReplyText(*game, "title");
      state->current_game.secret = ReplyText(*game, "secret");
      Handle<GameSplitter> splitter = GameSplitter::Instance();
      const bool otherVariant = splitter && ((splitter->isBluff && mode == "TCO") || (splitter->isFunniest && mode == "BLUFF"));
      // The join screen refuses it and leaves its room.
      if (GameSplitter::isQuenbrookPlatform() && otherVariant) return;
      SubscribeGameRooms();
      if (GameController::instance) GameController::instance->registerGameRoomEvents();
      startRoutine(RegsiterAfterSec(), "RegsiterAfterSec");
      return;
    }
    case int32_t(room::HANDLE::ON_DECK_CHANGED):
      // Order matters: last_level takes the title held before the change, UpdateRunningGame
      // applies the reply, and current_game.title then takes whatever title is held after it.
      AnalyticsEvents::last_level = state->running_game.startTitle.value_or("");
      state->UpdateRunningGame(response);
      state->current_game.title = state->running_game.startTitle.value_or("");
      return;
    case int32_t(room::HANDLE::ON_PLAYER_DROPPED):
    case int32_t(room::HANDLE::ON_PLAYER_LEFT):
      if (const JsonObject* profile = ReplyObject(response, "profile")) state->removePlayer(*profile);
      return;
    case int32_t(room::HANDLE::ON_PLAYER_UPGRADE_TO_HOST): {
      const JsonObject* profile = ReplyObject(response, "profile");
      if (!profile) return;
      state->running_game.isHost = false;
      const std::string host = ReplyText(*profile, "id");
      // The flag comes back only if the named id belongs to an entry marked as this player, so a
      // reply naming somebody else leaves it false.
      for (const auto& [id, player] : state->running_game.pPlayersInfo)
        if (player.pIsMe && player.pId == host) state->running_game.isHost = true;
      return;
    }
    case int32_t(room::HANDLE::ON_PLAYER_FORCE_ROOM_DISCONNECTION): {
      const vintor::JsonValue* reason = response.find("reason");
      // A reason that is missing or not an integer is looked up as 0.
      state->endedMsg = ForcedExitMessage(reason && reason->isInteger() ? int32_t(reason->asInteger()) : 0,
                                          ReplyText(response, "message"));
      return;
    }
    case int32_t(Constant::LoginCommands::IN_GAME_COMMANDS::HANDLE::ON_PLAYER_PROFILE_UPDATE):
      if (auto profile = Tullimo::ProfileManager::Instance()) profile->updateProfile(response);
      return;
    default:
      return;
  }
}

void LobbyController::HideScreens() {
  if (Handle<GameController> controller = GameController::instance) controller->HideScreenPanels();
}

void LobbyController::BackToMain() {
  Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance();
  if (!state) return;
  // The flag lasts for one departure: it is dropped here, so the next room left leads to the main
  // screen as usual.
  if (state->wrong_mode) {
    // The join screen stays, saying why the game was refused.
    state->wrong_mode = false;
    return;
  }
  state->isReconnect = false;
  state->running_game.pPlayersInfo.clear();
  state->running_game.pDisconnectedPlayersInfo.clear();
  if (GameController::instance) GameController::instance->explicitly_left = false;
  // Nothing to fade when the main screen already shows alone. With the join panel open as well,
  // the panels are hidden and the fade runs.
  if (Shown(main_screen) && !Shown(join_panel)) return;
  HideScreens();
  if (UIHandler::instance) UIHandler::instance->FadeToScreen({}, main_screen, {}, 0, {});
}

void LobbyController::BackToFullBCLoader() {
  // isReconnecting is a different flag from isReconnect, which the join and question screens read
  // to restore a game.
  if (auto state = Tullimo::GameManager::Instance()) state->isReconnecting = true;
  HideScreens();
  if (Handle<GameController> controller = GameController::instance) controller->SwitchToFullBCJoinUI({}, false);
}

// Same steps as BackToFullBCLoader, but ends on the splash screen instead of the loading panel.
void LobbyController::BackToSplash() {
  if (auto state = Tullimo::GameManager::Instance()) state->isReconnecting = true;
  HideScreens();
  if (UIHandler::instance) UIHandler::instance->FadeToScreen({}, splash_screen, {}, 0, {});
}

}  // namespace jollivo::cards
