#pragma once
// One category of decks as the game server's deck list names it, with its decks in the order
// of its deck ids. Main thread only.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "games/quiz/content/ContentData.h"

namespace jollivo::bekora {

struct CategoryData {
  std::string _Name;
  std::string _Id;
  engine::Color _Color = engine::Color::white();
  std::vector<DeckData> _Decks;
};

}  // namespace jollivo::bekora
