#pragma once
// What the platform reads of the shell's hosted games: the game most recently handed to a
// download (kept after the game is left) and the few facts the facade asks of a game, its
// deep-link data, whether a game scene runs, leaving it, and setting onboarding up again.
// The shell's game loader and game manager answer it (shell/FacadeParts.h), given to the
// facade by the app's wiring step; until then there is no game and each action does nothing.
//
//   auto item = HostedGames::Instance().LoadedItem();
//   bool audio = HostedGames::Instance().FactsOf(item).supportsAudioChat;
//
// Main thread only.
#include <memory>
#include <string>

#include "base/util/QBConstants.h"
#include "framework/Json.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class GameItem;

class HostedGames : public vintor::Replaceable<HostedGames> {
 public:
  // What the facade reads of a game item: empty and false for none.
  struct Facts {
    std::string id, code, product;
    bool supportsAudioChat = false;
  };

  virtual ~HostedGames() = default;
  virtual std::shared_ptr<GameItem> LoadedItem() { return nullptr; }
  virtual Facts FactsOf(const std::shared_ptr<GameItem>& /*item*/) { return {}; }
  // The loaded game's code; the app's own with none.
  virtual std::string GameCode() { return QBConstants::AppCode; }
  virtual vintor::JsonObjectPtr DeepLinkData() { return nullptr; }
  virtual void ClearDeeplinkData() {}
  // Whether a hosted game's scene is the one running.
  virtual bool IsInGame() { return false; }
  // Leaves the running game back to the main scene.
  virtual void UnloadGame() {}
  // Sets onboarding up again in a running game manager; none running: nothing to do.
  virtual void InitOnboarding() {}
};

}  // namespace quenbrook
