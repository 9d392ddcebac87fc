#pragma once
// gRPC's locks are those of the abseil build it links, which on this platform is built with
// its debug checks: every lock taken by any thread looks the lock up in one graph of lock
// orders, under one process-wide spin lock, to report a possible deadlock. On the threads that
// carry a chat message that is work on every lock, and a queue for the one spin lock on a busy
// machine. The project takes no abseil lock of its own, so nothing of ours loses a check.
//
// skipGrpcLockOrderChecks() turns the check off for the whole process; any thread, any number
// of times. The chat client and the chat hub call it as they are made, so a process that
// carries chat messages runs without it.
//
//   sdk::rpc::skipGrpcLockOrderChecks();
namespace sdk::rpc {

void skipGrpcLockOrderChecks();

}  // namespace sdk::rpc
