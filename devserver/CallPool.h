#pragma once
// The bounded pool the stand-in's unary calls run on. gRPC takes each call on its own threads
// and hands it here; at most BackendServer::maxThreads() handlers run at once in the process,
// and a call beyond that waits its turn, first come first served, instead of being refused
// (the queue is bounded by the connections and the calls each may carry at once). A call whose
// caller has gone (its deadline passed or it cancelled) while it waited is ended CANCELLED
// without running its handler.
//
//   grpc::ServerUnaryReactor* PlayerService::GetPlayer(Context* c, const Request* q, Reply* r) {
//     return serveInPool(c, [=, this] { return ...; });   // the handler may block and lock
//   }
//
// Any thread. Threads are started as calls wait and none is idle, up to the bound, and stay.
#include <grpcpp/server_context.h>
#include <grpcpp/support/server_callback.h>
#include <grpcpp/support/status.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace devserver {

class CallPool {
 public:
  explicit CallPool(int maxThreads);
  ~CallPool();  // runs what waits, then joins the threads
  CallPool(const CallPool&) = delete;
  CallPool& operator=(const CallPool&) = delete;

  // The process's pool, of BackendServer::maxThreads() threads.
  static CallPool& shared();

  void post(std::function<void()> work);

  int maxThreads() const { return maxThreads_; }
  int threads() const;  // started so far
  int waiting() const;  // calls not yet taken by a thread
  int busy() const;     // threads running a call

 private:
  void serve();

  const int maxThreads_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> waiting_;
  std::vector<std::thread> threads_;
  int idle_ = 0;  // threads started and not running a call
  bool stopping_ = false;
};

// Runs `handle` (grpc::Status()) on the pool and finishes the call with what it returns.
template <class Handle>
grpc::ServerUnaryReactor* serveInPool(grpc::CallbackServerContext* context, Handle handle,
                                      CallPool& pool = CallPool::shared()) {
  grpc::ServerUnaryReactor* reactor = context->DefaultReactor();
  pool.post([context, reactor, handle = std::move(handle)]() mutable {
    if (context->IsCancelled() || context->deadline() <= std::chrono::system_clock::now())
      return reactor->Finish(grpc::Status(grpc::StatusCode::CANCELLED, "the caller gave up"));
    reactor->Finish(handle());
  });
  return reactor;
}

}  // namespace devserver
