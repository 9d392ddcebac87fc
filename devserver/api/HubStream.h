#pragma once
// A hub's side of one callback stream that it writes to as messages fall due (the push hub's
// Listen streams, the voice hub's Connect streams): one write at a time of what the hub hands
// out, until the stream finishes. gRPC owns the reactor until its OnDone; the hub reaches the
// stream through a pointer of its own and the stream touches the reactor only while it lives.
//
//   class PushStream : public HubStream<grpc::ServerWriteReactor<Push>, Push> {
//     std::optional<Push> NextDueLocked() override { return hub_->TakeDue(token_, this); }
//   };
//   // its reactor: OnWriteDone(ok) -> WriteDone(ok), OnCancel -> Cancelled(), OnDone -> Gone()
//
// Any thread.
#include <grpcpp/support/status.h>

#include <mutex>
#include <optional>
#include <utility>

namespace devserver {

template <class Reactor, class Message>
class HubStream {
 public:
  virtual ~HubStream() = default;

  // A message may be due: write it unless a write is under way.
  void Wake() {
    std::lock_guard lock(mutex_);
    PumpLocked();
  }

 protected:
  // The next message due, or none (the stream's lock held).
  virtual std::optional<Message> NextDueLocked() = 0;
  // A write ended: written, or not (the stream broke) and the message is handed back.
  virtual void WrittenLocked(bool /*ok*/, Message& /*message*/) {}

  void PumpLocked() {
    if (!reactor_ || writing_ || finished_) return;
    std::optional<Message> next = NextDueLocked();
    if (!next) return;
    writing_ = true;
    writing_message_ = std::move(*next);
    reactor_->StartWrite(&writing_message_);
  }
  void FinishLocked(grpc::Status status) {
    if (!reactor_ || finished_) return;
    finished_ = true;
    reactor_->Finish(std::move(status));
  }

  // The reactor's reactions, which it hands on.
  void WriteDone(bool ok) {
    std::lock_guard lock(mutex_);
    writing_ = false;
    WrittenLocked(ok, writing_message_);
    if (!ok) return FinishLocked(grpc::Status::CANCELLED);
    PumpLocked();
  }
  void Cancelled() {
    std::lock_guard lock(mutex_);
    FinishLocked(grpc::Status::CANCELLED);
  }
  void Gone() {
    std::lock_guard lock(mutex_);
    reactor_ = nullptr;
    finished_ = true;
  }

  // Recursive: gRPC may run a write's completion on the thread that started it.
  std::recursive_mutex mutex_;
  Reactor* reactor_ = nullptr;  // null once gRPC is done with the stream
  bool writing_ = false, finished_ = false;
  Message writing_message_;
};

}  // namespace devserver
