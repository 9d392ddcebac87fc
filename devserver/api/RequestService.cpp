/*
 * Each handler passes its work to serveInPool and returns the reactor it gets back; inside,
 * serveAsCaller finds the session's player and turns the graph's answer into the reply's Status.
 */
#include "devserver/api/RequestService.h"

#include "devserver/api/SessionCalls.h"

namespace devserver {

grpc::ServerUnaryReactor* RequestService::Send(Context* c, const api::SendRequest* request, api::SendReply* reply) {
  // Request and reply are captured as copied pointers, so the lambda doesn't refer to this
  // function's frame.
  return serveInPool(c, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, c, reply,
                         [&](const std::string& caller) { return graph_->Send(caller, *request); });
  });
}

grpc::ServerUnaryReactor* RequestService::Respond(Context* c, const api::RespondRequest* request,
                                                  api::RespondReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, c, reply,
                         [&](const std::string& caller) { return graph_->Respond(caller, *request); });
  });
}

grpc::ServerUnaryReactor* RequestService::PendingRequests(Context* c, const api::PendingRequestsRequest* request,
                                                          api::PendingRequestsReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    // The graph fills the list first; serveAsCaller sets the Status after that.
    return serveAsCaller(*players_, c, reply,
                         [&](const std::string& caller) { return graph_->Pending(caller, *request, *reply); });
  });
}

}  // namespace devserver
