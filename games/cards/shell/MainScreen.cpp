#include "games/cards/shell/MainScreen.h"

#include "games/cards/net/Constant.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/UIHandler.h"

namespace jollivo::cards {

void MainScreen::OnEnable() {
  auto state = Tullimo::GameManager::Instance();
  if (state) state->running_game.currentRound = 0;
  InitConnection();
  if (auto decks = DeckManager::Instance()) decks->EnableMainScreenLobby();
  if (state) state->SetCurrentScreen(Tullimo::Screen::MainScreen);
}

void MainScreen::InitConnection() {
  auto connector = Connector::Instance();
  if (!connector) return;
  connector->AddActionListener(kNamespace, Constant::LOCAL_EVENTS::ON_ROOM_EXTENSION_RESPONSE,
                               [self = engine::Handle<MainScreen>(this)](const Connector::Event& evt) {
                                 if (self) self->onRoomExtensionResponse(evt);
                               });
}

void MainScreen::onRoomExtensionResponse(const Connector::Event& evt) {
  auto state = Tullimo::GameManager::Instance();
  const sdk::zoneroom::Payload* params = evt.object("params");
  if (!state || !state->inLobby || !params) return;
  using Handled = Constant::LobbyCommands::IN_GAME_COMMANDS::HANDLE;
  const int32_t action = params->getInt("action").value_or(0);
  if (action == int32_t(Handled::ON_DECKS_LIST)) {
    if (auto decks = DeckManager::Instance()) decks->ListDecks(Connector::JsonOf(*params));
  } else if (action == int32_t(Handled::ON_PLAYER_CREATED_GAME) && state->running_game.isHost && UIHandler::instance) {
    UIHandler::instance->ShiftToScreen(engine::handleOf(gameObject()), create_game_panel, {},
                                       UIHandler::Directions::RIGHT, true);
  }
}

}  // namespace jollivo::cards
