// A backend reply's bytes, as the wire models read them: a player's profile, a game record
// and a stat value, every field read back without a crash. The first byte picks the message.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/clients/models/QBProtoPlayerGame.h"
#include "backend/clients/models/QBProtoPlayerProfile.h"
#include "backend/clients/models/QBValue.h"
#include "backend/proto/Protos/player.pb.h"
#include "engine/Log.h"

using namespace quenbrook::core::models;

namespace {

void readProfile(const uint8_t* data, size_t size) {
  auto message = std::make_shared<api::PlayerProfile>();
  // Bytes that do not parse as this message end the run quietly, so the accessors below see only
  // parsed messages.
  if (!message->ParseFromArray(data, int(size))) return;
  QBProtoPlayerProfile profile(message);
  (void)profile.playerId();
  (void)profile.displayName();
  (void)profile.username();
  (void)profile.gender();
  (void)profile.country();
  (void)profile.timezone();
  (void)profile.gamesPlayed();
  // The list itself may be missing and so may single entries, so both are tested before use. Each
  // identity is then looked up again by its own id.
  if (auto& identities = profile.profiles())
    for (const auto& identity : *identities)
      if (identity) (void)profile.GetProfileIdentityForId(identity->profileId());
}

void readGame(const uint8_t* data, size_t size) {
  auto message = std::make_shared<api::PlayerGame>();
  if (!message->ParseFromArray(data, int(size))) return;
  QBProtoPlayerGame game(message);
  (void)game.gameId();
  (void)game.playerId();
  (void)game.Wallet();
  (void)game.avatarParts();
  (void)game.resources();
  // Keys come from the map being walked, so GetStat is asked for stats that are present.
  if (auto& stats = game.Stats())
    for (const auto& [key, value] : *stats) (void)game.GetStat(key);
  (void)game.Unlocked();
  (void)game.OwnedItems();
  (void)game.Mods();
  (void)game.PreparingItems();
  (void)game.Version();
  (void)game.EquippedDict();
  (void)game.EquippedItems();
}

void readValue(const uint8_t* data, size_t size) {
  api::Value value;
  if (value.ParseFromArray(data, int(size))) (void)ReadWireValue(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The comma expression runs once, on the first input, and switches logging off for the rest of
  // the process.
  static const bool quiet = (engine::setLogEnabled(false), true);
  (void)quiet;
  // Without a first byte there is nothing to pick by, and size - 1 would wrap to a huge length.
  if (size == 0) return 0;
  // A first byte of 7 gives 7 % 3 = 1, a game record; the remaining bytes are the message.
  switch (data[0] % 3) {
    case 0: readProfile(data + 1, size - 1); break;
    case 1: readGame(data + 1, size - 1); break;
    default: readValue(data + 1, size - 1); break;
  }
  return 0;
}
