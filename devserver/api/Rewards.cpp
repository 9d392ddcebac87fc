/*
 * Adds a reward to a player's record, with sums that stop at the type's limits.
 */
#include "devserver/api/Rewards.h"

#include <algorithm>
#include <cstdint>

namespace devserver {

bool isCurrency(const std::string& itemId) { return itemId == "gold" || itemId == "gem"; }

int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Two numbers overflow only when they share a sign, so the sign of b tells which limit was
  // passed.
  return b > 0 ? INT64_MAX : INT64_MIN;
}

int32_t saturatingInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void grantReward(api::PlayerGame& record, const api::Reward& reward) {
  if (isCurrency(reward.itemid())) {
    int32_t& held = (*record.mutable_wallet())[reward.itemid()];
    // Summed in 64 bits before clamping: 2147483640 held plus 50 stays at 2147483647.
    held = saturatingInt32(int64_t{held} + reward.quantity());
    return;
  }
  auto& owned = *record.mutable_inventory()->mutable_items();
  if (std::find(owned.begin(), owned.end(), reward.itemid()) == owned.end()) owned.Add(std::string(reward.itemid()));
}

api::Reward makeReward(const std::string& itemId, int32_t quantity) {
  api::Reward reward;
  reward.set_itemid(itemId);
  reward.set_quantity(quantity);
  return reward;
}

}  // namespace devserver
