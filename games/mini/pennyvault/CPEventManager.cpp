/*
 * Creates the channel on first access and drops it on request; the next access makes one without
 * handlers.
 */
#include "games/mini/pennyvault/CPEventManager.h"

namespace jollivo::pennyvault {

std::unique_ptr<CPEventManager> CPEventManager::instance_;

CPEventManager& CPEventManager::Instance() {
  if (!instance_) instance_ = std::make_unique<CPEventManager>();
  return *instance_;
}

void CPEventManager::DestroyInstance() { instance_.reset(); }

}  // namespace jollivo::pennyvault
