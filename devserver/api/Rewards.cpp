#include "devserver/api/Rewards.h"

#include <algorithm>

namespace devserver {

bool isCurrency(const std::string& itemId) { return itemId == "gold" || itemId == "gem"; }

void grantReward(api::PlayerGame& record, const api::Reward& reward) {
  if (isCurrency(reward.itemid())) {
    (*record.mutable_wallet())[reward.itemid()] += reward.quantity();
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
