/*
 * Fills and drives the title bar from the arguments of one call: Show stores the three callbacks,
 * derives from them which buttons appear, places the title, activates the bar and asks for the
 * player's picture. Start adds the tap listeners once; they read the callback fields at tap time,
 * so a later Show changes what a tap does without touching the listeners. Picture requests form a
 * loop of their own, from DownloadAvatar to OnAvatar and, when no picture came, through the
 * delayed AskAgainAfter back to DownloadAvatar. Scene handles may be empty, and the step that
 * needs one is then skipped.
 */
#include "ui/screens/TitleHUD.h"

#include <utility>

#include "base/util/QBConstants.h"
#include "platform/chat/QBChatManager.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Markup.h"
#include "engine/ui/Sprite.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/util/QBUtility.h"
#include "social/AvatarDisplay.h"
#include "shell/screens/ScreenManager.h"

namespace quenbrook::screens {

namespace {

constexpr int kLogoWidth = 60;
constexpr int kNextIconHeight = 40;
constexpr const char* kDefaultNextIcon = "Done_Icon";

void SetVerticalOffsets(engine::ui::Label& label, int bottom, int top) {
  label.bottomAnchor.absolute = bottom;
  label.topAnchor.absolute = top;
  label.updateAnchors();
}

}  // namespace

void TitleHUD::Show(const std::string& title, Callback onBack, Callback onNext, const std::string& nextBtnIcon,
                    const std::string& subTitle, bool shouldShowLogo, Callback onHUDBtn,
                    bool shouldShowHUDWithProfile) {
  // Stored before any button is switched: the visibility below is read from these fields, and the
  // moved-from parameters must not be tested after this point.
  OnBackBtnTap = std::move(onBack);
  OnNextBtnTap = std::move(onNext);
  OnHUDBtnTap = std::move(onHUDBtn);

  if (mDefaultHud) mDefaultHud->setActive(!shouldShowHUDWithProfile);
  if (mHudWithProfile) mHudWithProfile->setActive(shouldShowHUDWithProfile);
  // Each Show starts without a badge, so a screen that wants one calls SetBadgeCategory after
  // Show, not before it.
  ShowBadge(false);

  const bool hasBack = bool(OnBackBtnTap);
  ShowButton(BackButton, hasBack);
  ShowButton(Logo, shouldShowLogo);
  if (shouldShowLogo && Logo)
    if (auto sprite = Logo->getComponent<engine::ui::Sprite>()) QBUtility::ResizeToWidth(*sprite, kLogoWidth, 0, 0);
  if (TitleLabel) {
    // The logo outranks the back button: with both shown the title starts at 89, with the back
    // button alone at 63, with neither at 26.
    TitleLabel->leftAnchor.absolute = shouldShowLogo ? 89 : hasBack ? 63 : 26;
    TitleLabel->rightAnchor.absolute = hasBack || shouldShowLogo ? -83 : -140;
  }
  ShowButton(NextButton, bool(OnNextBtnTap));
  ShowButton(HUDButton, bool(OnHUDBtnTap));

  // SetTitle has to come first: it lays the title out for a bar without a subtitle (12, -9, size
  // 30), and SetSubTitle then replaces that with 33, -11 and size 25 when there is one. In the
  // other order the title would lose its two-line layout.
  SetTitle(title);
  SetSubTitle(subTitle);
  SetNextButton(nextBtnIcon.empty() ? kDefaultNextIcon : nextBtnIcon, -1, kNextIconHeight);
  gameObject().setActive(true);
  // Asked once the bar is active: the HUD keeps it hidden until a screen shows it, and a
  // retry waits on the bar.
  DownloadAvatar();
}

// Changes the texts and, if named, the icon; callbacks, button visibility and badge stay as the
// last Show left them. An empty icon name keeps the current icon here, while in Show it selects
// the default.
void TitleHUD::Refresh(const std::string& title, const std::string& subTitle, const std::string& nextBtnIcon) {
  SetTitle(title);
  SetSubTitle(subTitle);
  if (!nextBtnIcon.empty()) SetNextButton(nextBtnIcon, -1, kNextIconHeight);
}

void TitleHUD::SetTitle(const std::string& title) {
  if (!TitleLabel) return;
  SetVerticalOffsets(*TitleLabel, 12, -9);
  engine::ui::SetPlainText(*TitleLabel, title);
  TitleLabel->setFontSize(30);
}

void TitleHUD::SetSubTitle(const std::string& subTitle) {
  // An empty subtitle only hides its label. The title needs no reset here because both callers
  // have just run SetTitle.
  if (!SubTitleLabel || subTitle.empty()) {
    if (SubTitleLabel) SubTitleLabel->gameObject().setActive(false);
    return;
  }
  SubTitleLabel->gameObject().setActive(true);
  if (TitleLabel) {
    SetVerticalOffsets(*TitleLabel, 33, -11);
    TitleLabel->setFontSize(25);
  }
  SetVerticalOffsets(*SubTitleLabel, 2, -40);
  engine::ui::SetPlainText(*SubTitleLabel, subTitle);
}

// Can hide the button or bring it back, but true has no effect without a callback: the button
// stays hidden.
void TitleHUD::ShowNextButton(bool value) { ShowButton(NextButton, value && bool(OnNextBtnTap)); }

void TitleHUD::SetNextButton(const std::string& icon, int width, int height) {
  if (NextButtonUI) NextButtonUI->SetButtonIcon(icon, width, height);
}

// Replaces the words alone. A label that SetSubTitle hid stays hidden, and an empty text is
// ignored instead of clearing the old one.
void TitleHUD::UpdateSubTitleText(const std::string& text) {
  if (SubTitleLabel && !text.empty()) engine::ui::SetPlainText(*SubTitleLabel, text);
}

void TitleHUD::SetBadgeCategory(const std::string& category) {
  if (!m_notifBadge) return;
  m_notifBadge->SetNotificationCategory(category);
  ShowBadge(true);
}

void TitleHUD::ShowBadge(bool value) {
  if (m_notifBadge) m_notifBadge->gameObject().setActive(value);
}

void TitleHUD::ShowButton(engine::Handle<engine::GameObject> object, bool value) {
  if (object) object->setActive(value);
}

void TitleHUD::DownloadAvatar() {
  engine::Handle<TitleHUD> self = engine::handleOf(*this);
  AvatarDisplay::DownloadMyAvatar([self](std::shared_ptr<engine::Texture> picture) {
    if (self) self->OnAvatar(std::move(picture));
  });
  if (!core::QBSDKManager::HasInstance()) return;  // no platform yet: no player to tell the chat about
  auto player = core::QBSDKManager::CurrentPlayer();
  // Each lookup runs only if the one before it gave something, so a missing player or game ends as
  // a null resource. A non-null resource therefore implies a non-null player, which the chat
  // update below relies on.
  auto game = player ? core::QBSDKManager::CurrentPlayerGame() : nullptr;
  auto resource = game ? game->AvatarResource() : nullptr;
  if (resource && !resource->url().empty())
    QBChatManager::Instance().UpdateUserInfo(player->displayName(), resource->url(), nullptr);
}

void TitleHUD::OnAvatar(std::shared_ptr<engine::Texture> picture) {
  if (!picture) {
    // One pending ask at a time: a new Show while one waits does not start a second series.
    // A hidden bar waits for its next Show, which asks again.
    if (pendingAsk_.done() && gameObject().activeInHierarchy()) pendingAsk_ = startRoutine(AskAgainAfter(pictureRetry_.Next()), "ask for picture");
    return;
  }
  // A picture ends the series, so the next failure starts again from the shortest wait.
  pictureRetry_.Reset();
  if (mProfilePic) {
    mProfilePic->setTexture(nullptr);
    mProfilePic->setTexture(std::move(picture));
  }
}

engine::Routine TitleHUD::AskAgainAfter(double seconds) {
  co_await engine::waitSeconds(seconds);
  // Cleared before asking: OnAvatar starts a new wait only when none is pending, and an answer
  // delivered inside DownloadAvatar would otherwise find this routine still counted and end the
  // series.
  pendingAsk_ = {};
  DownloadAvatar();
}

void TitleHUD::Start() {
  engine::Handle<TitleHUD> self = engine::handleOf(*this);
  // Builds a listener from a pointer to the callback field, not from a copy of the callback, so a
  // tap runs what the latest Show stored and does nothing if that is empty. The handle is tested
  // first because the listener may be called after the bar is gone.
  auto onTap = [self](Callback TitleHUD::*callback) {
    return [self, callback](engine::GameObject&) {
      if (self && (*self).*callback) ((*self).*callback)();
    };
  };
  if (BackButton) engine::ui::EventListener::get(*BackButton).onClick.add(onTap(&TitleHUD::OnBackBtnTap));
  if (NextButton) engine::ui::EventListener::get(*NextButton).onClick.add(onTap(&TitleHUD::OnNextBtnTap));
  if (HUDButton) engine::ui::EventListener::get(*HUDButton).onClick.add(onTap(&TitleHUD::OnHUDBtnTap));
  if (mProfileButton)
    mProfileButton->onClick.add([self](engine::GameObject&) {
      if (self) self->OnProfileTap();
    });
}

void TitleHUD::OnProfileTap() {
  GameAnalyticsEventTracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName,
                                                                    "home_screen_profile_tap", nullptr);
  ScreenManager::Instance().ShowScreen(ScreenType::Profile, true, {}, true, false);
}

}  // namespace quenbrook::screens
