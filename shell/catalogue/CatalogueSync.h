#pragma once
// The catalogues' side of the remote-config sync: the check a fetched document must pass
// before it is saved (the owning catalogue's root key holding an array), and the refresh of
// that catalogue once a newer copy is saved. The sync itself is the config wrapper's; the
// app's start-up hands it this side.
//
//   ClientEnvironment env;
//   CatalogueSync::AddTo(env);
//   QBConfigService config(channel, env);
//   config.SyncPlatformConfigs(nullptr, [](bool ok) { connect(); });
//
// Main thread.
#include <string>

#include "backend/clients/ClientEnvironment.h"

namespace quenbrook {

class CatalogueSync {
 public:
  // True when the text is a JSON object and, for a document of the platform's table, has its
  // catalogue's root key with an array.
  static bool AcceptsConfig(const std::string& name, const std::string& text);
  // Sets the environment's check and the refreshes of the game settings, the A/B tests, the
  // game catalogue and the home tiles; leaves its other members as they are.
  static void AddTo(ClientEnvironment& env);
};

}  // namespace quenbrook
