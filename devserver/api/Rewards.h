#pragma once
// What a granted reward does to a player's record on the stand-in: a currency ("gold",
// "gem") adds its quantity to the wallet; any other item joins the owned items once.
// Used by every service that grants: match ends, calendar and tournament claims, purchases.
//
// Any thread: works on the record it is given.
#include <cstdint>
#include <string>

#include "backend/proto/Protos/base.pb.h"

namespace devserver {

bool isCurrency(const std::string& itemId);
void grantReward(api::PlayerGame& record, const api::Reward& reward);
api::Reward makeReward(const std::string& itemId, int32_t quantity);

}  // namespace devserver
