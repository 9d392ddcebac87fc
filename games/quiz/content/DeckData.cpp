/*
 * Copies a server payload into a deck with a fallback for each absent field, so refilling a deck
 * clears its old values but leaves _Texture in place.
 */
#include "games/quiz/content/DeckData.h"

namespace jollivo::bekora {

void DeckData::Fill(const sdk::zoneroom::Payload& object) {
  Name = object.getUtfString("name").value_or("");
  Id = object.getUtfString("id").value_or("");
  Desc = object.getUtfString("desc").value_or("");
  Icon = object.getUtfString("icon").value_or("");
  Label = object.getUtfString("label").value_or("");
  const std::vector<std::string>* tags = object.getUtfStringArray("searchTags");
  // The array comes as a pointer that may be null, so it is tested before the copy.
  SearchTags = tags ? *tags : std::vector<std::string>{};
  UnlockLevel = object.getInt("unlockLvl").value_or(0);
  IsLocked = object.getBool("isLocked").value_or(false);
}

}  // namespace jollivo::bekora
