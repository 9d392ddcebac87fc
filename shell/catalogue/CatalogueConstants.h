#pragma once
// The app constants the catalogues read, under the names and values the app's constants
// table gives them; they move to the shared constants once those exist.
namespace quenbrook::catalogue_constants {

inline constexpr const char* PlatformAppName = "Quenbrook";
// The onboarding test's name in analytics.
inline constexpr const char* ABTest_FTUE = "onboard";
inline constexpr int OTP_START_DURATION_SECS = 60;
inline constexpr int OTP_MAX_TRIES = 3;
inline constexpr const char* COMPANY_URL = "https://www.quenbrook.com";
inline constexpr const char* SURVEY_URL = "https://www.quenbrook.com/survey";

}  // namespace quenbrook::catalogue_constants
