#pragma once
// The stand-in's link service: it stores a link's parameters (LinkParameters.h caps them)
// under a random code from the stand-in's seeded source, resolves codes, answers NOT_FOUND
// for a code it never made, and hands a device the link armed for it, at its first ask only.
// It keeps kMaxLinks links, dropping the oldest; so that one caller can't push out everyone's
// links, a caller (the player of the call's session, else its address: CallerQuota.h) makes
// at most kLinksPerCaller links in kLinkWindow, and beyond that is refused with
// RESOURCE_EXHAUSTED. A call whose token is no session is refused (UNAUTHENTICATED).
//
//   links->ArmDeferred("device-2", code);   // test control: the link clicked before install
//
// Runs on gRPC's threads; the store locks.
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "devserver/CallPool.h"
#include "devserver/api/CallerQuota.h"
#include "devserver/api/PlayerStore.h"
#include "sdk/links/LinkParameters.h"
#include "sdk/links/proto/links.grpc.pb.h"

namespace devserver {

class LinkStore {
 public:
  static constexpr size_t kMaxLinks = 10000;
  static constexpr size_t kCodeLength = 10;

  std::string Create(const sdk::links::LinkParameters& parameters);
  std::optional<sdk::links::LinkParameters> Resolve(const std::string& code) const;
  // The code armed for the device, once: a later ask, or one with nothing armed, gets none.
  // (The client asks at its first start only.)
  std::optional<std::string> TakeDeferred(const std::string& deviceId);

  void ArmDeferred(const std::string& deviceId, const std::string& code);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, sdk::links::LinkParameters> links_;
  std::deque<std::string> order_;  // oldest first
  std::map<std::string, std::string> armed_;  // device -> code, taken at its first ask
};

class LinkService final : public jollivo::links::Links::CallbackService {
 public:
  static constexpr size_t kLinksPerCaller = 100;
  static constexpr std::chrono::hours kLinkWindow{1};

  explicit LinkService(std::shared_ptr<const PlayerStore> players)
      : players_(std::move(players)), store_(std::make_shared<LinkStore>()) {}
  const std::shared_ptr<LinkStore>& store() const { return store_; }

  grpc::ServerUnaryReactor* Create(grpc::CallbackServerContext* context, const jollivo::links::CreateRequest*,
                                   jollivo::links::CreateReply*) override;
  grpc::ServerUnaryReactor* Resolve(grpc::CallbackServerContext*, const jollivo::links::ResolveRequest*,
                                    jollivo::links::ResolveReply*) override;
  grpc::ServerUnaryReactor* Deferred(grpc::CallbackServerContext*, const jollivo::links::DeferredRequest*,
                                     jollivo::links::DeferredReply*) override;

 private:
  std::shared_ptr<const PlayerStore> players_;
  std::shared_ptr<LinkStore> store_;
  std::mutex quotaMutex_;
  CallerQuota made_{kLinksPerCaller, kLinkWindow};
};

}  // namespace devserver
