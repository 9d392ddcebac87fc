#pragma once
// The lane battle's avatar pictures ("Hornclash/Avatar", root "avataritems"; a newer copy in
// the data folder wins): what a player or a bot can wear, each a sprite "UserIcon_<n>" of the
// game's atlas. Read-only, loaded on first use.
//
// Guarantees: every list is new at each call; the visible lists are sorted by "sort"
// ascending. A "sort" that does not read as an integer, or an "isv"/"isai" that is not a
// boolean, is a load error naming the item (LoadErrors()). Main thread.
//
//   auto avatars = Hornclash::AvatarManager::AllVisiblePlayerAvatars();
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/lane/core/CatalogueCheck.h"

namespace jollivo::lane::Hornclash {

struct AvatarItemKeys {
  static constexpr const char* AvatarId = "id";
  static constexpr const char* Name = "nm";
  static constexpr const char* Image = "img";
  static constexpr const char* IsVisible = "isv";
  static constexpr const char* IsAi = "isai";
  static constexpr const char* SortOrder = "sort";
};

class AvatarItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  std::string AvatarId() const { return GetString(AvatarItemKeys::AvatarId).value_or(""); }
  std::string Name() const { return GetAsString(AvatarItemKeys::Name); }
  std::string Image() const { return GetString(AvatarItemKeys::Image).value_or(""); }
  bool IsVisible() const { return GetBool(AvatarItemKeys::IsVisible); }
  bool IsAi() const { return GetBool(AvatarItemKeys::IsAi); }
  int32_t SortOrder() const { return GetInt(AvatarItemKeys::SortOrder); }
};

class AvatarManager : public CheckedCatalogue<AvatarManager, AvatarItem> {
 public:
  std::string ResourceName() const override { return "Hornclash/Avatar"; }
  std::string RootKey() const override { return "avataritems"; }

  static std::vector<std::shared_ptr<AvatarItem>> AllAvatars() { return Entries(); }
  static std::vector<std::shared_ptr<AvatarItem>> AllVisibleAvatars();
  static std::vector<std::shared_ptr<AvatarItem>> AllVisiblePlayerAvatars();
  static std::vector<std::shared_ptr<AvatarItem>> AllVisibleAIAvatars();
  // The number after the first underscore of a picture's name ("UserIcon_12" gives 12).
  static std::optional<int32_t> AvatarNumber(const std::string& imageName);

 protected:
  void PostLoad() override;
};

}  // namespace jollivo::lane::Hornclash
