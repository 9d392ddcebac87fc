#pragma once
// A full-screen overlay carousel of introduction pages that the first-time tutorial shows
// once: the player steps through the pages with the next button or by tapping a page; the
// step past the last page stores "ingameftue" in the platform's store, tells the tutorial
// (OnTutorialStepDone "InGameOnboarding"), runs the completion and closes the overlay.
//
// Guarantees:
// - Every step logs prefix + the page it goes to + suffix as an analytics event of the
//   platform ("party_onboarding_screen1_next" for the first next tap with the tutorial's
//   settings); a page tap logs it a second time unless the start number is negative or the
//   prefix empty.
// - A page with a button look colours the next button with it; one without leaves it.
// - Pages are the size of the screen in UI units, set each time the overlay is enabled.
// Main thread only; a scene component.
//
//   overlay->Populate(PageInfoConfig::GetPages(PageInfoConfig::FTUEType), done, "party_onboarding_screen", 0, "_next");
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "shell/catalogue/PageInfoConfig.h"
#include "ui/lists/GenericCarousel.h"

namespace quenbrook {

class InGameOnboarding : public engine::Behaviour {
 public:
  static constexpr const char* kDoneKey = "ingameftue";
  static constexpr const char* kTutorialStep = "InGameOnboarding";

  engine::Handle<lists::GenericCarousel> m_genericCarousel;
  int _desiredTexWidth = 0, _desiredTexHeight = 0;
  std::vector<std::shared_ptr<PageInfo>> _pageDetails;
  int _pageWidth = 0, _pageHeight = 0;
  int _logStepStartNumber = 0;
  std::string _logStepNamePrefix, _logStepNameSuffix;
  std::function<void()> _onComplete;

  void Populate(std::vector<std::shared_ptr<PageInfo>> pageDetails, std::function<void()> onComplete,
                std::string logStepNamePrefix, int logStepStartNumber, std::string logStepNameSuffix);
  void Close() { gameObject().setActive(false); }
  void SetDimensionValues();
  void onUpdate(int pageIndex, lists::QBPoolableGridItem& item);
  void onNextBtnTapStart(lists::QBPoolableGridItem* nextItem);
  void onNextBtnTapDone(int pageIndex);
  void OnPageBtnTap(int pageIndex);
  void LogButtonTap(int pageIndex);
  void LogFTUE(int ftueStepNumber, const std::string& ftueStepName);

 protected:
  void OnEnable() override { SetDimensionValues(); }

 private:
  bool inside(int pageIndex) const { return pageIndex >= 0 && pageIndex < int(_pageDetails.size()); }
};

}  // namespace quenbrook
