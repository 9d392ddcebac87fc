/*
 * Keeps one entry per normalized path, holding a builder, a built root or both. Registering a
 * builder defers the work to loadTemplate, which builds the root on the first load and hands out
 * that same root afterwards; registering an object stores a finished copy and no builder. Roots
 * are created in the templates scene.
 */
#include "engine/Templates.h"

#include <algorithm>

#include "engine/detail/World.h"

namespace engine {

using detail::World;

namespace {

std::string normalized(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

std::string lastPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void registerTemplate(std::string path, TemplateBuilder build) {
  World& world = World::get();
  detail::TemplateEntry& entry = world.templates[normalized(path)];
  destroy(entry.root);  // built from the builder it replaces
  entry.root = {};
  entry.build = std::move(build);
}

void registerTemplate(std::string path, const GameObject& original) {
  World& world = World::get();
  // Copied before the entry is touched, so a copy that fails leaves the earlier template under
  // this path in place.
  GameObject* copy = world.instantiate(original, nullptr, false, &world.scenes.templates());
  if (!copy) return;
  copy->setName(original.name());  // a stored template keeps its name; its copies get "(Clone)"
  detail::TemplateEntry& entry = world.templates[normalized(path)];
  destroy(entry.root);
  entry.root = Handle<GameObject>(copy);
  entry.build = {};
}

Handle<GameObject> loadTemplate(std::string_view path) {
  World& world = World::get();
  const std::string key = normalized(path);
  auto it = world.templates.find(key);
  if (it == world.templates.end()) return {};
  if (it->second.root || !it->second.build) return it->second.root;
  GameObject* root = world.createObject(lastPart(key), nullptr, &world.scenes.templates());
  TemplateBuilder build = it->second.build;  // a copy: it may register templates itself
  // Set after the builder returns, so a builder that threw leaves it false and the half-filled
  // root is destroyed instead of stored.
  bool built = false;
  const std::string what = "the builder of template \"" + key + "\"";
  world.guarded(nullptr, what.c_str(), [&] {
    build(*root);
    built = true;
  });
  if (!built) {
    world.destroy(*root, 0);  // no callbacks: templates have had none
    return {};
  }
  it->second.root = Handle<GameObject>(root);
  return it->second.root;
}

}  // namespace engine
