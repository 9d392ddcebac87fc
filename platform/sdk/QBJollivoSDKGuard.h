#pragma once
// The operation guard's steps, shared by the live SDK's source files: a refusal built from
// a code and a text, the wrapper check, the reachability and session checks, and the steps
// that write the device store.
//
// Main thread only.
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "platform/sdk/QBJollivoSDK.h"
#include "base/texts/MessageTexts.h"
#include "framework/QBDebug.h"

namespace quenbrook::core {

using SessionCode = std::optional<std::pair<api::ErrorCode, std::string>>;

template <class T>
QBAPIResponse<T> Refused(api::ErrorCode code, std::string message, T none = T()) {
  return QBAPIResponse<T>(code, std::move(message), std::move(none));
}

template <class T>
bool QBJollivoSDK::HasWrappers(Done<T>& done, T none) {
  if (services_) return true;
  std::move(done).Run(Refused<T>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE(), std::move(none)));
  return false;
}

template <class T>
bool QBJollivoSDK::Guard(Done<T>& done, bool reachability, SessionCode session) {
  if (reachability && !IsReachable()) {
    std::move(done).Run(Refused<T>(api::SERVICE_UNAVAILABLE, ErrorMessages::NO_INTERNET()));
    return false;
  }
  if (!session) return true;
  bool valid = true;
  // The operation answers before CheckSession asks for a new session.
  CheckSession([&](bool ok) {
    valid = ok;
    if (!ok) std::move(done).Run(Refused<T>(session->first, session->second));
  });
  return valid;
}

// Runs a step that keeps what a reply brought in the device store. A write that fails (a full
// or read-only data folder) is logged, naming the step and the write, and the step answers
// false, so that its caller answers the generic error and its alert is shown.
template <class Step>
bool Kept(const char* step, Step keep) {
  try {
    keep();
    return true;
  } catch (const std::exception& failure) {
    vintor::QBDebug::LogError(std::string(step) + ": a write to the device failed: " + failure.what());
    return false;
  }
}

// The generic error, to a completion that a failed step left unanswered.
template <class T>
void RefuseUnanswered(Done<T>& done) {
  if (done) std::move(done).Run(Refused<T>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE()));
}

}  // namespace quenbrook::core
