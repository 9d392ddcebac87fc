#include "devserver/api/PurchaseService.h"

#include "devserver/api/Rewards.h"
#include "devserver/api/SessionCalls.h"

namespace devserver {

void PurchaseCatalog::SetItem(const std::string& gameId, const std::string& itemId, const std::string& costId,
                              Price price, std::vector<api::Reward> rewards) {
  std::lock_guard lock(mutex_);
  Item& item = items_[{gameId, itemId}];
  item.costs[costId] = std::move(price);
  item.rewards = std::move(rewards);
}

void PurchaseCatalog::SetWallet(const std::string& gameId, std::shared_ptr<GameWallet> wallet) {
  std::lock_guard lock(mutex_);
  if (wallet) wallets_[gameId] = std::move(wallet);
  else wallets_.erase(gameId);
}

api::ErrorCode PurchaseCatalog::MakePurchase(const std::string& caller, const api::MakePurchaseRequest& request,
                                             api::MakePurchaseReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  Item item;
  Price price;
  std::shared_ptr<GameWallet> wallet;
  {
    std::lock_guard lock(mutex_);
    if (auto own = wallets_.find(request.gameid()); own != wallets_.end()) wallet = own->second;
    auto found = items_.find({request.gameid(), request.itemid()});
    if (found == items_.end()) return api::PURCHASE_MAKE_PURCHASE_INVALID_COST;
    auto cost = found->second.costs.find(request.costid());
    if (cost == found->second.costs.end()) return api::PURCHASE_MAKE_PURCHASE_INVALID_COST;
    item = found->second;
    price = cost->second;
  }
  if (request.quantity() < 1 || request.quantity() > kMaxQuantity) return api::PURCHASE_MAKE_PURCHASE_INVALID_COST;
  const int64_t total = int64_t{price.amount} * request.quantity();
  std::vector<api::Reward> granted;
  if (wallet) {
    for (int i = 0; i < request.quantity(); ++i) granted.insert(granted.end(), item.rewards.begin(), item.rewards.end());
    if (api::ErrorCode code = wallet->Pay(caller, price.currency, total, granted); code != api::SUCCESS) return code;
    for (auto& reward : granted) *reply.add_rewards() = std::move(reward);
    return api::SUCCESS;
  }
  api::ErrorCode code = players_->ChangeRecord(
      caller, request.gameid(),
      [&](api::PlayerGame& record) {
        auto& wallet = *record.mutable_wallet();
        auto held = wallet.find(price.currency);
        if (held == wallet.end() || held->second < total) return api::PURCHASE_MAKE_PURCHASE_INSUFFICIENT_CURRENCY;
        held->second -= static_cast<int32_t>(total);
        for (int i = 0; i < request.quantity(); ++i)
          for (const api::Reward& reward : item.rewards) {
            grantReward(record, reward);
            granted.push_back(reward);
          }
        return api::SUCCESS;
      },
      reply.mutable_playerforgame());
  if (code != api::SUCCESS) {
    reply.clear_playerforgame();
    return code;
  }
  for (auto& reward : granted) *reply.add_rewards() = std::move(reward);
  return api::SUCCESS;
}

grpc::ServerUnaryReactor* PurchaseService::MakePurchase(grpc::CallbackServerContext* context,
                                                        const api::MakePurchaseRequest* request,
                                                        api::MakePurchaseReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *catalog_, context, reply,
                         [&](const std::string& caller) { return catalog_->MakePurchase(caller, *request, *reply); });
  });
}

}  // namespace devserver
