#pragma once
// The outcome of a profile registration or link. A failure the client made itself keeps
// its own text, but its status always carries 2 (UNKNOWN_ERROR): listeners that read the
// status see "failed", whatever the cause.
//
// A plain value; main thread only.
#include <memory>
#include <string>

#include "backend/clients/models/QBPlayerProfile.h"
#include "backend/proto/Protos/base.pb.h"

namespace quenbrook {

class QBRegisterResponse {
 public:
  // From a reply.
  QBRegisterResponse(const api::Status& status, std::shared_ptr<core::models::QBPlayerProfile> profile,
                     std::string referralDataAsJson, bool created, std::string token);
  // From a failure: `code` decides isSuccess; the status holds 0 or 2.
  QBRegisterResponse(api::ErrorCode code, std::string message, std::shared_ptr<core::models::QBPlayerProfile> profile,
                     std::string referralDataAsJson, bool created, std::string token);

  api::Status ResponseStatus;
  bool isSuccess = false;
  std::string errMsg;
  std::shared_ptr<core::models::QBPlayerProfile> profile;
  std::string referralDataAsJson;
  bool didCreate = false;
  std::string Token;
};

}  // namespace quenbrook
