/*
 * Keeps each mark as a boolean in whichever store AnalyticsEvents names at the moment of the call;
 * nothing is cached here.
 */
#include "games/cards/quickplay/TutorialManager.h"

#include "games/cards/shell/AnalyticsEvents.h"

namespace jollivo::cards {

bool TutorialManager::IsTutorialComplete(const std::string& Key) {
  auto store = AnalyticsEvents::Store();
  if (!store->HasKey(Key)) store->SetBool(Key, false);
  return store->GetBool(Key);
}

void TutorialManager::SetTutorialComplete(const std::string& Key) { AnalyticsEvents::Store()->SetBool(Key, true); }

}  // namespace jollivo::cards
