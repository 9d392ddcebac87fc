#pragma once
// The engine's retry wait (engine/RetryBackoff.h), for the layers above it: the same type.
#include "engine/RetryBackoff.h"

namespace vintor {

using RetryBackoff = engine::RetryBackoff;

}  // namespace vintor
