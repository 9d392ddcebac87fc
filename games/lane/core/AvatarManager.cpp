/*
 * Filters and orders the avatar catalogue for the visible lists, reads numbers out of picture
 * names, and checks the entries at load. The three visible lists share one filter, in which an
 * unset flag takes players and bots alike. The load check records errors and removes no item.
 */
#include "games/lane/core/AvatarManager.h"

#include <algorithm>
#include <exception>

namespace jollivo::lane::Hornclash {

namespace {

std::vector<std::shared_ptr<AvatarItem>> Visible(std::optional<bool> ai) {
  std::vector<std::shared_ptr<AvatarItem>> list;
  for (const auto& item : AvatarManager::AllAvatars())
    if (item->IsVisible() && (!ai || item->IsAi() == *ai)) list.push_back(item);
  // Stable, so avatars with equal sort values keep the catalogue's order.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->SortOrder() < b->SortOrder(); });
  return list;
}

}  // namespace

std::vector<std::shared_ptr<AvatarItem>> AvatarManager::AllVisibleAvatars() { return Visible(std::nullopt); }
std::vector<std::shared_ptr<AvatarItem>> AvatarManager::AllVisiblePlayerAvatars() { return Visible(false); }
std::vector<std::shared_ptr<AvatarItem>> AvatarManager::AllVisibleAIAvatars() { return Visible(true); }

// The whole rest of the name must be a number: "UserIcon_12b" gives none, since only two of three
// characters are read. An empty or overflowing number throws in stoi and gives none too.
std::optional<int32_t> AvatarManager::AvatarNumber(const std::string& imageName) {
  const auto underscore = imageName.find('_');
  if (underscore == std::string::npos) return std::nullopt;
  try {
    std::size_t used = 0;
    const std::string digits = imageName.substr(underscore + 1);
    const int value = std::stoi(digits, &used);
    if (used == digits.size()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

void AvatarManager::PostLoad() {
  auto items = Items();
  loadErrors_ = CheckItems(ResourceName(), items ? *items : std::vector<std::shared_ptr<AvatarItem>>{},
                           AvatarItemKeys::AvatarId,
                           {{AvatarItemKeys::SortOrder, ValueKind::Int},
                            {AvatarItemKeys::IsVisible, ValueKind::Bool},
                            {AvatarItemKeys::IsAi, ValueKind::Bool}});
}

}  // namespace jollivo::lane::Hornclash
