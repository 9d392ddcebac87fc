/*
 * Maps the short keys of a JSON document to typed getters and offers the entries through static
 * lookups. The two name overrides tell the base class which document and which array to use, and
 * PostLoad then puts the entries in order. The static calls go through the shared instance, so
 * callers need no handle of their own.
 */
#pragma once
// The catalogue of categories shipped as "Bekora/categories" (array "categories"), sorted by
// their sort number once loaded, and the level numbers the decks use.
//
//   for (const auto& category : CategoryManager::GetVisiableCategorys()) ...
// Any thread may load it (BaseConfig); read it on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseConfig.h"

namespace jollivo::bekora {

// These strings must match the keys in the document: one changed here alone no longer finds its
// field, and the text getters then answer empty.
struct CategoryJSONFields {
  static constexpr const char* Id = "id";
  static constexpr const char* SortId = "sort";
  static constexpr const char* Name = "nm";
  static constexpr const char* Details = "det";
  static constexpr const char* Theme = "theme";
  static constexpr const char* ThemeCode = "themecode";
  static constexpr const char* CategoryImageName = "catImg";
  static constexpr const char* LablePosY = "lblPosY";
  static constexpr const char* isVisiable = "isv";
  static constexpr const char* ResourceName = "resName";
  static constexpr const char* RootName = "rootName";
  static constexpr const char* JSONFileName = "Bekora/categories";
  static constexpr const char* RootKey = "categories";
};

class Category : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  // An entry without an id reads as empty, so a lookup of the empty id finds the first such entry.
  std::string ID() const { return GetString(CategoryJSONFields::Id).value_or(""); }
  int SortId() const { return GetInt(CategoryJSONFields::SortId); }
  std::string Name() const { return GetString(CategoryJSONFields::Name).value_or(""); }
  std::string Theme() const { return GetString(CategoryJSONFields::Theme).value_or(""); }
  std::string ThemeCode() const { return GetString(CategoryJSONFields::ThemeCode).value_or(""); }
  std::string CategoryImageName() const { return GetString(CategoryJSONFields::CategoryImageName).value_or(""); }
  std::string JSONResourceName() const { return GetString(CategoryJSONFields::ResourceName).value_or(""); }
  std::string JSONRootName() const { return GetString(CategoryJSONFields::RootName).value_or(""); }
  int LablePosY() const { return GetInt(CategoryJSONFields::LablePosY); }
  std::string Details() const { return GetString(CategoryJSONFields::Details).value_or(""); }
  bool isVisiable() const { return GetBool(CategoryJSONFields::isVisiable); }
};

class CategoryManager : public vintor::core::BaseConfig<CategoryManager, Category> {
 public:
  static constexpr int EASY = 0, MEDIUM = 1, HARD = 2;

  std::string ResourceName() const override { return CategoryJSONFields::JSONFileName; }
  std::string RootKey() const override { return CategoryJSONFields::RootKey; }

  static std::vector<std::shared_ptr<Category>> AllCategorys();
  // A new vector on each call: a caller may reorder or cut it without touching the catalogue.
  static std::vector<std::shared_ptr<Category>> GetVisiableCategorys();
  // When two entries share an id the first in sort order wins; no match gives null.
  static std::shared_ptr<Category> GetCategoryById(const std::string& id);

 protected:
  void PostLoad() override;
};

}  // namespace jollivo::bekora
