#pragma once
// What the facade takes of the layers above the platform: the catalogues the in-house API
// reads, the hosted games, and what the wrappers read of the synced documents. The app's
// wiring step gives the shell's (shell/FacadeParts.h); with none there are no catalogues,
// no game and no document checks. Its types are only named here, so a file that passes the
// parts along does not pull the facade in.
//
//   core::FacadeParts parts = ShellFacadeParts();
//   core::QBSDKManager::Made facade(std::move(parts));   // QBSDKManager::Parts is this
#include <functional>
#include <memory>

namespace vintor::api {
class GameCatalogues;
}  // namespace vintor::api

namespace quenbrook {

struct ClientEnvironment;
class HostedGames;

namespace core {

struct FacadeParts {
  std::shared_ptr<vintor::api::GameCatalogues> catalogues;
  std::shared_ptr<HostedGames> games;
  std::function<void(ClientEnvironment&)> addToEnvironment;
};

}  // namespace core
}  // namespace quenbrook
