#pragma once
// The introduction pages a first-time player sees before registering: the catalogue's "ftue"
// pages as a sideways paged carousel with arrows, and a continue button on the last page
// that leads into registration (or home, or the profile).
//
// Guarantees:
// - Each enabling sends the push tags. A registered player goes to Home without pages; one
//   who has seen the pages goes on as if continue were tapped; anyone else sees the pages
//   0.2 s later.
// - The page widgets follow the catalogue: missing ones are made from the template and kept
//   (a later enabling reuses them), extra ones are hidden.
// - A next tap from page n logs the onboarding step n + 3 once per screen ("..._screenshot_2_
//   shown" from the first page, "..._screenshot_3_shown" from later ones); going back and
//   forth logs nothing new. Continue logs step 5 and remembers that the pages were seen.
// Main thread only; a scene component.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "shell/catalogue/PageInfoConfig.h"
#include "ui/lists/DetailPageScript.h"
#include "ui/lists/GridPageResize.h"
#include "ui/lists/ScrollButtonControl.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook {

class OnboardingScreen : public screens::AbstractGameScreen {
 public:
  static constexpr float kShowDelay = 0.2f;
  static constexpr float kPageCellWidth = 600;
  static constexpr const char* kLetsPlayTapped = "jollivo_ui_lets_play_tapped";
  static constexpr const char* kFirstScreenshotShown = "jollivo_ui_screenshot_2_shown";
  static constexpr const char* kLaterScreenshotShown = "jollivo_ui_screenshot_3_shown";

  OnboardingScreen();

  engine::Handle<engine::ui::ScrollView> scrollView;
  engine::Handle<engine::ui::Grid> grid;
  engine::Handle<lists::GridPageResize> resizeObject;
  std::vector<std::shared_ptr<PageInfo>> pageDetails;
  std::vector<engine::Handle<lists::DetailPageScript>> pages;
  engine::Handle<engine::GameObject> pagePrefab;
  engine::Handle<engine::GameObject> PageControlHUD;
  bool isLoadingScene = false;
  bool canContinue = false;
  engine::Handle<lists::ScrollButtonControl> ScrollButtons;
  int lastLoggedStep = 0;

  void ShowPages();
  void UpdatePages();
  void CreatePage(const PageInfo& page, bool isLastItem);
  void HideUnusedPages();
  void UpdateGrid();
  void HandleContinueButtonTap();
  void LogFTUE(int stepNumber);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  lists::DetailPageScript::ButtonClick continueTap();
  static void fill(lists::DetailPageScript& widget, const PageInfo& page, lists::DetailPageScript::ButtonClick click);
};

}  // namespace quenbrook
