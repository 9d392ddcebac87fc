/*
 * Reads the round configs of the player's experiment group and looks them up by id or number. Each
 * look-up builds and sorts a fresh list through AllRounds, and the round-number one falls back to
 * a second scan for "default".
 */
#include "games/quiz/gameplay/RoundsManager.h"

#include <algorithm>
#include <charconv>

#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/AvatarManager.h"

namespace jollivo::bekora {

// The text has to be one int from end to end: "12" gives 12, while "12a", "+5", "2.0" and a number
// beyond int's range give 0.
int Round::Whole(const char* key) const {
  const std::string text = GetAsString(key);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string RoundsManager::ResourceName() const {
  return std::string(AvatarManager::kGameFolder) + "/" + RoundJSONFields::JSONFileName + std::to_string(PlayerProfile::ExperimentNumber());
}

std::string RoundsManager::RootKey() const {
  return RoundJSONFields::RootKey + std::to_string(PlayerProfile::ExperimentNumber());
}

std::vector<std::shared_ptr<Round>> RoundsManager::AllRounds() {
  std::vector<std::shared_ptr<Round>> rounds = Entries();
  // Sorting works on the local list; the stable sort is what keeps rounds of equal key in document
  // order.
  std::stable_sort(rounds.begin(), rounds.end(),
                   [](const std::shared_ptr<Round>& a, const std::shared_ptr<Round>& b) { return a->SortId() < b->SortId(); });
  return rounds;
}

std::shared_ptr<Round> RoundsManager::GetRoundById(const std::string& id) {
  for (const std::shared_ptr<Round>& round : AllRounds())
    if (round->Id() == id) return round;
  return nullptr;
}

std::shared_ptr<Round> RoundsManager::GetRoundByRoundNum(int number) {
  for (const std::shared_ptr<Round>& round : AllRounds())
    if (round->RoundNum() == number) return round;
  return GetDefaultRound();
}

}  // namespace jollivo::bekora
