#pragma once
// The quiz's move configs (resource "Bekora/moveconfigs", array "moveconfigs"): the speeds,
// bounds and factors of the kinematic model of the things that move on the track, by id.
//
// Guarantees: ids compare exactly (case-sensitive), the first match wins, an unknown id gives
// none. Pairs convert to whole numbers with halves to even ([1.5, 2.5] is (2, 2)); a missing
// number reads 0, a missing or short pair as none.
//
//   std::shared_ptr<MoveConfig> runner = MoveConfigManager::GetConfig("runner");
// Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "framework/BaseModel.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::bekora {

class MoveConfig : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  static constexpr const char* SpeedField = "spd";
  static constexpr const char* SpeedMultiplierField = "spdm";
  static constexpr const char* SpeedMinField = "spdmin";
  static constexpr const char* SpeedMaxField = "spdmax";
  static constexpr const char* TimeMultiplierField = "tm";
  static constexpr const char* AccelDelayField = "acceld";
  static constexpr const char* AccelField = "accel";
  static constexpr const char* ImpulseField = "imp";
  static constexpr const char* ImpulseStopFactorField = "imps";
  static constexpr const char* TurnDelayField = "turnDelay";
  static constexpr const char* MaxTurnRateField = "maxTurnRate";
  static constexpr const char* SpeedRandomiserField = "spdrnd";
  static constexpr const char* SpeedMulRandomiserField = "spmrnd";
  static constexpr const char* SpeedMinRandomiserField = "spminrnd";
  static constexpr const char* SpeedMaxRandomiserField = "spmaxrnd";

  // A pair under the key, each element a whole number; none when the key is absent, empty or
  // not two numbers (a faulty pair is logged).
  std::optional<engine::Vector2> Pair(const char* key) const;
  // The same pair read as numbers, without rounding.
  std::optional<engine::Vector2> ExactPair(const char* key) const;

  engine::Vector2 Speed() const { return Pair(SpeedField).value_or(engine::Vector2{}); }
  std::optional<engine::Vector2> SpeedMultiplier() const { return Pair(SpeedMultiplierField); }
  std::optional<engine::Vector2> MinSpeed() const { return Pair(SpeedMinField); }
  std::optional<engine::Vector2> MaxSpeed() const { return Pair(SpeedMaxField); }
  std::optional<engine::Vector2> Acceleration() const { return Pair(AccelField); }
  std::optional<engine::Vector2> Impulse() const { return Pair(ImpulseField); }
  std::optional<engine::Vector2> ImpulseStopFactor() const { return Pair(ImpulseStopFactorField); }
  bool HasAcceleration() const { return Has(AccelField); }
  bool HasImpulse() const { return Has(ImpulseField); }
  bool HasImpulseStopFactor() const { return Has(ImpulseStopFactorField); }
  float TimeMultiplier() const { return Number(TimeMultiplierField); }
  float AccelDelay() const { return Number(AccelDelayField); }
  float TurnDelay() const { return Number(TurnDelayField); }
  float MaxTurnRate() const { return Number(MaxTurnRateField); }

 private:
  std::optional<engine::Vector2> ReadPair(const char* key, bool whole) const;
  bool Has(const char* key) const;
  // Documents never throw: an unusable number is logged and reads 0.
  float Number(const char* key) const;
};

class MoveConfigManager : public quenbrook::Catalogue<MoveConfigManager, MoveConfig> {
 public:
  std::string ResourceName() const override { return "Bekora/moveconfigs"; }
  std::string RootKey() const override { return "moveconfigs"; }

  static std::vector<std::shared_ptr<MoveConfig>> AllConfigs() { return Entries(); }
  static std::shared_ptr<MoveConfig> GetConfig(const std::string& id);
};

}  // namespace jollivo::bekora
