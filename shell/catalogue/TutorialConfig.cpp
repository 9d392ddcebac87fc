/*
 * Derives a step's message, log parameter, popup parts and successor from its JSON object. Values
 * named by the step come from TutorialConfigManager, which also finds the next step by id. The
 * private conditions() builds the list that both conditionsMet and GetNextStep walk, but the two
 * read it differently: the first combines the results, the second takes the first condition that
 * holds.
 */
#include "shell/catalogue/TutorialConfig.h"

#include <exception>

#include "base/util/QBConstants.h"
#include "engine/Log.h"
#include "framework/CompositeFormat.h"
#include "framework/JsonConvert.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/catalogue/TutorialConfigManager.h"
#include "framework/QBDebug.h"

namespace quenbrook {

std::string TutorialConfig::Message() const {
  const std::string format = GetString("msg").value_or("");
  const std::string input = MessageInput();
  if (!input.empty() && !format.empty()) {
    const vintor::JsonValue value = TutorialConfigManager::GetCurrValueForKey(input, "");
    std::string text;
    try {
      if (InputType() == TutorialCondition::IntType) {
        // The conversion sits inside the try because a value that is not a number raises. With
        // "Play {0} game{1}", 3 gives "Play 3 games", and both 1 and 0 leave the ending empty.
        const bool plural = vintor::JsonConvert::ToInteger<std::int32_t>(value) > 1;
        text = vintor::CompositeFormat(format, {vintor::ValueText(value), plural ? "s" : ""});
      } else {
        text = vintor::CompositeFormat(format, {vintor::ValueText(value)});
      }
    } catch (const std::exception& error) {
      vintor::QBDebug::LogError("the message of tutorial step \"" + Id() + "\" is shown unfilled: " + error.what());
    }
    // The text is still empty after an exception, so this test sends failures, and fills that
    // yield nothing, to the raw format.
    if (!text.empty()) return text;
  }
  return format;
}

vintor::JsonObjectPtr TutorialConfig::LogParamDictionary() const {
  if (!HasKey("logParam")) return nullptr;
  const std::string param = LogParamKey();
  // The game is tried before "has_friend", so a step with both logs the game code. An id the
  // catalogue does not have falls through to the friend check.
  if (std::shared_ptr<GameItem> game = CatalogueGame(Item())) {
    vintor::JsonObjectPtr table = vintor::JsonObject::make();
    table->set(param, game->GameCode());
    return table;
  }
  if (param == "has_friend") {
    const int most = AnalyticsParameterTracking::Instance().getJollivoMaxFriends(QBConstants::PlatformAppName);
    vintor::JsonObjectPtr table = vintor::JsonObject::make();
    table->set(param, most > 0 ? "yes" : "no");
    return table;
  }
  return nullptr;
}

std::shared_ptr<OnboardPopupInfo> TutorialConfig::PopupInfo() const {
  // Never null, unlike AudioPosition: an object is made even without "popup_info", so callers tell
  // the cases apart with HasPopupInfo.
  return std::make_shared<OnboardPopupInfo>(Get<vintor::JsonObjectPtr>("popup_info"));
}

std::shared_ptr<VectorConfig> TutorialConfig::AudioPosition() const {
  return HasAudioPosition() ? std::make_shared<VectorConfig>(Get<vintor::JsonObjectPtr>("audio_btn_pos")) : nullptr;
}

std::shared_ptr<GameItem> TutorialConfig::CatalogueGame(const std::string& id) {
  return id.starts_with(GameIdPrefix) ? GameItemManager::GetGame(id) : nullptr;
}

TutorialConfig::ConditionList TutorialConfig::conditions(const char* key) const {
  return GetModelListFromArray(key, [](const vintor::JsonObjectPtr& object) {
           return std::make_shared<TutorialCondition>(object);
         }).value_or(ConditionList{});
}

bool TutorialConfig::conditionsMet(const char* key, const std::string& combine) const {
  // Checked here because conditions() gives the same empty list for a missing key and for an empty
  // array, yet the first must hold and the second fail.
  if (!HasKey(key)) return true;
  bool last = false;
  for (const auto& condition : conditions(key)) {
    last = condition->IsConditionMet();
    if (last && combine == OrEval) return true;
    if (!last && combine == AndEval) return false;
  }
  // Reached under "and" when all were met, under "or" when none was. For unmet, met, unmet, "or"
  // has already returned true at the second, "and" false at the first, and any other text gives
  // the third's false.
  return last;
}

std::shared_ptr<TutorialConfig> TutorialConfig::GetNextStep() const {
  if (!HasConditions()) return nullptr;
  for (const auto& condition : Conditions()) {
    // List order decides and "condeval" plays no part. If the met condition names an unknown step
    // the result is null at once; later conditions are not tried.
    if (condition->IsConditionMet()) return TutorialConfigManager::GetConfigForStep(condition->NextStep());
  }
  return nullptr;
}

}  // namespace quenbrook
