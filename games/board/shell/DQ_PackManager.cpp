/*
 * Reads packs and their prices from the catalogue and hands out their character skeletons. Prices
 * are parsed from the raw "cost" list on each question, so CurrType and CurrValue keep nothing
 * between calls. Ownership is asked of DQ_PurchaseHandler, while the device's flag goes through
 * local storage under a key built from the pack's id. Skeleton requests pass from the routine
 * through CachedSkeleton to the resource loader, and share one map for the whole run.
 */
#include "games/board/shell/DQ_PackManager.h"

#include "engine/Log.h"
#include "framework/LocalStorage.h"
#include "games/board/shell/DQ_PurchaseHandler.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/LocalStorageKeys.h"

namespace jollivo::dicequest {
namespace {

std::shared_ptr<vintor::LocalStorage> Store() { return vintor::LocalStorage::GetLocalStorage(EventParameterMapping::APP_NAME); }

struct Cost {
  std::string type;
  int value = 0;
};

std::vector<Cost> CostsOf(const vintor::core::BaseModel& pack) {
  std::vector<Cost> costs;
  const vintor::JsonObjectPtr raw = pack.GetRaw();
  const vintor::JsonValue* list = raw ? raw->find(PackItemSchema::Currencys) : nullptr;
  // A pack without a cost list, or with something other than an array there, has no costs and so
  // counts as free in IsOwnedOrFree.
  if (!list || !list->isArray()) return costs;
  for (const vintor::JsonValue& entry : *list->array()) {
    // Entries that are not objects are skipped, so one malformed entry does not hide the prices
    // after it.
    if (!entry.isObject()) continue;
    const vintor::core::BaseModel cost(entry.object());
    costs.push_back({cost.GetAsString("t"), cost.GetInt("v")});
  }
  return costs;
}

}  // namespace

namespace {

std::vector<std::string> ListAt(const PackItem& pack, const char* key) {
  const std::string text = pack.GetAsString(key);
  // Empty text becomes an empty list here, without relying on how the splitter treats it.
  return text.empty() ? std::vector<std::string>{} : DQ_Util::SplitAtCommas(text);
}

}  // namespace

std::vector<std::string> PackItem::Skins() const { return ListAt(*this, PackItemSchema::Skins); }
std::vector<std::string> PackItem::SkinsAnim() const { return ListAt(*this, PackItemSchema::SkinsAnim); }

std::string PackItem::CurrType() const {
  // Costs of coin 0 followed by gem 50 give "gem" here and 50 in CurrValue: an entry of 0 is
  // passed over, not taken as a price.
  for (const Cost& cost : CostsOf(*this))
    if ((cost.type == "coin" || cost.type == "gem") && cost.value > 0) return cost.type;
  return "";
}

int PackItem::CurrValue() const {
  for (const Cost& cost : CostsOf(*this))
    if (cost.value > 0) return cost.value;
  return 0;
}

bool PackItem::isPurchased() const { return DQ_PurchaseHandler::Instance().IsCharacterPackPurchased(PackID()); }
void PackItem::isPurchased(bool purchased) const { Store()->SetBool(LocalStorageKeys::Purchased(PackID()), purchased); }
bool PackItem::PurchasedOnDevice() const { return Store()->GetBoolOrDefault(LocalStorageKeys::Purchased(PackID())); }

std::vector<std::shared_ptr<PackItem>> DQ_PackManager::AllVisiblePacks() { return DQ_Util::VisibleBySort(Entries()); }

std::shared_ptr<PackItem> DQ_PackManager::GetPackById(const std::string& iPackId) {
  for (const auto& pack : Entries())
    if (pack->PackID() == iPackId) return pack;
  return nullptr;
}

std::map<std::string, DQ_PackManager::SkeletonPtr>& DQ_PackManager::PackSkeletons() {
  static std::map<std::string, SkeletonPtr> skeletons;
  return skeletons;
}

DQ_PackManager::SkeletonPtr DQ_PackManager::GetSkeletonDataFromResources(const std::string& skeletonDataId) {
  engine::anim::SkeletonData::Loaded loaded = engine::anim::SkeletonData::load(kSkeletonFolder + skeletonDataId);
  if (!loaded) engine::logWarning(loaded.error);
  return loaded.data;
}

DQ_PackManager::SkeletonPtr DQ_PackManager::CachedSkeleton(const std::string& skeletonDataId) {
  auto& cache = PackSkeletons();
  if (const auto found = cache.find(skeletonDataId); found != cache.end()) return found->second;
  SkeletonPtr loaded = GetSkeletonDataFromResources(skeletonDataId);
  // Only a successful load is stored, so a missing resource is tried, and warned about, again at
  // each request.
  if (loaded) cache.emplace(skeletonDataId, loaded);
  return loaded;
}

engine::Routine DQ_PackManager::GetSkeletonDataFromResourceOrAssetBundle(std::string skeletonDataId, SkeletonCallback callback) {
  const SkeletonPtr data = CachedSkeleton(skeletonDataId);
  // Runs before the first suspension, so a caller that awaits this routine may let the callback
  // write into its own locals, as PopulatePack does.
  if (data && callback) callback(data);
  co_await engine::waitSeconds(0);
}

}  // namespace jollivo::dicequest
