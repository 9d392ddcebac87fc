#include "games/quiz/content/PlayerProfile.h"

#include "engine/Random.h"
#include "games/quiz/gameplay/AvatarManager.h"

namespace jollivo::bekora {

std::string PlayerProfile::AvatarId() {
  std::string id = Store()->GetStringOrDefault(kAvatarId);
  if (id.empty()) {
    if (std::shared_ptr<CharacterAvatar> first = AvatarManager::FirstAvatar()) {
      id = first->Id().value_or("");
      SetAvatarId(id);
    }
  }
  return id;
}

void PlayerProfile::SetAvatarId(const std::string& id) { Store()->SetString(kAvatarId, id); }

std::string PlayerProfile::SkinName() {
  std::string name = Store()->GetStringOrDefault(kSkinName);
  if (name.empty()) {
    name = listAvatarSkinName[static_cast<std::size_t>(engine::Random::range(0, int(listAvatarSkinName.size())))];
    Store()->SetString(kSkinName, name);
  }
  return name;
}

std::string PlayerProfile::CurrentThemeId() { return Store()->GetStringOrDefault(kThemeId); }

void PlayerProfile::SetCurrentThemeId(const std::string& id) { Store()->SetString(kThemeId, id); }

int PlayerProfile::ExperimentNumber() {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  if (!store->HasKey(kExperimentNumber)) store->SetInt(kExperimentNumber, engine::Random::range(0, 100) % 2);
  return store->GetIntOrDefault(kExperimentNumber);
}

bool PlayerProfile::SoundFX() {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  return !store->HasKey(kSoundFX) || store->GetBool(kSoundFX);
}

void PlayerProfile::SetSoundFX(bool on) { Store()->SetBool(kSoundFX, on); }

}  // namespace jollivo::bekora
