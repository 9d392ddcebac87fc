/*
 * Walks the world renderers below its object and swaps their materials for copies whose shader
 * comes from a fresh lookup by name. Apply leads, and Resolved makes one copy at a time, handing
 * back nothing when the lookup fails.
 */
#include "games/lane/menu/ReapplyShaders.h"

#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace jollivo::lane {

using engine::ui::Material;

namespace {

// The material with its shader found again, or none when its name is unknown.
std::shared_ptr<Material> Resolved(const Material& material) {
  auto found = engine::ui::Shaders::Find(material.shader);
  if (!found) {
    engine::logWarning("ReapplyShaders: no shader \"" + material.shader + "\"; the material keeps its own");
    return nullptr;
  }
  auto copy = std::make_shared<Material>(material);
  copy->shader = *found;
  return copy;
}

}  // namespace

void ReapplyShaders::Apply() {
  renderers = gameObject().getComponentsInChildren<engine::ui::WorldRenderer>(true);
  std::map<const Material*, std::shared_ptr<const Material>> shared;
  for (const auto& renderer : renderers) {
    if (!renderer) continue;
    shaderNames.clear();
    for (const Material* material : {renderer->sharedMaterial.get(), static_cast<const Material*>(renderer->material.get())})
      if (material) shaderNames.push_back(material->shader);
    if (const Material* before = renderer->sharedMaterial.get()) {
      auto [at, fresh] = shared.try_emplace(before);
      // A failed lookup stays in the map as null, so a material shared by ten renderers is looked
      // up and logged once in a call, and those ten keep it.
      if (fresh) at->second = Resolved(*before);
      if (at->second) renderer->sharedMaterial = at->second;
    }
    // A renderer's own copy bypasses the map, so it stays unshared.
    if (renderer->material)
      if (auto own = Resolved(*renderer->material)) renderer->material = own;
  }
}

}  // namespace jollivo::lane
