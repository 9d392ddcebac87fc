// Objects the quiz's game server sends the client, read as the client reads them: a
// player-game object (level, balances, earnings, rewards and their decks), a match's
// questions, a deck, a user's variables and an entry of the room's USER_DATA with its profile
// text. Each input is one encoded object, read by every reader, its nested objects too; what
// does not read is left out, never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/Quiet.h"
#include "games/quiz/content/DeckData.h"
#include "games/quiz/content/MatchQuestions.h"
#include "games/quiz/rooms/PlayerInfo.h"
#include "games/quiz/rooms/UserData.h"
#include "sdk/zoneroom/Wire.h"

using namespace jollivo::bekora;
using sdk::zoneroom::Payload;

namespace {

size_t readAll(const Payload& object, int depth) {
  size_t read = 0;
  auto known = std::make_shared<DeckData>();
  known->Id = "science";
  const FetchedDeckLookup decks = [known](const std::string& id) { return id == known->Id ? known : nullptr; };
  PlayerInfo info;
  UpdatePlayerInfo(info, object, decks);
  UpdatePlayerInfo(info, object, decks);  // a second object over the first's values
  PlayerInfo snapshot;
  CopyPlayerInfo(snapshot, info, false);
  read += size_t(info.Level) + info.LevelName.size();
  if (std::optional<std::vector<PlayerReward>> rewards = GetRewards(object, decks)) read += rewards->size();
  if (std::optional<PlayerStats> earned = GetEarnings(object)) read += size_t(earned->Coins);
  read += QuestionsFromMatch(object).size();
  read += DeckData::FromPayload(object).SearchTags.size();
  if (UserDataPtr user = UserData::FromEntry("p-1", object)) {
    user->UpdateSFSData(object);
    read += user->Name().size();
  }
  sdk::zoneroom::User server{7, "p-1", false, object};
  if (UserDataPtr user = UserData::FromUser(server)) read += user->Name().size();
  if (std::optional<std::string> profile = object.getUtfString(UserData::PROFILE_DATA))
    read += UserProfileData::FromJson(*profile).has_value();
  if (depth < 3) {
    for (size_t i = 0; i < object.size(); ++i) {
      const sdk::zoneroom::PayloadValue& value = object.valueAt(i);
      if (const Payload* inner = value.getIf<Payload>()) read += readAll(*inner, depth + 1);
      if (const auto* list = value.getIf<std::vector<Payload>>())
        for (const Payload& inner : *list) read += readAll(inner, depth + 1);
    }
  }
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::quiet();
  Payload object;
  if (!sdk::zoneroom::decodeObject(std::string_view(reinterpret_cast<const char*>(data), size), object).empty()) return 0;
  return readAll(object, 0) == SIZE_MAX;
}
