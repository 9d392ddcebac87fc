#pragma once
// The nested records of a game object: a play mode, a downloadable asset and the block of
// the description screen. Each reads its own object; a missing key reads as 0 or none.
// Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "framework/Json.h"
#include "shell/catalogue/GameItemFields.h"

namespace quenbrook {

class GameModeDetails : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  static constexpr const char* Mode_Key = "m";
  static constexpr const char* Duration = "dur";
  static constexpr const char* NumPlayersInTeam_Key = "team";
  static constexpr const char* MinNumPlayers_Key = "min";
  static constexpr const char* MaxNumPlayers_Key = "max";

  // A GameMode number.
  std::int32_t Mode() const { return GetInt(Mode_Key); }
  std::int32_t InviteDuration() const { return GetInt(Duration); }
  std::int32_t NumPlayersInTeam() const { return GetInt(NumPlayersInTeam_Key); }
  std::int32_t MinNumPlayers() const { return GetInt(MinNumPlayers_Key); }
  std::int32_t MaxNumPlayers() const { return GetInt(MaxNumPlayers_Key); }
};

class AssetDetails : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  static constexpr const char* Scene_Key = "scene";
  static constexpr const char* Address_Key = "addr";
  static constexpr const char* Label_Key = "lbl";

  std::int32_t Scene() const { return GetInt(Scene_Key); }
  // The address of the downloadable scene asset.
  std::string Address() const { return GetString(Address_Key).value_or(""); }
  std::string Label() const { return GetString(Label_Key).value_or(""); }
};

class GameDescDetails : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  // Picture addresses of the carousel.
  std::vector<std::string> GameDescCarouselImg() const { return GetStringList(GameItemFields::GameDescCarousel); }
  std::string GameDescBgColor() const { return GetString(GameItemFields::GameDescCarouselBgClr).value_or(""); }
  std::vector<std::string> GameDescHdr() const { return GetStringList(GameItemFields::GameDetailHdr); }
  std::vector<std::string> GameDescExplanation() const { return GetStringList(GameItemFields::GameDetailDesc); }
};

}  // namespace quenbrook
