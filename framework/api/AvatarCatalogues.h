#pragma once
// What the REST client's avatar and player models read of the avatar catalogues: characters,
// avatar parts, part colours and default avatars. The catalogues belong to the profile and
// avatar screens, which sit above the framework; they implement this interface and install
// it at start-up. Without an installed one every lookup finds nothing.
//
// Main thread: Install and Installed, and every lookup.
//
//   AvatarCatalogues::Install(std::make_shared<AppAvatarCatalogues>());
//   if (auto part = AvatarCatalogues::Installed()->GetAvatarPart("AP-12")) use(part->Type);
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/BaseModel.h"
#include "framework/Json.h"

namespace vintor::api {

// One part of the avatar-part catalogue as the mappings see it: the part's id and the
// part type (the slot it fills: hair, top, ...).
struct AvatarPart {
  std::string Id;
  std::string Type;

  friend bool operator==(const AvatarPart&, const AvatarPart&) = default;
};

// One worn part: the part, its colour code and that colour's id in the colour catalogue
// (none when the code is unknown there).
struct AvatarPartColorMap {
  AvatarPart part;
  std::string colorCode;
  std::optional<std::string> colorId;

  static AvatarPartColorMap GetColorMap(AvatarPart part, std::string colorCode, std::optional<std::string> colorId) {
    return {std::move(part), std::move(colorCode), std::move(colorId)};
  }
  friend bool operator==(const AvatarPartColorMap&, const AvatarPartColorMap&) = default;
};

// The gender of a character's body, as the default-avatar catalogue sorts them.
enum class AvatarGender { Male = 0, Female = 1 };

class AvatarCatalogues {
 public:
  // The id of the male character.
  static constexpr const char* MaleCharacterId = "IGC-001";

  virtual ~AvatarCatalogues() = default;

  // The character with that id, or none.
  virtual std::shared_ptr<const core::BaseModel> GetCharacterById(std::string_view id) const = 0;
  // The character of the male gender, or none when the catalogue has none.
  virtual std::shared_ptr<const core::BaseModel> MaleCharacter() const = 0;
  // The avatar part with that id, or none.
  virtual std::optional<AvatarPart> GetAvatarPart(std::string_view partId) const = 0;
  // The id of the part colour with that code, or none.
  virtual std::optional<std::string> GetColorIdForCode(std::string_view colorCode) const = 0;
  // The document of a random entry of the whole default-avatar catalogue (the entry's own
  // object: "charId", its picture and part id -> colour code entries), or none when empty.
  virtual JsonObjectPtr RandomAvatar() const = 0;
  // The same among the default avatars of one gender.
  virtual JsonObjectPtr GetRandomAvatarForGender(AvatarGender gender) const = 0;
  // Every default avatar of one gender, in catalogue order (the entries' own objects).
  virtual std::vector<JsonObjectPtr> GetAvatarsForGender(AvatarGender /*gender*/) const { return {}; }

  // Replaces the installed catalogues; none uninstalls them.
  static void Install(std::shared_ptr<const AvatarCatalogues> catalogues);
  // The installed catalogues, or an empty set that finds nothing.
  static std::shared_ptr<const AvatarCatalogues> Installed();
};

}  // namespace vintor::api
