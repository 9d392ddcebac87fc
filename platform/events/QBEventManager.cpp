#include "platform/events/QBEventManager.h"

namespace quenbrook::core {

QBEventManager& QBEventManager::Instance() {
  static QBEventManager instance;
  return instance;
}

}  // namespace quenbrook::core
