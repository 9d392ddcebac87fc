#include "devserver/api/PushHub.h"

#include <algorithm>

#include "devserver/api/RandomText.h"
#include "sdk/push/PushPayload.h"

namespace devserver {

namespace {

constexpr std::string_view kTokenPrefix = "push-";
constexpr std::string_view kTokenAlphabet = kReadableAlphabet;
constexpr const char* kTakenOver = "another listener took this device's stream over";

// True for a token of the shape the hub issues.
bool isHubToken(const std::string& token) {
  if (token.size() != kTokenPrefix.size() + PushHub::kTokenLength || !token.starts_with(kTokenPrefix)) return false;
  return token.find_first_not_of(kTokenAlphabet, kTokenPrefix.size()) == std::string::npos;
}

}  // namespace

PushHub::PushHub() : timer_([this] { RunTimer(); }) {}

PushHub::~PushHub() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  timerWakes_.notify_all();
  // The last stream to let go of the hub may be the one the timer was waking.
  if (timer_.get_id() == std::this_thread::get_id()) timer_.detach();
  else timer_.join();
}

std::string PushHub::Register(const std::string& deviceId, const std::string& knownToken) {
  std::vector<std::shared_ptr<PushStream>> retired;
  std::string token;
  {
    std::lock_guard lock(mutex_);
    if (auto held = tokenOfDevice_.find(deviceId); held != tokenOfDevice_.end()) {
      if (held->second == knownToken) {
        devices_[knownToken].seen = now_();
        return knownToken;
      }
      // Asked without its token: a device whose data is gone, or someone who only knows its
      // id. Either way the old token is no proof any more.
      retired.push_back(RetireLocked(held->second));
    }
    if (!MakeRoomLocked(retired)) return {};
    token = knownToken;
    if (!isHubToken(token) || devices_.count(token)) {
      do token = std::string(kTokenPrefix) + randomText(kTokenLength, kTokenAlphabet);
      while (devices_.count(token));
    }
    tokenOfDevice_[deviceId] = token;
    Device& device = devices_[token];
    device.id = deviceId;
    device.seen = now_();
  }
  for (const auto& stream : retired)
    if (stream) stream->TakenOver("the device registered again and was given another token");
  return token;
}

std::shared_ptr<PushStream> PushHub::RetireLocked(const std::string& token) {
  auto device = devices_.find(token);
  if (device == devices_.end()) return nullptr;
  std::shared_ptr<PushStream> listener = std::move(device->second.listener);
  tokenOfDevice_.erase(device->second.id);
  devices_.erase(device);
  return listener;
}

bool PushHub::MakeRoomLocked(std::vector<std::shared_ptr<PushStream>>& retired) {
  const auto now = now_();
  if (devices_.size() < kMaxDevices) return true;
  std::erase_if(devices_, [&](const auto& entry) {
    bool expired = !entry.second.listener && now - entry.second.seen >= kDeviceLifetime;
    if (expired) tokenOfDevice_.erase(entry.second.id);
    return expired;
  });
  if (devices_.size() < kMaxDevices) return true;
  auto oldest = devices_.end();
  for (auto it = devices_.begin(); it != devices_.end(); ++it)
    if (!it->second.listener && (oldest == devices_.end() || it->second.seen < oldest->second.seen)) oldest = it;
  if (oldest == devices_.end()) return false;
  retired.push_back(RetireLocked(oldest->first));
  return true;
}

void PushHub::Send(const std::string& receiver, const std::string& token, const std::string& payloadJson) {
  SentPush sent{receiver, token, payloadJson, {}};
  sdk::push::PushPayload payload;
  std::shared_ptr<PushStream> listener;
  {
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
      auto due = Clock::now() + delay_;
      for (int copies = std::exchange(duplicate_, false) ? 2 : 1; copies > 0; --copies) {
        if (device->second.queue.size() >= kQueuedPerDevice) device->second.queue.pop_front();
        device->second.queue.push_back({push, due});
      }
      listener = device->second.listener;
    }
    sent_.Add(std::move(sent));
  }
  if (listener) listener->Wake();
}

bool PushHub::Attach(const std::string& token, const std::string& deviceId, const std::shared_ptr<PushStream>& stream,
                     std::shared_ptr<PushStream>& previous) {
  std::lock_guard lock(mutex_);
  auto found = devices_.find(token);
  if (found == devices_.end() || found->second.id != deviceId) return false;
  previous = std::exchange(found->second.listener, stream);
  found->second.seen = now_();
  return true;
}

void PushHub::Detach(const std::string& token, const PushStream* stream) {
  std::lock_guard lock(mutex_);
  auto found = devices_.find(token);
  if (found == devices_.end() || found->second.listener.get() != stream) return;
  found->second.listener.reset();
  found->second.seen = now_();
}

std::optional<jollivo::push::Push> PushHub::TakeDue(const std::string& token, const PushStream* stream) {
  std::lock_guard lock(mutex_);
  auto found = devices_.find(token);
  if (found == devices_.end() || found->second.listener.get() != stream || found->second.queue.empty())
    return std::nullopt;
  Queued& next = found->second.queue.front();
  if (next.due > Clock::now()) {
    wakes_.emplace(next.due, token);
    timerWakes_.notify_all();
    return std::nullopt;
  }
  jollivo::push::Push push = std::move(next.push);
  found->second.queue.pop_front();
  return push;
}

void PushHub::PutBack(const std::string& token, jollivo::push::Push push) {
  std::lock_guard lock(mutex_);
  if (auto found = devices_.find(token); found != devices_.end())
    found->second.queue.push_front({std::move(push), Clock::now()});
}

void PushHub::RunTimer() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (wakes_.empty()) {
      timerWakes_.wait(lock);
      continue;
    }
    auto first = wakes_.begin();
    if (first->first > Clock::now()) {
      timerWakes_.wait_until(lock, first->first);
      continue;
    }
    std::string token = first->second;
    wakes_.erase(first);
    auto found = devices_.find(token);
    std::shared_ptr<PushStream> listener = found == devices_.end() ? nullptr : found->second.listener;
    lock.unlock();
    if (listener) listener->Wake();
    lock.lock();
  }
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

size_t PushHub::Devices() const {
  std::lock_guard lock(mutex_);
  return devices_.size();
}

void PushHub::SetClock(std::function<Clock::time_point()> clock) {
  std::lock_guard lock(mutex_);
  now_ = std::move(clock);
}

// gRPC's side of a stream. It is gRPC's to call until OnDone, after which it is gone; the
// stream it serves may outlive it in the hub's hands.
class PushStream::Reactor final : public grpc::ServerWriteReactor<jollivo::push::Push> {
 public:
  explicit Reactor(std::shared_ptr<PushStream> stream) : stream_(std::move(stream)) {}

  void OnWriteDone(bool ok) override { stream_->WriteDone(ok); }
  void OnCancel() override { stream_->Cancelled(); }
  void OnDone() override {
    stream_->Gone();
    stream_->hub_->Detach(stream_->token_, stream_.get());
    delete this;
  }

 private:
  std::shared_ptr<PushStream> stream_;
};

void PushStream::WrittenLocked(bool ok, jollivo::push::Push& push) {
  if (ok) hub_->Written(push);
  else hub_->PutBack(token_, std::move(push));
}

grpc::ServerWriteReactor<jollivo::push::Push>* PushStream::Open(std::shared_ptr<PushHub> hub,
                                                                const jollivo::push::ListenRequest& request) {
  std::shared_ptr<PushStream> stream(new PushStream(hub, request.token()));
  auto* reactor = new Reactor(stream);
  std::lock_guard lock(stream->mutex_);
  stream->reactor_ = reactor;
  std::shared_ptr<PushStream> previous;
  if (!hub->Attach(request.token(), request.deviceid(), stream, previous)) {
    stream->FinishLocked({grpc::StatusCode::NOT_FOUND, "the hub issued no such token to this device"});
    return reactor;
  }
  if (previous) previous->TakenOver(kTakenOver);
  stream->PumpLocked();
  return reactor;
}

void PushStream::TakenOver(const std::string& why) {
  std::lock_guard lock(mutex_);
  FinishLocked({grpc::StatusCode::ABORTED, why});
}

grpc::ServerUnaryReactor* PushHubService::Register(grpc::CallbackServerContext* context,
                                                   const jollivo::push::RegisterRequest* request,
                                                   jollivo::push::RegisterReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    if (request->deviceid().empty() || request->deviceid().size() > 128)
      return {grpc::StatusCode::INVALID_ARGUMENT, "a device id of 1 to 128 characters is needed"};
    std::string token = hub_->Register(request->deviceid(), request->knowntoken());
    if (token.empty()) return {grpc::StatusCode::RESOURCE_EXHAUSTED, "every device the hub keeps is listening"};
    reply->set_token(token);
    return grpc::Status::OK;
  });
}

grpc::ServerWriteReactor<jollivo::push::Push>* PushHubService::Listen(grpc::CallbackServerContext*,
                                                                      const jollivo::push::ListenRequest* request) {
  return PushStream::Open(hub_, *request);
}

}  // namespace devserver
