#pragma once
// Templates: scene objects kept as resources, found by resource path and copied with
// instantiate (GameObject.h).
//
// Guarantees: a template is built by its builder the first time it is loaded and then kept;
// it lives outside every scene, so its behaviours get no callbacks and searches of the loaded
// scenes never see it. Paths read "\\" as "/". A path nobody registered loads none, not an
// error; a builder that throws is logged and loads none, and the next load tries again.
// Main thread only.
//
//   registerTemplate("Prefabs/Coin", [](GameObject& coin) { coin.addComponent<Spin>(); });
//   Handle<GameObject> coin = instantiate(*loadTemplate("Prefabs/Coin"));
#include <functional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"

namespace engine {

// Fills the template's root, which is already named after the last part of the path.
using TemplateBuilder = std::function<void(GameObject& root)>;

void registerTemplate(std::string path, TemplateBuilder build);
// Stores a copy of `original` (made now, as instantiate makes one) under `path`.
void registerTemplate(std::string path, const GameObject& original);
Handle<GameObject> loadTemplate(std::string_view path);

}  // namespace engine
