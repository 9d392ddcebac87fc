#pragma once
// One question deck, as the game server lists it and the deck screens show it. Decks are the
// same deck when their ids are equal (ordinal). Main thread only.
//
//   DeckData deck = DeckData::FromPayload(*listed);   // "id", "name", "desc", ... of the server's object
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "sdk/zoneroom/Payload.h"

namespace jollivo::bekora {

struct DeckData {
  std::string Name;
  std::string Id;
  std::string Desc;
  std::string Label;  // shown on the deck's item when not empty
  std::string Icon;   // the icon's address
  // RGBA; an alpha of 0 means the deck has not been given its colour yet.
  std::array<float, 4> Color{0, 0, 0, 0};
  std::vector<std::string> SearchTags;
  int UnlockLevel = 0;
  bool IsLocked = false;
  // The icon once downloaded, shared by every screen that shows the deck; none before.
  std::shared_ptr<engine::Texture> _Texture;

  // Overwrites the fields the server's deck object names: "name", "id", "desc", "icon",
  // "label", "searchTags", "unlockLvl", "isLocked"; the colour stays. A missing or mistyped
  // field reads as its empty value.
  void Fill(const sdk::zoneroom::Payload& object);
  static DeckData FromPayload(const sdk::zoneroom::Payload& object) {
    DeckData deck;
    deck.Fill(object);
    return deck;
  }
};

}  // namespace jollivo::bekora
