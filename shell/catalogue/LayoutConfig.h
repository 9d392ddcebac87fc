#pragma once
// One entry of a home layout (layout_{n}): the sort position, banner flag and banner colour
// of the game or tile with that id, and optionally other pictures ("thumb_s", "thumb_l",
// "thumb_s_anim", "thumb_l_anim", "splash"). An A/B test or campaign may set any key of a
// loaded entry in memory; every holder of the entry sees it. Main thread.
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "framework/BaseModel.h"

namespace quenbrook {

struct LayoutFields {
  static constexpr const char* RootKey = "layout";
  static constexpr const char* ItemId = "item";
  static constexpr const char* SortId = "sort";
  static constexpr const char* IsBannerTile = "isbt";
  static constexpr const char* BannerColor = "bcol";

  // "Quenbrook/jsons/layout"; a layout's document is this, "_" and its number.
  static std::string JSONFileName();
};

class LayoutConfig : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string ItemId() const { return GetString(LayoutFields::ItemId).value_or(""); }
  std::int32_t SortId() const { return GetInt(LayoutFields::SortId); }
  bool IsBannerTile() const { return GetBool(LayoutFields::IsBannerTile); }
  bool HasBannerColor() const { return HasKey(LayoutFields::BannerColor); }
  std::string BannerColorHex() const { return GetString(LayoutFields::BannerColor).value_or(""); }
  // White when the code does not parse.
  engine::Color BannerColor() const;
};

// Where the avatar renderer places an attachment: position, rotation and scale.
class ItemPosition : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  float X() const { return GetFloat("x"); }
  float Y() const { return GetFloat("y"); }
  float Rotation() const { return GetFloat("rot"); }
  float Scale() const { return GetFloat("scale"); }
};

}  // namespace quenbrook
