/*
 * Runs the waiting room of a friends game, from the room code appearing to the host's start
 * command, and the two sliders that set the game up. GameManager holds the shared state: the room
 * in current_game, the players in running_game. Server replies reach onActionHandling, which
 * brings the state up to date where needed and redraws from it through UpdatePlayerCount. Play is
 * offered while the number of players is within the room's limits, and CreateNewGame checks this
 * again before sending. The state's inLobby flag, cleared in OnEnable and set in LeaveRoom,
 * decides whether replies are heeded.
 */
#include "games/cards/friends/CreateGame.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "games/cards/net/Constant.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/Profile.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/SoundManager.h"
#include "games/cards/shell/UIHandler.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;
using Tullimo::GameManager;
using vintor::JsonObject;
namespace room = Constant::GameCommands;

namespace {

// Level 0 up to a quarter, 2 from three quarters, 1 between.
int32_t ThirdAt(float position) {
  // The edges belong to the outer levels: 0.25 still gives 0 and 0.75 already gives 2. The result
  // stays within 0 to 2, which UpdateLengthLevel relies on when it indexes its three counts.
  if (position <= 0.25f) return 0;
  return position < 0.75f ? 1 : 2;
}

}  // namespace

int32_t Adult_Slider::LevelAt(float position) { return ThirdAt(position); }

void Adult_Slider::UpdateAdultLevel() {
  // All labels shrink first, so the one chosen before doesn't stay large beside the new one.
  for (const Handle<engine::ui::Label>& label : adult_lbls)
    if (label) label->setFontSize(kOtherSize);
  level = LevelAt(adult_slider ? adult_slider->value() : 0);
  // The first update sets the slider's starting state and isn't a player's move, so it makes no
  // click.
  if (!first_time) Tullimo::SoundManager::Play(&Tullimo::SoundManager::button_click);
  first_time = false;
  game_level = levels_text_bluff[size_t(level)];
  if (size_t(level) < adult_lbls.size() && adult_lbls[size_t(level)]) {
    adult_lbls[size_t(level)]->setText(game_level);
    adult_lbls[size_t(level)]->setFontSize(kShownSize);
  }
}

void GameLength_Slider::Start() {
  if (slider) slider->setValue(0);
  // Set after the slider is moved, so that the update below stays silent.
  first_time = true;
  UpdateLengthLevel();
}

// A slider at 0.5 gives level 1 and so 7 questions, at 0.8 level 2 and 10; without a slider it is
// 5.
void GameLength_Slider::UpdateLengthLevel() {
  static constexpr int32_t kCounts[] = {5, 7, 10};
  level = ThirdAt(slider ? slider->value() : 0);
  questions = kCounts[level];
  question_lbl = std::to_string(questions);
  if (!first_time) Tullimo::SoundManager::Play(&Tullimo::SoundManager::button_click);
  first_time = false;
  if (!length_lbls.empty() && length_lbls.front()) length_lbls.front()->setText(question_lbl);
}

std::string Create_game::CountText(int32_t players) {
  // Gives "0 Player", "1 Player" and "2 Players": zero takes the singular too.
  return std::to_string(players) + " " + (players < 2 ? "Player" : "Players");
}

std::string Create_game::WaitingText(int32_t min, int32_t max, int32_t players) {
  // With limits of 3 and 8, one player gives "Waiting for 2 more Players...", two give "Waiting
  // for 1 more Player..." and nine "Max players of 8 threshold reached". Within the limits the
  // text is empty, which clears the label.
  if (players < min) {
    const int32_t missing = min - players;
    return "Waiting for " + std::to_string(missing) + " more " + (missing == 1 ? "Player" : "Players") + "...";
  }
  if (players > max) return "Max players of " + std::to_string(max) + " threshold reached";
  return "";
}

void Create_game::Start() {
  UIHandler::PlainText(secret_lbl, "");
  player_count = 0;
  if (Handle<GameManager> state = GameManager::Instance()) state->isReconnect = false;
  UpdatePlayerCount();
  addAllListeners();
  UpdateLabels();
  if (back_arrow)
    if (auto button = back_arrow->getComponent<engine::ui::Button>())
      button->onClick.add([self = Handle<Create_game>(this)] {
        if (self && UIHandler::instance)
          UIHandler::instance->ShiftToScreen(engine::handleOf(self->gameObject()), self->main_screen_panel, {},
                                             UIHandler::Directions::LEFT, true);
      });
  if (play_btn)
    if (auto button = play_btn->getComponent<engine::ui::Button>())
      button->onClick.add([self = Handle<Create_game>(this)] {
        if (self) self->CreateNewGame();
      });
  if (leave_btn)
    if (auto button = leave_btn->getComponent<engine::ui::Button>())
      button->onClick.add([self = Handle<Create_game>(this)] {
        if (self) self->LeaveRoom();
      });
  const std::pair<Handle<engine::GameObject>, void (*)(const std::string&)> shares[] = {
      {share_btn, &UIHandler::ShareLink}, {whatsapp_btn, &UIHandler::ShareViaWhatsapp}};
  for (const auto& [object, way] : shares)
    if (object)
      if (auto button = object->getComponent<engine::ui::Button>())
        button->onClick.add([share = way] {
          // The state is read at the tap, not when the button is wired, because the code may
          // arrive later; until then a tap does nothing.
          Handle<GameManager> state = GameManager::Instance();
          if (state && !state->current_game.secret.empty()) share(state->current_game.secret);
        });
}

void Create_game::OnEnable() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  UIHandler::PlainText(secret_lbl, "");
  player_count = 0;
  // Lets onActionHandling take replies again after an earlier LeaveRoom.
  state->inLobby = false;
  // The table is looked up once and kept: first on the container itself, then among its children.
  if (!profile_container_grid && profile_container) {
    profile_container_grid = profile_container->getComponent<engine::ui::Table>();
    if (!profile_container_grid) profile_container_grid = profile_container->getComponentInChildren<engine::ui::Table>();
  }
  // After a reconnect the state already holds the code and the players, so they are drawn at once
  // rather than on the next reply. The flag is used up here.
  if (state->isReconnect) {
    UIHandler::PlainText(secret_lbl, state->current_game.secret);
    UpdatePlayerCount();
    state->isReconnect = false;
  }
  UpdateLabels();
  AnalyticsEvents::ui_type = "screen";
  AnalyticsEvents::ui_name = AnalyticsEvents::app_code + "_preaction_screen";
  auto& tracker = quenbrook::GameAnalyticsEventTracker::Instance();
  tracker.LogUIOpen(AnalyticsEvents::APP_NAME, AnalyticsEvents::ui_type, AnalyticsEvents::ui_name, "");
  tracker.LogGameInviteCreatedPlatformAction(false, false, quenbrook::GameAnalyticsEventTracker::screen,
                                             AnalyticsEvents::ui_name,
                                             quenbrook::GameAnalyticsEventTracker::internalChannel,
                                             AnalyticsEvents::app_code);
  if (current_deck)
    if (Handle<DeckManager> decks = DeckManager::Instance()) {
      // The current deck's picture comes first, then the last deck's address from the profile
      // manager; with neither, the picture is left as it is.
      const std::string url = state->pCurrentDeck ? state->pCurrentDeck->image
                              : Tullimo::ProfileManager::Instance()
                                  ? Tullimo::ProfileManager::Instance()->LastDeckURL()
                                  : std::string();
      if (!url.empty()) decks->SetImage(url, current_deck, false, false);
    }
  if (top_scroll) top_scroll->resetPosition();
  state->SetCurrentScreen(Tullimo::Screen::CreateGame);
}

int32_t Create_game::Present() const {
  Handle<GameManager> state = GameManager::Instance();
  // The count comes from the state's player list, not from the widgets, so it holds even when the
  // list can't be drawn. Without a state it is 0.
  return state ? int32_t(state->running_game.pPlayersInfo.size()) : 0;
}

void Create_game::UpdatePlayerCount() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  // Emptied before FillList gets it, so that nobody from the earlier list remains.
  ids.clear();
  player_count = 0;
  if (profile_container_grid && profile_ref)
    Tullimo::Profile::FillList(*profile_container_grid, *profile_ref, state->running_game.pPlayersInfo, ids);
  // Must precede UpdateWaiting, which reads player_count rather than counting for itself.
  player_count = Present();
  UpdateWaiting();
  UpdateLabels();
  UpdateProfileContainer();
}

void Create_game::UpdateLabels() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  const Game_Base& game = state->current_game;
  // UpdateLabels runs many times, but the room's details go out just once, on the first call that
  // finds a code. The flag is set before SetGameRoomDetails because that method returns at once
  // without it.
  if (!game.secret.empty() && !isSecretFetched) {
    isSecretFetched = true;
    SetGameRoomDetails();
  }
  UIHandler::PlainText(secret_lbl, game.secret);
  UIHandler::PlainText(title_lbl, game.title);
  player_count = Present();
  UIHandler::PlainText(player_count_lbl, CountText(player_count));
}

void Create_game::UpdateWaiting() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  const Game_Base& game = state->current_game;
  // Both limits are included. WaitingText tests the same ones, so its text is empty exactly when
  // the play button shows.
  const bool startable = player_count >= game.min_players && player_count <= game.max_players;
  if (play_btn) play_btn->setActive(startable);
  UIHandler::PlainText(waiting_lbl, WaitingText(game.min_players, game.max_players, player_count));
}

void Create_game::UpdateProfileContainer() {
  if (!profile_container || !profile_container_grid) return;
  Handle<engine::ui::Widget> area = profile_container->getComponent<engine::ui::Widget>();
  if (!area) return;
  // Counts the widgets in the table, so this has to run after FillList has filled it.
  const bool many = size_t(profile_container_grid->transform().childCount()) >= kManyPlayers;
  area->bottomAnchor.absolute = many ? kManyPlayersOffset : kFewPlayersOffset;
}

void Create_game::UpdateCurrentDeck() {
  Handle<GameManager> state = GameManager::Instance();
  Handle<DeckManager> decks = DeckManager::Instance();
  // Without a current deck the picture already shown stays.
  if (state && decks && state->pCurrentDeck && current_deck)
    decks->SetImage(state->pCurrentDeck->image, current_deck, false, false);
}

void Create_game::SetGameRoomDetails() {
  Handle<GameManager> state = GameManager::Instance();
  if (!isSecretFetched || !state || !GameController::instance) return;
  vintor::JsonObjectPtr invite = vintor::JsonObject::make();
  invite->set("invite_code", state->current_game.secret);
  invite->set("mode", int64_t(state->pCurrGameType));
  GameController::instance->StartInvitedGame(vintor::WriteJson(vintor::JsonValue(std::move(invite))));
}

int32_t Create_game::MatchLength() const {
  // The first selected choice wins; with none selected the length is 1.
  for (const Handle<GameLength>& choice : game_length_obj)
    if (choice && choice->isSelected()) return choice->value;
  return 1;
}

void Create_game::CreateNewGame() {
  Handle<GameManager> state = GameManager::Instance();
  Handle<Connector> connector = Connector::Instance();
  if (!state) return;
  const int32_t level = slider ? slider->level : 0;
  const int32_t length = MatchLength();
  // Counted afresh, since players may have come or gone after the play button was shown.
  const int32_t players = Present();
  if (players < state->current_game.min_players || players > state->current_game.max_players) return;
  state->running_game.AdultLevel = level;
  state->running_game.isHost = true;
  if (connector)
    connector->SendCommand(int32_t(room::SEND::START_GAME), {{"adult_mode", level}, {"match_length", length}},
                           {{"room", state->current_game.room_name}});
}

void Create_game::LeaveRoom() {
  Handle<GameManager> state = GameManager::Instance();
  // Taken before the leave calls below, so the event reports the room as it was at the tap.
  const int32_t count = Present();
  if (state && !state->current_game.room_name.empty()) {
    // Set before the room is left, so that replies arriving from then on no longer redraw this
    // screen.
    state->inLobby = true;
    if (Handle<Connector> connector = Connector::Instance()) connector->leaveRoom(state->current_game.room_name);
    if (GameController::instance) GameController::instance->LeaveGame("");
  }
  auto parameters = vintor::JsonObject::make();
  parameters->set("screen", "create_game");
  parameters->set("players", int64_t(count));
  quenbrook::analytics::GameAnalyticsManager::LogEvent(AnalyticsEvents::app_code,
                                                       AnalyticsEvents::app_code + "_leave_game_tapped", parameters,
                                                       nullptr);
}

void Create_game::addAllListeners() {
  if (Handle<Connector> connector = Connector::Instance())
    connector->AddReplyListener(_namespace, [self = Handle<Create_game>(this)](int32_t action, const JsonObject& reply) {
      if (self) self->onActionHandling(action, reply);
    });
}

void Create_game::onActionHandling(int32_t action, const JsonObject& response) {
  Handle<GameManager> state = GameManager::Instance();
  if (!state || state->inLobby) return;
  switch (action) {
    case int32_t(room::HANDLE::ON_PLAYER_JOINED):
    case int32_t(room::HANDLE::ON_PLAYER_DROPPED):
    case int32_t(room::HANDLE::ON_PLAYER_LEFT):
      // These three replies are not read here; the list is redrawn from the state's players.
      UpdatePlayerCount();
      return;
    case int32_t(room::HANDLE::ON_DECK_CHANGED):
      // The reply goes into the state first, because the title, the minimum and the picture are
      // then read back from there.
      state->UpdateRunningGame(response);
      state->current_game.title = state->running_game.startTitle.value_or("");
      // A "TCO" deck needs three players, another deck or none needs two. This comes before
      // UpdatePlayerCount, which applies the new limit: with two present, a change to "TCO" hides
      // the play button and shows "Waiting for 1 more Player...".
      state->current_game.min_players = state->pCurrentDeck && state->pCurrentDeck->type == "TCO" ? 3 : 2;
      UpdateCurrentDeck();
      UpdatePlayerCount();
      UpdateLabels();
      return;
    default:
      return;
  }
}

}  // namespace jollivo::cards
