#pragma once
// The quiz's obstacles (resource "Bekora/obstacles", array "obstacles"): what each obstacle a
// theme lists is ("hole" or "roll"), which template shows it and which move config moves it.
//
// Guarantees: ids compare exactly, the first match wins, an unknown id gives none; a missing
// text reads empty; the template's path joins "Bekora", "prefabPath" and "prefabName" as the
// runner avatars' does.
//
//   std::shared_ptr<ObstacleConfig> hole = ObstacleConfigManager::GetConfig("desert_hole");
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "games/quiz/gameplay/MoveConfigManager.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::bekora {

struct ObstacleManagerJSONFields {
  static constexpr const char* JSONFileName = "obstacles";
  static constexpr const char* RootKey = "obstacles";
  static constexpr const char* Name = "name";
  static constexpr const char* Type = "type";
  static constexpr const char* MoveConfigId = "moveId";
  static constexpr const char* TemplatePath = "prefabPath";
  static constexpr const char* TemplateName = "prefabName";
};

struct ObstacleTypes {
  static constexpr const char* Hole = "hole";
  static constexpr const char* Rolling = "roll";
};

class ObstacleConfig : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string Name() const { return GetAsString(ObstacleManagerJSONFields::Name); }
  std::string Type() const { return GetAsString(ObstacleManagerJSONFields::Type); }
  std::string MoveConfigId() const { return GetAsString(ObstacleManagerJSONFields::MoveConfigId); }
  std::string TemplatePath() const { return GetAsString(ObstacleManagerJSONFields::TemplatePath); }
  std::string TemplateName() const { return GetAsString(ObstacleManagerJSONFields::TemplateName); }
  std::string TemplateFullPath() const;
  // Looked up at each read.
  std::shared_ptr<MoveConfig> moveConfig() const { return MoveConfigManager::GetConfig(MoveConfigId()); }
  bool IsRolling() const { return Type() == ObstacleTypes::Rolling; }
};

class ObstacleConfigManager : public quenbrook::Catalogue<ObstacleConfigManager, ObstacleConfig> {
 public:
  std::string ResourceName() const override;
  std::string RootKey() const override { return ObstacleManagerJSONFields::RootKey; }

  static std::vector<std::shared_ptr<ObstacleConfig>> AllConfigs() { return Entries(); }
  static std::shared_ptr<ObstacleConfig> GetConfig(const std::string& id);
};

}  // namespace jollivo::bekora
