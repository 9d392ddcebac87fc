#include "games/quiz/tests/catalogue_support.h"

#include "games/quiz/gameplay/AudioManager.h"
#include "games/quiz/gameplay/AvatarManager.h"
#include "games/quiz/gameplay/MoveConfigManager.h"
#include "games/quiz/gameplay/ObstacleConfigManager.h"
#include "games/quiz/gameplay/TrackManager.h"

namespace jollivo::bekora::testing {

void DropCatalogues() {
  AvatarManager::Instance()->Clear();
  MoveConfigManager::Instance()->Clear();
  ObstacleConfigManager::Instance()->Clear();
  ThemeCatalogue::Instance()->Clear();
  SoundConfigManager::Instance()->Clear();  // else the first test to play a sound alone reads the document
}

}  // namespace jollivo::bekora::testing
