#pragma once
// The wrapper of the backend Purchase service, and the manager through which the games
// buy items of a game with its in-game currency.
//
// A purchase has the shape of GRPCClientBase and answers once, on the main thread, with a
// QBClaimResponse: the server's Status (a success exactly when it is present with code 0),
// the rewards granted in the server's order and the record after the purchase (none when
// the reply has none); it never moves the server clock. Every failure answers with the
// generic text and no rewards or record: a transport failure with its mapped code, any
// other (a disposed wrapper, no advertising id yet, a reply without its Status) with 2,
// and then nothing is sent. The server decides what an item costs.
//
//   QBPurchaseRequestManager::Instance().MakePurchaseInGameCurrency(me, "dicequest", "pack_1", "", 1, "", "",
//                                                                   [](QBRewardClaim r) { ... });
//
// Main thread only.
#include <grpcpp/channel.h>

#include <any>
#include <map>
#include <memory>
#include <string>

#include "backend/clients/QBCalendarClient.h"
#include "backend/proto/Protos/purchase.pb.h"

namespace api {
class Purchase;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

class QBPurchaseClient final : public GRPCClientBase {
 public:
  explicit QBPurchaseClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});
  ~QBPurchaseClient() override;

  bool IsInitialized() const { return stub_.IsOpen(); }
  void Dispose();

  // The context's values travel by their kind; an empty applied-to is not sent.
  void MakePurchase(const std::string& playerId, const std::string& gameId, const std::string& itemId,
                    const std::string& appliedTo, int32_t quantity, const std::string& currency,
                    const std::string& actualCost, const std::map<std::string, std::any>* context, ClaimDone callback,
                    const std::string& costId = "1");

 private:
  sdk::ServiceStub<api::Purchase> stub_;
  api::DeviceType deviceType_ = api::ANDROID;
};

// The app's one purchase wrapper, made on first use over the game service's shared channel
// (and made again once the game service's channel is another).
// The app's one purchase wrapper, which the game service makes over its shared channel and
// which goes with it (Instance() raises std::logic_error while none is up).
class QBPurchaseRequestManager : public vintor::Replaceable<QBPurchaseRequestManager> {
 public:
  QBPurchaseClient& Client() { return client_; }
  void MakePurchaseInGameCurrency(const std::string& playerId, const std::string& gameId, const std::string& itemId,
                                  const std::string& appliedTo, int32_t quantity, const std::string& currency,
                                  const std::string& actualCost, ClaimDone callback, const std::string& costId = "1",
                                  const std::map<std::string, std::any>* context = nullptr) {
    client_.MakePurchase(playerId, gameId, itemId, appliedTo, quantity, currency, actualCost, context,
                         std::move(callback), costId);
  }

 private:
  friend class Replaceable<QBPurchaseRequestManager>::Made;
  QBPurchaseRequestManager(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
      : client_(std::move(channel), std::move(env)) {}

  QBPurchaseClient client_;
};

}  // namespace quenbrook
