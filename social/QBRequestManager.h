#pragma once
// The request cache, as far as the SDK changes it: a request sent, its send outcome, and a
// request answered. The cache, its lists and its events come with the social subsystem;
// until then it keeps nothing.
//
// Main thread only.
#include <memory>
#include <string>

#include "backend/clients/models/QBRequest.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class QBRequestManager : public vintor::Replaceable<QBRequestManager> {
 public:
  virtual ~QBRequestManager() = default;

  virtual void AddRequest(std::shared_ptr<core::models::QBRequest> /*request*/) {}
  virtual void RemoveRequest(core::models::QBRequestType /*type*/, const std::string& /*signature*/) {}
  virtual void SetRequestSendStatus(core::models::QBRequestType /*type*/, const std::string& /*signature*/,
                                    bool /*sent*/) {}
};

}  // namespace quenbrook
