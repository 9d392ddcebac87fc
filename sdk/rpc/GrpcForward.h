#pragma once
// The gRPC client types a header names by pointer, reference or shared handle only, declared
// so that the header need not include gRPC: its source file includes <grpcpp/grpcpp.h> and
// the generated stubs, and everything that includes the header compiles without them.
//
//   #include "sdk/rpc/GrpcForward.h"                   // RoomClient.h
//   std::shared_ptr<grpc::Channel> channel;
namespace grpc {
class Channel;
class ClientContext;
template <class W, class R>
class ClientReaderWriter;
}  // namespace grpc
