#pragma once
// What the models, the local profile and the in-house API read of the app, answered through
// the facade, and the shell's catalogues and hosted games it was given: installed while this
// lives, removed when it goes. It is made before the facade and removed after it, by the
// app's wiring step or by a test that runs a facade of its own (shell/FacadeParts.h).
//
//   core::FacadeEnvironments environments(parts);
//   core::QBSDKManager::Made facade(parts);
//
// Main thread only; one at a time.
#include <memory>

#include "backend/clients/models/ModelEnvironment.h"
#include "base/profile/PlayerProfile.h"
#include "platform/facade/FacadeParts.h"

namespace quenbrook::core {

class FacadeEnvironments {
 public:
  explicit FacadeEnvironments(const FacadeParts& parts);
  ~FacadeEnvironments();
  FacadeEnvironments(const FacadeEnvironments&) = delete;
  FacadeEnvironments& operator=(const FacadeEnvironments&) = delete;

 private:
  models::ModelEnvironment models_;
  PlayerProfileEnvironment profile_;
  // Held while installed, so the hosted games outlive the facade that also holds them.
  std::shared_ptr<HostedGames> games_;
};

}  // namespace quenbrook::core
