/*
 * Finds a catalogue element by its id and refreshes the two catalogues together.
 */
#include "shell/catalogue/GameElementManager.h"

#include "framework/UtilLists.h"
#include "shell/catalogue/Store.h"

namespace quenbrook {

std::shared_ptr<GameElement> GameElementManager::GetGameElementById(const std::string& id) {
  return vintor::Util::FirstOrDefault(Entries(), [&](const auto& element) { return element->Id() == id; });
}

void GameElementManager::Reload() {
  // Elements go first; the reverse order would build packs from the old ones.
  Catalogue::Reload();
  Store::Instance()->Reload();
}

}  // namespace quenbrook
