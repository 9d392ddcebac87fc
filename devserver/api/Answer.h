#pragma once
// What a stand-in's handler answers: the reply's code (its Status), or a refusal the call
// ends with instead, always with a message: a table that is full (RESOURCE_EXHAUSTED), a
// request too large (INVALID_ARGUMENT), a receiver the caller may not reach
// (PERMISSION_DENIED).
//
//   if (full) return tableFull("a player keeps data for at most 16 games");
//   return api::SUCCESS;
//
// A value type; any thread.
#include <grpcpp/support/status.h>

#include <string>
#include <utility>

#include "backend/proto/Protos/error.pb.h"

namespace devserver {

struct Answer {
  Answer(api::ErrorCode code) : code(code) {}  // NOLINT: a code is the common answer
  Answer(grpc::Status refusal) : code(api::UNKNOWN_ERROR), refusal(std::move(refusal)) {}  // NOLINT
  api::ErrorCode code;
  grpc::Status refusal;  // OK when the reply goes out

  // A reply with this code, not a refusal.
  bool operator==(api::ErrorCode other) const { return refusal.ok() && code == other; }
};

inline grpc::Status tooLarge(std::string why) { return {grpc::StatusCode::INVALID_ARGUMENT, std::move(why)}; }

// A table's cap reached: RESOURCE_EXHAUSTED, saying which cap.
inline grpc::Status tableFull(std::string why) { return {grpc::StatusCode::RESOURCE_EXHAUSTED, std::move(why)}; }


}  // namespace devserver
