#pragma once
// The board game's character packs as its config "R_Dicequest/Packs" lists them (root key
// "Packs"): each dresses the four tokens in one skeleton's skins (blue, red, green, yellow),
// priced in coins or gems. Which packs the player owns and wears lives in the server record
// (DQ_PurchaseHandler.h); the device keeps only the "<id>_Purchased" flags that seed a first
// record.
//
// Guarantees: the visible packs come by "sort"; a lookup by id is exact (case counts). A
// pack's skeleton is loaded once per run from "R_Dicequest/Pack_SkeletonData/" and shared
// (PackSkeletons); a missing one is never cached and never called back.
//
//   for (const auto& pack : DQ_PackManager::AllVisiblePacks()) tile.Show(pack->Name(), pack->CurrValue());
//   hero->startRoutine(DQ_PackManager::GetSkeletonDataFromResourceOrAssetBundle(pack->SkeletonData(), show));
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/anim/SkeletonData.h"
#include "framework/BaseModel.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::dicequest {

struct PackItemSchema {
  static constexpr const char* PackID = "ID";
  static constexpr const char* Name = "Name";
  static constexpr const char* SortOrder = "sort";
  static constexpr const char* IsVisible = "isv";
  static constexpr const char* SkeletonData = "SkeletonData";
  static constexpr const char* Skins = "Skins";
  static constexpr const char* SkinIconId = "SkinIconId";
  static constexpr const char* ColorIconId = "ColorIconId";
  static constexpr const char* BgImage = "BgImage";
  static constexpr const char* Detail = "Detail";
  static constexpr const char* TauntId = "TauntId";
  static constexpr const char* Currencys = "cost";
  static constexpr const char* SkinsAnim = "SkinsAnim";
};

class PackItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  static constexpr const char* kDefaultPackId = "IGH-001";

  std::string PackID() const { return GetAsString(PackItemSchema::PackID); }
  std::string Name() const { return GetAsString(PackItemSchema::Name); }
  int SortOrder() const { return GetInt(PackItemSchema::SortOrder); }
  bool IsVisible() const { return GetBool(PackItemSchema::IsVisible); }
  std::string SkeletonData() const { return GetAsString(PackItemSchema::SkeletonData); }
  // Blue, red, green and yellow, as the document lists them.
  std::vector<std::string> Skins() const;
  // Each skin's animation, in the same order.
  std::vector<std::string> SkinsAnim() const;
  std::string SkinIconId() const { return GetAsString(PackItemSchema::SkinIconId); }
  std::string ColorIconId() const { return GetAsString(PackItemSchema::ColorIconId); }
  std::string BgImage() const { return GetAsString(PackItemSchema::BgImage); }
  std::string Detail() const { return GetAsString(PackItemSchema::Detail); }
  std::string TauntId() const { return GetAsString(PackItemSchema::TauntId); }
  // "coin" or "gem" of the first cost entry of that type above 0; empty when there is none.
  std::string CurrType() const;
  // The first cost value above 0; 0 when there is none.
  int CurrValue() const;
  // Whether the server record owns it; the setter writes only the device's flag.
  bool isPurchased() const;
  void isPurchased(bool purchased) const;
  // Owned, or priced in neither coins nor gems: the default pack a first record wears without
  // owning it can be worn again, never bought.
  bool IsOwnedOrFree() const { return CurrType().empty() || isPurchased(); }
  // The device's flag alone, as the first record's seed reads it.
  bool PurchasedOnDevice() const;
};

class DQ_PackManager : public quenbrook::Catalogue<DQ_PackManager, PackItem> {
 public:
  using SkeletonPtr = std::shared_ptr<const engine::anim::SkeletonData>;
  using SkeletonCallback = std::function<void(const SkeletonPtr&)>;
  static constexpr const char* kSkeletonFolder = "R_Dicequest/Pack_SkeletonData/";

  std::string ResourceName() const override { return "R_Dicequest/Packs"; }
  std::string RootKey() const override { return "Packs"; }
  void Save() override {}

  static std::vector<std::shared_ptr<PackItem>> AllVisiblePacks();
  static std::shared_ptr<PackItem> GetPackById(const std::string& iPackId);

  // The run's loaded skeletons by name; never emptied.
  static std::map<std::string, SkeletonPtr>& PackSkeletons();
  // None (and a warning naming it) when there is no such resource.
  static SkeletonPtr GetSkeletonDataFromResources(const std::string& skeletonDataId);
  // The cached data, loaded and cached first when it is not; none when there is no such resource.
  static SkeletonPtr CachedSkeleton(const std::string& skeletonDataId);
  // All in its first step: loads and caches the data when it is not cached, then calls back
  // with the cached data; a missing resource ends it without a call.
  static engine::Routine GetSkeletonDataFromResourceOrAssetBundle(std::string skeletonDataId, SkeletonCallback callback);
};

}  // namespace jollivo::dicequest
