#pragma once
// The home screen's tiles and sections, from the home-tiles document (the data folder's copy
// when there is one). Tiles are sorted by their layout entry's sort position, else their own
// (equal positions in no set order); sections by their sort order, codes the app does not
// know skipped, and the default order when the document lists none. A document that is
// missing or cannot be read gives no tiles and the default sections.
//
//   for (auto& [category, tiles] : HomeTileManager::GetAllGamesShowInHomeScreen()) ...
//
// Main thread.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/catalogue/GameItemFields.h"
#include "shell/catalogue/HomeTileDetails.h"

namespace quenbrook {

enum class HomeScreenUISection {
  eOnlineFriend = 0,
  eWhatsNew = 1,
  ePartyGames = 2,
  eAppFeedBack = 3,
  eSuggestedFriends = 4,
  eGamesGame = 5,
  eCommunityHighLights = 6,
  eWhatsAppInvite = 7,
  eSingleDeviceGame = 8,
};

class HomeTileManager {
 public:
  using Tiles = std::vector<std::shared_ptr<HomeTileDetails>>;
  // The document's name in the remote-config sync.
  static constexpr const char* RootKey = "hometiles";
  static constexpr const char* SectionsKey = "hometiles_sec";
  // "Quenbrook/jsons/hometiles".
  static std::string JSONFileName();

  static std::shared_ptr<HomeTileManager> Instance();
  static Tiles HomeTiles() { return Instance()->HomeTilesList; }
  static std::vector<HomeScreenUISection> HomeScreenSectionList() { return Instance()->mHomeScreenSectionList; }
  static Tiles MainTiles();
  // The game tiles whose game is of that category and may show its tile, in tile order.
  static Tiles GameTileUnderCategory(QBGameCategory category);
  // Every category, in the enumeration's order, to its tiles (an empty list for none).
  static std::map<QBGameCategory, Tiles> GetAllGamesShowInHomeScreen();
  static std::shared_ptr<HomeTileDetails> GetHomeTileDetails(const std::string& id);

  // Forgets the singleton; the next Instance reads the document again.
  static void Clear() { _instance.reset(); }

  void PostLoad();
  // Reads the document into a new singleton; then this manager re-sorts by the current
  // layout, so its holders see that too.
  void Refresh();
  // Every tile drops its layout entry, then the tiles are re-sorted and the sections rebuilt.
  void RefreshTiles();

  Tiles HomeTilesList;
  std::vector<HomeScreenUISection> mHomeScreenSectionList;

 private:
  static std::shared_ptr<HomeTileManager> ReadDocument();

  vintor::JsonArrayPtr _sections;
  static inline std::shared_ptr<HomeTileManager> _instance;
};

}  // namespace quenbrook
