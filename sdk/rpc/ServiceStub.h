#pragma once
// The generated stub of one gRPC service, held so that a wrapper's header names the service
// by a declaration alone: the generated `*.grpc.pb.h`, and all of gRPC's call machinery with
// it, is included only by the wrapper's source file, not by everything that includes the
// wrapper.
//
//   // QBMessageClient.h                         // QBMessageClient.cpp
//   namespace api { class Message; }             #include "backend/proto/Protos/message.grpc.pb.h"
//   sdk::ServiceStub<api::Message> stub_;        stub_(channel), stub_->async()->SendPush(...)
//
// IsOpen() may be used anywhere; making, closing, destroying and calling the stub only
// where the generated header is included (so a wrapper defines its constructor, destructor
// and Dispose() in its source file). Not thread-safe by itself: the wrapper's thread.
#include <memory>

namespace grpc {
class ChannelInterface;
}

namespace sdk {

template <class Service>
class ServiceStub {
 public:
  explicit ServiceStub(const std::shared_ptr<grpc::ChannelInterface>& channel);
  ~ServiceStub();
  ServiceStub(const ServiceStub&) = delete;
  ServiceStub& operator=(const ServiceStub&) = delete;

  // Asked of the pointer itself: an operator would look into Held, which needs the service.
  bool IsOpen() const { return static_cast<bool>(held_); }
  // Lets the stub go (and its hold on the channel); IsOpen() is false from then on.
  void Close();
  // The open stub.
  auto* operator->() const { return &held_->stub; }

 private:
  struct Held;
  std::unique_ptr<Held> held_;
};

template <class Service>
struct ServiceStub<Service>::Held {
  explicit Held(const std::shared_ptr<grpc::ChannelInterface>& channel) : stub(channel) {}
  typename Service::Stub stub;
};

template <class Service>
ServiceStub<Service>::ServiceStub(const std::shared_ptr<grpc::ChannelInterface>& channel)
    : held_(std::make_unique<Held>(channel)) {}

template <class Service>
ServiceStub<Service>::~ServiceStub() = default;

template <class Service>
void ServiceStub<Service>::Close() {
  held_.reset();
}

}  // namespace sdk
