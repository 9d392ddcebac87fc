#pragma once
// The shell's parts of the facade: its catalogues for the in-house API, its hosted games
// (the game loader's loaded game, the game manager's state) and the synced documents' checks
// and refreshes. The app's wiring step hands them to the facade, and so do the tests that run
// the shell's behaviour through it.
//
//   core::QBSDKManager::Made facade{ShellFacadeParts()};
//
// Main thread only.
#include "platform/facade/QBSDKManager.h"

namespace quenbrook {

core::QBSDKManager::Parts ShellFacadeParts();

}  // namespace quenbrook
