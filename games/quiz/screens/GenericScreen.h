#pragma once
// The base of the quiz's screens and the kinds of its game alerts, as the hub passes them;
// the screens themselves come with the quiz's screen flow. Main thread only.
#include "engine/Behaviour.h"

namespace jollivo::bekora {

class GenericScreen : public engine::Behaviour {};

// Its kinds are named by the screen flow that shows them.
enum class AlertType : int {};

}  // namespace jollivo::bekora
