#pragma once
// The app's version values and the fixed device type that travel with the REST requests.
//
// The version is the app's version name read as a decimal number (0 when it is none), the
// build the version code; both are read afresh on every use. A newer version is one whose
// number is higher, or equal with a higher build. Main thread (the version facts come from
// the Android side).
//
//   if (APIConstants::CheckNewVersion(1.3f, 7)) offerUpdate();
#include <cstdint>
#include <string>

namespace vintor::api {

struct APIConstants {
  static constexpr const char* DEVICE_TYPE = "android";
  static constexpr float SESSION_TIMEOUT = 180.0f;
  // The kill delay of a status ping.
  static constexpr float INIT_TIMEOUT = 180.0f;

  static float APP_VERSION();
  // The version name without its dots.
  static std::string APP_VERSION_NUMBER();
  static float APP_BUILD_NUMBER();
  // APP_BUILD_NUMBER with its fraction dropped: what the requests send.
  static std::int32_t BuildNumber() { return static_cast<std::int32_t>(APP_BUILD_NUMBER()); }

  // Whether (version, build) is newer than the app's.
  static bool CheckNewVersion(float version, float build);
  static bool CheckNewVersion(float appVersion, float appBuild, float version, float build) {
    return appVersion < version || (version == appVersion && appBuild < build);
  }

  // A single as the requests write it: its shortest text ("1.5", "12"; "0" for 0).
  static std::string VersionText(float version);
};

}  // namespace vintor::api
