#pragma once
// The home layout in use: the entries of layout_{n}, sorted by their sort position. Layout 1
// until an A/B test, a forced onboarding or a campaign loads another. Loading a layout
// refreshes, in this order, this catalogue, the layout index (which applies the test's and
// the campaign's changes), the game catalogue and the home tiles, so the new games and tiles
// see the changed entries.
//
//   LayoutConfigManager::LoadConfig(ABTestManager::LayoutOption());
//
// Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/LayoutConfig.h"

namespace quenbrook {

class LayoutConfigManager : public Catalogue<LayoutConfigManager, LayoutConfig> {
 public:
  // The first use loads layout 1.
  std::string ResourceName() const override;
  std::string RootKey() const override { return LayoutFields::RootKey; }

  static std::vector<std::shared_ptr<LayoutConfig>> AllItems() { return Entries(); }
  static std::shared_ptr<LayoutConfig> GetLayoutConfig(const std::string& id);
  // While the game settings force onboarding, their layout replaces the one asked for, and
  // asking for that one loads nothing.
  static void LoadConfig(std::int32_t option);
  // A campaign's onboarding: tutorial flow 2 and layout 2.
  static void SetupForCampaign();

  // The layout loaded last; 0 before the first.
  static std::int32_t LoadedOption() { return _LoadedOption; }
  // Back to the state before the first load (tests, and a new data folder).
  static void Reset();

 protected:
  void PostLoad() override;

 private:
  static std::string ResourceNameOf(std::int32_t option);
  static inline std::int32_t _LoadedOption = 0;
  static inline std::string _fileName;
};

}  // namespace quenbrook
