#pragma once
// The pages of the onboarding carousels (Quenbrook/jsons/onboarding, shipped only, though a
// data-folder copy wins), sorted by their sort position once loaded; equal positions come in
// no promised order. Both carousels show the "ftue" pages.
//
//   for (const auto& page : PageInfoConfig::GetPages(PageInfoConfig::FTUEType)) show(*page);
//
// Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "framework/BaseModel.h"
#include "shell/catalogue/Catalogue.h"

namespace quenbrook {

// The look of a button: its text and its colours as hex digits, which the button parses.
class ButtonConfig : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string Text() const { return GetString("txt").value_or(""); }
  std::string DefaultColor() const { return GetString("def_col").value_or(""); }
  std::string PressedColor() const { return GetString("press_col").value_or(""); }
  std::string DisabledColor() const { return GetString("dis_col").value_or(""); }
};

class PageInfo : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  static constexpr const char* HeaderField = "header";
  static constexpr const char* DescField = "desc";
  static constexpr const char* ColorField = "c";
  static constexpr const char* ImageField = "img";
  static constexpr const char* SortField = "sort";
  static constexpr const char* HeightField = "h";
  static constexpr const char* WidthField = "w";
  static constexpr const char* TypeField = "type";
  static constexpr const char* BtnField = "btn";

  std::string Header() const { return GetString(HeaderField).value_or(""); }
  std::string Desc() const { return GetString(DescField).value_or(""); }
  // Hex digits without "#".
  std::string ColorHexCode() const { return GetString(ColorField).value_or(""); }
  // Parsed at each read; white when there is no colour or it does not parse (a code that
  // already starts with "#" does not).
  engine::Color BGColor() const;
  // A path among the app's shipped resources.
  std::string Image() const { return GetString(ImageField).value_or(""); }
  std::int32_t SortOrder() const { return GetInt(SortField); }
  std::int32_t Height() const { return GetInt(HeightField); }
  std::int32_t Width() const { return GetInt(WidthField); }
  std::string Type() const { return GetString(TypeField).value_or(""); }
  // Without it the carousel keeps its next button's colours.
  bool HasButtonConfigDetails() const { return HasKey(BtnField); }
  // Made anew on each read.
  std::shared_ptr<ButtonConfig> ButtonConfigDetails() const {
    return std::make_shared<ButtonConfig>(Get<vintor::JsonObjectPtr>(BtnField));
  }
};

class PageInfoConfig : public Catalogue<PageInfoConfig, PageInfo> {
 public:
  static constexpr const char* ROOT_KEY = "onboarding";
  static constexpr const char* FTUEType = "ftue";
  static constexpr const char* IngameType = "ingame";
  // "Quenbrook/jsons/onboarding".
  static std::string JSONFileName();

  std::string ResourceName() const override { return JSONFileName(); }
  std::string RootKey() const override { return ROOT_KEY; }

  static std::vector<std::shared_ptr<PageInfo>> AllPages() { return Entries(); }
  // A new list of the pages of exactly that type, in sorted order.
  static std::vector<std::shared_ptr<PageInfo>> GetPages(const std::string& type);

 protected:
  void PostLoad() override;
};

}  // namespace quenbrook
