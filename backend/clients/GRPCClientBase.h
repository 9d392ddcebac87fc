#pragma once
// The base of every backend wrapper: the one shape of a call and its failure mapping.
//
// A wrapper operation builds its request, then Send() adds the headers, arms the
// cancellation (RPC_TIMEOUT on the wrapper's own source, or the caller's token), starts
// the stub's asynchronous call and, once the reply or the failure is back on the main
// thread, hands it to the operation's reply or failure mapping. So:
//   - every call finishes exactly once: with its reply, or with one RpcFailure;
//   - completions run on the main thread, through engine::mainThreadQueue(), never inside
//     the call that started them;
//   - a wrapper that is destroyed drops the completions of its calls still in flight;
//   - a reply without its Status is a failure (code 2), never a success.
//
//   void QBPlayerClient::GetPlayer(std::string id, Done<QBPlayerProfilePtr> done) {
//     api::GetPlayerRequest request;  request.set_playerid(id);
//     Send<api::GetPlayerReply>(std::move(request), Rpc(&Async::GetPlayer), {},
//         [this, done](auto& reply) mutable { ... }, [this, done](auto& f) mutable { ... });
//   }
//
// Main thread only.
#include <grpcpp/client_context.h>
#include <grpcpp/support/status.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "backend/clients/CancellationSource.h"
#include "backend/clients/ClientConstants.h"
#include "backend/clients/ClientEnvironment.h"
#include "backend/clients/QBAPIResponse.h"
#include "engine/NetworkActivity.h"
#include "engine/Threads.h"
#include "framework/OnceCallback.h"
#include "framework/WeakReceiver.h"

namespace quenbrook {

// How a call ended without a reply the wrapper can use.
struct RpcFailure {
  enum class Kind {
    Transport,  // the call ended with a gRPC status other than OK (a time-out included)
    Cancelled,  // the token was cancelled before the call left, or before its reply was taken,
                // or the caller stopped the call through its own token
    NoStatus,   // a reply without its Status
  };
  Kind kind = Kind::Transport;
  grpc::StatusCode code = grpc::StatusCode::UNKNOWN;
  std::string message = {};  // the transport's own text of a transport failure
};

template <class T>
using Done = OnceCallback<void(QBAPIResponse<T>)>;

// Wall-clock time of one call, for the diagnostic lines below.
class GRPCStopwatch {
 public:
  void Start();
  void Stop();
  bool IsRunning() const { return running_; }
  // Up to now while running, up to Stop() after it.
  int64_t ElapsedMilliseconds() const;

 private:
  bool running_ = false;
  std::chrono::steady_clock::time_point started_{}, stopped_{};
};

class GRPCClientBase {
 public:
  virtual ~GRPCClientBase();
  GRPCClientBase(const GRPCClientBase&) = delete;
  GRPCClientBase& operator=(const GRPCClientBase&) = delete;

  // 10702 when the server refused the credentials, otherwise 2.
  [[nodiscard]] static api::ErrorCode GetErrorCodeForRpcException(const RpcFailure& failure);
  // Raises OnSessionAuthenticateFailed for a transport failure with status Unauthenticated
  // or Cancelled (the time-out ends a call with Cancelled); nothing for any other.
  void TriggerRpcFailedEvent(const RpcFailure& failure) const;

  const ClientEnvironment& Environment() const { return env_; }

  // Diagnostics of a call's start and end. The lines are built and handed back, not logged:
  // "GRPC Call Start: <message> : Thread Id: <n>" and
  // "GRPC Call End: <message> : Elapsed time: <ms> ms: Thread Id: <n>" (the end stops the
  // stopwatch). The thread id is a small number per thread, 1 for the first that asks.
  // `priorityLevel` is kept for callers that rank their lines; it changes nothing here.
  static void StartGRPCStopWatch(const std::function<void(std::shared_ptr<GRPCStopwatch>)>& callback);
  static std::string LogGRPCStart(const std::string& message, int priorityLevel = 10);
  static std::string LogGRPCEnd(GRPCStopwatch& stopwatch, const std::string& message, int priorityLevel = 10);

 protected:
  explicit GRPCClientBase(ClientEnvironment env);

  struct CallOptions {
    bool headers = true;            // false: the call goes without metadata
    bool raiseSessionEvent = true;  // false: a transport failure raises nothing
    // Cancellation: none means the wrapper's own source, cancelled after RPC_TIMEOUT.
    std::optional<CancellationToken> token = std::nullopt;
    // A reply that arrives after the token was cancelled counts as cancelled.
    bool cancelledAfterReply = false;
  };

  // A result from the reply's status; a success with a positive server time re-bases the
  // app's server clock. The only way a reply's server time reaches the app.
  template <class T>
  QBAPIResponse<T> FromStatus(const api::Status& status, T payload, std::string token = {}) const {
    QBAPIResponse<T> result(status, std::move(payload), std::move(token));
    if (result.IsSuccess() && result.ServerTimeStamp() > 0 && env_.UpdateServerTime)
      env_.UpdateServerTime(result.ServerTimeStamp());
    return result;
  }

  // The result of a failure: the mapped code, the given text (the generic one unless the
  // operation names another) and the payload's default.
  template <class T>
  QBAPIResponse<T> Failed(const RpcFailure& failure, T payload = T(), const std::string* text = nullptr) const {
    return QBAPIResponse<T>(GetErrorCodeForRpcException(failure),
                            text ? *text : env_.Messages.GENERIC_ERROR_MESSAGE, std::move(payload));
  }

  // Posts a completion to the main thread, dropped if this wrapper is gone by then.
  template <class F>
  void Post(F&& work) const {
    auto state = std::make_shared<std::decay_t<F>>(std::forward<F>(work));
    engine::mainThreadQueue().post([alive = alive_.Watch(), state] {
      if (!alive.Gone()) (*state)();
    });
  }

  // One call. `start(context, request, reply, done)` starts the stub's asynchronous
  // unary call; `onReply(reply)` maps a reply that carries a Status; `onFailure(failure)`
  // maps every other end. Exactly one of the two runs, on the main thread.
  template <class Reply, class Request, class Start, class OnReply, class OnFailure>
  void Send(Request request, Start&& start, CallOptions options, OnReply onReply, OnFailure onFailure);

  // The common case of Send: a reply becomes `done(map(reply))`, every failure
  // `done(Failed(failure))`.
  template <class Reply, class T, class Request, class Start, class Map>
  void Answer(Request request, Start&& start, CallOptions options, Done<T> done, Map map) {
    auto shared = std::make_shared<Done<T>>(std::move(done));
    Send<Reply>(
        std::move(request), std::forward<Start>(start), std::move(options),
        [shared, map = std::move(map)](const Reply& reply) mutable { std::move(*shared).Run(map(reply)); },
        [this, shared](const RpcFailure& failure) { std::move(*shared).Run(Failed<T>(failure)); });
  }

 private:
  void AddHeaders(grpc::ClientContext& context) const;
  // The session token the headers carry now.
  static std::string SessionToken();
  template <class Call>
  void Finish(Call& call) const;

  template <class Request, class Reply, class OnReply, class OnFailure>
  struct PendingCall {
    PendingCall(Request r, OnReply onR, OnFailure onF)
        : request(std::move(r)), onReply(std::move(onR)), onFailure(std::move(onF)) {}
    // A call that never finished (its wrapper went first, or the main-thread queue was torn
    // down with its completion) takes its caller's completion along unanswered.
    ~PendingCall() {
      AbandonScope unanswered;
      onReply.reset();
      onFailure.reset();
    }
    grpc::ClientContext context;
    Request request;
    Reply reply;
    grpc::Status status;
    std::optional<CancellationSource> timeout;
    CancellationToken token;
    CancellationRegistration cancelHook;
    bool cancelledAfterReply = false;
    bool raiseSessionEvent = true;
    std::optional<std::string> sentToken;  // the session token the headers carried
    std::optional<OnReply> onReply;
    std::optional<OnFailure> onFailure;
  };

  ClientEnvironment env_;
  // Completions hold it weakly: once the wrapper is gone they are dropped.
  vintor::WeakReceiver alive_;
};

template <class Reply, class Request, class Start, class OnReply, class OnFailure>
void GRPCClientBase::Send(Request request, Start&& start, CallOptions options, OnReply onReply,
                          OnFailure onFailure) {
  engine::assertMainThread("a backend call");
  using Call = PendingCall<Request, Reply, OnReply, OnFailure>;
  auto call = std::make_shared<Call>(std::move(request), std::move(onReply), std::move(onFailure));
  call->raiseSessionEvent = options.raiseSessionEvent;
  call->cancelledAfterReply = options.cancelledAfterReply;
  if (options.token) {
    call->token = *options.token;
  } else {
    call->timeout.emplace();
    call->timeout->CancelAfter(QBConstants::RPC_TIMEOUT);
    call->token = call->timeout->Token();
  }

  if (call->token.IsCancellationRequested()) {
    Post([call] { (*call->onFailure)(RpcFailure{RpcFailure::Kind::Cancelled, grpc::StatusCode::CANCELLED}); });
    return;
  }
  if (options.headers) {
    AddHeaders(call->context);
    call->sentToken = SessionToken();
  }

  // The hook keeps the call alive until its completion has run; the completion lets go of
  // it whether or not the wrapper is still there, so nothing is left behind.
  call->cancelHook = call->token.Register([call] { call->context.TryCancel(); });
  // In flight until the completion is queued for the main thread, so a test stepping frames
  // waits for it rather than racing it.
  engine::NetworkActivity::unaryStarted();
  start(&call->context, &call->request, &call->reply,
        [alive = alive_.Watch(), this, call](grpc::Status status) {
          call->status = std::move(status);
          engine::mainThreadQueue().post([alive, this, call] {
            call->cancelHook = {};
            call->timeout.reset();
            if (!alive.Gone()) Finish(*call);
          });
          engine::NetworkActivity::unaryPosted();
        });
}

template <class Call>
void GRPCClientBase::Finish(Call& call) const {
  // Someone stopped the call by hand (a newer search replaced it, StopFetch): that says
  // nothing of the session, so it is a plain cancellation and raises no event. A time-out
  // still counts as a transport failure.
  if (call.status.error_code() == grpc::StatusCode::CANCELLED && call.token.IsCancellationRequested() &&
      !call.token.IsTimedOut()) {
    (*call.onFailure)(RpcFailure{RpcFailure::Kind::Cancelled, grpc::StatusCode::CANCELLED});
  } else if (!call.status.ok()) {
    RpcFailure failure{RpcFailure::Kind::Transport, call.status.error_code(), call.status.error_message()};
    // A refusal of a token since replaced (a new session was made while the call was out)
    // says nothing of the session held now.
    const bool staleToken = call.sentToken && *call.sentToken != SessionToken();
    if (call.raiseSessionEvent && !staleToken) TriggerRpcFailedEvent(failure);
    (*call.onFailure)(failure);
  } else if (call.cancelledAfterReply && call.token.IsCancellationRequested()) {
    (*call.onFailure)(RpcFailure{RpcFailure::Kind::Cancelled, grpc::StatusCode::CANCELLED});
  } else if (!call.reply.has_status()) {
    (*call.onFailure)(RpcFailure{RpcFailure::Kind::NoStatus, grpc::StatusCode::OK});
  } else {
    (*call.onReply)(call.reply);
  }
}

}  // namespace quenbrook
