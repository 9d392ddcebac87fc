#pragma once
// The stand-in's push hub: it gives each device a token, keeps one stream open per device,
// and delivers to it the pushes the backend's SendPush hands over by token. A push for no
// token, a token no device holds, or a payload that does not read (PushPayload.h) is
// recorded as undelivered; one for a device that is not listening waits for it, a bounded
// number per device.
//
// Rules it keeps:
// - A token is "push-" and kTokenLength random characters, drawn from the stand-in's source
//   (RandomText.h): one token says nothing of another. The token is the device's proof: a
//   device that asks again with its token keeps it; asking without it (its data gone) gives
//   it a new one and retires the old, whose stream is told. A token kept from an earlier run
//   of the hub stays the device's own, unless another device holds it.
// - Only the device a token was issued to listens for it. A new stream for the token takes
//   over: the old one ends with ABORTED, "another listener took this device's stream over".
// - The hub keeps kMaxDevices devices. A device that is not listening and was not seen for
//   kDeviceLifetime is removed; when the hub is full, the one not listening and seen the
//   longest ago makes room for a new one. Only when every device listens is a new one refused.
// - A stream holds no thread: it is a callback stream that is written to when a push arrives,
//   and a delayed push is woken by the hub's one timer, which sleeps while nothing is delayed.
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
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/CallPool.h"
#include "devserver/api/HubStream.h"
#include "devserver/api/RecentLog.h"
#include "sdk/push/proto/push.grpc.pb.h"

namespace devserver {

struct SentPush {
  std::string receiver, token;
  std::string payloadJson;  // as the sender gave it
  std::string undelivered;  // why it was not queued for a device; empty when it was
};

class PushStream;

class PushHub {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr size_t kQueuedPerDevice = 256;
  static constexpr size_t kMaxDevices = 10000;
  static constexpr size_t kTokenLength = 24;
  static constexpr std::chrono::hours kDeviceLifetime{24 * 30};

  PushHub();
  ~PushHub();  // stops the timer
  PushHub(const PushHub&) = delete;
  PushHub& operator=(const PushHub&) = delete;

  // The device's token; empty when every one of kMaxDevices devices is listening.
  std::string Register(const std::string& deviceId, const std::string& knownToken);
  void Send(const std::string& receiver, const std::string& token, const std::string& payloadJson);

  // --- What a stream asks of the hub (PushStream, below) ---
  // Makes the stream the token's listener and answers the one it took over (null when none);
  // false for a token the hub never issued to `deviceId`.
  bool Attach(const std::string& token, const std::string& deviceId, const std::shared_ptr<PushStream>& stream,
              std::shared_ptr<PushStream>& previous);
  void Detach(const std::string& token, const PushStream* stream);
  // The token's next push when it is due (and its listener is `stream`); when one waits for
  // a later time the timer wakes the stream then.
  std::optional<jollivo::push::Push> TakeDue(const std::string& token, const PushStream* stream);
  // A push the stream could not write goes back to the front of its queue.
  void PutBack(const std::string& token, jollivo::push::Push push);
  void Written(const jollivo::push::Push& push) { delivered_.Add(push); }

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
  size_t Devices() const;
  // Where the devices' ages are read from (the steady clock unless set).
  void SetClock(std::function<Clock::time_point()> clock);

 private:
  struct Queued {
    jollivo::push::Push push;
    Clock::time_point due;
  };
  struct Device {
    std::string id;
    std::deque<Queued> queue;
    std::shared_ptr<PushStream> listener;
    Clock::time_point seen;
  };

  // Removes the token's device and answers its listener, to be told (the lock held).
  std::shared_ptr<PushStream> RetireLocked(const std::string& token);
  // Makes room for one more device; false when every device listens (the lock held).
  bool MakeRoomLocked(std::vector<std::shared_ptr<PushStream>>& retired);
  void RunTimer();

  mutable std::mutex mutex_;
  std::function<Clock::time_point()> now_ = [] { return Clock::now(); };
  std::map<std::string, std::string> tokenOfDevice_;
  std::map<std::string, Device> devices_;  // by token
  int lastPush_ = 0;
  std::chrono::milliseconds delay_{0};
  int drops_ = 0;
  bool duplicate_ = false;
  RecentLog<SentPush> sent_;
  RecentLog<jollivo::push::Push> delivered_;

  // The timer: the due times of waiting pushes whose listener must be woken.
  std::multimap<Clock::time_point, std::string> wakes_;  // due -> token
  std::condition_variable timerWakes_;
  bool stopping_ = false;
  std::thread timer_;
};

// One Listen stream, written to as pushes fall due (HubStream.h); it holds no thread of its
// own. The hub holds the stream through a shared pointer.
class PushStream : public HubStream<grpc::ServerWriteReactor<jollivo::push::Push>, jollivo::push::Push>,
                   public std::enable_shared_from_this<PushStream> {
 public:
  // Starts the stream for the request, or finishes it at once (NOT_FOUND) when the token is
  // not the device's.
  static grpc::ServerWriteReactor<jollivo::push::Push>* Open(std::shared_ptr<PushHub> hub,
                                                             const jollivo::push::ListenRequest& request);
  // Another stream or a new registration took the token: the stream ends, telling why.
  void TakenOver(const std::string& why);

 private:
  class Reactor;
  PushStream(std::shared_ptr<PushHub> hub, std::string token) : hub_(std::move(hub)), token_(std::move(token)) {}
  std::optional<jollivo::push::Push> NextDueLocked() override { return hub_->TakeDue(token_, this); }
  void WrittenLocked(bool ok, jollivo::push::Push& push) override;

  std::shared_ptr<PushHub> hub_;
  const std::string token_;
};

class PushHubService final : public jollivo::push::PushHub::CallbackService {
 public:
  PushHubService() : hub_(std::make_shared<PushHub>()) {}
  const std::shared_ptr<PushHub>& hub() const { return hub_; }

  grpc::ServerUnaryReactor* Register(grpc::CallbackServerContext*, const jollivo::push::RegisterRequest*,
                                     jollivo::push::RegisterReply*) override;
  grpc::ServerWriteReactor<jollivo::push::Push>* Listen(grpc::CallbackServerContext*,
                                                        const jollivo::push::ListenRequest*) override;

 private:
  std::shared_ptr<PushHub> hub_;
};

}  // namespace devserver
