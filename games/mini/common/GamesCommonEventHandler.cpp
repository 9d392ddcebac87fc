#include "games/mini/common/GamesCommonEventHandler.h"

#include "engine/Threads.h"

namespace jollivo::common {

GamesCommonEventHandler& GamesCommonEventHandler::Instance() {
  engine::assertMainThread("GamesCommonEventHandler::Instance");
  static GamesCommonEventHandler* hub = new GamesCommonEventHandler();  // lives as long as the process
  return *hub;
}

}  // namespace jollivo::common
