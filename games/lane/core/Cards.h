#pragma once
// The card catalogue: every card of the lane battle, defined once in the shipped document
// "Hornclash/Cards" (root "Cards"; a newer copy in the data folder wins), its on-device tuning
// overrides, the bot's per-card entries and the process-wide cache of bull skeletons.
//
// Guarantees: an overridable stat reads the lane battle's store first (the stat's prefix
// followed by the card id, "ManaCDID_3"), at every read, and the document's value otherwise;
// its setter writes only the store. The document is checked when it loads: a numeric value
// that does not parse, or an "ispc" that is not a boolean, is a load error naming document,
// card and key (LoadErrors()), and no exception leaves the catalogue. Skeleton ids go to the
// engine's skeleton loader as resource paths, which refuses absolute and climbing paths. Main
// thread.
//
//   for (const auto& card : CardManager::MyDeckCards()) if (card) cost += card->Mana();
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/anim/SkeletonData.h"
#include "games/lane/core/CatalogueCheck.h"

namespace jollivo::lane {

struct CardKeyString {
  static constexpr const char* Id = "Id";
  static constexpr const char* Type = "type";
  static constexpr const char* Name = "nm";
  static constexpr const char* Details = "details";
  static constexpr const char* Mana = "mana";
  static constexpr const char* ImageBlue = "ImageBlue";
  static constexpr const char* ImageRed = "ImageRed";
  static constexpr const char* BullFullImage = "BullFullImage";
  static constexpr const char* SkeletonData = "skeletonData";
  static constexpr const char* SkinPos = "skinPos";
  static constexpr const char* Weight = "weight";
  static constexpr const char* Damage = "damage";
  static constexpr const char* Speed = "speed";
  static constexpr const char* Force = "force";
  static constexpr const char* RageIncFactor = "rageincreasefactor";
  static constexpr const char* IncreaseFactor = "increasefactor";
  static constexpr const char* AccelerationTime = "accelerationtime";
  static constexpr const char* MaxForceDuration = "maxforceduration";
  static constexpr const char* Size = "size";
  static constexpr const char* Duration = "duration";
  static constexpr const char* IsPowerCard = "ispc";
  static constexpr const char* BlueImageName = "blueImageName";
  static constexpr const char* RedImageName = "redImageName";
  static constexpr const char* ImageNormal = "ImageNormal";
};

struct CardType {
  static constexpr const char* Bull = "bull";
  static constexpr const char* Spell = "spell";
};

// The store keys' prefixes of the six overridable stats.
struct CardOverride {
  static constexpr const char* Mana = "Mana";
  static constexpr const char* Weight = "Weight";
  static constexpr const char* Damage = "Damage";
  static constexpr const char* Speed = "Speed";
  static constexpr const char* Force = "Force";
  static constexpr const char* RageIncFactor = "RageIncFactor";
};

class Card : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string CardId() const { return GetString(CardKeyString::Id).value_or(""); }
  std::optional<std::string> Type() const { return GetString(CardKeyString::Type); }
  std::optional<std::string> Name() const { return GetString(CardKeyString::Name); }
  std::optional<std::string> Details() const { return GetString(CardKeyString::Details); }
  std::optional<std::string> ImageGlow(bool isBlue) const {
    return GetString(isBlue ? CardKeyString::ImageBlue : CardKeyString::ImageRed);
  }
  std::optional<std::string> BullFullImage() const { return GetString(CardKeyString::BullFullImage); }
  std::optional<std::string> SkeletonData() const { return GetString(CardKeyString::SkeletonData); }
  std::optional<std::string> SkinPost() const { return GetString(CardKeyString::SkinPos); }
  std::optional<std::string> BlueBullImageName() const { return GetString(CardKeyString::BlueImageName); }
  std::optional<std::string> RedBullImageName() const { return GetString(CardKeyString::RedImageName); }
  std::optional<std::string> ImageNormal() const { return GetString(CardKeyString::ImageNormal); }
  std::optional<std::string> ImpactPrefix(bool isBlue) const { return animation(isBlue, "Impact"); }
  std::optional<std::string> Run1Prefix(bool isBlue) const { return animation(isBlue, "Run1"); }
  std::optional<std::string> Run2Prefix(bool isBlue) const { return animation(isBlue, "Run2"); }
  std::optional<std::string> Push1Prefix(bool isBlue) const { return animation(isBlue, "Push1"); }
  std::optional<std::string> Push2Prefix(bool isBlue) const { return animation(isBlue, "Push2"); }

  int32_t Mana() const { return overriddenInt(CardOverride::Mana, CardKeyString::Mana); }
  void Mana(int32_t value) const { overrideInt(CardOverride::Mana, value); }
  int32_t Weight() const { return overriddenInt(CardOverride::Weight, CardKeyString::Weight); }
  void Weight(int32_t value) const { overrideInt(CardOverride::Weight, value); }
  int32_t Damage() const { return overriddenInt(CardOverride::Damage, CardKeyString::Damage); }
  void Damage(int32_t value) const { overrideInt(CardOverride::Damage, value); }
  int32_t Speed() const { return overriddenInt(CardOverride::Speed, CardKeyString::Speed); }
  void Speed(int32_t value) const { overrideInt(CardOverride::Speed, value); }
  float Force() const { return overriddenFloat(CardOverride::Force, CardKeyString::Force); }
  void Force(float value) const { overrideFloat(CardOverride::Force, value); }
  float RageIncFactor() const { return overriddenFloat(CardOverride::RageIncFactor, CardKeyString::RageIncFactor); }
  void RageIncFactor(float value) const { overrideFloat(CardOverride::RageIncFactor, value); }

  float IncreaseFactor() const { return GetFloat(CardKeyString::IncreaseFactor); }
  float AccelerationTime() const { return GetFloat(CardKeyString::AccelerationTime); }
  float MaxForceDuration() const { return GetFloat(CardKeyString::MaxForceDuration); }
  int32_t Size() const { return GetInt(CardKeyString::Size); }
  float Duration() const { return GetFloat(CardKeyString::Duration); }
  bool IsPowerCard() const { return GetBool(CardKeyString::IsPowerCard); }

 private:
  std::optional<std::string> animation(bool isBlue, const std::string& name) const {
    return GetString((isBlue ? "Blue_" : "Red_") + name);
  }
  int32_t overriddenInt(const std::string& prefix, const char* key) const;
  float overriddenFloat(const std::string& prefix, const char* key) const;
  void overrideInt(const std::string& prefix, int32_t value) const;
  void overrideFloat(const std::string& prefix, float value) const;
};

// One card entry of a bot behaviour.
class CardInfo : public vintor::core::BaseModel {
 public:
  CardInfo(vintor::JsonObjectPtr document, std::weak_ptr<vintor::core::BaseModel> parent)
      : BaseModel(std::move(document)), Parent(std::move(parent)) {}

  std::optional<std::string> CardID() const { return GetString("cardId"); }
  float SpawnProbability() const { return GetFloat("spawnProbability"); }
  float SpawnTime() const { return GetFloat("spawnTime"); }
  std::optional<std::string> LaneSpawnType() const { return GetString("laneSpawnType"); }

  // Weak: the behaviour holds its entries.
  std::weak_ptr<vintor::core::BaseModel> Parent;
};

class CardManager : public CheckedCatalogue<CardManager, Card> {
 public:
  using SkeletonPtr = std::shared_ptr<const engine::anim::SkeletonData>;
  using SkeletonCallback = std::function<void(const SkeletonPtr&)>;

  std::string ResourceName() const override { return "Hornclash/Cards"; }
  std::string RootKey() const override { return "Cards"; }

  static std::vector<std::shared_ptr<Card>> AllCards() { return Entries(); }
  // Exact, case-sensitive.
  static std::shared_ptr<Card> GetCardById(const std::string& id);
  // One entry per id of the player's deck, in deck order; an unknown id keeps an empty entry.
  static std::vector<std::shared_ptr<Card>> MyDeckCards();
  static std::vector<std::shared_ptr<Card>> GetAllBullCards() { return ofType(CardType::Bull); }
  static std::vector<std::shared_ptr<Card>> GetAllSpellCards() { return ofType(CardType::Spell); }

  // Shared by the whole process, never cleared: every skeleton once loaded stays.
  static std::map<std::string, SkeletonPtr>& BullSkeletons();
  static void AddToBullSkeletons(const std::string& id, SkeletonPtr asset, bool force);
  // "Hornclash/Bull_SkeletonData/<id>" through the engine's loader; none when it refuses.
  static SkeletonPtr GetSkeletonDataFromResources(const std::string& id);
  // All in its first step: loads and caches the asset when it is not cached, then calls back
  // with the cached one; a skeleton that does not load caches nothing and never calls back.
  static engine::Routine GetSkeletonDataFromResourceOrAssetBundle(std::string id, SkeletonCallback callback);

 protected:
  void PostLoad() override;

 private:
  static std::vector<std::shared_ptr<Card>> ofType(const std::string& type);
};

}  // namespace jollivo::lane
