#pragma once
// The game catalogue: the games of the game-items document (the data folder's copy when there
// is one), sorted by their sort position, layout entries included (equal positions in no
// set order). Lookups scan in that order and the first exact match wins. A refresh makes new
// GameItem objects; holders of old ones keep the values those cached.
//
//   std::shared_ptr<GameItem> game = GameItemManager::GetGameWithGameCode("jv_scurrier");
//
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/GameItem.h"

namespace quenbrook {

class GameItemManager : public Catalogue<GameItemManager, GameItem> {
 public:
  std::string ResourceName() const override { return GameItemFields::JSONFileName(); }
  std::string RootKey() const override { return GameItemFields::RootKey; }

  static std::vector<std::shared_ptr<GameItem>> AllGames() { return Entries(); }
  static std::vector<std::shared_ptr<GameItem>> MainGames();
  // The games friends can be invited into from chat.
  static std::vector<std::shared_ptr<GameItem>> InviteGames();
  static std::vector<std::shared_ptr<GameItem>> OnBoardingSubGames();
  static std::shared_ptr<GameItem> GetGame(const std::string& id);
  static std::shared_ptr<GameItem> GetGameWithGameCode(const std::string& gameCode);
  // Highlighting is the catalogue's own ("IsHighlighted"): asking for it changes nothing.
  static void SetHighlightGame(const std::string&) {}

 protected:
  void PostLoad() override;
};

}  // namespace quenbrook
