#pragma once
// The countries that phone-number registration offers, in the document's order (the country
// picker lists them so; nothing sorts them). Shipped only, though a data-folder copy wins.
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "shell/catalogue/Catalogue.h"

namespace quenbrook {

class CountryCodeConfig : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  static inline const std::string NameField = "name";
  static inline const std::string DialCodeField = "dial_code";
  static inline const std::string CoutryCodeField = "code";
  static inline const std::string LongitudeField = "longitude";
  static inline const std::string LatitudeField = "latitude";

  std::string Name() const { return GetString(NameField).value_or(""); }
  // With its leading "+", as written.
  std::string DialCode() const { return GetString(DialCodeField).value_or(""); }
  std::string CountryCode() const { return GetString(CoutryCodeField).value_or(""); }
  float Longitude() const { return GetFloat(LongitudeField); }
  float Latitude() const { return GetFloat(LatitudeField); }
};

class CountryCodeManager : public Catalogue<CountryCodeManager, CountryCodeConfig> {
 public:
  static inline const std::string ROOT_KEY = "countrycodes";
  // "Quenbrook/jsons/countrycodes".
  static std::string FILE_NAME();

  std::string ResourceName() const override { return FILE_NAME(); }
  std::string RootKey() const override { return ROOT_KEY; }

  static std::vector<std::shared_ptr<CountryCodeConfig>> AllCountryCodes() { return Entries(); }
};

}  // namespace quenbrook
