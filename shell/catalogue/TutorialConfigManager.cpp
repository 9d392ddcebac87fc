/*
 * Holds the step list in use and its flow number as static state, and supplies the values that
 * conditions and messages read. TutorialConfigs fills the list on first need, SetFTUEOption
 * replaces it when the flow changes, and UpdateFTUE patches its steps in place. Lookups by step id
 * go through TutorialConfigs, so asking for a step can itself trigger the load.
 */
#include "shell/catalogue/TutorialConfigManager.h"

#include "engine/Log.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/UtilLists.h"
#include "shell/catalogue/ABTestManager.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "base/profile/PlayerProfile.h"
#include "shell/util/QBPermissionUtility.h"
#include "base/util/QBConstants.h"
#include "framework/QBDebug.h"

namespace quenbrook {

namespace {

constexpr std::string_view kPermissionPrefix = "per_";
constexpr const char* kRegisteredKey = "IsRegistered";

// A copy of a node of its own, so a step never shares the changes' document.
vintor::JsonValue ownCopy(const vintor::JsonValue& node) {
  return vintor::ParseJson(vintor::WriteJson(node, vintor::ControlChars::Escaped));
}

vintor::JsonValue storedValue(const std::string& product, const std::string& key) {
  // An absent key becomes a JSON null, which conditions then convert to 0 or false.
  return vintor::LocalStorage::GetLocalStorage(product)->Get(key).value_or(vintor::JsonValue());
}

}  // namespace

std::string TutorialConfigManager::JSONFileName() { return PlatformDocument("ftue"); }

std::string TutorialConfigManager::FlowName(std::int32_t option) {
  return JSONFileName() + "_" + std::to_string(option);
}

std::shared_ptr<TutorialConfigManager::ItemList> TutorialConfigManager::TutorialConfigs() {
  if (_tutorialConfigs) return _tutorialConfigs;
  if (ABTestManager::ABTestGroup() != 0) {
    // SetFTUEOption stores the list itself, so nothing is assigned here. The list can still be
    // null afterwards, which callers have to check as GetConfigForStep does.
    Instance()->SetFTUEOption(ABTestManager::FTUEOption(), nullptr);
  } else {
    _tutorialConfigs = Instance()->Items();
  }
  return _tutorialConfigs;
}

void TutorialConfigManager::SetFTUEOption(std::int32_t ftueOption, const vintor::JsonObjectPtr& ftueChanges) {
  std::shared_ptr<GameSettingsConfig> settings = GameSettingsManager::Settings();
  if (settings->ForceSingleOnboarding()) {
    // With flow 3 forced and none loaded, asking for 2 loads 3 and applies the changes passed.
    // Asking for 5 later returns here, and its changes are dropped.
    if (currFtueOption == settings->ForcedFTUEOption()) return;
    ftueOption = settings->ForcedFTUEOption();
  }
  // The first test matters when flow 0 is asked for before any load; the second alone would take
  // it as loaded already.
  if (currFtueOption == 0 || currFtueOption != ftueOption) {
    // Recorded before the read, so a flow without steps is not read again when the same number is
    // asked for.
    currFtueOption = ftueOption;
    // A document that cannot be read is logged and reads as one without steps.
    vintor::core::BaseModel flow(ReadCatalogueDocument(FlowName(ftueOption)));
    std::optional<ItemList> steps =
        flow.GetModelListFromArray(ROOT_KEY, [this](const vintor::JsonObjectPtr& step) { return ItemConverter(step); });
    // A new list is made instead of refilling the old one, so whoever holds the earlier pointer
    // keeps those steps and their done flags.
    _tutorialConfigs = steps ? std::make_shared<ItemList>(std::move(*steps)) : nullptr;
    if (!steps) vintor::QBDebug::LogError("the tutorial flow \"" + FlowName(ftueOption) + "\" has no \"ftue\" steps");
  }
  // Runs after the load because the changes are matched against the steps now in the list; it also
  // runs when the flow was loaded already.
  if (ftueChanges) UpdateFTUE(ftueChanges);
}

void TutorialConfigManager::UpdateFTUE(const vintor::JsonObjectPtr& ftueChanges) {
  if (!ftueChanges) return;
  for (const auto& [stepId, changes] : *ftueChanges) {
    std::shared_ptr<TutorialConfig> step = GetConfigForStep(stepId);
    vintor::JsonObjectPtr keys = changes.object();
    // One unknown step, or changes that are not a table, does not stop the remaining entries.
    if (!step || !keys) continue;
    for (const auto& [key, value] : *keys) {
      if (vintor::JsonArrayPtr array = value.array()) {
        // With {"home":{"msg":"Hi","cond":[]}} the message is replaced and the step's conditions
        // stay.
        if (!array->empty()) step->Set(key, ownCopy(value));
      } else if (value.isObject()) {
        step->Set(key, ownCopy(value));
      } else {
        step->Set(key, value);
      }
    }
  }
}

std::shared_ptr<TutorialConfig> TutorialConfigManager::GetConfigForStep(const std::string& stepId) {
  std::shared_ptr<ItemList> steps = TutorialConfigs();
  if (!steps) return nullptr;
  return vintor::Util::FirstOrDefault(*steps, [&](const auto& step) { return step->Id() == stepId; });
}

vintor::JsonValue TutorialConfigManager::GetCurrValueForKey(const std::string& key, const std::string& additionalField) {
  if (key.starts_with(kPermissionPrefix)) {
    // The name is the second part of the key split at underscores: per_contact, per_sms.
    std::string name = key.substr(kPermissionPrefix.size());
    // "per_read_contacts" asks for "read". Without a second underscore find gives npos, and
    // "per_sms" keeps the whole "sms".
    name = name.substr(0, name.find('_'));
    return QBPermissionUtility::IsPermissionGranted(name);
  }
  // A game id the catalogue does not have falls through to the rules below. With a known game even
  // "IsRegistered" is read from that game's store, not from the profile.
  if (std::shared_ptr<GameItem> game = TutorialConfig::CatalogueGame(additionalField)) {
    return storedValue(game->GameProduct(), key);
  }
  if (key == kRegisteredKey) return PlayerProfile::IsRegistered();
  return storedValue(QBConstants::PlatformAppName, key);
}

void TutorialConfigManager::Reset() {
  // The list in use may have come from the catalogue's own Items(), so both are let go together.
  // Setting the number back to 0 makes the next request load even the same flow again.
  Instance()->Clear();
  _tutorialConfigs = nullptr;
  currFtueOption = 0;
}

}  // namespace quenbrook
