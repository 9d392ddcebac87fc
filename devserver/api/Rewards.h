#pragma once
// What a granted reward does to a player's record on the stand-in: a currency ("gold",
// "gem") adds its quantity to the wallet; any other item joins the owned items once.
// Used by every service that grants: match ends, calendar and tournament claims, purchases.
//
// Sums of numbers a client had a hand in (scores, wallets) saturate: they stop at the limit
// of the type that stores them instead of wrapping, so no match or grant is refused for it
// and no total ever turns negative.
//
// Any thread: works on the record it is given.
#include <cstdint>
#include <string>

#include "backend/proto/Protos/base.pb.h"

namespace devserver {

bool isCurrency(const std::string& itemId);
int64_t saturatingAdd(int64_t a, int64_t b);
int32_t saturatingInt32(int64_t value);
void grantReward(api::PlayerGame& record, const api::Reward& reward);
api::Reward makeReward(const std::string& itemId, int32_t quantity);

}  // namespace devserver
