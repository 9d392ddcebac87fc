#pragma once
// The lobbies' parts as the lobby tests make them, headless: a hub that starts nothing, and a
// friends lobby laid out as the layout does, with its keys, labels and roster.
#include <string>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/PlayFriendsLobbyScreen.h"

namespace jollivo::bekora::testing {

// The hub as the lobbies reach it: the loading gear, the fill's start; it starts nothing.
struct LobbyHub : GameUIManager {
  void Awake() override { RegisterInstance(); }
  void Start() override {}
  void LeaveJollivoGame(bool, bool, const std::string&) override {}
};

inline ButtonScreenMap Key(engine::GameObject& screen, const char* name) {
  return {engine::GameObject::create(name, screen)->addComponent<engine::ui::Button>(), nullptr, engine::Color::white()};
}

inline engine::Handle<engine::ui::Label> Text(engine::GameObject& screen, const char* name) {
  return engine::GameObject::create(name, screen)->addComponent<engine::ui::Label>();
}

// The list and its template, a player card: the photo and the name.
inline void Roster(LobbyRoster& roster, engine::GameObject& screen) {
  roster._ProfileContainer = engine::GameObject::create("Players", screen)->addComponent<engine::ui::Grid>();
  roster._ProfileTemplate = engine::GameObject::create("Card", screen);
  roster._ProfileTemplate->setActive(false);
  engine::Handle<Profile> card = roster._ProfileTemplate->addComponent<Profile>();
  card->_Picture = engine::GameObject::create("Photo", *roster._ProfileTemplate)->addComponent<engine::ui::TextureWidget>();
  card->_NameLbl = engine::GameObject::create(LobbyRoster::kNameLabel, *roster._ProfileTemplate)->addComponent<engine::ui::Label>();
  card->_NameLbl->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
}

// A friends lobby of `room` laid out as the layout does, its chooser left empty.
inline engine::Handle<PlayFriendsLobbyScreen> FriendsLobby(const engine::Handle<RoomDataManager>& room) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create("FriendsLobby");
  object->setActive(false);
  object->addComponent<engine::ui::TextureWidget>();
  engine::Handle<PlayFriendsLobbyScreen> lobby = object->addComponent<PlayFriendsLobbyScreen>();
  lobby->_RoomManager = room;
  lobby->_BackKey = Key(*object, "Back");
  lobby->_CurrentDeckKey = Key(*object, "Deck");
  lobby->_StartGameKey = Key(*object, "Start");
  lobby->_CurrentDeckLabel = Text(*object, "DeckName");
  lobby->_WAShareBtn = engine::GameObject::create("WhatsApp", *object);
  lobby->_WAShareBtn->addComponent<engine::ui::Button>();
  lobby->_IShareBtn = engine::GameObject::create("Share", *object);
  lobby->_IShareBtn->addComponent<engine::ui::Button>();
  lobby->_TotalPlayerDeckLabel = Text(*object, "Others");
  lobby->_ConnectingPlayerLabel = Text(*object, "Connecting");
  lobby->_AdminInfoLabel = Text(*object, "AdminInfo");
  lobby->_AdminSelectingLabel = Text(*object, "AdminSelecting");
  lobby->_RoomCodeLabel = Text(*object, "RoomCode");
  lobby->_TotalPlayerDeckString = "{NUM} friends";
  lobby->_WaitingToPlayersString = "Waiting...";
  lobby->_ConnectingPlayerString = "Starting...";
  Roster(lobby->_Roster, *object);
  lobby->_ProfileContainerCollider = engine::handleOf(lobby->_Roster._ProfileContainer->gameObject());
  lobby->_ProfileContainerCollider->addComponent<engine::BoxCollider>();
  object->setActive(true);
  return lobby;
}

// Shown as the hub shows a screen.
inline void Show(GenericScreen& screen) {
  screen.gameObject().setActive(true);
  screen.ShowScreen();
  screen.pUIWidget().setAlpha(1);
}

}  // namespace jollivo::bekora::testing
