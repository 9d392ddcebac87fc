#pragma once
// The one completion type, under the framework's names: see engine/OnceCallback.h.
#include "engine/OnceCallback.h"

namespace vintor {

using engine::AbandonScope;
using engine::OnceCallback;
using engine::SilentIfStopped;

}  // namespace vintor

namespace quenbrook {
using vintor::AbandonScope;
using vintor::OnceCallback;
using vintor::SilentIfStopped;
}  // namespace quenbrook
