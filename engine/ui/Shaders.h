#pragma once
// The shaders drawing knows, by name, for a material's shader name (WorldRenderer.h's
// Material) to be found again: a registered name is found, the renderer's default (the empty
// name) always is, any other name finds none. Stored for drawing only, as materials are.
// Main thread only.
//
//   engine::ui::Shaders::Register("Skeleton-Grayscale");
//   if (auto found = engine::ui::Shaders::Find(material.shader)) copy->shader = *found;
#include <optional>
#include <string>
#include <string_view>

namespace engine::ui::Shaders {

void Register(std::string_view name);
std::optional<std::string> Find(std::string_view name);
// Back to the default alone.
void Clear();

}  // namespace engine::ui::Shaders
