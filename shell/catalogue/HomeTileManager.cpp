/*
 * Reads the home-tiles document into a manager, sorts its tiles and turns its section codes into
 * screen sections. The static queries go through Instance(), which reads the document on first
 * use, and they search a copy of the sorted list. A refresh has two depths: Refresh() replaces the
 * singleton from the document, while RefreshTiles() keeps the tiles and redoes their order with
 * newly looked-up layout entries.
 */
#include "shell/catalogue/HomeTileManager.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "framework/BaseModel.h"
#include "framework/UtilLists.h"
#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/GameItem.h"
#include "framework/QBDebug.h"

namespace quenbrook {

namespace {

// eWhatsNew and eCommunityHighLights have no code here, so a document cannot ask for them.
constexpr std::pair<const char*, HomeScreenUISection> kSectionCodes[] = {
    {"online_frnds", HomeScreenUISection::eOnlineFriend},  {"party_gm", HomeScreenUISection::ePartyGames},
    {"feedback", HomeScreenUISection::eAppFeedBack},       {"suggested_frnd", HomeScreenUISection::eSuggestedFriends},
    {"games_gm", HomeScreenUISection::eGamesGame},         {"whatsapp_inv", HomeScreenUISection::eWhatsAppInvite},
    {"single_dv_gm", HomeScreenUISection::eSingleDeviceGame},
};

const std::vector<HomeScreenUISection> kDefaultSections = {
    HomeScreenUISection::eOnlineFriend,      HomeScreenUISection::ePartyGames, HomeScreenUISection::eAppFeedBack,
    HomeScreenUISection::eSuggestedFriends, HomeScreenUISection::eGamesGame,  HomeScreenUISection::eWhatsAppInvite,
    HomeScreenUISection::eSingleDeviceGame,
};

}  // namespace

std::string HomeTileManager::JSONFileName() { return PlatformDocument(RootKey); }

std::shared_ptr<HomeTileManager> HomeTileManager::ReadDocument() {
  auto manager = std::make_shared<HomeTileManager>();
  try {
    vintor::JsonObjectPtr document = ReadCatalogueDocument(JSONFileName());
    manager->HomeTilesList = vintor::core::BaseModel::GetListFromArray(document, RootKey, [](const vintor::JsonObjectPtr& tile) {
                               return std::make_shared<HomeTileDetails>(tile);
                             }).value_or(Tiles{});
    const vintor::JsonValue* sections = document->find(SectionsKey);
    // Kept beside the tiles so that RefreshTiles can rebuild the sections without reading the
    // document again.
    manager->_sections = sections ? sections->array() : nullptr;
    manager->PostLoad();
  } catch (const std::exception& error) {
    vintor::QBDebug::LogError(std::string("the home tiles are unreadable: ") + error.what());
    // Whatever was read before the throw goes with the old manager. The empty one still needs
    // PostLoad, which gives it the default sections.
    manager = std::make_shared<HomeTileManager>();
    manager->PostLoad();
  }
  return manager;
}

std::shared_ptr<HomeTileManager> HomeTileManager::Instance() {
  if (!_instance) _instance = ReadDocument();
  return _instance;
}

void HomeTileManager::PostLoad() {
  // Each tile's sort is read once, so a layout entry looked up during the sort stays put.
  std::vector<std::pair<int, std::shared_ptr<HomeTileDetails>>> keyed;
  for (const auto& tile : HomeTilesList) keyed.emplace_back(tile->GetSort(), tile);
  // Stable, so equal positions keep the order the list had before: sorts 3, 1, 3 come out as 1, 3,
  // 3 with the first 3 still ahead.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) HomeTilesList[i] = keyed[i].second;

  mHomeScreenSectionList.clear();
  std::vector<std::pair<std::int32_t, std::string>> sections;
  if (_sections) {
    for (const vintor::JsonValue& value : *_sections) {
      vintor::core::BaseModel section(value.object());
      sections.emplace_back(section.GetInt("sort_or"), section.GetString("sec_cd").value_or(""));
    }
  }
  // Only a list without entries gets the defaults; one whose codes are all unknown leaves the
  // section list empty.
  if (sections.empty()) {
    mHomeScreenSectionList = kDefaultSections;
    return;
  }
  std::stable_sort(sections.begin(), sections.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, code] : sections) {
    for (const auto& [known, section] : kSectionCodes) {
      if (code == known) mHomeScreenSectionList.push_back(section);
    }
  }
}

void HomeTileManager::Refresh() {
  // The caller must hold a shared_ptr to this manager, as Instance() gives: the assignment drops
  // the singleton's own reference, and the next line still uses the object.
  _instance = ReadDocument();
  RefreshTiles();
}

void HomeTileManager::RefreshTiles() {
  // A tile keeps the layout entry it looked up, so the entry must go before PostLoad calls
  // GetSort, or the old positions would be used again.
  for (const auto& tile : HomeTilesList) tile->Refresh();
  PostLoad();
}

HomeTileManager::Tiles HomeTileManager::MainTiles() {
  return vintor::Util::FilterList(HomeTiles(), [](const auto& tile) { return !tile->IsSubPackage(); });
}

HomeTileManager::Tiles HomeTileManager::GameTileUnderCategory(QBGameCategory category) {
  return vintor::Util::FilterList(HomeTiles(), [category](const auto& tile) {
    std::shared_ptr<GameItem> game = tile->GameDetails();
    return game && game->GameCategory() == static_cast<std::int32_t>(category) && game->CanShowTile();
  });
}

std::map<QBGameCategory, HomeTileManager::Tiles> HomeTileManager::GetAllGamesShowInHomeScreen() {
  std::map<QBGameCategory, Tiles> shown;
  for (QBGameCategory category :
       {QBGameCategory::ePartyGame, QBGameCategory::eCommonGame, QBGameCategory::eSingleDeviceGame}) {
    shown[category] = GameTileUnderCategory(category);
  }
  return shown;
}

std::shared_ptr<HomeTileDetails> HomeTileManager::GetHomeTileDetails(const std::string& id) {
  // If an id is repeated, the tile sorted first is the one found.
  return vintor::Util::FirstOrDefault(HomeTiles(), [&](const auto& tile) { return tile->Id() == id; });
}

}  // namespace quenbrook
