#pragma once
// The stand-in's Purchase service: items of a game bought with that game's in-game
// currency, at the prices of a catalogue that tests set.
//
// Rules it keeps:
// - The buyer is the caller's session: a purchase for another player is refused
//   (INVALID_PLAYER), and the player must hold a record for the game (11001).
// - The price is the catalogue's, never the request's: an unknown item or cost option, or
//   a quantity below 1 or above kMaxQuantity (each unit is granted and listed on its own, so
//   the reply must stay small), is refused (70103). A wallet holding less than the price of the
//   quantity is refused (70101) and left as it was.
// - A purchase debits the price times the quantity and grants the item's rewards that many
//   times (Rewards.h); the reply carries the rewards and the record as stored.
// - A game with a wallet of its own (the quiz's game server keeps its coins, gems and reveals)
//   is priced here and paid there: the wallet debits and grants, and the reply carries the
//   rewards without a record (the game's own server tells the new balances).
//
//   auto service = std::make_unique<PurchaseService>(players);
//   service->catalog()->SetItem("dicequest", "pack_1", "1", "gold", 100, {makeReward("pack_1", 1)});
//
// Runs on gRPC's threads; the catalogue locks.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/proto/Protos/purchase.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/GameAccounts.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/SessionCalls.h"

namespace devserver {

struct PurchasePrice {
  std::string currency;
  int32_t amount = 0;
};

class PurchaseCatalog : public StatusOmission {
 public:
  using Price = PurchasePrice;

  static constexpr int32_t kMaxQuantity = 100;

  explicit PurchaseCatalog(std::shared_ptr<PlayerStore> players) : players_(std::move(players)) {}

  api::ErrorCode MakePurchase(const std::string& caller, const api::MakePurchaseRequest& request,
                              api::MakePurchaseReply& reply);

  // Test controls (and OmitStatus): the item of a game, one of its cost options and what it
  // grants.
  void SetItem(const std::string& gameId, const std::string& itemId, const std::string& costId, Price price,
               std::vector<api::Reward> rewards);
  // The game's purchases are paid from `wallet` from now on; none: from the records again.
  void SetWallet(const std::string& gameId, std::shared_ptr<GameWallet> wallet);

 private:
  struct Item {
    std::map<std::string, Price> costs;
    std::vector<api::Reward> rewards;
  };

  std::shared_ptr<PlayerStore> players_;
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, Item> items_;  // (game, item)
  std::map<std::string, std::shared_ptr<GameWallet>> wallets_;
};

class PurchaseService final : public api::Purchase::CallbackService {
 public:
  explicit PurchaseService(std::shared_ptr<PlayerStore> players)
      : players_(players), catalog_(std::make_shared<PurchaseCatalog>(std::move(players))) {}
  const std::shared_ptr<PurchaseCatalog>& catalog() const { return catalog_; }

  grpc::ServerUnaryReactor* MakePurchase(grpc::CallbackServerContext*, const api::MakePurchaseRequest*,
                                         api::MakePurchaseReply*) override;

 private:
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<PurchaseCatalog> catalog_;
};

}  // namespace devserver
