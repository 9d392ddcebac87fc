#include "backend/clients/QBRegisterResponse.h"

namespace quenbrook {

QBRegisterResponse::QBRegisterResponse(const api::Status& status,
                                       std::shared_ptr<core::models::QBPlayerProfile> registered,
                                       std::string referralData, bool created, std::string token)
    : ResponseStatus(status), isSuccess(status.code() == api::SUCCESS), errMsg(status.message()),
      profile(std::move(registered)), referralDataAsJson(std::move(referralData)), didCreate(created),
      Token(std::move(token)) {}

QBRegisterResponse::QBRegisterResponse(api::ErrorCode code, std::string message,
                                       std::shared_ptr<core::models::QBPlayerProfile> registered,
                                       std::string referralData, bool created, std::string token)
    : isSuccess(code == api::SUCCESS), errMsg(message), profile(std::move(registered)),
      referralDataAsJson(std::move(referralData)), didCreate(created), Token(std::move(token)) {
  ResponseStatus.set_code(isSuccess ? api::SUCCESS : api::UNKNOWN_ERROR);
  ResponseStatus.set_message(std::move(message));
}

}  // namespace quenbrook
