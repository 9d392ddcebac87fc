/*
 * Runs the common part of a finished friends-mode game's screens, from the buttons and the deck
 * list to the replies that start the next game. Start hooks the taps and the reply listener;
 * BeginShowing raises the shared isResultScreen flag and OnDisable drops it, and that flag decides
 * whether a deck change restarts the game. A picked deck goes through the game manager, and the
 * restart follows when the change comes back to onActionHandling. EndHostedGame closes the game
 * first and reports the round afterwards. The static helpers turn loosely typed stats into plain
 * numbers.
 */
#include "games/cards/friends/EndOfGame.h"

#include <charconv>

#include "engine/Collider.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "framework/JsonText.h"
#include "games/cards/net/Connector.h"
#include "games/cards/net/Constant.h"
#include "games/cards/net/ReplyFields.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;
using Tullimo::GameManager;
using vintor::JsonObject;
namespace room = Constant::GameCommands;

namespace {

void EnableCollider(const Handle<GameObject>& object) {
  if (!object) return;
  if (auto collider = object->getComponent<engine::Collider>()) collider->setEnabled(true);
}

}  // namespace

void OnButtonTap(const Handle<GameObject>& object, std::function<void()> tap) {
  if (!object) return;
  if (auto button = object->getComponent<engine::ui::Button>()) button->onClick.add(std::move(tap));
}

// Copies the decks that qualify and keeps their order. With 2 present a "TCO" deck is dropped,
// with 3 it stays; decks of other types pass whatever the count.
std::vector<DeckInfo> EndOfGameScreen::OfferedDecks(const std::vector<DeckInfo>& decks, size_t present) {
  std::vector<DeckInfo> offered;
  for (const DeckInfo& deck : decks)
    if (deck.type != "TCO" || present > 2) offered.push_back(deck);
  return offered;
}

// Anything but an integer goes through its text, of which the leading digits count: "12" gives 12
// and "12 pts" also 12. std::from_chars skips no blanks and leaves number untouched on failure, so
// " 7", "abc" and text beyond the int32_t range all give 0.
int32_t EndOfGameScreen::NumberOf(const vintor::JsonValue& value) {
  if (value.isInteger()) return int32_t(value.asInteger());
  const std::string text = vintor::ValueText(value);
  int32_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

int32_t EndOfGameScreen::CountOf(const vintor::JsonValue& record, const char* key) {
  if (!record.isObject()) return 0;
  const vintor::JsonValue* value = record.object()->find(key);
  return value ? NumberOf(*value) : 0;
}

// Takes the first stats entry whose id is the local player's and raises a negative count to 0. No
// state, no stats and no matching entry give 0 too, so a caller can't tell these from a real zero.
int32_t EndOfGameScreen::MyFoolCount() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state || !state->game_stats.psyched) return 0;
  for (const auto& [id, record] : *state->game_stats.psyched)
    if (Tullimo::ProfileManager::IsMe(id)) return std::max(0, CountOf(record, "wasPsyched"));
  return 0;
}

void EndOfGameScreen::Start() {
  if (Handle<Connector> connector = Connector::Instance())
    connector->AddReplyListener(kNamespace, [self = Handle<EndOfGameScreen>(this)](int32_t action, const JsonObject& reply) {
      if (self) self->onActionHandling(action, reply);
    });
  // The callbacks hold a handle and test it when they run, as the buttons and the connector may
  // still call them once the screen is gone.
  Handle<EndOfGameScreen> self(this);
  OnButtonTap(new_game_btn, [self] {
    if (self) self->ListDecks();
  });
  OnButtonTap(continue_btn, [self] {
    if (self) self->continueGame();
  });
  OnButtonTap(end_btn, [self] {
    if (self) self->endGame();
  });
}

void EndOfGameScreen::OnDisable() {
  if (Handle<GameManager> state = GameManager::Instance()) state->isResultScreen = false;
}

void EndOfGameScreen::BeginShowing() {
  Handle<GameManager> state = GameManager::Instance();
  if (state) {
    state->isResultScreen = true;
    state->running_game.currentRound = 0;
  }
  engine::Resources::unloadUnusedAssets();
  EnableColliders();
  if (deck_panel) deck_panel->setActive(false);
  if (action_panel) action_panel->setActive(false);
}

void EndOfGameScreen::UpdateButtons() {
  if (host_buttons) host_buttons->setActive(false);
  if (guest_buttons) guest_buttons->setActive(false);
  Handle<GameManager> state = GameManager::Instance();
  // Without a state the guest group is chosen, so host buttons need a known host. Both branches
  // are members of this object, so the reference stays valid and copies no handle.
  const Handle<GameObject>& shown = state && state->running_game.isHost ? host_buttons : guest_buttons;
  if (shown) shown->setActive(true);
}

void EndOfGameScreen::EnableColliders() {
  EnableCollider(new_game_btn);
  EnableCollider(end_btn);
}

// Shows the panel, lets the deck manager fill the table, then hooks each tile's pick button. The
// offer follows the players listed at this moment: someone leaving a game of three afterwards
// doesn't withdraw a "TCO" tile already on display.
void EndOfGameScreen::ListDecks() {
  Handle<GameManager> state = GameManager::Instance();
  Handle<DeckManager> decks = DeckManager::Instance();
  if (!state || !decks) return;
  const std::vector<DeckInfo> offered = OfferedDecks(decks->pCurrentDecksInfo, state->running_game.pPlayersInfo.size());
  if (deck_panel) deck_panel->setActive(true);
  decks->AddDecksToTable(deck_container, deck_tile_ref, &offered, -1);
  if (!deck_container) return;
  // A tile's own tap opens the main screen's popup; here its pick button changes the deck.
  Handle<EndOfGameScreen> self(this);
  engine::Transform& tiles = deck_container->transform();
  for (int i = 0; i < tiles.childCount(); ++i) {
    GameObject& tile = tiles.child(i)->gameObject();
    // The tap keeps the tile's Deck handle, not a copy of its info, so it passes on what the tile
    // holds when tapped. A child without a Deck or a "Pick" is passed over.
    Handle<Deck> deck = tile.getComponent<Deck>();
    engine::Transform* pick = tile.transform().find("Pick");
    if (!deck || !pick) continue;
    OnButtonTap(engine::handleOf(pick->gameObject()), [self, deck] {
      if (self && deck) self->ChangeDeck(deck->pDeckInfo);
    });
  }
  deck_container->reposition();
}

// Sends no restart itself: that waits for ON_DECK_CHANGED in onActionHandling, so the running game
// has the new deck's details before it starts again.
void EndOfGameScreen::ChangeDeck(const DeckInfo& deck) {
  if (Handle<GameManager> state = GameManager::Instance()) state->ChangeDeck(deck);
}

void EndOfGameScreen::continueGame() {
  Handle<GameManager> state = GameManager::Instance();
  Handle<Connector> connector = Connector::Instance();
  if (!state || !connector) return;
  connector->SendCommand(int32_t(room::SEND::CONTINUE_GAME), {}, {{"room", state->current_game.room_name}});
}

void EndOfGameScreen::endGame() {
  if (Handle<GameManager> state = GameManager::Instance()) state->endGame();
}

void EndOfGameScreen::onActionHandling(int32_t action, const JsonObject& response) {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  switch (action) {
    case int32_t(room::HANDLE::ON_PLAYER_UPGRADE_TO_HOST):
      // A hand-over to another player, or a reply without a profile, leaves the buttons as they
      // are. UpdateButtons reads the state's isHost, not this reply, so the flag must be set
      // before this runs.
      if (const JsonObject* profile = ReplyObject(response, "profile");
          profile && Tullimo::ProfileManager::IsMe(ReplyText(*profile, "id")))
        UpdateButtons();
      return;
    case int32_t(room::HANDLE::ON_DECK_CHANGED):
      // The update comes before the flag check, as a deck may also change while no result screen
      // shows; the running game must follow it then without being restarted.
      state->UpdateRunningGame(response);
      if (!state->isResultScreen) return;
      // Kept in a static until the next game's end, where EndHostedGame reports it as that round's
      // start type.
      AnalyticsEvents::round_start_type = "continue";
      if (Handle<Connector> connector = Connector::Instance())
        connector->SendCommand(int32_t(room::SEND::RESTART_GAME), {}, {{"room", state->current_game.room_name}});
      return;
    default:
      return;
  }
}

void EndOfGameScreen::EndHostedGame(const char* uiSuffix) {
  if (GameController::instance) GameController::instance->EndGame("");
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  using Tracker = quenbrook::GameAnalyticsEventTracker;
  AnalyticsEvents::ui_type = "screen";
  AnalyticsEvents::ui_name = AnalyticsEvents::app_code + uiSuffix;
  // A reference, not a copy, taken after EndGame(""): the values logged below are those the
  // running game holds once that call has returned.
  const RunningGame& game = state->running_game;
  Tracker::Round round;
  round.roundId = vintor::ValueText(AnalyticsEvents::GetParameterValue(AnalyticsEvents::APP_NAME, "round_id"));
  round.roundMode = game.gameMode.value_or("");
  round.roundStartType = AnalyticsEvents::round_start_type;
  round.adultPlayers = int(game.pPlayersInfo.size());
  // Read before it is cleared further down; clearing it first would log a first play as a repeat.
  round.levelFirstPlay = state->isFirstTime;
  round.result = AnalyticsEvents::round_result;
  round.score = myScore;
  round.levelGroup = game.startTitle.value_or("");
  round.roundNum = 1;
  auto extra = JsonObject::make();
  extra->set("answers_submitted", int64_t(game.rounds));
  extra->set("votes_recieved", int64_t(myScore));
  Tracker::Instance().LogRoundEnded(AnalyticsEvents::APP_NAME, round, extra);
  AnalyticsEvents::SetLastRoundResult(AnalyticsEvents::round_result);
  state->isFirstTime = false;
  Tracker::Instance().LogUIOpen(AnalyticsEvents::APP_NAME, "screen", AnalyticsEvents::ui_name, "");
  DeckManager::LogDeckFunnel("_dfun_04_round_done");
}

}  // namespace jollivo::cards
