#pragma once
// Turns a game's locally kept progress into a PlayerGame message, for the games that keep
// their progress on the device and hand it to the match manager.
//
// The details table holds, under its keys: "unlocked" and "owned" (std::vector of text),
// "equipped" (std::vector<api::EquippedItem>), "stats" (std::map of text to std::any)
// and "wallet" (std::map of text to int32_t). A missing key leaves that part empty; an
// entry of another shape is the calling game's error: it is logged by its key and that part
// stays empty, the rest of the record is built.
// A stat travels by its exact type: int32_t, int64_t, float, double, bool and text; any
// other becomes a value with no kind.
//
//   auto game = QBPlayerGameBuilder::BuildPlayerGameObject("dicequest", id, [&] { return details; });
//
// No state; any thread.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backend/proto/Protos/base.pb.h"

namespace quenbrook::core::models {

class QBPlayerGameBuilder {
 public:
  static constexpr const char* StatsKey = "stats";
  static constexpr const char* WalletKey = "wallet";
  static constexpr const char* UnlockedKey = "unlocked";
  static constexpr const char* OwnedKey = "owned";
  static constexpr const char* EquippedKey = "equipped";

  using Details = std::map<std::string, std::any>;
  using Stats = std::map<std::string, std::any>;
  using Wallet = std::map<std::string, int32_t>;
  using Names = std::vector<std::string>;

  static api::PlayerGame BuildPlayerGameObject(const std::string& gameId, const std::string& playerId,
                                               const std::function<Details()>& detailsSource);
  // Each source may be absent; its part then stays empty. Nothing is equipped.
  static api::PlayerGame BuildPlayerGameObject(const std::string& gameId, const std::string& playerId,
                                               const std::function<Stats()>& statsSource,
                                               const std::function<Wallet()>& walletSource,
                                               const std::function<Names()>& unlockedSource,
                                               const std::function<Names()>& ownedSource);
};

}  // namespace quenbrook::core::models
