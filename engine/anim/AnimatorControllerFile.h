#pragma once
// Animator controllers kept as JSON resources, one document per controller, read into the
// AnimatorController an Animator takes (Animator.h).
//
// Guarantees: a loaded controller is complete and consistent: at least one state, every
// state named once with a clip and a length above 0, every event time within its clip, every
// transition's states known (an empty "from" is any state) and exit times not negative. Bad
// data is refused with a message naming the document and the fault; nothing half-read is
// handed out. Any thread (the controller is immutable once made).
//
// The format (every field but the names and the clip is optional; times in seconds):
//
//   {
//     "states": [                                      // the first is the default state
//       {"name": "Idle", "clip": "idle", "length": 1, "loop": true},
//       {"name": "Shine", "clip": "shine", "length": 0.5, "loop": false,
//        "events": [{"time": 0.5, "operation": "OnShineDone", "int": 0, "float": 0, "string": ""}]}
//     ],
//     "transitions": [
//       {"from": "", "to": "Shine", "trigger": "shine"},
//       {"from": "Shine", "to": "Idle", "bools": [{"parameter": "calm", "value": true}],
//        "hasExitTime": true, "exitTime": 1}
//     ]
//   }
//
//   auto loaded = loadAnimatorController("Fusecheck/Animations/fc_item");
//   if (!loaded) engine::logError(loaded.error); else animator->setController(loaded.controller);
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"

namespace engine::anim {

struct LoadedController {
  std::shared_ptr<const AnimatorController> controller;  // none when refused
  std::string error;                                     // why, naming the document and the fault
  explicit operator bool() const { return controller != nullptr; }
};

// From the app's resources by path without extension (Resources.h).
LoadedController loadAnimatorController(std::string_view resourcePath);
// From JSON text; `name` names the document in messages.
LoadedController parseAnimatorController(std::string_view json, const std::string& name);

}  // namespace engine::anim
