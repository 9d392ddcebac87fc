#pragma once
// The board game's constants: the versions it reports, its first-time-user step names (step n
// uses entry n - 1), and the product name its own store and analytics go under.
#include <array>
#include <string>

namespace jollivo::dicequest {

struct GameConfig {
  static constexpr const char* PSVersion = "1.24";
  static constexpr const char* BundleVersion = "1.5.2.0";
  static constexpr const char* BundleVersionCode = "11";
  static constexpr std::array<const char*, 5> listTutorial{
      "ludo_ftue_v1_01_profile_screen_shown", "ludo_ftue_v1_02_profile_avatar_submitted",
      "ludo_ftue_v1_03_first_game_mode_selected", "ludo_ftue_v1_04_first_game_start",
      "ludo_ftue_v1_05_first_game_end"};
  // The pages the settings and the rating request open through the system; a run may set
  // its own before the menu opens.
  static inline std::string PrivacyPolicyUrl = "https://jollivo.app/dicequest/privacy";
  static inline std::string StorePageUrl = "https://jollivo.app/store/dicequest";
};

struct EventParameterMapping {
  static constexpr const char* APP_NAME = "Dicequest";
};

}  // namespace jollivo::dicequest
