#pragma once
// Gives every material under its object the shader found again by its name: each world
// renderer's shared material (one copy for every renderer that shared it, so they still share)
// and its own copy. A name the shader table does not know is logged and its material left as
// it was. Nothing of the game calls it; a scene may.
//
//   object->addComponent<ReapplyShaders>()->Apply();
//
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Shaders.h"
#include "engine/ui/WorldRenderer.h"

namespace jollivo::lane {

class ReapplyShaders : public engine::Behaviour {
 public:
  // The renderers found under the object and the shader names of the one last processed.
  std::vector<engine::Handle<engine::ui::WorldRenderer>> renderers;
  std::vector<std::string> shaderNames;

  void Apply();
};

}  // namespace jollivo::lane
