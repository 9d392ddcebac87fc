#pragma once
// The texts and placement of the popup a tutorial step shows (its "popup_info" object).
// Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/BaseModel.h"
#include "shell/catalogue/VectorConfig.h"

namespace quenbrook {

class OnboardPopupInfo : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  static constexpr const char* headerField = "header";
  static constexpr const char* descField = "desc";
  static constexpr const char* btnField = "btn";
  static constexpr const char* popupOffSetKey = "offset";
  static constexpr const char* displayDirectionField = "disp_dir";

  // The popup's sides: 0 left, 1 right, 2 bottom, 3 top, 4 centre.
  static constexpr std::int32_t DirectionBottom = 2;

  std::string Header() const { return GetString(headerField).value_or(""); }
  std::string Description() const { return GetString(descField).value_or(""); }
  std::string Button() const { return GetString(btnField).value_or(""); }
  // Below 1 (an absent key too) the popup shows at the bottom, so left is never chosen.
  std::int32_t PopupDisplayDirection() const {
    std::int32_t direction = GetInt(displayDirectionField);
    return direction < 1 ? DirectionBottom : direction;
  }
  bool HasOffset() const { return HasKey(popupOffSetKey); }
  // Made anew on each read; none without "offset", when the popup uses no offset.
  std::shared_ptr<VectorConfig> Offset() const {
    return HasOffset() ? std::make_shared<VectorConfig>(Get<vintor::JsonObjectPtr>(popupOffSetKey)) : nullptr;
  }
};

}  // namespace quenbrook
