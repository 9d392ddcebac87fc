#pragma once
// The one weak-receiver type, under the framework's name: see engine/WeakReceiver.h.
#include "engine/WeakReceiver.h"

namespace vintor {

using engine::WeakReceiver;

}  // namespace vintor
