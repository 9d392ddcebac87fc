#pragma once
// The shell's parts of the facade: its catalogues for the in-house API, its hosted games
// (the game loader's loaded game, the game manager's state) and the synced documents' checks
// and refreshes. The app's wiring step hands them to the facade and its environments, and so
// do the tests that run the shell's behaviour through it (ShellFacade).
//
//   core::QBSDKManager::Parts parts = ShellFacadeParts();
//   core::FacadeEnvironments environments(parts);
//   core::QBSDKManager::Made facade(std::move(parts));
//
// The facade is only named here: a file that calls it includes platform/facade/QBSDKManager.h.
// Main thread only.
#include <memory>

#include "platform/facade/FacadeParts.h"

namespace quenbrook {

namespace core {
class QBSDKManager;
}  // namespace core

core::FacadeParts ShellFacadeParts();

// The facade with the shell's parts, made after the environments it answers and removed
// before them, as the app's wiring step makes them: for the tests that run the shell's
// behaviour through a facade without the rest of the app.
//
//   std::optional<ShellFacade> facade;
//   facade.emplace();
//   (*facade).SDK();
class ShellFacade {
 public:
  explicit ShellFacade(core::FacadeParts parts = ShellFacadeParts());
  ~ShellFacade();
  ShellFacade(const ShellFacade&) = delete;
  ShellFacade& operator=(const ShellFacade&) = delete;

  core::QBSDKManager& operator*() const;
  core::QBSDKManager* operator->() const { return &**this; }

 private:
  struct Run;  // the environments, then the facade
  std::unique_ptr<Run> run_;
};

}  // namespace quenbrook
