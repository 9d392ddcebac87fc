/*
 * Stores link parameters under random codes and gives them back by code, or once to a device that
 * has a code armed. LinkStore does the keeping under its own mutex; LinkService checks each call,
 * then asks the store. Creating passes three gates in order, the parameters, the session and the
 * quota, before anything is stored. A deferred ask takes the device's code first and resolves it
 * second, as two separate locked steps.
 */
#include "devserver/api/LinkService.h"

#include "devserver/api/RandomText.h"
#include "devserver/api/SessionCalls.h"

namespace devserver {

namespace {

constexpr std::string_view kCodeAlphabet = kReadableAlphabet;

sdk::links::LinkParameters fromWire(const google::protobuf::Map<std::string, std::string>& wire) {
  return {wire.begin(), wire.end()};
}

void toWire(const sdk::links::LinkParameters& parameters, google::protobuf::Map<std::string, std::string>& wire) {
  for (const auto& [key, value] : parameters) wire[key] = value;
}

}  // namespace

std::string LinkStore::Create(const sdk::links::LinkParameters& parameters) {
  // Held from the draw to the insert, so two calls can't settle on the same code.
  std::lock_guard lock(mutex_);
  std::string code;
  do code = randomText(kCodeLength, kCodeAlphabet);
  while (links_.count(code));
  // Makes room before inserting: at 10000 links the oldest goes and the count stays at 10000.
  // links_ and order_ must hold the same codes, each once, or the front would name the wrong link.
  // Codes armed for a device are not cleared here.
  if (order_.size() >= kMaxLinks) {
    links_.erase(order_.front());
    order_.pop_front();
  }
  links_[code] = parameters;
  order_.push_back(code);
  return code;
}

std::optional<sdk::links::LinkParameters> LinkStore::Resolve(const std::string& code) const {
  std::lock_guard lock(mutex_);
  auto found = links_.find(code);
  if (found == links_.end()) return std::nullopt;
  // Returns a copy, which stays valid once the lock is released and the link is dropped.
  return found->second;
}

std::optional<std::string> LinkStore::TakeDeferred(const std::string& deviceId) {
  std::lock_guard lock(mutex_);
  auto armed = armed_.find(deviceId);
  if (armed == armed_.end()) return std::nullopt;
  // Moved out before the erase destroys the entry. Finding and erasing under one lock lets only
  // one of two simultaneous asks get the code.
  std::string code = std::move(armed->second);
  armed_.erase(armed);
  return code;
}

void LinkStore::ArmDeferred(const std::string& deviceId, const std::string& code) {
  std::lock_guard lock(mutex_);
  // Arming a device again replaces its earlier code.
  armed_[deviceId] = code;
}

grpc::ServerUnaryReactor* LinkService::Create(grpc::CallbackServerContext* context,
                                              const jollivo::links::CreateRequest* request,
                                              jollivo::links::CreateReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    sdk::links::LinkParameters parameters = fromWire(request->parameters());
    // Checked first, so a refused set of parameters costs the caller none of its quota.
    if (std::string error = sdk::links::checkLinkParameters(parameters); !error.empty())
      return {grpc::StatusCode::INVALID_ARGUMENT, error};
    std::optional<std::string> player;
    if (!callerOf(*players_, *context, player)) return {grpc::StatusCode::UNAUTHENTICATED, "session token refused"};
    {
      // The quota has its own mutex, released at the end of this block, before the store takes its
      // lock.
      std::lock_guard lock(quotaMutex_);
      if (!made_.Take(quotaCallerOf(player, context->peer()), CallerQuota::Clock::now()))
        return {grpc::StatusCode::RESOURCE_EXHAUSTED,
                "a caller makes at most " + std::to_string(kLinksPerCaller) + " links an hour"};
    }
    reply->set_code(store_->Create(parameters));
    return grpc::Status::OK;
  });
}

grpc::ServerUnaryReactor* LinkService::Resolve(grpc::CallbackServerContext* context,
                                               const jollivo::links::ResolveRequest* request,
                                               jollivo::links::ResolveReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    std::optional<sdk::links::LinkParameters> parameters = store_->Resolve(request->code());
    // A link dropped for room answers the same as a code that was never made.
    if (!parameters) return {grpc::StatusCode::NOT_FOUND, "no link has that code"};
    toWire(*parameters, *reply->mutable_parameters());
    return grpc::Status::OK;
  });
}

grpc::ServerUnaryReactor* LinkService::Deferred(grpc::CallbackServerContext* context,
                                                const jollivo::links::DeferredRequest* request,
                                                jollivo::links::DeferredReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    if (request->deviceid().empty()) return {grpc::StatusCode::INVALID_ARGUMENT, "a device id is needed"};
    std::optional<std::string> code = store_->TakeDeferred(request->deviceid());
    // Nothing armed is a normal answer, not an error: OK with found left false.
    if (!code) return grpc::Status::OK;
    // The code is already used up here, so if its link is gone, the device's next ask finds
    // nothing either unless it is armed again.
    std::optional<sdk::links::LinkParameters> parameters = store_->Resolve(*code);
    if (!parameters) return grpc::Status::OK;  // the link was dropped meanwhile
    reply->set_found(true);
    reply->set_code(*code);
    toWire(*parameters, *reply->mutable_parameters());
    return grpc::Status::OK;
  });
}

}  // namespace devserver
