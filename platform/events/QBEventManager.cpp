#include "platform/events/QBEventManager.h"

namespace quenbrook::core {

}  // namespace quenbrook::core
