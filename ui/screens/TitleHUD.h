#pragma once
// The title bar above the main screens: title and subtitle, logo, back, next and HUD buttons,
// and a profile look showing the player's picture. A screen shows it with its own callbacks;
// a button is visible exactly when its callback is given, and the title moves to make room.
//
// Guarantees: titles and subtitles may be other players' names, so labels that read markup get
// them escaped. A picture not ready yet is asked for again on a capped back-off (0.5 s, then
// doubling, at most 30 s), not on a fixed beat without end.
//
//   titleBar->Show("Friends", [] { back(); }, nullptr, "", "", false, nullptr, false);
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "framework/RetryBackoff.h"
#include "platform/ui/CustomButton.h"
#include "ui/popups/QBNotificationBadge.h"

namespace quenbrook::screens {

class TitleHUD : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  engine::Handle<engine::ui::Label> TitleLabel;
  engine::Handle<engine::ui::Label> SubTitleLabel;
  engine::Handle<engine::GameObject> BackButton;
  engine::Handle<engine::GameObject> NextButton;
  engine::Handle<engine::GameObject> HUDButton;
  engine::Handle<engine::GameObject> Logo;
  engine::Handle<CustomButton> NextButtonUI;
  engine::Handle<ui::QBNotificationBadge> m_notifBadge;
  Callback OnBackBtnTap;
  Callback OnNextBtnTap;
  Callback OnHUDBtnTap;
  engine::Handle<engine::GameObject> mHudWithProfile;
  engine::Handle<engine::GameObject> mDefaultHud;
  engine::Handle<engine::ui::EventListener> mProfileButton;
  engine::Handle<engine::ui::TextureWidget> mProfilePic;

  void Show(const std::string& title, Callback onBack, Callback onNext, const std::string& nextBtnIcon,
            const std::string& subTitle, bool shouldShowLogo, Callback onHUDBtn, bool shouldShowHUDWithProfile);
  void Refresh(const std::string& title, const std::string& subTitle, const std::string& nextBtnIcon);
  void ShowNextButton(bool value);
  void SetNextButton(const std::string& icon, int width, int height);
  void UpdateSubTitleText(const std::string& text);
  void SetBadgeCategory(const std::string& category);
  void ShowBadge(bool value);
  void ShowButton(engine::Handle<engine::GameObject> object, bool value);
  engine::Handle<engine::GameObject> GetBackBtnSceneObject() const { return BackButton; }
  void OnFetchAvatarRender() { DownloadAvatar(); }

 protected:
  void Start() override;

 private:
  void SetTitle(const std::string& title);
  void SetSubTitle(const std::string& subTitle);
  void DownloadAvatar();
  void OnAvatar(std::shared_ptr<engine::Texture> picture);
  engine::Routine AskAgainAfter(double seconds);
  void OnProfileTap();

  vintor::RetryBackoff pictureRetry_;
  engine::RoutineHandle pendingAsk_;
};

}  // namespace quenbrook::screens
