/*
 * Finds an obstacle's config by id with a linear scan and builds the paths of the document and the
 * templates.
 */
#include "games/quiz/gameplay/ObstacleConfigManager.h"

#include "games/quiz/gameplay/AvatarManager.h"

namespace jollivo::bekora {

std::string ObstacleConfig::TemplateFullPath() const { return GameTemplatePath(TemplatePath(), TemplateName()); }

std::string ObstacleConfigManager::ResourceName() const {
  return std::string(AvatarManager::kGameFolder) + "/" + ObstacleManagerJSONFields::JSONFileName;
}

// CreatObstacle takes null as an id to log and skip.
std::shared_ptr<ObstacleConfig> ObstacleConfigManager::GetConfig(const std::string& id) {
  for (const std::shared_ptr<ObstacleConfig>& config : Entries())
    if (config->Id() == id) return config;
  return nullptr;
}

}  // namespace jollivo::bekora
