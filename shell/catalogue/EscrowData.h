#pragma once
// An escrow: rewards the server holds for the player until they are claimed, read from the
// "escrows" array of the REST client's replies. A read-only view over its object.
//
// Main thread.
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseModel.h"

namespace quenbrook {

struct EscrowType {
  static constexpr const char* FacebookReferralReward = "facebook-referral-reward";
  static constexpr const char* FacebookConnectReward = "facebook-connect-reward";
};

class EscrowData : public vintor::core::BaseModel {
 public:
  static constexpr const char* EscrowIdKey = "_id";
  static constexpr const char* PlayerIdKey = "pid";
  static constexpr const char* TypeKey = "tp";
  static constexpr const char* ClaimedKey = "clm";
  static constexpr const char* ItemsKey = "it";

  using BaseModel::BaseModel;

  std::string EscrowId() const { return GetString(EscrowIdKey).value_or(""); }
  std::string PlayerId() const { return GetString(PlayerIdKey).value_or(""); }
  std::string Type() const { return GetString(TypeKey).value_or(""); }
  bool Claimed() const { return GetBool(ClaimedKey); }
  // The element id ("ge") of each held item that has one, in order. While "it" is absent or
  // empty, the list of the last read that found items (none before any did).
  std::optional<std::vector<std::string>> ItemIds() const;

 private:
  mutable std::optional<std::vector<std::string>> _ItemIds;
};

}  // namespace quenbrook
