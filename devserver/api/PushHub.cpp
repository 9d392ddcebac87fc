#include "devserver/api/PushHub.h"

#include <charconv>

#include "sdk/push/PushPayload.h"

namespace devserver {

namespace {

// The number of a token the hub issued ("push-<n>"), or 0.
int numberOf(const std::string& token) {
  constexpr std::string_view prefix = "push-";
  if (token.compare(0, prefix.size(), prefix) != 0) return 0;
  int number = 0;
  const char* begin = token.data() + prefix.size();
  const char* end = token.data() + token.size();
  auto [at, error] = std::from_chars(begin, end, number);
  return error == std::errc() && at == end && number > 0 ? number : 0;
}

}  // namespace

std::string PushHub::Register(const std::string& deviceId, const std::string& knownToken) {
  std::lock_guard lock(mutex_);
  if (auto held = tokenOfDevice_.find(deviceId); held != tokenOfDevice_.end()) return held->second;
  if (devices_.size() >= kMaxDevices) return {};
  // A token the device kept from an earlier run stays its own, unless another device holds it.
  std::string token = knownToken;
  int number = numberOf(token);
  if (number == 0 || devices_.count(token)) {
    number = ++lastToken_;
    token = "push-" + std::to_string(number);
    while (devices_.count(token)) token = "push-" + std::to_string(number = ++lastToken_);
  }
  lastToken_ = std::max(lastToken_, number);
  tokenOfDevice_[deviceId] = token;
  devices_[token].id = deviceId;
  return token;
}

void PushHub::Send(const std::string& receiver, const std::string& token, const std::string& payloadJson) {
  SentPush sent{receiver, token, payloadJson, {}};
  sdk::push::PushPayload payload;
  std::lock_guard lock(mutex_);
  auto device = devices_.find(token);
  if (token.empty()) {
    sent.undelivered = "the receiver has no push token";
  } else if (device == devices_.end()) {
    sent.undelivered = "no device holds the token";
  } else if (std::string error = sdk::push::parsePushPayload(payloadJson, payload); !error.empty()) {
    sent.undelivered = error;
  } else if (drops_ > 0) {
    --drops_;
    sent.undelivered = "dropped";
  } else {
    jollivo::push::Push push;
    push.set_id("pn-" + std::to_string(++lastPush_));
    push.set_title(payload.title);
    push.set_body(payload.body);
    push.set_datajson(payload.dataJson);
    push.set_tag(payload.tag);
    push.set_sound(payload.sound);
    auto due = std::chrono::steady_clock::now() + delay_;
    for (int copies = std::exchange(duplicate_, false) ? 2 : 1; copies > 0; --copies) {
      if (device->second.queue.size() >= kQueuedPerDevice) device->second.queue.pop_front();
      device->second.queue.push_back({push, due});
    }
    queued_.notify_all();
  }
  sent_.Add(std::move(sent));
}

void PushHub::SetDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  delay_ = delay;
}

void PushHub::DropNext(int count) {
  std::lock_guard lock(mutex_);
  drops_ = count;
}

void PushHub::DuplicateNext() {
  std::lock_guard lock(mutex_);
  duplicate_ = true;
}

grpc::Status PushHubService::Register(grpc::ServerContext*, const jollivo::push::RegisterRequest* request,
                                      jollivo::push::RegisterReply* reply) {
  if (request->deviceid().empty() || request->deviceid().size() > 128)
    return {grpc::StatusCode::INVALID_ARGUMENT, "a device id of 1 to 128 characters is needed"};
  std::string token = hub_->Register(request->deviceid(), request->knowntoken());
  if (token.empty()) return {grpc::StatusCode::RESOURCE_EXHAUSTED, "the hub holds as many devices as it keeps"};
  reply->set_token(token);
  return grpc::Status::OK;
}

grpc::Status PushHubService::Listen(grpc::ServerContext* context, const jollivo::push::ListenRequest* request,
                                    grpc::ServerWriter<jollivo::push::Push>* writer) {
  bool known = hub_->Listen(
      request->token(), request->deviceid(), [&](const jollivo::push::Push& push) { return writer->Write(push); },
      [&] { return context->IsCancelled(); });
  if (!known) return {grpc::StatusCode::NOT_FOUND, "the hub issued no such token to this device"};
  return context->IsCancelled() ? grpc::Status::CANCELLED : grpc::Status::OK;
}

}  // namespace devserver
