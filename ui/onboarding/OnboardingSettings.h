#pragma once
// The onboarding documents' records: the onboarding variations ("onboard_settings") with each
// card's look and behaviour, and what the onboarding screen is shown with. Each record is a
// typed view over its part of the parsed document, so a variation's cards are the document's
// own objects and a change made through one view is seen through every other. Absent members
// read as their zero value. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "shell/screens/ScreenInputData.h"

namespace quenbrook {

// The typed form of a card button's action, the keys the deep-link router reads. Actions
// themselves travel as plain objects.
struct ButtonAction {
  static constexpr const char* View = "view";
  static constexpr const char* Item = "item";
  static constexpr const char* Category = "cat";
};

class ButtonProperties : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  // Toolkit markup allowed; none when absent or not text.
  std::optional<std::string> ButtonLabel() const { return GetString("lbl"); }
  std::string DefaultBgColorHex() const { return GetString("defbgcol").value_or(""); }
  std::string DefaultLabelColorHex() const { return GetString("deflblcol").value_or(""); }
  std::string PressedBgColorHex() const { return GetString("pressbgcol").value_or(""); }
  std::string PressedLabelColorHex() const { return GetString("presslblcol").value_or(""); }
  std::string DisabledBgColorHex() const { return GetString("disbgcol").value_or(""); }
  std::string DisabledLabelColorHex() const { return GetString("dislblcol").value_or(""); }
  // Where the card leads when its step succeeds; its "view" names the next card.
  vintor::JsonObjectPtr Action() const { return Get<vintor::JsonObjectPtr>("action"); }
  float ButtonScale() const { return GetFloat("scale"); }
  std::int32_t FontSize() const { return GetInt("fnt_size"); }
};

class ScreenProperties : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string Header() const { return GetString("header").value_or(""); }
  std::string SubHeader() const { return GetString("subheader").value_or(""); }
  // Hex without "#"; empty takes the variation default's colour.
  std::string BgColorHex() const { return GetString("bgcol").value_or(""); }
  // Empty shows the logo instead.
  std::string OverlayTextureUrl() const { return GetString("overlay").value_or(""); }
  // None leaves the card's button as the scene lays it out.
  std::shared_ptr<ButtonProperties> ScreenButtonProperties() const;
  std::string CustomData() const { return GetString("customdata").value_or(""); }
  bool ShouldAnimate() const { return GetBool("shouldanim"); }
  bool ShouldAnimateIn() const { return GetBool("animIn"); }
  bool ShouldAnimateOut() const { return GetBool("animOut"); }
  float MoveInDuration() const { return GetFloat("indur"); }
  float OutDuration() const { return GetFloat("outdur"); }
  bool HideLogo() const { return GetBool("hideLogo"); }
  bool ShouldAutoFillData() const { return GetBool("autofill"); }
  std::int32_t DescFontSize() const { return GetInt("desc_fnt_size"); }

  // Applies one card's changes in their order; the forced changes (may be none) put a forced
  // game's banner, colour and button action on the card. A value that cannot be read as its
  // key's type stops the update there: false, with the failing key in `failedKey`.
  bool UpdateProperties(const vintor::JsonObjectPtr& properties, const vintor::JsonObjectPtr& forcedOnboardingChanges,
                        std::string* failedKey = nullptr);
};

class OnboardingVariation : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string VariationId() const { return GetString("id").value_or(""); }
  // 2 selects the game-first flow.
  std::int32_t Sort() const { return GetInt("sort"); }
  std::string StartScreenId() const { return GetString("start").value_or(""); }
  // Card id to its properties, in document order; views over the document's own objects.
  std::vector<std::pair<std::string, std::shared_ptr<ScreenProperties>>> Screens() const;
  std::shared_ptr<ScreenProperties> Screen(const std::string& cardId) const;
  std::shared_ptr<ScreenProperties> DefaultScreenProperty() const;

  // Applies each card's change set, in order, to the cards the variation has; the default
  // properties are never changed. False when a card's update stopped early.
  bool UpdateScreenProperties(const vintor::JsonObjectPtr& screenChanges,
                              const vintor::JsonObjectPtr& forcedOnboardingChanges);
};

class OnboardingSettings : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  static constexpr const char* FileName = "Quenbrook/jsons/onboard_settings";

  // The data folder's copy when there is one and it parses as an object, else the shipped
  // document (logged); none when neither does.
  static std::shared_ptr<OnboardingSettings> Read();

  std::string Version() const { return GetString("ver").value_or(""); }
  std::vector<std::shared_ptr<OnboardingVariation>> Variations() const;
  // The first variation with that id; none without one.
  std::shared_ptr<OnboardingVariation> Variation(const std::string& id) const;
};

// What the onboarding screen is shown with: the selected variation's cards.
class OnboardingScreenData : public ScreenInputData {
 public:
  OnboardingScreenData() { immediateLoad = false; }
  // Filled from the variation; its cards are the variation's own objects.
  OnboardingScreenData(const OnboardingVariation& variation, std::string startScreenId, bool isAppStart);

  // The card's own properties; for a card the variation has no entry for, the variation's
  // defaults (logged), so every card is armed with something.
  std::shared_ptr<ScreenProperties> PropertiesOf(const std::string& cardId) const;

  std::string VariationId;
  std::int32_t VariationGroup = 0;
  std::shared_ptr<ScreenProperties> DefaultScreenProperty;
  std::vector<std::pair<std::string, std::shared_ptr<ScreenProperties>>> OnboardingScreenProperties;
  std::string StartScreenId;
  ScreenType StartScreen = ScreenType::None;
  bool IsAppStart = false;
};

}  // namespace quenbrook
