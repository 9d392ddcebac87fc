#pragma once
// The results that backend operations hand back.
//
// QBAPIResponse<T> is the one result of every wrapper operation: a backend ErrorCode
// (0 = success), its text, the payload, the server time and, for session creation, the
// token. Failures the client makes itself carry a code and a text like the server's own,
// so callers test one thing: IsSuccess(). Building one never touches the server clock;
// the wrapper that turns a reply into a result re-bases the clock (GRPCClientBase).
//
//   QBAPIResponse<bool> ok(reply.status(), true);
//   QBAPIResponse<bool> failed(api::UNKNOWN_ERROR, "Some problem has occurred...", false);
//
// Plain values, owned by whoever receives them; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "backend/proto/Protos/base.pb.h"
#include "backend/proto/Protos/error.pb.h"

namespace quenbrook {

// The codes after which a session cannot simply be made again: the player or the device
// is banned, cooling down, or the session is held elsewhere.
[[nodiscard]] constexpr bool IsSessionErrorCode(int code) {
  switch (code) {
    case api::PLAYER_REGISTERPROFILE_SESSION_MISMATCH:
    case api::PLAYER_VALIDATESESSION_SESSION_MISMATCH:
    case api::PLAYER_CREATESESSION_SESSION_MISMATCH:
    case api::PLAYER_CREATESESSION_PLAYER_COOLDOWN:
    case api::PLAYER_REGISTERPROFILE_BANNED_DEVICE:
    case api::PLAYER_CREATESESSION_DEVICE_BANNED:
    case api::PLAYER_CREATESESSION_PLAYER_BANNED:
    case api::PLAYER_REGISTERPROFILE_NOT_RESTORABLE:
      return true;
    default:
      return false;
  }
}

template <class T>
class [[nodiscard]] QBAPIResponse {
 public:
  // From a reply's status: its code, text and server time.
  QBAPIResponse(const api::Status& status, T response, std::string token = {})
      : responseStatus_(status), response_(std::move(response)), token_(std::move(token)) {}

  // From a code the client chose, or a code passed on without the reply's server time.
  QBAPIResponse(api::ErrorCode code, std::string message, T response, std::string token = {})
      : response_(std::move(response)), token_(std::move(token)) {
    responseStatus_.set_code(code);
    responseStatus_.set_message(std::move(message));
  }

  const api::Status& ResponseStatus() const { return responseStatus_; }
  // Codes the server sends that this build does not know pass on unchanged.
  api::ErrorCode Status() const { return responseStatus_.code(); }
  const std::string& StatusMessage() const { return responseStatus_.message(); }
  const T& Response() const { return response_; }
  T& Response() { return response_; }
  int64_t ServerTimeStamp() const { return responseStatus_.servertime(); }
  const std::string& Token() const { return token_; }
  void SetToken(std::string token) { token_ = std::move(token); }

  bool IsSuccess() const { return Status() == api::SUCCESS; }
  bool IsSessionError() const { return IsSessionErrorCode(Status()); }

 private:
  api::Status responseStatus_;
  T response_;
  std::string token_;
};

// The result of a reward claim or an in-game purchase. The status may be absent, and then
// the claim did not succeed. Never touches the server clock.
template <class T, class U>
class [[nodiscard]] QBClaimResponse {
 public:
  QBClaimResponse(std::string token, std::optional<api::Status> status, T rewards, U playerGame)
      : token_(std::move(token)), status_(std::move(status)), rewards_(std::move(rewards)),
        playerGame_(std::move(playerGame)) {}

  QBClaimResponse(api::ErrorCode code, std::string message, std::string token, T rewards, U playerGame)
      : token_(std::move(token)), status_(api::Status()), rewards_(std::move(rewards)),
        playerGame_(std::move(playerGame)) {
    status_->set_code(code);
    status_->set_message(std::move(message));
  }

  const std::string& Token() const { return token_; }
  const std::optional<api::Status>& Status() const { return status_; }
  const T& Rewards() const { return rewards_; }
  const U& PlayerGame() const { return playerGame_; }
  bool IsSuccess() const { return status_ && status_->code() == api::SUCCESS; }

 private:
  std::string token_;
  std::optional<api::Status> status_;
  T rewards_;
  U playerGame_;
};

}  // namespace quenbrook
