#pragma once
// The game's own event bus, kept on the scene: the match uses none of it.
#include "engine/Behaviour.h"

namespace jollivo::halteron {

class HTEventManager : public engine::Behaviour {};

}  // namespace jollivo::halteron
