#pragma once
// The popup layer's owner: the alerts, the loader, the link-copied toast and the in-app
// banner (each one object in the scene, reused, so a new request replaces what is on show),
// and the screen's size in UI units. Every reference is set in the scene and may be absent;
// an operation whose reference is absent (or that needs Instance() when there is none) does
// nothing, and a position it would give is the zero vector.
//
// Guarantees:
// - Instance() is the first manager that woke and is not destroyed; one that wakes while
//   another is up leaves it so. It survives scene loads.
// - ShowCustomPopup with an empty sub-message uses the default alert, with any other the
//   sub-text alert; ShowPopup always goes to Instance()'s default alert.
// - A loader request without text is ignored. The permission popups show nothing and answer
//   at once.
// - pixelSizeAdjustment is asked of the UI root once and kept.
//
// The layers below the screens reach it through PopupLayer (platform/popups/PopupLayer.h),
// the part of it they may ask for.
//
// Main thread only; a scene component.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/Json.h"
#include "framework/api/ApiEvents.h"
#include "framework/SceneSingleton.h"
#include "platform/popups/PopupLayer.h"

namespace engine {
class Camera;
class Texture;
class Transform;
namespace ui {
class Root;
class ScrollView;
class UICamera;
}  // namespace ui
}  // namespace engine

namespace quenbrook::core::models {
class QBFriend;
}

namespace quenbrook {
class AvatarDisplay;
class AvatarSelector;
class FriendPopupView;
class QBCallBuzzPopUp;
struct OnlineItemDisplayDetails;
class FriendsOnBoardPopUp;
class GameElementCurrency;
class QBMuteGroupNotificationsPopUp;
enum class QBMuteNotificationDuration;
class PopupScript;
class StoreItem;
struct InAppPopUpDetail;
struct PopupParameters;
}  // namespace quenbrook

namespace quenbrook {
enum class PlayerType : int32_t;
}

namespace quenbrook::home {
class GameEndDisplay;
class GameStartDisplay;
class LeaderboardScript;
enum class GameResult;
using PlayerType = quenbrook::PlayerType;
}  // namespace quenbrook::home

namespace quenbrook::lists {
class CountryListUI;
}

namespace quenbrook::ui {

class QBInAppNotificationPopUp;
class WebViewPopup;
class QBLinkCopiedPopUp;
class QBLoader;
class SafeAreaAdjust;

enum class PopupPurpose { eLinkCopied = 0, eRemoveBlockFriend = 1 };

class PopupManager : public PopupLayer {
 public:
  // The popup layer's instance, none when that is not a popup manager.
  static engine::Handle<PopupManager> Instance() { return engine::handleCast<PopupManager>(PopupLayer::Instance()); }

  engine::Handle<engine::ui::UICamera> PopupCamera;
  engine::Handle<QBLoader> m_loader;
  engine::Handle<PopupScript> DefaultPopupAlert, HeaderLessAlert, PopupAlert;
  engine::Handle<QBLinkCopiedPopUp> LinkCopiedUI;
  engine::Handle<QBInAppNotificationPopUp> InAppNotificationPopUp;
  engine::Handle<FriendsOnBoardPopUp> FriendsOnBoardPopup;
  engine::Handle<engine::ui::Root> m_Root;
  engine::Handle<SafeAreaAdjust> m_SafeArea;
  engine::Handle<home::GameStartDisplay> GameStartScreen, GameStartScreen_Landscape;
  engine::Handle<home::GameEndDisplay> GameEndScreen, GameEndScreen_Landscape;
  engine::Handle<home::LeaderboardScript> LeaderboardScreen;
  engine::Handle<lists::CountryListUI> CountrySearchPopup;
  engine::Handle<QBMuteGroupNotificationsPopUp> MuteGroupChatNotificationPopUp;
  engine::Handle<WebViewPopup> m_WebViewPopup;
  engine::Handle<engine::GameObject> m_TransitionScreen;
  engine::Handle<AvatarSelector> AvatarCustomizer_Player, AvatarCustomizer_Opponent, AvatarCustomizeScreen;
  engine::Handle<AvatarDisplay> AvatarCapture;  // the off-screen renderer
  engine::Handle<FriendPopupView> FriendsPopup;
  engine::Handle<QBCallBuzzPopUp> CallBuzzToolTip;

  ~PopupManager() override;

  // --- alerts ---
  void ShowAlert(const std::string& title, const std::string& message, const std::string& subMessage,
                 const std::string& actionBtnText, const std::string& dismissBtnText, Callback callback,
                 bool autoCloseOnTap, bool swapBtnPos);
  // On Instance(), whichever manager it is called on.
  void ShowPopup(const std::string& icon, const std::string& title, const std::string& message,
                 const std::string& positiveButtonText, const std::string& negativeButtonText, Callback callback);
  void ShowCustomPopup(const std::string& icon, const std::string& title, const std::string& message,
                       const std::string& subMessage, const std::string& positiveButtonText,
                       const std::string& negativeButtonText, Callback callback, bool autoCloseOnTap, bool swapBtnPos,
                       Dismiss onDismiss, bool showClose) override;
  void ShowDefaultAlert(const std::string& icon, const std::string& title, const std::string& message,
                        const std::string& positiveButtonText, const std::string& negativeButtonText, Callback callback,
                        bool closeOnTap, bool swapBtnPos, Dismiss onDismiss, bool showClose) override;
  void ShowSubTextAlert(const std::string& icon, const std::string& title, const std::string& message,
                        const std::string& subMessage, const std::string& positiveButtonText,
                        const std::string& negativeButtonText, Callback callback, bool closeOnTap, bool swapBtnPos,
                        Dismiss onDismiss, bool showClose);
  // With isShortCircuit the positive button is tapped at once.
  void ShowConfigurablePopup(const std::string& icon, const std::string& title, const std::string& message,
                             const std::string& subMessage, const std::string& positiveButtonText,
                             const std::string& negativeButtonText, bool changeYesNo, bool isShortCircuit,
                             Callback callback);
  static void ShowHeaderLessAlert(const std::string& desc, const std::string& posBtn, const std::string& negBtn,
                                  Callback onButtonTap);
  void HideAlert() override;
  // The sub-text or the header-less alert is up (the default alert does not count).
  static bool isShowingAlert();

  // --- the loader, the toast, the banner ---
  void ShowLoading(const std::string& message, bool showAnimLoader, bool canDismissViaBackBtn) override;
  void HideLoading() override;
  bool IsShowingLoading() const;
  bool CanDismissLoading() const;
  // An absent icon name keeps the icon the toast had.
  static void ShowLinkCopiedPopUp(const std::string& message, PopupPurpose purpose,
                                  const std::optional<std::string>& iconName);
  // On Instance()'s banner.
  void ShowInAppNotificationPopUp(const InAppPopUpDetail& popUpDetails, BannerTapped onPopUpTapped) override;

  // --- overlays ---
  using Parents = std::vector<engine::Handle<engine::GameObject>>;
  using MuteAnswer = std::function<void(QBMuteNotificationDuration)>;
  // The loaded game's orientation picks the portrait or the landscape overlay; without a
  // loaded game, an instance or that overlay, nothing happens (a missing overlay is logged as
  // an error: its caller would never hear back).
  static void ShowGameStart(bool hasBot, Parents parents, std::function<void(home::PlayerType)> OnGameStartDone,
                            bool allowEdit);
  static void ShowGameEnd(home::GameResult gameResult, Parents parents, std::function<void()> OnGameHomeClick,
                          std::function<void()> OnGameReplayClick);
  // Hides the loaded game's start overlay (on the instance).
  void HideGameStart() override;
  void ShowLeaderboard(bool value, const std::string& gameName, const std::string& leaderboard);
  static void ShowCountrySearch(const std::string& codeSelected, bool shouldAutoClose,
                                std::function<void(const std::string&)> selectCallback);
  void ShowMuteNotificationPopUp(MuteAnswer OnDurationSelectedForMuteNotification,
                                 MuteAnswer OnCancelBtnClickedInMutePopup);
  void ShowWebView(const std::string& url);
  void ShowTransitionScreen(bool value);
  void ShowFriendsOnBoardingPopUp();
  void ShowFriends(const std::vector<std::shared_ptr<core::models::QBFriend>>& friends);
  // Without the tooltip nothing happens and onCloseOfToolTip never runs.
  void ShowCallBuzzToolTip(const OnlineItemDisplayDetails& details, engine::Handle<engine::Camera> camera,
                           engine::Vector3 posInScreenCoordinates, engine::Handle<engine::ui::ScrollView> parentScroll,
                           std::function<void()> onCloseOfToolTip);

  // --- avatars ---
  using AvatarClosed = std::function<void(std::shared_ptr<engine::Texture>)>;
  using DeeplinkData = std::map<std::string, std::string>;
  // The full customiser (on Instance()); create mode has no close button.
  static void ShowAvatarCustomizer(const std::string& characterId, const std::string& playerId,
                                   const std::string& playerName, engine::Handle<engine::GameObject> parent,
                                   AvatarClosed OnAvatarClosed, const DeeplinkData& deeplinkData, bool isCreateMode);
  // The in-game customisers, only when both are set: the player's for an empty id or the
  // local player's (with the local name), the opponent's with an empty name for any other.
  static void ShowInGameAvatarCustomizer(const std::string& characterId, const std::string& playerId,
                                         engine::Handle<engine::GameObject> parent, AvatarClosed OnAvatarClosed,
                                         const DeeplinkData& deeplinkData);
  // The local player's, or the stored same-device opponent's; whether it opened (then its
  // OnAvatarClosed runs when it closes; not when it was open already).
  static bool ShowInGameAvatarCustomizer(bool isMyPlayer, engine::Handle<engine::GameObject> parent,
                                         AvatarClosed OnAvatarClosed);
  // Dresses the capture display from the mapping (the mapping, not characterId, decides the
  // character) and renders it; onTexCreated (may be none) gets the picture. While a capture
  // renders, or without the display, nothing happens and nobody is called back (abandoned).
  static void CaptureAvatar(const std::optional<std::string>& characterId, const std::string& playerId,
                            bool isMyPlayer, const vintor::JsonObjectPtr& avPartMapping,
                            vintor::api::AvatarImageDone onTexCreated);
  // The store as a popup unless ignoreStoreAsPopup or the settings say otherwise.
  void CheckForInsufficientCurrencyPopup(const std::string& productName,
                                         const std::shared_ptr<GameElementCurrency>& price,
                                         InsufficientCurrencyCallback callback, bool ignoreStoreAsPopup) override;
  // Answers exactly once: (false, none, none) at once when the balance pays; when a coin
  // price could be paid with gems and the player converts directly, after the conversion
  // offer (BUY buys the coins with gems, STORE hands the offer to the caller or, with the
  // store as a popup, opens the store); with the store as a popup, never (its offer opens
  // the store); else (true, the offer's texts, the pack) at once. Without a pack: (true,
  // the "unable to complete" alert's texts, none).
  static void CheckForInsufficientCurrencyPopup(const std::string& productName, bool showStoreAsPopup,
                                                const std::shared_ptr<GameElementCurrency>& price,
                                                InsufficientCurrencyCallback callback);
  // No store view exists to open: nothing happens.
  void OpenStorePopupForPurchase(const std::string& type, const std::string& id);
  static void ShowConnectionFailedPopup(std::function<void()> OnOkButtonTap);

  // --- the popup camera and the screen in UI units ---
  // On Instance()'s popup camera.
  void EnableTouch(bool value) override;
  static engine::Vector3 GetWorldToScreenSpacePos(engine::Vector3 worldPosition);
  float pixelSizeAdjustment();
  float ScreenWidth();
  float ScreenHeight();
  float SafeAreaWidth();
  float SafeAreaHeight();
  bool IsSafeAreaApplied();
  void ResizeRoot(bool isLandScape);
  // How far, in the parent's local units, a field at that world position must move up to
  // clear the on-screen keyboard.
  float GetMoveAmountWrtKeyboard(const engine::Transform& widgetParent, engine::Vector3 widgetOrginalPosition);

  // --- permissions: nothing to ask on this platform ---
  void ShowPermissionPopup(const std::string& permissionDisplayText, const std::string& reason, Dismiss callback);
  void ShowContactsPermissionDeniedPopup(Dismiss callback);
  void ShowMicrophonePermissionDeniedPopup(Dismiss callback);

 protected:
  void Awake() override;
  // Answers the profile's OnAvatarSet with a capture, kept as the player's profile picture,
  // from here until the manager goes.
  void Start() override;
  // The root turns with the screen: a landscape game's overlays and alerts are laid out on the
  // scale of the portrait ones, which a 1280-high root would show a third too small.
  void Update() override;
  void OnDestroy() override;

 private:
  // Shows the loader while the gems buy the coins, then the error alert or the check's answer.
  static void BuyCoinsWithGems(std::int32_t quantity, InsufficientCurrencyCallback callback);

  uint64_t avatarSetHandler_ = 0;
  float _pixelSizeAdjustment = 0;
  std::optional<bool> landscape_;  // the screen's orientation the root last followed
};

}  // namespace quenbrook::ui
