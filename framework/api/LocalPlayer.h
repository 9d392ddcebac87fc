#pragma once
// What the REST client and the avatar mappings ask of the local player: who the player is
// (id, name, registered), the player's current character and equipped items, the avatar part
// map of the platform's current player record, and the wipe at log-out. Those belong to the
// local player profile and the platform facade, which sit above the framework; the app
// implements this interface over them and installs it at start-up.
//
// Without an installed one there is no own id (so only the empty id is the own player's),
// no name, no registration, no platform map, no current character or equipped items, and
// setting a current character or wiping goes nowhere. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "framework/Json.h"

namespace vintor::api {

class LocalPlayer {
 public:
  virtual ~LocalPlayer() = default;

  // The local player's id, or none before the player has one.
  virtual std::optional<std::string> Id() const = 0;
  // The local player's current character id.
  virtual std::optional<std::string> CurrentCharacter() const = 0;
  virtual void SetCurrentCharacter(const std::optional<std::string>& characterId) = 0;
  // The live avatar part map (part id -> colour code, with "charId") of the platform's
  // current player record, or none when there is no record or its map is empty.
  virtual JsonObjectPtr PlatformAvatarParts() const = 0;
  // The display name; the empty text when there is none.
  virtual std::string PlayerName() const { return {}; }
  // Whether the player has a profile the backend knows.
  virtual bool IsRegistered() const { return false; }
  // The raw equipped-items object of the player, or none.
  virtual JsonObjectPtr ItemsEquipped() const { return nullptr; }
  // Empties the app-wide device store and the profile's cached player, keeping the answer to
  // the notification permission question.
  virtual void ClearLocalStorage(bool userPermittedNotifications) { (void)userPermittedNotifications; }

  // Replaces the installed local player; none uninstalls it.
  static void Install(std::shared_ptr<LocalPlayer> player);
  // The installed local player, or none.
  static std::shared_ptr<LocalPlayer> Installed();
};

}  // namespace vintor::api
