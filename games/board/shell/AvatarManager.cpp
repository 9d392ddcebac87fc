/*
 * Builds each visible-avatar list by copying matching entries of the catalogue into a new vector
 * and sorting it, with the public functions differing just in the bot filter they pass.
 * Separately, it parses the number out of a picture's name.
 */
#include "games/board/shell/AvatarManager.h"

#include <algorithm>
#include <charconv>

namespace jollivo::dicequest {
namespace {

std::vector<std::shared_ptr<AvatarItem>> Visible(std::optional<bool> ai) {
  std::vector<std::shared_ptr<AvatarItem>> list;
  for (const auto& item : AvatarManager::AllAvatars())
    if (item->IsVisible() && (!ai || item->IsAi() == *ai)) list.push_back(item);
  // The stable sort keeps avatars with equal sort orders in catalogue order, so their cells don't
  // swap between calls.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->SortOrder() < b->SortOrder(); });
  return list;
}

}  // namespace

std::vector<std::shared_ptr<AvatarItem>> AvatarManager::AllVisibleAvatars() { return Visible(std::nullopt); }
std::vector<std::shared_ptr<AvatarItem>> AvatarManager::AllVisiblePlayerAvatars() { return Visible(false); }
std::vector<std::shared_ptr<AvatarItem>> AvatarManager::AllVisibleAIAvatars() { return Visible(true); }

std::optional<int> AvatarManager::AvatarNumber(const std::string& imageName) {
  const auto underscore = imageName.find('_');
  if (underscore == std::string::npos) return std::nullopt;
  const char* first = imageName.data() + underscore + 1;
  const char* last = imageName.data() + imageName.size();
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // The whole tail must parse: "UserIcon_07" gives 7, while "UserIcon_7b" stops early at the b and
  // "UserIcon_" has nothing to read, so both give nullopt.
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

}  // namespace jollivo::dicequest
