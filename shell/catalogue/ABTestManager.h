#pragma once
// The running onboarding test and what the app reads of it: group, tutorial flow, layout,
// type and variant name, with the defaults that apply without a test. While the game
// settings force a single onboarding no test is started and their tutorial flow applies.
//
//   ABTestManager::InitOnboardingTest(-1);
//   LayoutConfigManager::LoadConfig(ABTestManager::LayoutOption());
//
// Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/Json.h"
#include "shell/catalogue/ABTest.h"

namespace quenbrook {

class ABTestManager {
 public:
  static constexpr const char* LayoutType = "layout";

  // The test running, none until one is started.
  static std::shared_ptr<ABTest> Test() { return _Test; }

  // Starts the onboarding test when the document has one.
  static void InitOnboardingTest(std::int32_t forceOption);
  // A new onboarding test replacing any earlier one.
  static void InitTest(const std::string& key, ABTest::Settings options, std::int32_t forceOption);

  static bool HasActiveTest() { return _Test && _Test->IsActive; }
  static std::int32_t ABTestGroup() { return _Test ? _Test->ABTestGroup() : 1; }
  static std::int32_t FTUEOption();
  static std::int32_t LayoutOption() { return HasActiveTest() ? _Test->LayoutOption() : 1; }
  static std::string TestSettingType() { return _Test ? _Test->TestSettingType() : "none"; }
  static std::string VariantName();
  // Kept once read; the home screen sets it true each time it shows.
  static bool ShowAudioOnStart();
  static void SetShowAudioOnStart(bool show) { showAudioButton = show; }
  static vintor::JsonObjectPtr LayoutChanges();
  static vintor::JsonObjectPtr FTUEChanges();
  static std::optional<std::string> ABTestGameCode();

  // Tests: no test and no kept value.
  static void Reset();

 private:
  static inline std::shared_ptr<ABTest> _Test;
  static inline std::optional<bool> showAudioButton;
};

}  // namespace quenbrook
