/*
 * Runs the in-game settings: it opens the menu that fits the player's role and carries out its
 * actions, which are ending or leaving the game, changing the deck and removing players. Init is
 * the common reset that closes the panels and empties the removal list; opening starts with it and
 * each finished action passes through it. Game state is read from GameManager at each call and not
 * kept here, and commands to the server leave through the Connector. Tile and tween handlers hold
 * handles to this object, so they do nothing once it is gone.
 */
#include "games/cards/shell/Setting_Manager.h"

#include <algorithm>
#include <optional>

#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "framework/JsonText.h"
#include "games/cards/net/Connector.h"
#include "games/cards/net/Constant.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/UIHandler.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;

namespace {

void Hide(const Handle<GameObject>& panel) {
  if (panel) panel->setActive(false);
}

// Gives null for a missing menu as well as a missing child, so callers can chain it without
// testing the menu first.
GameObject* Child(const Handle<GameObject>& menu, int index) {
  engine::Transform* child = menu ? menu->transform().child(index) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

// Accepts null, so the result of Child can be passed straight in.
void Collider(GameObject* object, bool on) {
  if (object)
    if (auto collider = object->getComponent<engine::Collider>()) collider->setEnabled(on);
}

// The button a tile of a copied template answers with; the template's own handlers dropped.
Handle<engine::ui::Button> OwnButton(GameObject& tile) {
  Handle<engine::ui::Button> button = tile.getComponent<engine::ui::Button>();
  if (button) button->onClick.clear();
  return button;
}

}  // namespace

Handle<GameObject> Setting_Manager::Menu() const {
  Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance();
  // The condition groups as (state and host), so without a GameManager the player menu is used.
  return state && state->running_game.isHost ? Admin_setting : player_setting;
}

// Clearing the list drops marks left from an earlier visit, so they cannot be sent with a later
// removal. Anything needed from that list must be used before this call.
void Setting_Manager::Init() {
  to_be_removed_ids.clear();
  for (const Handle<GameObject>* panel : {&deck_selection_popup, &Action_panel, &Admin_setting, &player_setting,
                                          &remove_player_panel})
    Hide(*panel);
  ListDecks();
}

void Setting_Manager::OpenSettings() {
  // Hides both menus before one is chosen, so the other role's menu does not stay open if the host
  // has changed since the last time.
  Init();
  if (player_table) DeckManager::ClearChildren(player_table->transform());
  Handle<GameObject> menu = Menu();
  if (!menu) return;
  menu->setActive(true);
  // This collider stays off while the menu opens; EnableTween switches it on again.
  Collider(Child(menu, 0), false);
  if (GameObject* opening = Child(menu, 1)) {
    for (auto& tween : opening->getComponents<engine::ui::Tweener>()) {
      // Rewound first, so that a second opening plays from the start. With several tweens
      // EnableTween runs once for each, and the first to end already switches the collider on.
      tween->resetToBeginning();
      tween->setOnFinished([self = Handle<Setting_Manager>(this)] {
        if (self) self->EnableTween();
      });
      tween->playForward();
    }
    // With no tween there is no finish handler to call EnableTween, so it is called at once.
    if (opening->getComponents<engine::ui::Tweener>().empty()) EnableTween();
  }
  ListDecks();
}

void Setting_Manager::EnableTween() {
  Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance();
  Handle<GameObject> menu = Menu();
  if (GameObject* entries = Child(menu, 1); state && state->running_game.isHost && entries) {
    // The deck can be changed only while rounds remain: in round 4 of 5 the button is enabled, in
    // round 5 of 5 it is disabled.
    if (engine::Transform* change = entries->transform().find("change_deck_btn"))
      UIHandler::EnableDisableButton(state->running_game.currentRound < state->running_game.rounds,
                                     change->gameObject());
  }
  // Outside the host branch, because the player menu also had its collider switched off in
  // OpenSettings.
  Collider(Child(menu, 0), true);
}

void Setting_Manager::setCurrentSetting(Handle<Setting> chosen) {
  setting = chosen;
  // Choosing none is remembered but opens no panel; SubmitAction would then take it as leaving.
  if (!setting) return;
  UIHandler::PlainText(action_lbl, setting->action_name);
  UIHandler::PlainText(submit_btn_lbl, setting->setting_name);
  if (Action_panel) Action_panel->setActive(true);
}

void Setting_Manager::SubmitAction() {
  Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance();
  const std::string room = state ? state->current_game.room_name : std::string();
  const std::string word = setting ? setting->setting_name : std::string("leave");
  Init();
  Handle<Connector> connector = Connector::Instance();
  if (!connector) return;
  // Only the end-game word ends the game for the room; every other word, and no chosen setting,
  // leads to leaving it.
  if (word == Setting::kEndGame)
    connector->SendCommand(int32_t(Constant::GameCommands::SEND::END_GAME), {}, {{"room", room}});
  else
    connector->leaveRoom(room);
}

std::vector<DeckInfo> Setting_Manager::DecksFor(const std::vector<DeckInfo>& listed, const std::string& mode,
                                                size_t players) {
  std::vector<DeckInfo> decks;
  // A game of the funniest answer needs a third player to vote: with two, no deck is offered.
  if (mode == "TCO" && players <= 2) return decks;
  // Keeps the order of the list, which ListDecks relies on when it pairs tiles with decks. For
  // "TCO" and three players, the decks of type "TCO" are offered; with two players the result is
  // empty.
  std::copy_if(listed.begin(), listed.end(), std::back_inserter(decks),
               [&mode](const DeckInfo& deck) { return deck.type == mode; });
  return decks;
}

void Setting_Manager::ListDecks() {
  Handle<DeckManager> decks = DeckManager::Instance();
  Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance();
  if (!decks || !state || !deck_container) return;
  const std::vector<DeckInfo> offered = DecksFor(decks->pCurrentDecksInfo, state->running_game.gameMode.value_or(""),
                                                 state->running_game.pPlayersInfo.size());
  decks->AddDecksToTable(deck_container, deck_obj, &offered, kDeckTileHeight);
  // Tile i must stand for offered[i], so the container has to hold the new tiles in the same order
  // as the decks. Each handler keeps its own copy of the deck, since the offered list is gone when
  // this method returns.
  for (size_t i = 0; i < offered.size(); ++i) {
    engine::Transform* tile = deck_container->transform().child(int(i));
    // Fewer tiles than decks ends the pairing here, leaving the rest without a handler.
    if (!tile) break;
    if (Handle<engine::ui::Button> button = OwnButton(tile->gameObject()))
      button->onClick.add([self = Handle<Setting_Manager>(this), deck = offered[i]] {
        if (self) self->ChangeDeck(deck);
      });
  }
}

void Setting_Manager::ChangeDeck(const DeckInfo& deck) {
  Handle<DeckManager> decks = DeckManager::Instance();
  if (!decks) return;
  // The change is made before the event is logged, so the level below is read from the game state
  // as it stands after this call.
  decks->ChangeDeck(deck);
  Init();
  auto parameters = vintor::JsonObject::make();
  const vintor::JsonValue quest = AnalyticsEvents::GetParameterValue(AnalyticsEvents::APP_NAME, "quest_id");
  // A string is taken as it is and other values are turned into text; without a quest id the
  // parameter is left out.
  if (!quest.isNull()) parameters->set("quest_id", quest.isString() ? std::string(quest.asString()) : vintor::ValueText(quest));
  if (Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance(); state && state->pCurrentDeck)
    parameters->set("level", std::to_string(state->pCurrentDeck->id));
  quenbrook::analytics::GameAnalyticsManager::LogEvent(AnalyticsEvents::app_code,
                                                       AnalyticsEvents::app_code + "_change_deck", parameters, nullptr);
}

void Setting_Manager::ListPlayers() {
  // Starts disabled because no tile is ticked yet; AddOrRemoveList enables it with the first mark.
  if (remove_player_btn) UIHandler::EnableDisableButton(false, *remove_player_btn);
  Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance();
  if (!player_table || !player_ref || !state) return;
  // The old tiles go first, so listing again rebuilds the table and does not add each player
  // twice.
  DeckManager::ClearChildren(player_table->transform());
  for (const auto& [id, info] : state->running_game.pPlayersInfo) {
    // The local player by id: a namesake is still someone the host may remove.
    if (info.pIsMe || Tullimo::ProfileManager::IsMe(id)) continue;
    Handle<GameObject> tile = engine::instantiate(*player_ref, &player_table->transform());
    tile->setActive(true);
    Handle<Tullimo::Profile> profile = tile->getComponent<Tullimo::Profile>();
    if (!profile) continue;
    profile->canSendEmoji = false;
    profile->SetProfileInfo(&info, true, true);
    engine::Transform* tick = tile->transform().find("tick_img");
    Handle<GameObject> tickObject = tick ? engine::handleOf(tick->gameObject()) : Handle<GameObject>();
    // Must start hidden: AddOrRemoveList flips the tick and does not set it, so a tick visible at
    // the start would show the opposite of the mark from then on.
    if (tickObject) tickObject->setActive(false);
    if (Handle<engine::ui::Button> button = OwnButton(*tile))
      button->onClick.add([self = Handle<Setting_Manager>(this), profile, tickObject] {
        if (self) self->AddOrRemoveList(profile, tickObject);
      });
  }
  player_table->setEnabled(true);
  // Laid out once, after the last tile is in, so skipped players leave no gap.
  player_table->reposition();
}

// Each press turns the mark over. Pressing tiles A, B and A again leaves only B marked and the
// button enabled; pressing B once more empties the list and disables it.
void Setting_Manager::AddOrRemoveList(Handle<Tullimo::Profile> profile, Handle<GameObject> tick) {
  if (!profile) return;
  auto marked = std::find(to_be_removed_ids.begin(), to_be_removed_ids.end(), profile);
  if (marked != to_be_removed_ids.end())
    to_be_removed_ids.erase(marked);
  else
    to_be_removed_ids.push_back(profile);
  if (tick) tick->setActive(!tick->activeSelf());
  if (remove_player_btn) UIHandler::EnableDisableButton(!to_be_removed_ids.empty(), *remove_player_btn);
}

// Sends one command per marked player, with the id taken from the widget's own record, so a mark
// whose widget is gone is skipped.
void Setting_Manager::RemovePlayers() {
  Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance();
  Handle<Connector> connector = Connector::Instance();
  if (state && connector)
    for (const Handle<Tullimo::Profile>& profile : to_be_removed_ids)
      if (profile)
        connector->SendCommand(int32_t(Constant::GameCommands::SEND::REMOVE_PLAYER), {},
                               {{"room", state->current_game.room_name},
                                {Constant::GameCommands::REQUEST_PARAMETERS::PLAYER_ID, profile->pProfileInfo.pId}});
  // Comes last because it empties the list the loop reads. It runs even when nothing could be
  // sent, so the panel closes either way.
  Init();
}

}  // namespace jollivo::cards
