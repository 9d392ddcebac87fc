#pragma once
// The quiz's commands of the debug console (engine/DebugConsole.h), offered from the
// component's start until it is destroyed:
//   "debug" N          the app's log level (framework/QBDebug.h) becomes N, a whole number
//   "highlights" B     the highlights screen shows every temporary highlight ("true"/"false", 1/0)
// An argument that does not read leaves everything as it was.
//
//   GameObject::create("Console")->addComponent<BKRConsoleCommand>();
//   engine::DebugConsole::Run("debug", "20");
// Main thread only.
#include <string>

#include "engine/Behaviour.h"

namespace jollivo::bekora {

class BKRConsoleCommand : public engine::Behaviour {
 public:
  void Start() override;
  void OnDestroy() override;

  static bool SetDebugBuild(const std::string& level);
  static bool SetTempHighlights(const std::string& show);
};

}  // namespace jollivo::bekora
