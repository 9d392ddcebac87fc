#pragma once
// A running A/B test: its variants, the one chosen, and the key under which the choice is
// kept on the device. The first start draws a variant by weight and stores its id, and every
// later start picks that id again, so a player stays in one variant; an id the document no
// longer has falls back to the control variant (the stored id stays). Without a chosen
// variant the options read their defaults: group 1, tutorial flow 1, layout 1, type "none",
// variant "control", voice chat offered.
//
// OnboardABTest is the onboarding test: its choice loads the tutorial flow and home layout
// of the variant and hands the onboarding variation to the onboarding screens (once they are
// up, when they are not yet).
//
// Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/catalogue/ABTestSetting.h"

namespace quenbrook {

class ABTest {
 public:
  using Settings = std::vector<std::shared_ptr<ABTestSetting>>;
  virtual ~ABTest() = default;

  // forceOption -1 draws or reuses the stored variant; another value picks the first variant
  // of that group, storing nothing.
  virtual void StartTest(const std::string& key, Settings testItems, std::int32_t forceOption);
  virtual void RefreshOnTestStatusChanged(bool isTestStarted) = 0;
  virtual void StopTest();
  virtual std::int32_t ABTestGroup() const;
  virtual std::int32_t FTUEOption() const;
  virtual std::int32_t LayoutOption() const;
  virtual std::string TestSettingType() const;

  std::string VariantName() const;
  bool ShowAudioOnStart() const;
  std::optional<std::string> ABTestGameCode() const;
  // The text stored under StoredKey; none without a key, empty when nothing is stored.
  std::optional<std::string> StoredValue() const;

  bool IsActive = false;
  std::string StoredKey;
  Settings TestItems;
  std::shared_ptr<ABTestSetting> SelectedSetting;
};

// A tutorial-only test: each status change forces the first variant of group 1, gives the
// tutorial its flow (without changes), loads the home layout numbered by the test's group
// (not its layout option) and reloads the tutorial.
class FTUEABTest final : public ABTest {
 public:
  void RefreshOnTestStatusChanged(bool isTestStarted) override;
  std::int32_t ForcedOption() const { return _forcedOption; }

 private:
  void ForceHornclashOption();
  std::int32_t _forcedOption = -1;
};

class OnboardABTest final : public ABTest {
 public:
  void StartTest(const std::string& key, Settings testItems, std::int32_t forceOption) override;
  void RefreshOnTestStatusChanged(bool) override {}
  void StopTest() override;
};

}  // namespace quenbrook
