/*
 * Keeps one process-wide set of names that registration adds to, lookup copies out of and clearing
 * empties.
 */
#include "engine/ui/Shaders.h"

#include <functional>
#include <set>

namespace engine::ui::Shaders {
namespace {

std::set<std::string, std::less<>>& names() {
  static std::set<std::string, std::less<>> registered;
  return registered;
}

}  // namespace

void Register(std::string_view name) {
  if (!name.empty()) names().emplace(name);
}

std::optional<std::string> Find(std::string_view name) {
  // The empty name is answered here because Register never stores it.
  if (name.empty()) return std::string();
  auto found = names().find(name);
  return found == names().end() ? std::nullopt : std::optional<std::string>(*found);
}

void Clear() { names().clear(); }

}  // namespace engine::ui::Shaders
