#include "ui/onboarding/OnboardingScreen.h"

#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/social/PushnotificationManager.h"
#include "shell/screens/ScreenManager.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {
namespace {

void showScreen(ScreenType screen) { ScreenManager::Instance().ShowScreen(screen, false, {}, true, false); }

}  // namespace

OnboardingScreen::OnboardingScreen() { registerOperation("ShowPages", &OnboardingScreen::ShowPages); }

void OnboardingScreen::Start() {
  AbstractGameScreen::Start();
  engine::ui::Widget::updateAnchorsInChildren(gameObject());
}

void OnboardingScreen::OnEnable() {
  AbstractGameScreen::OnEnable();
  cancelInvoke();
  pageDetails = PageInfoConfig::GetPages(PageInfoConfig::FTUEType);
  if (PlayerProfile::IsRegistered())
    showScreen(ScreenType::Home);
  else if (PlayerProfile::HasSeenOnboarding())
    HandleContinueButtonTap();
  else
    invoke("ShowPages", kShowDelay);
  PushnotificationManager::Instance().SendPushTags();
}

void OnboardingScreen::OnDisable() {
  if (PageControlHUD) PageControlHUD->setActive(false);
  if (ScrollButtons) ScrollButtons->gameObject().setActive(false);
  AbstractGameScreen::OnDisable();
}

void OnboardingScreen::ShowPages() {
  UpdatePages();
  if (ScrollButtons) {
    const engine::Handle<OnboardingScreen> self = engine::handleOf(*this);
    ScrollButtons->SetActivePages(
        [self](int index) {
          if (self) self->LogFTUE(index + 1);
        },
        [self](int) {
          if (!self) return;
          self->ScreenLoaded();
          const size_t last = self->pageDetails.size() - 1;
          if (!self->pageDetails.empty() && last < self->pages.size() && self->pages[last])
            self->pages[last]->ShowButton(true);
        });
  }
  if (PageControlHUD) PageControlHUD->setActive(false);
}

lists::DetailPageScript::ButtonClick OnboardingScreen::continueTap() {
  const engine::Handle<OnboardingScreen> self = engine::handleOf(*this);
  return [self] {
    if (self) self->HandleContinueButtonTap();
  };
}

void OnboardingScreen::fill(lists::DetailPageScript& widget, const PageInfo& page,
                            lists::DetailPageScript::ButtonClick click) {
  widget.UpdatePage(page.Header(), page.Desc(), page.BGColor(), page.Image(), std::move(click));
}

void OnboardingScreen::UpdatePages() {
  for (size_t i = 0; i < pageDetails.size(); ++i) {
    const PageInfo& page = *pageDetails[i];
    const bool last = i + 1 == pageDetails.size();
    if (i >= pages.size()) CreatePage(page, last);
    if (i < pages.size() && pages[i]) fill(*pages[i], page, last ? continueTap() : nullptr);
  }
  HideUnusedPages();
  UpdateGrid();
  if (grid) grid->reposition();
  if (scrollView) scrollView->resetPosition();
}

void OnboardingScreen::CreatePage(const PageInfo& page, bool isLastItem) {
  if (!pagePrefab || !grid) return;
  engine::Handle<engine::GameObject> object = engine::instantiate(*pagePrefab, &grid->transform());
  if (!object) return;
  object->transform().setLocalScale({1, 1, 1});
  object->transform().setLocalPosition({0, 0, 0});
  engine::Handle<lists::DetailPageScript> widget = object->getComponent<lists::DetailPageScript>();
  if (!widget) return;
  fill(*widget, page, isLastItem ? continueTap() : nullptr);
  // Kept, so that the next enabling reuses it and HideUnusedPages sees it.
  pages.push_back(widget);
}

void OnboardingScreen::HideUnusedPages() {
  for (size_t i = pageDetails.size(); i < pages.size(); ++i)
    if (pages[i]) pages[i]->HidePage();
}

void OnboardingScreen::UpdateGrid() {
  if (!grid) return;
  grid->cellWidth = kPageCellWidth;
  grid->reposition();
}

void OnboardingScreen::HandleContinueButtonTap() {
  GameAnalyticsEventTracker::Instance().LogFTUE(QBConstants::PlatformAppName, 5, kLetsPlayTapped,
                                                QBConstants::ftue_version, nullptr);
  PlayerProfile::SetHasSeenOnboarding(true);
  ScreenType next = ScreenType::Profile;
  if (!PlayerProfile::IsLoggedIn() && ui::PopupManager::Instance())
    next = ScreenType::RegisterPhone;
  else if (core::QBSDKManager::HasInstance() && core::QBSDKManager::IsExistingPlayer())
    next = ScreenType::Home;
  showScreen(next);
}

void OnboardingScreen::LogFTUE(int stepNumber) {
  if (stepNumber <= lastLoggedStep) return;
  lastLoggedStep = stepNumber;
  GameAnalyticsEventTracker::Instance().LogFTUE(QBConstants::PlatformAppName, stepNumber + 2,
                                                stepNumber == 1 ? kFirstScreenshotShown : kLaterScreenshotShown,
                                                QBConstants::ftue_version, nullptr);
}

}  // namespace quenbrook
