/*
 * Feeds a pooled carousel from a list of pages and turns its callbacks into logging, button
 * colours and the end of the tutorial. Populate stores the pages and log settings first, because
 * the callbacks it hands over read them later by page index. A step reports the index it moves to,
 * so an index equal to the page count means the player has gone past the last page.
 */
#include "ui/onboarding/InGameOnboarding.h"

#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/ui/Root.h"
#include "framework/LocalStorage.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/GameActionManager.h"
#include "ui/lists/CarouselItem.h"

namespace quenbrook {

void InGameOnboarding::SetDimensionValues() {
  const engine::ui::Root* root = engine::ui::Root::of(gameObject());
  const float adjustment = root ? root->pixelSizeAdjustment() : 1;
  // The cast drops the fraction: a factor of 1.5 on 1125 pixels gives 1687. Without a root the
  // factor is 1.
  _pageWidth = int(adjustment * float(engine::Application::screenWidth()));
  _pageHeight = int(adjustment * float(engine::Application::screenHeight()));
  _desiredTexWidth = _pageWidth;
  _desiredTexHeight = _pageHeight;
}

void InGameOnboarding::Populate(std::vector<std::shared_ptr<PageInfo>> pageDetails, std::function<void()> onComplete,
                                std::string logStepNamePrefix, int logStepStartNumber, std::string logStepNameSuffix) {
  _pageDetails = std::move(pageDetails);
  _onComplete = std::move(onComplete);
  _logStepNamePrefix = std::move(logStepNamePrefix);
  _logStepStartNumber = logStepStartNumber;
  _logStepNameSuffix = std::move(logStepNameSuffix);
  // Activation comes before the fill because OnEnable computes the page size that the carousel is
  // given below.
  gameObject().setActive(true);
  if (!m_genericCarousel) return;
  const engine::Handle<InGameOnboarding> self = engine::handleOf(*this);
  // Height goes before width here, the reverse of the order in the item's own Populate call in
  // onUpdate.
  m_genericCarousel->Populate(
      int(_pageDetails.size()), float(_pageHeight), float(_pageWidth),
      [self](int pageIndex, lists::QBPoolableGridItem& item) {
        if (self) self->onUpdate(pageIndex, item);
      },
      nullptr,
      [self](lists::QBPoolableGridItem* next) {
        if (self) self->onNextBtnTapStart(next);
      },
      [self](int pageIndex) {
        if (self) self->onNextBtnTapDone(pageIndex);
      });
}

void InGameOnboarding::onUpdate(int pageIndex, lists::QBPoolableGridItem& item) {
  auto* page = dynamic_cast<lists::CarouselItem*>(&item);
  // An index outside the list, or an item that is no CarouselItem, is left as it was.
  if (!inside(pageIndex) || !page) return;
  const PageInfo& info = *_pageDetails[size_t(pageIndex)];
  const engine::Handle<InGameOnboarding> self = engine::handleOf(*this);
  page->Populate(pageIndex, info.Header(), info.Desc(), _pageWidth, _pageHeight, info.Image(), info.Height(),
                 engine::Color::white(), info.Width(), _desiredTexWidth, _desiredTexHeight, [self](int index) {
                   if (self) self->OnPageBtnTap(index);
                 });
}

void InGameOnboarding::onNextBtnTapStart(lists::QBPoolableGridItem* nextItem) {
  if (auto* page = dynamic_cast<lists::CarouselItem*>(nextItem)) page->BringTextureToFront();
}

void InGameOnboarding::onNextBtnTapDone(int pageIndex) {
  const int count = int(_pageDetails.size());
  // With three pages, 3 stores the done flag and finishes; a higher index finishes without storing
  // it. The flag is written before the event and the completion, so their handlers come after it.
  if (pageIndex >= count) {
    if (pageIndex == count) vintor::LocalStorage::GetLocalStorage(QBConstants::PlatformAppName)->SetBool(kDoneKey, true);
    core::GameActionManager::GameScreenStateActions::OnTutorialStepDone.raise(kTutorialStep);
    if (_onComplete) _onComplete();
    Close();
  } else if (inside(pageIndex) && _pageDetails[size_t(pageIndex)]->HasButtonConfigDetails() && m_genericCarousel) {
    m_genericCarousel->SetNextButtonColor(*_pageDetails[size_t(pageIndex)]->ButtonConfigDetails());
  }
  LogButtonTap(pageIndex);
}

void InGameOnboarding::OnPageBtnTap(int pageIndex) {
  if (m_genericCarousel) m_genericCarousel->OnPageBtnTap();
  // Only the sign of the start number matters: 0 and 5 give the same names, since the number is
  // built from the page index. The 1 added turns the tapped page into the page it leads to.
  if (inside(pageIndex) && _logStepStartNumber >= 0 && !_logStepNamePrefix.empty()) LogButtonTap(pageIndex + 1);
}

void InGameOnboarding::LogButtonTap(int pageIndex) {
  LogFTUE(0, _logStepNamePrefix + std::to_string(pageIndex) + _logStepNameSuffix);
}

void InGameOnboarding::LogFTUE(int /*ftueStepNumber*/, const std::string& ftueStepName) {
  GameAnalyticsEventTracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, ftueStepName, nullptr);
}

}  // namespace quenbrook
