#include "framework/BaseConfigManager.h"

#include <algorithm>
#include <mutex>

#include "framework/UtilLists.h"

namespace vintor::core {

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::shared_ptr<IBaseConfig>> configurations;
};

Registry& registry() {
  static Registry state;
  return state;
}

}  // namespace

std::vector<std::shared_ptr<IBaseConfig>> BaseConfigManager::Configurations() {
  std::lock_guard lock(registry().mutex);
  return registry().configurations;
}

void BaseConfigManager::AddConfiguration(std::shared_ptr<IBaseConfig> config) {
  if (!config) return;
  std::lock_guard lock(registry().mutex);
  auto& list = registry().configurations;
  if (std::find(list.begin(), list.end(), config) == list.end()) list.push_back(std::move(config));
}

std::shared_ptr<IBaseConfig> BaseConfigManager::GetConfiguration(std::string_view resourceName) {
  std::lock_guard lock(registry().mutex);
  return Util::FirstOrDefault(registry().configurations,
                              [&](const std::shared_ptr<IBaseConfig>& c) { return c->ResourceName() == resourceName; });
}

}  // namespace vintor::core
