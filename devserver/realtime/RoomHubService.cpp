#include "devserver/realtime/RoomHubService.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>

namespace devserver {

namespace rt = jollivo::realtime;

namespace {

// "ipv4:127.0.0.1:40112" names the client as "127.0.0.1:40112", the address it has.
std::string addressOf(const std::string& peer) {
  const size_t scheme = peer.find(':');
  return scheme == std::string::npos ? peer : peer.substr(scheme + 1);
}

// One client's stream. gRPC owns the reactor until OnDone; the hub reaches the stream
// through the link, which outlives it and writes nothing once the reactor is gone.
class RoomStream final : public RoomLink, public std::enable_shared_from_this<RoomStream> {
 public:
  class Reactor;

  void Write(const rt::Event& event) override {
    std::lock_guard lock(mutex_);
    if (!reactor_ || finished_ || unread_) return;
    const size_t bytes = event.ByteSizeLong();
    if (queuedBytes_ + bytes > RoomHubService::kMaxQueuedBytes) {
      // A client that does not read what it is sent holds nothing of the service's: it loses
      // its stream, as a drop.
      queue_.clear();
      queuedBytes_ = 0;
      unread_ = true;
      ending_ = "the client did not read its events";
      // Ended by the flush, out of the hub's lock.
      return;
    }
    queuedBytes_ += bytes;
    queue_.push_back(event);
  }
  // Once what is queued has gone.
  void End(const std::string& why) override {
    std::lock_guard lock(mutex_);
    ending_ = why;
  }
  void Flush() override {
    std::lock_guard lock(mutex_);
    // A write it does not read never completes: the call is cancelled, which ends it now.
    if (unread_ && writing_ && reactor_ && !finished_) return context_->TryCancel();
    PumpLocked();
  }

  void PumpLocked();
  void FinishLocked();

  // Recursive: gRPC may run a write's completion on the thread that started it.
  std::recursive_mutex mutex_;
  Reactor* reactor_ = nullptr;
  grpc::CallbackServerContext* context_ = nullptr;  // the call's, while the reactor lives
  std::deque<rt::Event> queue_;
  size_t queuedBytes_ = 0;  // of the events in queue_
  rt::Event writing_event_;
  bool writing_ = false, finished_ = false;
  bool unread_ = false;  // ended for not reading: nothing more is queued
  std::optional<std::string> ending_;
};

class RoomStream::Reactor final : public grpc::ServerBidiReactor<rt::Operation, rt::Event> {
 public:
  Reactor(std::shared_ptr<RoomHub> hub, std::shared_ptr<RoomStream> stream, const std::string& peer)
      : hub_(std::move(hub)), stream_(std::move(stream)) {
    {
      std::lock_guard lock(stream_->mutex_);
      stream_->reactor_ = this;
    }
    // Outside the stream's lock: the hub writes to streams under its own.
    client_ = hub_->Open(stream_, addressOf(peer));
    StartRead(&operation_);
  }

  void OnReadDone(bool ok) override {
    if (!ok) {
      hub_->Close(client_);
      std::lock_guard lock(stream_->mutex_);
      if (!stream_->ending_) stream_->ending_.emplace();
      // What is queued goes first; the stream ends once it has.
      stream_->PumpLocked();
      return;
    }
    hub_->Handle(client_, operation_);
    StartRead(&operation_);
  }
  void OnWriteDone(bool ok) override {
    std::lock_guard lock(stream_->mutex_);
    stream_->writing_ = false;
    if (!ok) {
      stream_->queue_.clear();
      stream_->queuedBytes_ = 0;
      stream_->ending_.emplace("the client went");
    }
    stream_->PumpLocked();
  }
  void OnDone() override {
    {
      std::lock_guard lock(stream_->mutex_);
      stream_->reactor_ = nullptr;
      stream_->finished_ = true;
    }
    hub_->Close(client_);
    delete this;
  }

 private:
  std::shared_ptr<RoomHub> hub_;
  std::shared_ptr<RoomStream> stream_;
  uint64_t client_ = 0;
  rt::Operation operation_;
};

void RoomStream::PumpLocked() {
  if (!reactor_ || writing_ || finished_) return;
  if (queue_.empty()) {
    if (ending_) FinishLocked();
    return;
  }
  writing_ = true;
  writing_event_ = std::move(queue_.front());
  queue_.pop_front();
  queuedBytes_ -= std::min(queuedBytes_, writing_event_.ByteSizeLong());
  reactor_->StartWrite(&writing_event_);
}

void RoomStream::FinishLocked() {
  if (!reactor_ || finished_) return;
  finished_ = true;
  const std::string why = ending_.value_or("");
  reactor_->Finish(why.empty() ? grpc::Status::OK : grpc::Status(grpc::StatusCode::UNAVAILABLE, why));
}

}  // namespace

grpc::ServerBidiReactor<rt::Operation, rt::Event>* RoomHubService::Play(grpc::CallbackServerContext* context) {
  auto stream = std::make_shared<RoomStream>();
  stream->context_ = context;
  return new RoomStream::Reactor(hub_, std::move(stream), context->peer());
}

}  // namespace devserver
