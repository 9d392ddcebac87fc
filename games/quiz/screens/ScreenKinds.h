#pragma once
// The screen components of the quiz's screens document (ScreensLayout.h), by the kind an
// entry names. On its own since each kind's component is a template of its own to compile.
// Main thread only.
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace jollivo::bekora {

class GenericScreen;

// Adds the kind's screen to the object (a helper component beside it for the splash and the
// invite pop-up): a bare screen, logged, for a kind that is none.
engine::Handle<GenericScreen> AddScreen(engine::GameObject& object, const std::string& kind);

}  // namespace jollivo::bekora
