#pragma once
// One variant of an A/B test, and one test of the test-settings document: the variants with
// their weights. The forced onboarding of a campaign has the same shape as a variant.
// Missing keys read as 0, false or none. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseModel.h"

namespace quenbrook {

class GameItem;

class ABTestSetting : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  // The id stored on the device for the chosen variant.
  std::string Id() const { return GetString("id").value_or(""); }
  // The game of the catalogue the variant is about.
  std::string Item() const { return GetString("item").value_or(""); }
  // Weight in the random draw.
  std::int32_t Distribution() const { return GetInt("dist"); }
  std::int32_t ABTestGroup() const { return GetInt("grp"); }
  // Tutorial flow n (ftue_{n}) and home layout n (layout_{n}).
  std::int32_t FTUEOption() const { return GetInt("ftue"); }
  std::int32_t LayoutOption() const { return GetInt("layout"); }
  std::string OnboardingVariation() const { return GetString("onboard_var").value_or(""); }
  bool ShowAudioOnStart() const { return GetBool("audio_on_start"); }
  // Screen id to a table of property to value.
  vintor::JsonObjectPtr OnboardingChanges() const { return Get<vintor::JsonObjectPtr>("onboard_chng"); }
  // The variant's name in analytics and push tags.
  std::string Variant() const { return GetString("var").value_or(""); }
  bool IsControl() const { return GetBool("iscontrol"); }
  // "layout" makes the home layout apply LayoutChanges.
  std::string Type() const { return GetString("type").value_or(""); }
  // Layout entry id to a table of key to value.
  vintor::JsonObjectPtr LayoutChanges() const { return Get<vintor::JsonObjectPtr>("layout_chg"); }
  // Tutorial step to a table of key to value.
  vintor::JsonObjectPtr FTUEChanges() const { return Get<vintor::JsonObjectPtr>("ftue_chg"); }

  // The game Item names, looked up once.
  std::shared_ptr<GameItem> SettingGameItem();
  // That game's code; none without the game.
  std::optional<std::string> GameItemCode();

 private:
  std::optional<std::shared_ptr<GameItem>> _settingGameItem;
};

class ABTestConfig : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string Key() const { return GetString("key").value_or(""); }
  // The variants, in document order.
  std::vector<std::shared_ptr<ABTestSetting>> ABTestSettings() const;
  std::shared_ptr<ABTestSetting> ForcedSetting() const;
};

}  // namespace quenbrook
