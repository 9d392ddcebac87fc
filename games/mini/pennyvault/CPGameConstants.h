#pragma once
// Pennyvault's fixed texts: where its configuration document and its objective panels'
// animator ship, the document's keys and the names of the game's three tutorial steps. Any
// thread.
namespace jollivo::pennyvault {

struct CPGameConstants {
  static constexpr const char* kConfigFilePathKey = "Pennyvault\\Config\\pennyvault_config";
  static constexpr const char* kObjectivePanelControllerPath = "Pennyvault\\Animations\\pennyvault_objective_panel_controller";
  static constexpr const char* kSessionTimeKey = "sess_time";
  static constexpr const char* kFiveCoinCountKey = "five_con_no";
  static constexpr const char* kTwoCoinCountKey = "two_con_no";
  static constexpr const char* kOneCoinCountKey = "one_con_no";
  static constexpr const char* kTargetScoreKey = "targt_scor";
  static constexpr const char* kItemDetailsKey = "item_detls";
  static constexpr const char* kItemIdKey = "item_id";
  static constexpr const char* kItemCostKey = "item_cost";
  static constexpr const char* kPatternIdKey = "patt_id";
  static constexpr const char* kPatternDetailsKey = "patt_detls";
  static constexpr const char* kPennyvaultFTUE_1 = "jv_pennyvault_01_show_full_anim_playing";
  static constexpr const char* kPennyvaultFTUE_2 = "jv_pennyvault_02_show_partial_anim_playing";
  static constexpr const char* kPennyvaultFTUE_3 = "jv_pennyvault_03_full_ftue_cleared";
  static constexpr float kFtueVersion = 1.0f;
};

}  // namespace jollivo::pennyvault
