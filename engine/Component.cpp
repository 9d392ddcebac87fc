/*
 * Reaches the transform through the owning object, so the component must be attached.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

Transform& Component::transform() const {
  return gameObject_->transform();
}

}  // namespace engine
