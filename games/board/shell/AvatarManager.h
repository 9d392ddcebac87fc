#pragma once
// The board game's avatar pictures ("R_Dicequest/Avatar", root "avataritems"): what a player or
// a bot can wear, each a sprite "UserIcon_<nn>" of the game's atlas. Read-only, loaded on first
// use; every list is new at each call and the visible ones are sorted by "sort" ascending.
//
//   for (const auto& avatar : AvatarManager::AllVisibleAvatars()) ...
// Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::dicequest {

struct AvatarItemSchema {};

class AvatarItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  std::string AvatarId() const { return GetString("id").value_or(""); }
  std::string Name() const { return GetAsString("nm"); }
  std::string Image() const { return GetString("img").value_or(""); }
  bool IsVisible() const { return GetBool("isv"); }
  bool IsAi() const { return GetBool("isai"); }
  int32_t SortOrder() const { return GetInt("sort"); }
};

class AvatarManager : public quenbrook::Catalogue<AvatarManager, AvatarItem> {
 public:
  std::string ResourceName() const override { return "R_Dicequest/Avatar"; }
  std::string RootKey() const override { return "avataritems"; }
  void Save() override {}

  static std::vector<std::shared_ptr<AvatarItem>> AllAvatars() { return Entries(); }
  static std::vector<std::shared_ptr<AvatarItem>> AllVisibleAvatars();
  static std::vector<std::shared_ptr<AvatarItem>> AllVisiblePlayerAvatars();
  static std::vector<std::shared_ptr<AvatarItem>> AllVisibleAIAvatars();
  // The number after the first underscore of a picture's name ("UserIcon_07" gives 7).
  static std::optional<int> AvatarNumber(const std::string& imageName);
};

}  // namespace jollivo::dicequest
