#include "backend/clients/QBPurchaseClient.h"

#include <grpcpp/channel.h>
#include <memory>

#include "backend/clients/models/QBProtoPlayerGame.h"
#include "backend/proto/Protos/purchase.grpc.pb.h"

namespace quenbrook {

QBPurchaseClient::QBPurchaseClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), stub_(channel) {}

QBPurchaseClient::~QBPurchaseClient() = default;

void QBPurchaseClient::Dispose() { stub_.Close(); }

void QBPurchaseClient::MakePurchase(const std::string& playerId, const std::string& gameId, const std::string& itemId,
                                    const std::string& appliedTo, int32_t quantity, const std::string& currency,
                                    const std::string& actualCost, const std::map<std::string, std::any>* context,
                                    ClaimDone callback, const std::string& costId) {
  auto done = std::make_shared<ClaimDone>(std::move(callback));
  auto fail = [this, done](api::ErrorCode code) {
    std::move(*done).Run(QBRewardClaim(code, Environment().Messages.GENERIC_ERROR_MESSAGE, "", {}, nullptr));
  };
  std::optional<std::string> deviceId = Environment().AdvertisingId();
  if (!IsInitialized() || !deviceId) {
    Post([fail] { fail(api::UNKNOWN_ERROR); });
    return;
  }
  api::MakePurchaseRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  request.set_itemid(itemId);
  request.set_quantity(quantity);
  request.set_costid(costId);
  request.set_currency(currency);
  request.set_cost(actualCost);
  request.set_devicetype(deviceType_);
  request.set_deviceid(*deviceId);
  if (!appliedTo.empty()) request.set_appliedto(appliedTo);
  if (auto converted = core::models::QBProtoValue::ToValueDictionary(context))
    for (auto& [key, value] : *converted) (*request.mutable_context())[key] = std::move(value);
  Send<api::MakePurchaseReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->MakePurchase(call...); }, {},
      [done](const api::MakePurchaseReply& reply) {
        std::shared_ptr<core::models::QBPlayerGame> record;
        if (reply.has_playerforgame())
          record =
              std::make_shared<core::models::QBProtoPlayerGame>(std::make_shared<api::PlayerGame>(reply.playerforgame()));
        std::move(*done).Run(QBRewardClaim("", reply.status(),
                                           std::vector<api::Reward>(reply.rewards().begin(), reply.rewards().end()),
                                           std::move(record)));
      },
      [fail](const RpcFailure& failure) { fail(GetErrorCodeForRpcException(failure)); });
}

}  // namespace quenbrook
