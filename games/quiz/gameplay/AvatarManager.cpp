/*
 * Looks up avatars in the catalogue by id, position or chance, and builds the resource paths of
 * their templates.
 */
#include "games/quiz/gameplay/AvatarManager.h"

#include "engine/Random.h"
#include "games/quiz/content/PlayerProfile.h"

namespace jollivo::bekora {

std::string GameTemplatePath(const std::string& templatePath, const std::string& templateName) {
  std::string path = AvatarManager::kGameFolder;
  // Each part is a copy, so trimming leaves the caller's strings alone. "/runners/" and "fox" give
  // "Bekora/runners/fox", and two empty parts give "Bekora". Slashes inside a part are kept.
  for (std::string part : {templatePath, templateName}) {
    while (!part.empty() && part.front() == '/') part.erase(part.begin());
    while (!part.empty() && part.back() == '/') part.pop_back();
    if (!part.empty()) path += "/" + part;
  }
  return path;
}

std::shared_ptr<CharacterAvatar> AvatarManager::GetAvatarById(const std::string& id) {
  for (const std::shared_ptr<CharacterAvatar>& avatar : Entries())
    if (avatar->Id() == id) return avatar;
  return nullptr;
}

std::shared_ptr<CharacterAvatar> AvatarManager::FirstAvatar() {
  std::vector<std::shared_ptr<CharacterAvatar>> all = Entries();
  return all.empty() ? nullptr : all.front();
}

std::shared_ptr<CharacterAvatar> AvatarManager::RandomAvatar() {
  std::vector<std::shared_ptr<CharacterAvatar>> all = Entries();
  // Guards the index below, which has no valid value for an empty list.
  if (all.empty()) return nullptr;
  return all[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(all.size())))];
}

// There is no fallback at this point: an id that no avatar carries gives null, so callers need to
// check.
std::shared_ptr<CharacterAvatar> AvatarManager::CurrentAvatar() { return GetAvatarById(PlayerProfile::AvatarId()); }

}  // namespace jollivo::bekora
