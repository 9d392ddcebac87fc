#pragma once
// The game-item onboarding document ("gameitem_onboard"): each game's onboarding banner and
// colour, with a "default" entry, read on first use and kept for the run (the data folder's
// copy wins), and the onboarding forced by a campaign link. Header only: the catalogues and
// the link manager read it below the screens, and the game manager forces onboarding through
// it. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "base/util/QBConstants.h"
#include "framework/BaseModel.h"
#include "framework/CompositeFormat.h"
#include "framework/JsonText.h"
#include "framework/Replaceable.h"
#include "framework/UtilJson.h"
#include "shell/catalogue/ABTestSetting.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/catalogue/LayoutConfigManager.h"
#include "shell/catalogue/TutorialConfigManager.h"
#include "shell/social/DeeplinkManager.h"
#include "shell/screens/QBUIManager.h"
#include "shell/screens/TutorialService.h"
#include "framework/QBDebug.h"

namespace quenbrook {

class GameItemOnboardSetting : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string BannerUrl() const { return GetString("imgurl").value_or(""); }
  std::string BGColorHex() const { return GetString("bgcol").value_or(""); }
};

class GameItemOnboardSettings : public vintor::Replaceable<GameItemOnboardSettings> {
 public:
  static constexpr const char* FileName = "Quenbrook/jsons/gameitem_onboard";
  static constexpr const char* DefaultEntry = "default";

  // The document's "forced_onboarding" setting once forced onboarding has read it; none
  // before, or when the document has none.
  std::shared_ptr<ABTestSetting> ForcedOnboardSetting;

  // A campaign or pre-registration link forced the onboarding of that game (empty or
  // unknown: none): the start card's button names the game and leads where the link says,
  // and the tutorial, the home layout and the onboarding take the document's forced setting,
  // whose variant becomes the link's. The screens take it when they come up.
  void ForceOnboardingSetting(const std::string& gameId) {
    std::shared_ptr<GameItem> item = gameId.empty() ? nullptr : GameItemManager::GetGame(gameId);
    const std::string label = vintor::CompositeFormat("[b] Start {0}[-]", {item ? item->Title() : "Playing"});
    DeeplinkManager& links = DeeplinkManager::Instance();
    vintor::JsonObjectPtr action;
    if (std::optional<DeeplinkManager::Dictionary> dictionary = links.GetForcedGameOnboardingButtonAction()) {
      action = vintor::JsonObject::make();
      for (const auto& [key, value] : *dictionary) action->set(key, value);
    }
    vintor::JsonObjectPtr forcedChanges = GetForcedOnboardingChanges(
        links.ForcedOnboardOverlayBanner(), links.ForcedOnboardBGColorHex(), action, label);
    if (!ForcedOnboardSetting)
      if (vintor::JsonObjectPtr forced = Document().Get<vintor::JsonObjectPtr>("forced_onboarding"))
        ForcedOnboardSetting = std::make_shared<ABTestSetting>(forced);
    std::shared_ptr<ABTestSetting> setting = ForcedOnboardSetting;
    if (!setting) return vintor::QBDebug::LogError(std::string(FileName) + " has no forced onboarding; nothing forced");
    setting->Set("var", links.ForcedVariantName());
    TutorialConfigManager::Instance()->SetFTUEOption(setting->FTUEOption(), setting->FTUEChanges());
    LayoutConfigManager::LoadConfig(setting->LayoutOption());
    QBUIManager::WhenUp([variation = setting->OnboardingVariation(), changes = setting->OnboardingChanges(),
                         forcedChanges](QBUIManager& screens) {
      screens.UpdateOnboardingSettings(variation, changes, forcedChanges);
    });
    ui::TutorialService::WhenUp([](ui::TutorialService& tutorial) { tutorial.LoadTutorial(); });
    GameAnalyticsEventTracker::Instance().LogABTest(QBConstants::ABTest_FTUE, setting->Variant());
  }

  // The forced-onboarding changes to the onboarding cards: only the parts that are given.
  static vintor::JsonObjectPtr GetForcedOnboardingChanges(const std::string& bannerUrl, const std::string& bgColorHex,
                                                          const vintor::JsonObjectPtr& startButtonAction,
                                                          const std::string& buttonLabel) {
    vintor::JsonObjectPtr changes = vintor::JsonObject::make();
    if (!bannerUrl.empty()) changes->set("overlay", bannerUrl);
    if (!bgColorHex.empty()) changes->set("bgcol", bgColorHex);
    if (startButtonAction && !startButtonAction->empty()) changes->set("action", startButtonAction);
    if (!buttonLabel.empty()) changes->set("lbl", buttonLabel);
    return changes;
  }

  // The remote switch that shows every game with the default look.
  static bool ShouldUseDefaultBG() { return GameSettingsManager::Settings()->ShowDefaultOnboardingBG(); }

  // The game's own entry unless the default look is switched on or the game has none; then
  // the "default" entry. None only when the document has neither.
  std::shared_ptr<GameItemOnboardSetting> GetGameItemOnboardSetting(const std::string& gameId) {
    vintor::JsonObjectPtr settings = Document().Get<vintor::JsonObjectPtr>("gameitem_onboard");
    if (!settings) return nullptr;
    const vintor::JsonValue* entry = ShouldUseDefaultBG() ? nullptr : settings->find(gameId);
    if (!entry || !entry->isObject()) entry = settings->find(DefaultEntry);
    return entry && entry->isObject() ? std::make_shared<GameItemOnboardSetting>(entry->object()) : nullptr;
  }

  std::string BGColorHexOf(const std::string& gameId) {
    std::shared_ptr<GameItemOnboardSetting> setting = GetGameItemOnboardSetting(gameId);
    return setting ? setting->BGColorHex() : "";
  }
  std::string BannerUrlOf(const std::string& gameId) {
    std::shared_ptr<GameItemOnboardSetting> setting = GetGameItemOnboardSetting(gameId);
    return setting ? setting->BannerUrl() : "";
  }

  // Drops the document read, so the next look-up reads it again (a new data folder).
  void Forget() { _document.reset(); }

 private:
  const vintor::core::BaseModel& Document() {
    if (!_document) {
      std::optional<std::string> text = vintor::Util::ReadConfigFromFileOrResource(FileName);
      std::optional<vintor::JsonValue> parsed = text ? vintor::TryParseJson(*text) : std::nullopt;
      if (!parsed || !parsed->isObject()) vintor::QBDebug::LogError(std::string(FileName) + " is missing or not an object");
      _document.emplace(parsed ? parsed->object() : nullptr);
    }
    return *_document;
  }

  std::optional<vintor::core::BaseModel> _document;
};

}  // namespace quenbrook
