#pragma once
// The stand-in's push hub: it gives each device a token ("push-<n>", the same for a device
// every time it asks), keeps one stream open per device, and delivers to it the pushes the
// backend's SendPush hands over by token. A push for no token, a token no device holds, or
// a payload that does not read (PushPayload.h) is recorded as undelivered; one for a device
// that is not listening waits for it, a bounded number per device, on a bounded number of
// devices.
//
//   hub->SetDelay(std::chrono::milliseconds(200));   // test controls
//   hub->DropNext(2);  hub->DuplicateNext();
//   hub->Sent();  hub->Delivered();
//
// Runs on gRPC's threads; the hub locks.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/api/RecentLog.h"
#include "sdk/push/proto/push.grpc.pb.h"

namespace devserver {

struct SentPush {
  std::string receiver, token;
  std::string payloadJson;  // as the sender gave it
  std::string undelivered;  // why it was not queued for a device; empty when it was
};

class PushHub {
 public:
  static constexpr size_t kQueuedPerDevice = 256;
  static constexpr size_t kMaxDevices = 10000;

  // The device's token; empty when the hub holds kMaxDevices others already.
  std::string Register(const std::string& deviceId, const std::string& knownToken);
  void Send(const std::string& receiver, const std::string& token, const std::string& payloadJson);
  // Writes the token's pushes to `write` as they fall due, until `stopped` says so or
  // another stream takes the token over; false for a token the hub never issued to `deviceId`.
  template <class Write, class Stopped>
  bool Listen(const std::string& token, const std::string& deviceId, Write write, Stopped stopped);

  // --- Test controls ---
  void SetDelay(std::chrono::milliseconds delay);
  void DropNext(int count);
  void DuplicateNext();
  std::vector<SentPush> Sent() const { return sent_.Entries(); }
  std::vector<jollivo::push::Push> Delivered() const { return delivered_.Entries(); }
  void LogCalls(size_t cap) {
    sent_.SetCap(cap);
    delivered_.SetCap(cap);
  }

 private:
  struct Queued {
    jollivo::push::Push push;
    std::chrono::steady_clock::time_point due;
  };
  struct Device {
    std::string id;
    std::deque<Queued> queue;
    int stream = 0;  // the stream that holds the token now
  };

  mutable std::mutex mutex_;
  std::condition_variable queued_;
  std::map<std::string, std::string> tokenOfDevice_;
  std::map<std::string, Device> devices_;  // by token
  int lastToken_ = 0, lastPush_ = 0;
  std::chrono::milliseconds delay_{0};
  int drops_ = 0;
  bool duplicate_ = false;
  RecentLog<SentPush> sent_;
  RecentLog<jollivo::push::Push> delivered_;
};

class PushHubService final : public jollivo::push::PushHub::Service {
 public:
  PushHubService() : hub_(std::make_shared<PushHub>()) {}
  const std::shared_ptr<PushHub>& hub() const { return hub_; }

  grpc::Status Register(grpc::ServerContext*, const jollivo::push::RegisterRequest*,
                        jollivo::push::RegisterReply*) override;
  grpc::Status Listen(grpc::ServerContext*, const jollivo::push::ListenRequest*,
                      grpc::ServerWriter<jollivo::push::Push>*) override;

 private:
  std::shared_ptr<PushHub> hub_;
};

template <class Write, class Stopped>
bool PushHub::Listen(const std::string& token, const std::string& deviceId, Write write, Stopped stopped) {
  std::unique_lock lock(mutex_);
  auto found = devices_.find(token);
  if (found == devices_.end() || found->second.id != deviceId) return false;
  Device& device = found->second;  // devices are never erased
  int stream = ++device.stream;
  queued_.notify_all();  // the stream it takes over stops
  while (!stopped() && device.stream == stream) {
    auto now = std::chrono::steady_clock::now();
    if (!device.queue.empty() && device.queue.front().due <= now) {
      jollivo::push::Push push = std::move(device.queue.front().push);
      device.queue.pop_front();
      lock.unlock();
      bool written = write(push);
      if (written) delivered_.Add(push);
      lock.lock();
      if (!written) {
        device.queue.push_front({std::move(push), now});
        return true;
      }
      continue;
    }
    // Wakes for a new push, for the next one falling due, and now and then to see a cancel.
    auto wake = now + std::chrono::milliseconds(20);
    if (!device.queue.empty()) wake = std::min(wake, device.queue.front().due);
    queued_.wait_until(lock, wake);
  }
  return true;
}

}  // namespace devserver
