/*
 * Reads the bundle's version name and code and converts them to the numbers and texts that
 * requests and update checks use.
 */
#include "framework/api/APIConstants.h"

#include <algorithm>

#include "framework/Etcetera.h"
#include "framework/JsonText.h"
#include "framework/NumberText.h"

namespace vintor::api {

// Read as a decimal, "1.10" equals 1.1 and so ranks below "1.9".
float APIConstants::APP_VERSION() {
  return TryParseNumber<float>(Etcetera::GetBundleVersion()).value_or(0.0f);
}

std::string APIConstants::APP_VERSION_NUMBER() {
  std::string version = Etcetera::GetBundleVersion();
  version.erase(std::remove(version.begin(), version.end(), '.'), version.end());
  return version;
}

// A float holds whole numbers exactly up to 16,777,216; larger codes may be rounded.
float APIConstants::APP_BUILD_NUMBER() {
  return TryParseNumber<float>(std::to_string(Etcetera::GetBundleVersionCode())).value_or(0.0f);
}

bool APIConstants::CheckNewVersion(float version, float build) {
  return CheckNewVersion(APP_VERSION(), APP_BUILD_NUMBER(), version, build);
}

std::string APIConstants::VersionText(float version) { return ValueText(JsonValue(version)); }

}  // namespace vintor::api
