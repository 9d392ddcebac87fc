#pragma once
// The lane battle's content manager as its menu carries it: the scene's one instance while
// it lives, found through Instance() (none before its scene is up, none after it goes); it
// does nothing else.
//
//   if (auto content = HC_ContentManager::Instance()) ...
//
// Main thread.
#include "engine/Behaviour.h"
#include "framework/SceneSingleton.h"

namespace jollivo::lane {

class HC_ContentManager : public engine::Behaviour, public vintor::SceneSingleton<HC_ContentManager> {
 protected:
  void Awake() override { RegisterInstance(); }
  void OnDestroy() override { UnregisterInstance(); }
};

}  // namespace jollivo::lane
