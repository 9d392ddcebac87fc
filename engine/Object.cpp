/*
 * Hands both kinds of destruction on to the detail::World that get() returns, adding no checks.
 */
#include "engine/Object.h"

#include "engine/detail/World.h"

namespace engine {

void destroy(Object& object, float delaySeconds) {
  detail::World::get().destroy(object, delaySeconds);
}

void destroyImmediate(Object& object) {
  detail::World::get().destroyImmediate(object);
}

}  // namespace engine
