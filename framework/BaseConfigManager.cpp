/*
 * Keeps the catalogues in a vector for order and a name-to-slot map for lookup, both guarded by
 * one mutex. Callers get copies of the shared pointers, so they use them without holding the lock.
 */
#include "framework/BaseConfigManager.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace vintor::core {

namespace {

// The transparent hash and equality let find take a string_view without building a std::string.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct Registry {
  std::mutex mutex;
  std::vector<std::shared_ptr<IBaseConfig>> configurations;
  // Resource name → slot in `configurations`. Slots are never removed, so they stay valid.
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> slots;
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
  // Asked before locking: the mutex is not recursive, so an override that used the registry under
  // it would deadlock.
  std::string name = config->ResourceName();
  std::shared_ptr<IBaseConfig> replaced;  // released once the lock is left
  {
    std::lock_guard lock(registry().mutex);
    Registry& state = registry();
    // With two names registered a third gets slot 2, while a known name keeps its slot and the
    // size passed here is ignored.
    auto [slot, added] = state.slots.try_emplace(std::move(name), state.configurations.size());
    if (added) {
      state.configurations.push_back(std::move(config));
    } else {
      replaced = std::exchange(state.configurations[slot->second], std::move(config));
    }
  }
}

std::shared_ptr<IBaseConfig> BaseConfigManager::GetConfiguration(std::string_view resourceName) {
  std::lock_guard lock(registry().mutex);
  const Registry& state = registry();
  auto slot = state.slots.find(resourceName);
  return slot == state.slots.end() ? nullptr : state.configurations[slot->second];
}

}  // namespace vintor::core
