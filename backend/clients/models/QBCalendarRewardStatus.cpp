#include "backend/clients/models/QBCalendarRewardStatus.h"

namespace quenbrook::core::models {

std::optional<std::vector<api::Reward>> QBCalendarRewardStatus::Rewards() const {
  if (!status_) return std::nullopt;
  return std::vector<api::Reward>(status_->rewards().begin(), status_->rewards().end());
}

std::optional<std::string> QBCalendarRewardStatus::Token() const {
  if (!status_) return std::nullopt;
  return status_->token();
}

const std::optional<QBValueMap>& QBCalendarRewardStatus::Data() {
  if (status_ && !data_) {
    // Values of their own: the slot is read only, and a copy converts apart from this one.
    data_.emplace();
    for (const auto& [key, value] : status_->data())
      (*data_)[key] = std::make_shared<QBProtoValue>(std::make_shared<api::Value>(value));
  }
  return data_;
}

}  // namespace quenbrook::core::models
