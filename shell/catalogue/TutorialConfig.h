#pragma once
// One step of a tutorial flow: where it shows, what it highlights and says, how it is logged,
// and its two sets of conditions: completion conditions ("cond", combined by "condeval"),
// each naming the step that follows when it holds, and show conditions ("shw_cond", by
// "shw_condeval"). Getters read the step's object at each call, so changes written into it
// later (TutorialConfigManager::UpdateFTUE) show at once; condition lists are built anew at
// each read.
//
// How conditions combine: "or" holds at the first met condition, "and" fails at the first
// unmet one; any other combine text gives the result of the last condition. No conditions key
// holds; an empty array, or a value that is not an array, fails.
//
// Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "shell/catalogue/OnboardPopupInfo.h"
#include "shell/catalogue/TutorialCondition.h"
#include "shell/catalogue/VectorConfig.h"

namespace quenbrook {

class GameItem;

enum class SubscreenTypes { None = 0, OnboardingCarousel = 1, HomeTab = 2 };

class TutorialConfig : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  using ConditionList = std::vector<std::shared_ptr<TutorialCondition>>;

  static constexpr const char* ConditionsKey = "cond";
  static constexpr const char* ShowConditionsKey = "shw_cond";
  static constexpr const char* AndEval = "and";
  static constexpr const char* OrEval = "or";
  // Ids of games of the game catalogue begin so, in "item" and in a condition's "addn".
  static constexpr const char* GameIdPrefix = "QB-";
  // The catalogue's game of such an id; none for another id or a game it does not have.
  static std::shared_ptr<GameItem> CatalogueGame(const std::string& id);

  // The target of a condition's "nxtstep" and the key of the flow's changes.
  std::string Id() const { return GetString("id").value_or(""); }
  // Counted from 1 in list order.
  std::int32_t StepNumber() const { return GetInt("sort"); }
  // A screen type's name.
  std::string Screen() const { return GetString("scr").value_or(""); }
  SubscreenTypes SubScreen() const { return static_cast<SubscreenTypes>(GetInt("sub_scr")); }
  std::string Item() const { return GetString("item").value_or(""); }
  // "msg", or, with "input", "msg" filled with that key's current value as {0} and, when
  // "inputtype" is "int", the plural ending ("s" above 1) as {1}. A format that cannot be
  // filled is logged and the message is "msg" as written.
  std::string Message() const;
  std::string MessageInput() const { return GetString("input").value_or(""); }
  std::string InputType() const { return GetString("inputtype").value_or(""); }
  std::string MsgDirection() const { return GetString("msgdir").value_or(""); }
  float OffsetX() const { return GetFloat("offX"); }
  float OffsetY() const { return GetFloat("offY"); }
  // Seconds.
  float StartDelay() const { return GetFloat("strtdel"); }
  std::int32_t CutoutRoundEdgeAmount() const { return GetInt("edge_rnd"); }
  bool ShowOverlay() const { return GetBool("overlay"); }
  bool ShouldAutoClick() const { return GetBool("auto"); }
  bool CanMoveToNextStepOnScreenExit() const { return GetBool("skip_on_exit"); }
  bool CanClickItem() const { return GetBool("allow_click"); }
  bool CanDismiss() const { return GetBool("dismiss"); }
  std::int32_t PanelSort() const { return GetInt("panel_sort"); }
  bool HighlightChild() const { return GetBool("higlight_child"); }

  std::int32_t LogStepNumber() const { return GetInt("logstep"); }
  std::string LogStepName() const { return GetString("logstepnm").value_or(""); }
  bool ShouldLog() const { return HasKey("logstepnm"); }
  std::string LogParamKey() const { return GetString("logParam").value_or(""); }
  // The one extra analytics parameter: the step's game code under "logParam" when "item"
  // names a catalogue game, else for "has_friend" whether the player has had a friend;
  // none otherwise or without "logParam".
  vintor::JsonObjectPtr LogParamDictionary() const;
  std::string PreLogStepName() const { return GetString("prelogstep").value_or(""); }
  bool HasPreLog() const { return HasKey("prelogstep"); }
  std::int32_t PreLogStepNum() const { return GetInt("prelogstepnum"); }

  ConditionList Conditions() const { return conditions(ConditionsKey); }
  bool HasConditions() const { return HasKey(ConditionsKey); }
  std::string ConditionEval() const { return GetString("condeval").value_or(""); }
  ConditionList ShowConditions() const { return conditions(ShowConditionsKey); }
  bool HasShowConditions() const { return HasKey(ShowConditionsKey); }
  std::string ShowConditionEval() const { return GetString("shw_condeval").value_or(""); }

  // A popup template shown instead of the message, with its texts.
  std::string PopupTemplate() const { return GetString("prefab").value_or(""); }
  bool HasTemplate() const { return HasKey("prefab"); }
  std::shared_ptr<OnboardPopupInfo> PopupInfo() const;
  bool HasPopupInfo() const { return HasKey("popup_info"); }
  // Where the floating call button stands; none without "audio_btn_pos".
  std::shared_ptr<VectorConfig> AudioPosition() const;
  bool HasAudioPosition() const { return HasKey("audio_btn_pos"); }

  bool HasMetConditions() const { return conditionsMet(ConditionsKey, ConditionEval()); }
  bool HasMetShowConditions() const { return conditionsMet(ShowConditionsKey, ShowConditionEval()); }
  // Done, and its completion conditions met when it has any.
  bool IsStepComplete() const { return IsDone && (!HasConditions() || HasMetConditions()); }
  // The step named by the first met completion condition; none without conditions, when none
  // is met or no step has that id.
  std::shared_ptr<TutorialConfig> GetNextStep() const;

  // Set by the tutorial when it marks the step done; never read from or written to JSON.
  bool IsDone = false;

 private:
  ConditionList conditions(const char* key) const;
  bool conditionsMet(const char* key, const std::string& combine) const;
};

}  // namespace quenbrook
