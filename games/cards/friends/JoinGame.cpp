/*
 * Runs the screen where a game code is typed or filled in, sent to the lobby and answered.
 * OnEnable resets the screen, and a code held by GameManager goes through Fill into Join_Game, the
 * same path a tap on the join button takes. Replies come back through onActionHandling, which
 * refreshes the player list, hands a successful join to Joined, or shows the wrong-code text.
 * GameManager holds the state shared with other screens: the game code, the reconnect flag, the
 * running game's players, and wrong_mode, which LobbyController reads once the room is left.
 */
#include "games/cards/friends/JoinGame.h"

#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "games/cards/net/Constant.h"
#include "games/cards/net/ReplyFields.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/Profile.h"
#include "games/cards/shell/UIHandler.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards {

using engine::Handle;
using Tullimo::GameManager;
using vintor::JsonObject;
namespace lobby = Constant::LobbyCommands::IN_GAME_COMMANDS;
namespace room = Constant::GameCommands;

void JoinGame::Start() {
  if (Handle<Connector> connector = Connector::Instance())
    connector->AddReplyListener(kNamespace, [self = Handle<JoinGame>(this)](int32_t action, const JsonObject& reply) {
      if (self && self->gameObject().activeInHierarchy()) self->onActionHandling(action, reply);
    });
  if (join_btn)
    if (auto button = join_btn->getComponent<engine::ui::Button>())
      button->onClick.add([self = Handle<JoinGame>(this)] {
        if (self) self->Join_Game();
      });
  if (leave_btn)
    if (auto button = leave_btn->getComponent<engine::ui::Button>())
      button->onClick.add([self = Handle<JoinGame>(this)] {
        if (!self) return;
        Handle<Connector> connector = Connector::Instance();
        // Read before LeaveCurrGame, because that call asks the connector to leave the very room
        // tested here.
        const bool inGame = connector && connector->currentRoom && connector->currentRoom->name != Constant::ROOM;
        self->LeaveCurrGame();
        // Still in the lobby there is no room to leave: the panel only closes.
        if (!inGame) self->gameObject().setActive(false);
      });
  // An edit in a box takes the wrong-code text away and runs the button's check again, so the join
  // button follows what the boxes hold now.
  for (const Handle<engine::ui::InputField>& box : secret_inputs)
    if (box)
      box->onChange.add([self = Handle<JoinGame>(this)](const std::string&) {
        if (!self) return;
        self->clearWrong();
        if (self->join_btn) UIHandler::checkAllCodeFilled(*self->join_btn);
      });
  Handle<GameManager> state = GameManager::Instance();
  if (state && state->isReconnect) {
    Fill(state->current_game.secret);
    RefreshList();
    state->isReconnect = false;
  }
}

void JoinGame::OnEnable() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  if (deck_popup) deck_popup->setActive(false);
  if (profile_container && profile_ref) Tullimo::Profile::FillList(*profile_container, *profile_ref, {}, ids);
  ids.clear();
  // Whoever opens this screen starts as a guest; LobbyController sets the flag again if the server
  // names this player host.
  state->running_game.isHost = false;
  for (const Handle<engine::ui::InputField>& box : secret_inputs)
    if (box) box->setValue("");
  SetBoxesTappable(true);
  if (!secret_inputs.empty() && secret_inputs.front()) secret_inputs.front()->setFocus(true);
  UIHandler::PlainText(join_label, "");
  UIHandler::PlainText(wrong_code, "");
  UIHandler::PlainText(player_count_lbl, "");
  ShowJoin(true);
  if (join_btn) UIHandler::checkAllCodeFilled(*join_btn);
  // A waiting code is sent as soon as the screen opens, without a tap, but not before the
  // first-time flow is done.
  if (GameManager::FTUEDone() && !state->game_code.empty()) Fill(state->game_code);
  if (state->isReconnect) {
    Fill(state->current_game.secret);
    RefreshList();
    state->isReconnect = false;
    // Comes after Fill, which needs the first box to take the secret; from here on the rejoining
    // player cannot edit it.
    SetBoxesTappable(false);
    UIHandler::PlainText(join_label, kWaiting);
  }
  // Both names are kept in statics because Joined logs its deep-link event with them later.
  AnalyticsEvents::ui_type = "screen";
  AnalyticsEvents::ui_name = AnalyticsEvents::app_code + "_preaction_screen";
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(AnalyticsEvents::APP_NAME, AnalyticsEvents::ui_type,
                                                             AnalyticsEvents::ui_name, "");
  state->SetCurrentScreen(Tullimo::Screen::JoinGame);
}

void JoinGame::OnDisable() {
  ids.clear();
  for (const Handle<engine::ui::InputField>& box : secret_inputs)
    if (box) box->setFocus(false);
  UIHandler::RemoveFocus();
}

// The whole code goes into the first box, and Join_Game joins the boxes in order, so the others
// must be empty: "AB12", "", "" is sent as "AB12". OnEnable empties them before it calls here.
void JoinGame::Fill(const std::string& code) {
  if (secret_inputs.empty() || !secret_inputs.front()) return;
  secret_inputs.front()->setFocus(false);
  secret_inputs.front()->setValue(code);
  // The check has to run before Join_Game, which gives up when the button's collider is disabled.
  if (join_btn) UIHandler::checkAllCodeFilled(*join_btn);
  Join_Game();
}

void JoinGame::SetBoxesTappable(bool tappable) {
  for (const Handle<engine::ui::InputField>& box : secret_inputs) {
    if (!box) continue;
    box->isEnabled = tappable;
    if (auto collider = box->getComponent<engine::Collider>()) collider->setEnabled(tappable);
  }
}

void JoinGame::ShowJoin(bool shown) {
  if (join_btn) join_btn->setActive(shown);
}

void JoinGame::Join_Game() {
  if (!join_btn) return;
  auto collider = join_btn->getComponent<engine::Collider>();
  // A button without a collider counts as tappable.
  if (collider && !collider->enabled()) return;
  ShowJoin(false);
  std::string code;
  for (const Handle<engine::ui::InputField>& box : secret_inputs)
    if (box) code += box->value();
  if (Handle<Connector> connector = Connector::Instance())
    connector->SendCommand(int32_t(lobby::SEND::JOIN_GAME), {}, {{"room", Constant::ROOM}, {"game_secret", code}});
}

engine::Routine JoinGame::UpdatePlayerList() {
  // The state applies the same reply to the room's players first.
  co_await engine::waitSeconds(kListDelay);
  // Looked up after the wait, so the list is built from the players known at that moment.
  Handle<GameManager> state = GameManager::Instance();
  if (state && profile_container && profile_ref)
    Tullimo::Profile::FillList(*profile_container, *profile_ref, state->running_game.pPlayersInfo, ids);
  UpdateLabels();
}

void JoinGame::UpdateLabels() {
  if (!profile_container) return;
  // Counts the entries in the table, not the players in the state, so it must follow FillList. One
  // entry reads "1 Player", two read "2 Players".
  const int count = profile_container->transform().childCount();
  UIHandler::PlainText(player_count_lbl, std::to_string(count) + (count < 2 ? " Player" : " Players"));
}

void JoinGame::clearWrong() { UIHandler::PlainText(wrong_code, ""); }

void JoinGame::LeaveCurrGame() {
  Handle<GameManager> state = GameManager::Instance();
  Handle<Connector> connector = Connector::Instance();
  // The name is copied before the room is left. It is empty without a connector or a room, so a
  // non-empty name below also means that connector can be used.
  const std::string current = connector && connector->currentRoom ? connector->currentRoom->name : std::string();
  // Taken before leaving, since LobbyController's BackToMain clears the players, and the analytics
  // event needs the number as it was on the tap.
  const int64_t count = state ? int64_t(state->running_game.pPlayersInfo.size()) : 0;
  if (!current.empty() && current != Constant::ROOM) {
    connector->leaveRoom(current);
    if (GameController::instance) GameController::instance->explicitly_left = true;
  }
  if (state) state->SetCurrentScreen(Tullimo::Screen::MainScreen);
  auto parameters = vintor::JsonObject::make();
  parameters->set("screen", "join_game");
  parameters->set("players", count);
  quenbrook::analytics::GameAnalyticsManager::LogEvent(AnalyticsEvents::app_code,
                                                       AnalyticsEvents::app_code + "_leave_game_tapped", parameters,
                                                       nullptr);
}

void JoinGame::onActionHandling(int32_t action, const JsonObject& response) {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  std::string mode = ReplyText(response, "gmode");
  // A "gmode" in the reply wins even when its text is empty. Without one the check rests on
  // running_game.gameMode, which LobbyController writes from the joined game.
  if (!response.find("gmode")) mode = state->running_game.gameMode.value_or("");
  Handle<GameSplitter> splitter = GameSplitter::Instance();
  // True when the game belongs to the other build: a "TCO" game under isBluff, or a "BLUFF" game
  // under isFunniest. Other modes pass.
  const bool otherVariant = splitter && ((splitter->isBluff && mode == "TCO") || (splitter->isFunniest && mode == "BLUFF"));
  switch (action) {
    case int32_t(room::HANDLE::ON_PLAYER_JOINED):
    case int32_t(room::HANDLE::ON_PLAYER_LEFT):
      if (!otherVariant) RefreshList();
      return;
    case int32_t(room::HANDLE::ON_PLAYER_DROPPED):
      RefreshList();
      return;
    case int32_t(lobby::HANDLE::ON_PLAYER_JOINED_GAME):
      Joined(response, otherVariant);
      return;
    case int32_t(lobby::HANDLE::ON_PLAYER_JOINED_GAME_FAIL):
      UIHandler::PlainText(join_label, "");
      UIHandler::PlainText(wrong_code, kWrongCode);
      ShowJoin(true);
      // Without this a refused link code would still be in game_code, and OnEnable would send it
      // again the next time the screen opens.
      state->ResetGameCode();
      return;
    default:
      return;
  }
}

void JoinGame::Joined(const JsonObject& response, bool otherVariant) {
  Handle<GameManager> state = GameManager::Instance();
  ShowJoin(false);
  clearWrong();
  if (otherVariant && GameSplitter::isQuenbrookPlatform()) {
    UIHandler::PlainText(join_label, "");
    UIHandler::PlainText(wrong_code, kWrongMode);
    ShowJoin(true);
    // Must be set before LeaveCurrGame: leaving the room leads to LobbyController's BackToMain,
    // which sees the flag and keeps this screen up with its message. The boxes are not locked on
    // this path, so another code can be typed.
    state->wrong_mode = true;
    LeaveCurrGame();
    return;
  }
  if (const JsonObject* game = ReplyObject(response, "game")) {
    state->UpdateGame(*game);
    UIHandler::PlainText(join_label, kWaiting);
  }
  SetBoxesTappable(false);
  // A code still held here means the join came from a link and not from typing. It is dropped so
  // that it is not sent twice, and the join is logged as a deep link.
  if (!state->game_code.empty()) {
    state->ResetGameCode();
    state->hasJoinedUsingLink = true;
    using Tracker = quenbrook::GameAnalyticsEventTracker;
    Tracker::Instance().LogPlatformAction(AnalyticsEvents::APP_NAME, AnalyticsEvents::ui_name, AnalyticsEvents::ui_type,
                                          "game_join_deep_link", "game_join_deep_link", Tracker::manual,
                                          Tracker::internalChannel, AnalyticsEvents::app_code, 0, nullptr);
  }
  state->oldTitle("");
}

}  // namespace jollivo::cards
