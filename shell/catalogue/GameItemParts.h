#pragma once
// The nested records of a game object: a play mode, a downloadable asset and the block of
// the description screen. Each reads its own object; a missing key reads as 0 or none.
// Main thread.
#include <cstdint>
#include <memory>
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

  // Fresh mode objects of fixed values, one per call: one-on-one, team and group play.
  static std::shared_ptr<GameModeDetails> DefaultPVPDetails() { return Fixed(2, 150, 1, 1, 1); }
  static std::shared_ptr<GameModeDetails> DefaultTeamPVPDetails() { return Fixed(3, 150, 2, 4, 4); }
  static std::shared_ptr<GameModeDetails> DefaultGroupDetails() { return Fixed(4, 150, 10, 3, 10); }

 private:
  static std::shared_ptr<GameModeDetails> Fixed(int mode, int duration, int team, int min, int max) {
    auto document = vintor::JsonObject::make();
    document->set(Mode_Key, vintor::JsonValue(std::int64_t(mode)));
    document->set(Duration, vintor::JsonValue(std::int64_t(duration)));
    document->set(NumPlayersInTeam_Key, vintor::JsonValue(std::int64_t(team)));
    document->set(MinNumPlayers_Key, vintor::JsonValue(std::int64_t(min)));
    document->set(MaxNumPlayers_Key, vintor::JsonValue(std::int64_t(max)));
    return std::make_shared<GameModeDetails>(document);
  }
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
