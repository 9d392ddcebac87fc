/*
 * Passes requests for alerts, loaders, game overlays and avatar screens on to the widgets assigned
 * to one component that is kept across scene loads. Static methods find that component through
 * Instance(), the others use their own handles; where the component or widget is missing, the
 * request mostly ends quietly, so callers cannot count on their callback running. The code with
 * logic of its own is the currency check, which leads from a price to an answer, a gem conversion
 * or a popup, the avatar capture, and the measurements taken from the UI root, the safe area and
 * the keyboard.
 */
#include "ui/popups/PopupManager.h"

#include <cmath>
#include <utility>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "shell/notifications/InAppPopUpDetail.h"
#include "platform/ui/PopupScript.h"
#include "shell/util/CurrencyConvertor.h"
#include "base/profile/PlayerProfile.h"
#include "framework/GameMessages.h"
#include "framework/api/PurchaseSource.h"
#include "shell/catalogue/GameElement.h"
#include "shell/catalogue/GameElementManager.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/catalogue/StoreItem.h"
#include "platform/util/QBUtility.h"
#include "ui/popups/QBMuteGroupNotificationsPopUp.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"
#include "framework/QBDebug.h"
#include "ui/home/GameEndDisplay.h"
#include "ui/home/GameStartDisplay.h"
#include "ui/home/LeaderboardScript.h"
#include "ui/lists/CountryListUI.h"
#include "framework/api/ApiEvents.h"
#include "social/AvatarDisplay.h"
#include "social/AvatarSelector.h"
#include "social/FriendPopupView.h"
#include "social/QBCallBuzzPopUp.h"
#include "ui/popups/FriendsOnBoardPopUp.h"
#include "ui/popups/WebViewPopup.h"
#include "ui/popups/QBInAppNotificationPopUp.h"
#include "ui/popups/QBLinkCopiedPopUp.h"
#include "ui/popups/QBLoader.h"
#include "ui/widgets/SafeAreaAdjust.h"

namespace quenbrook::ui {

namespace {

constexpr const char* kCoin = "coin";
constexpr const char* kGem = "gem";
constexpr std::int32_t kCoinsPerGem = 100;
// The in-game element that turns gems into coins.
constexpr const char* kGemsForCoinsElement = "IDGC-CUS";

// Both the test whether the player's gems suffice and the amount later spent come from here, so
// they agree for the same number of coins.
std::int32_t gemsFor(std::int32_t coins) {
  return CurrencyConvertor::GetRequiredPremiumCurrencyForBasicCurrency(coins, kCoinsPerGem);
}

// With no instance the callback is destroyed without being run, so a flow waiting for a button
// ends there.
void ShowPopupOnInstance(const std::string& icon, const std::string& title, const std::string& message,
                         const std::string& positive, const std::string& negative, PopupLayer::Callback callback) {
  if (engine::Handle<PopupManager> instance = PopupManager::Instance())
    instance->ShowPopup(icon, title, message, positive, negative, std::move(callback));
}

bool activeInHierarchy(const engine::Handle<PopupScript>& popup) {
  PopupScript* alert = popup.get();
  return alert && alert->gameObject().activeInHierarchy();
}

}  // namespace

PopupManager::~PopupManager() = default;

void PopupManager::Awake() {
  // A manager whose registration is refused stops here, before it can make its own tree
  // persistent.
  if (!RegisterInstance()) return;
  // The topmost object is kept, not just this one, so everything under the same root survives a
  // scene load together with the manager.
  transform().root().gameObject().keepAcrossLoads();
}

void PopupManager::Start() {
  // The handler captures nothing and finds the display through Instance() when the event comes.
  // The id is kept because OnDestroy needs it to detach the handler.
  avatarSetHandler_ = vintor::api::ProfileActions::OnAvatarSet().add(
      [](std::optional<std::string> characterId, std::string playerId, bool isMyPlayer,
         vintor::JsonObjectPtr mapping, vintor::api::AvatarImageDone& callback) {
        // The new look replaces the player's kept picture, so no one is shown the old one.
        const std::string owner = isMyPlayer ? PlayerProfile::Id().value_or("") : playerId;
        // The owner is settled before the capture starts, so a picture that arrives later is still
        // stored under the player it was asked for.
        CaptureAvatar(characterId, playerId, isMyPlayer, mapping,
                      [owner, callback = std::move(callback)](std::shared_ptr<engine::Texture> picture) mutable {
                        // Saving comes before Run, which moves the picture away. A null picture or
                        // an empty owner saves nothing, but the caller is still answered.
                        if (picture && !owner.empty()) AvatarDisplay::SaveProfilePicture(owner, *picture);
                        std::move(callback).Run(std::move(picture));
                      });
      });
}

void PopupManager::OnDestroy() {
  // Swapping the id for 0 makes a second call harmless, and a manager that never reached Start has
  // nothing to remove.
  if (avatarSetHandler_) vintor::api::ProfileActions::OnAvatarSet().remove(std::exchange(avatarSetHandler_, 0));
}

void PopupManager::ShowAlert(const std::string& title, const std::string& message, const std::string& subMessage,
                             const std::string& actionBtnText, const std::string& dismissBtnText, Callback callback,
                             bool autoCloseOnTap, bool swapBtnPos) {
  // The empty first argument is the icon. The nullptr means that a dismissal is not reported
  // separately, and the last argument asks for the close control.
  ShowCustomPopup("", title, message, subMessage, actionBtnText, dismissBtnText, std::move(callback), autoCloseOnTap,
                  swapBtnPos, nullptr, true);
}

void PopupManager::ShowPopup(const std::string& icon, const std::string& title, const std::string& message,
                             const std::string& positiveButtonText, const std::string& negativeButtonText,
                             Callback callback) {
  if (engine::Handle<PopupManager> instance = Instance())
    instance->ShowCustomPopup(icon, title, message, "", positiveButtonText, negativeButtonText, std::move(callback),
                              true, false, nullptr, true);
}

void PopupManager::ShowCustomPopup(const std::string& icon, const std::string& title, const std::string& message,
                                   const std::string& subMessage, const std::string& positiveButtonText,
                                   const std::string& negativeButtonText, Callback callback, bool autoCloseOnTap,
                                   bool swapBtnPos, Dismiss onDismiss, bool showClose) {
  // The two alerts are separate scene objects, and the sub message alone picks between them: an
  // empty one goes to DefaultPopupAlert, anything else to PopupAlert.
  if (subMessage.empty())
    ShowDefaultAlert(icon, title, message, positiveButtonText, negativeButtonText, std::move(callback),
                     autoCloseOnTap, swapBtnPos, std::move(onDismiss), showClose);
  else
    ShowSubTextAlert(icon, title, message, subMessage, positiveButtonText, negativeButtonText, std::move(callback),
                     autoCloseOnTap, swapBtnPos, std::move(onDismiss), showClose);
}

void PopupManager::ShowDefaultAlert(const std::string& icon, const std::string& title, const std::string& message,
                                    const std::string& positiveButtonText, const std::string& negativeButtonText,
                                    Callback callback, bool closeOnTap, bool swapBtnPos, Dismiss onDismiss,
                                    bool showClose) {
  PopupScript* alert = DefaultPopupAlert.get();
  // With no alert assigned, callback and onDismiss are both dropped without being run.
  if (!alert) return;
  alert->gameObject().setActive(true);
  alert->Show(title, icon, message, "", positiveButtonText, negativeButtonText, std::move(callback), swapBtnPos, false,
              std::move(onDismiss), closeOnTap, showClose);
}

void PopupManager::ShowSubTextAlert(const std::string& icon, const std::string& title, const std::string& message,
                                    const std::string& subMessage, const std::string& positiveButtonText,
                                    const std::string& negativeButtonText, Callback callback, bool closeOnTap,
                                    bool swapBtnPos, Dismiss onDismiss, bool showClose) {
  PopupScript* alert = PopupAlert.get();
  if (!alert) return;
  alert->gameObject().setActive(true);
  alert->Show(title, icon, message, subMessage, positiveButtonText, negativeButtonText, std::move(callback),
              swapBtnPos, false, std::move(onDismiss), closeOnTap, showClose);
}

// Uses PopupAlert even when subMessage is empty, unlike ShowCustomPopup. The caller chooses
// isShortCircuit here, where ShowDefaultAlert and ShowSubTextAlert pass false.
void PopupManager::ShowConfigurablePopup(const std::string& icon, const std::string& title, const std::string& message,
                                         const std::string& subMessage, const std::string& positiveButtonText,
                                         const std::string& negativeButtonText, bool changeYesNo, bool isShortCircuit,
                                         Callback callback) {
  PopupScript* alert = PopupAlert.get();
  if (!alert) return;
  alert->gameObject().setActive(true);
  alert->Show(title, icon, message, subMessage, positiveButtonText, negativeButtonText, std::move(callback),
              changeYesNo, isShortCircuit, nullptr, true, true);
}

void PopupManager::ShowHeaderLessAlert(const std::string& desc, const std::string& posBtn, const std::string& negBtn,
                                       Callback onButtonTap) {
  engine::Handle<PopupManager> instance = Instance();
  // A missing instance and a missing alert both come out as null, so one test covers them. Other
  // static methods below use the same pattern.
  PopupScript* alert = instance ? instance->HeaderLessAlert.get() : nullptr;
  if (alert) alert->Show("", "", desc, "", posBtn, negBtn, std::move(onButtonTap), true);
}

void PopupManager::HideAlert() {
  if (activeInHierarchy(PopupAlert)) PopupAlert->gameObject().setActive(false);
  if (activeInHierarchy(DefaultPopupAlert)) DefaultPopupAlert->gameObject().setActive(false);
}

bool PopupManager::isShowingAlert() {
  engine::Handle<PopupManager> instance = Instance();
  if (!instance) return false;
  if (activeInHierarchy(instance->PopupAlert)) return true;
  return activeInHierarchy(instance->HeaderLessAlert);
}

void PopupManager::ShowLoading(const std::string& message, bool showAnimLoader, bool canDismissViaBackBtn) {
  // Never a loader without a message.
  if (message.empty()) return;
  if (QBLoader* loader = m_loader.get()) loader->ShowLoading(message, showAnimLoader, canDismissViaBackBtn);
}

void PopupManager::HideLoading() {
  if (QBLoader* loader = m_loader.get()) loader->HideLoading();
}

bool PopupManager::IsShowingLoading() const {
  QBLoader* loader = m_loader.get();
  return loader && loader->gameObject().activeInHierarchy();
}

bool PopupManager::CanDismissLoading() const {
  QBLoader* loader = m_loader.get();
  // False both when there is no loader and when the loader refuses the back button;
  // IsShowingLoading tells whether one is up at all.
  return loader && loader->CanDismissViaBackBtn();
}

void PopupManager::ShowLinkCopiedPopUp(const std::string& message, PopupPurpose purpose,
                                       const std::optional<std::string>& iconName) {
  engine::Handle<PopupManager> instance = Instance();
  if (QBLinkCopiedPopUp* toast = instance ? instance->LinkCopiedUI.get() : nullptr)
    toast->InitializeLinkCopiedPopUp(message, purpose, iconName);
}

void PopupManager::ShowInAppNotificationPopUp(const InAppPopUpDetail& popUpDetails, BannerTapped onPopUpTapped) {
  engine::Handle<PopupManager> instance = Instance();
  if (QBInAppNotificationPopUp* banner = instance ? instance->InAppNotificationPopUp.get() : nullptr)
    banner->InitializePopup(popUpDetails, std::move(onPopUpTapped));
}

namespace {

// The loaded game's overlay of the two, none without a loaded game or an instance.
template <class Overlay>
Overlay* ForLoadedGame(engine::Handle<Overlay> PopupManager::*portrait, engine::Handle<Overlay> PopupManager::*landscape,
                       bool logMissing = true) {
  // The two parameters are pointers to handle fields of the manager, so one function serves the
  // start and the end screens. Callers get null when there is no instance, no loaded game or no
  // overlay for its orientation.
  engine::Handle<PopupManager> instance = PopupManager::Instance();
  const std::shared_ptr<GameItem>& game = GameLoader::LoadedItem();
  if (!instance || !game) return nullptr;
  // The orientation of the loaded game decides, not that of the screen. A landscape game with only
  // the portrait field assigned gets null; there is no falling back to the other one.
  Overlay* overlay = ((*instance).*(game->IsLandScape() ? landscape : portrait)).get();
  if (!overlay && logMissing)
    vintor::QBDebug::LogError(std::string("[PopupManager] no ") + (game->IsLandScape() ? "landscape" : "portrait") +
                              " overlay for the loaded game");
  return overlay;
}

}  // namespace

void PopupManager::ShowGameStart(bool hasBot, Parents parents, std::function<void(home::PlayerType)> OnGameStartDone,
                                 bool allowEdit) {
  // Without an overlay OnGameStartDone is dropped, so a game that waits for it would not be told
  // to begin.
  if (home::GameStartDisplay* start =
          ForLoadedGame(&PopupManager::GameStartScreen, &PopupManager::GameStartScreen_Landscape))
    start->Show(hasBot, allowEdit, std::move(parents), std::move(OnGameStartDone));
}

void PopupManager::ShowGameEnd(home::GameResult gameResult, Parents parents, std::function<void()> OnGameHomeClick,
                               std::function<void()> OnGameReplayClick) {
  if (home::GameEndDisplay* end = ForLoadedGame(&PopupManager::GameEndScreen, &PopupManager::GameEndScreen_Landscape))
    end->Show(gameResult, std::move(parents), std::move(OnGameHomeClick), std::move(OnGameReplayClick));
}

void PopupManager::HideGameStart() {
  // The overlay is looked up from the game loaded now, so this has to run before a game of the
  // other orientation replaces it; afterwards the lookup would find the other screen. The false
  // keeps a missing overlay out of the log, since there is nothing to hide then.
  if (home::GameStartDisplay* start =
          ForLoadedGame(&PopupManager::GameStartScreen, &PopupManager::GameStartScreen_Landscape, false))
    start->gameObject().setActive(false);
}

void PopupManager::ShowLeaderboard(bool value, const std::string& gameName, const std::string& leaderboard) {
  if (home::LeaderboardScript* board = LeaderboardScreen.get()) board->ShowLeaderboard(value, gameName, leaderboard);
}

void PopupManager::ShowCountrySearch(const std::string& codeSelected, bool shouldAutoClose,
                                     std::function<void(const std::string&)> selectCallback) {
  engine::Handle<PopupManager> instance = Instance();
  if (lists::CountryListUI* picker = instance ? instance->CountrySearchPopup.get() : nullptr)
    picker->Show(codeSelected, shouldAutoClose, std::move(selectCallback));
}

void PopupManager::ShowMuteNotificationPopUp(MuteAnswer OnDurationSelectedForMuteNotification,
                                             MuteAnswer OnCancelBtnClickedInMutePopup) {
  QBMuteGroupNotificationsPopUp* mute = MuteGroupChatNotificationPopUp.get();
  if (!mute) return;
  mute->gameObject().setActive(true);
  mute->SetUpMuteNotificationPopUp(std::move(OnDurationSelectedForMuteNotification),
                                   std::move(OnCancelBtnClickedInMutePopup));
}

void PopupManager::ShowWebView(const std::string& url) {
  if (WebViewPopup* web = m_WebViewPopup.get()) web->ShowWebView(url);
}

void PopupManager::ShowTransitionScreen(bool value) {
  if (engine::GameObject* cover = m_TransitionScreen.get()) cover->setActive(value);
}

void PopupManager::ShowFriendsOnBoardingPopUp() {
  if (FriendsOnBoardPopUp* popup = FriendsOnBoardPopup.get()) popup->ShowFriendsOnBoardingPopUp();
}

void PopupManager::ShowFriends(const std::vector<std::shared_ptr<core::models::QBFriend>>& friends) {
  if (FriendPopupView* popup = FriendsPopup.get()) popup->Show(friends);
}

void PopupManager::ShowCallBuzzToolTip(const OnlineItemDisplayDetails& details, engine::Handle<engine::Camera> camera,
                                       engine::Vector3 posInScreenCoordinates,
                                       engine::Handle<engine::ui::ScrollView> parentScroll,
                                       std::function<void()> onCloseOfToolTip) {
  if (QBCallBuzzPopUp* tooltip = CallBuzzToolTip.get())
    tooltip->InitializeCallBuzzPopup(details, std::move(camera), posInScreenCoordinates, std::move(parentScroll),
                                     std::move(onCloseOfToolTip));
}

void PopupManager::ShowAvatarCustomizer(const std::string& characterId, const std::string& playerId,
                                        const std::string& playerName, engine::Handle<engine::GameObject> parent,
                                        AvatarClosed OnAvatarClosed, const DeeplinkData& deeplinkData,
                                        bool isCreateMode) {
  engine::Handle<PopupManager> instance = Instance();
  if (AvatarSelector* customiser = instance ? instance->AvatarCustomizeScreen.get() : nullptr)
    customiser->Show(true, characterId, playerId, playerName, std::move(parent), std::move(OnAvatarClosed), deeplinkData,
                     isCreateMode);
}

namespace {

// Both in-game customisers, or none when the instance lacks either.
std::pair<AvatarSelector*, AvatarSelector*> InGameCustomisers() {
  engine::Handle<PopupManager> instance = PopupManager::Instance();
  AvatarSelector* player = instance ? instance->AvatarCustomizer_Player.get() : nullptr;
  AvatarSelector* opponent = instance ? instance->AvatarCustomizer_Opponent.get() : nullptr;
  // The pair is either complete or empty, which lets callers test only the first pointer before
  // using both.
  if (!player || !opponent) return {nullptr, nullptr};
  return {player, opponent};
}

}  // namespace

void PopupManager::ShowInGameAvatarCustomizer(const std::string& characterId, const std::string& playerId,
                                              engine::Handle<engine::GameObject> parent, AvatarClosed OnAvatarClosed,
                                              const DeeplinkData& deeplinkData) {
  auto [player, opponent] = InGameCustomisers();
  if (!player) return;
  const std::string me = PlayerProfile::Id().value_or("");
  // An empty id stands for the player. If the player's id is "p1", then "" and "p1" open the
  // player's customiser and "p2" opens the opponent's, which is given an empty name. The id is
  // passed on as it came, so an empty one stays empty.
  if (playerId.empty() || playerId == me)
    player->Show(true, characterId, playerId, PlayerProfile::PlayerName().value_or(""), std::move(parent),
                 std::move(OnAvatarClosed), deeplinkData, false);
  else
    opponent->Show(true, characterId, playerId, "", std::move(parent), std::move(OnAvatarClosed), deeplinkData, false);
}

// The result says whether a customiser was opened; on false OnAvatarClosed was dropped and will
// not run. Just the customiser of the requested side has to be closed, the state of the other one
// is not looked at.
bool PopupManager::ShowInGameAvatarCustomizer(bool isMyPlayer, engine::Handle<engine::GameObject> parent,
                                              AvatarClosed OnAvatarClosed) {
  auto [player, opponent] = InGameCustomisers();
  // An open customiser keeps its own caller.
  if (!player || (isMyPlayer ? player : opponent)->IsOpen()) return false;
  if (isMyPlayer)
    player->ShowCharacter(PlayerProfile::Id().value_or(""), PlayerProfile::PlayerName().value_or(""),
                          std::move(parent), std::move(OnAvatarClosed), {}, false);
  else
    opponent->ShowCharacter(PlayerProfile::OpponentId(), "", std::move(parent), std::move(OnAvatarClosed), {}, false);
  return true;
}

// Works in two steps: the display is given the character first, and only when SetCharacter reports
// back is it rendered. The caller must therefore be ready for the picture to arrive after this
// method has returned.
void PopupManager::CaptureAvatar(const std::optional<std::string>& /*characterId*/, const std::string& playerId,
                                 bool isMyPlayer, const vintor::JsonObjectPtr& avPartMapping,
                                 vintor::api::AvatarImageDone onTexCreated) {
  engine::Handle<PopupManager> instance = Instance();
  AvatarDisplay* capture = instance ? instance->AvatarCapture.get() : nullptr;
  // One capture at a time, and none without the display: the ask is dropped unanswered.
  if (!capture || !capture->CanRender()) return std::move(onTexCreated).Abandon();
  capture->gameObject().setActive(true);
  engine::Handle<AvatarDisplay> display = engine::handleOf(*capture);
  capture->SetCharacter(playerId, isMyPlayer, avPartMapping,
                        [display, onTexCreated = std::move(onTexCreated)]() mutable {
                          // The display may be destroyed while the character is being prepared.
                          // The handle then tests false and the caller gets a null picture instead
                          // of waiting on.
                          if (!display) return std::move(onTexCreated).Run(nullptr);
                          display->Render(std::move(onTexCreated));
                        });
}

void PopupManager::CheckForInsufficientCurrencyPopup(const std::string& productName,
                                                     const std::shared_ptr<GameElementCurrency>& price,
                                                     InsufficientCurrencyCallback callback, bool ignoreStoreAsPopup) {
  // Either side can rule the store popup out: the caller through ignoreStoreAsPopup, in which case
  // the settings are not read, or the settings themselves.
  const bool showStoreAsPopup = !ignoreStoreAsPopup && GameSettingsManager::Settings()->ShowStoreAsPopup();
  CheckForInsufficientCurrencyPopup(productName, showStoreAsPopup, price, std::move(callback));
}

// The first value given to callback tells whether the player falls short. False means the purchase
// can go ahead; true comes with the texts for a popup and the pack to offer, which is null when
// none was found. Where this method shows a popup itself, nothing is answered before a button is
// tapped, and some buttons end the check without running callback.
void PopupManager::CheckForInsufficientCurrencyPopup(const std::string& productName, bool showStoreAsPopup,
                                                     const std::shared_ptr<GameElementCurrency>& price,
                                                     InsufficientCurrencyCallback callback) {
  using vintor::GameMessages;
  // Holds callback by reference, so it serves only the answers given before this method returns.
  // It must not be used once callback has been moved into the gem popup's handler.
  auto answer = [&callback](bool shown, std::shared_ptr<PopupParameters> params, std::shared_ptr<StoreItem> pack) {
    if (callback) callback(shown, params, pack);
  };
  if (CurrencyConvertor::CanPurchase(productName, price)) {
    answer(false, nullptr, nullptr);
    return;
  }
  // A null price that gets past the check above counts as not coin, finds no pack and ends in the
  // purchase-failed answer.
  const bool isCoin = price && price->Type() == kCoin;
  const std::int32_t coinsHeld = PlayerProfile::GetCurrency(productName, kCoin);
  // Only a coin price has a pack and a conversion.
  const std::int32_t required = isCoin ? static_cast<std::int32_t>(price->Value()) - coinsHeld : -1;
  // The shortfall is converted, not the whole price: for a price of 500 with 180 coins held,
  // required is 320, and both the gem test and the pack lookup work from 320. For any other
  // currency required is -1, and testing isCoin first keeps that value out of gemsFor.
  const bool gemsSuffice = isCoin && PlayerProfile::GetCurrency(kGem) >= gemsFor(required);
  auto params = std::make_shared<PopupParameters>(
      PopupParameters{"Coin", "", GameMessages::Error(), GameMessages::YES(), GameMessages::NO()});
  std::shared_ptr<StoreItem> pack = isCoin ? CurrencyConvertor::GetInAppItemForRequiredAmt(productName, required, kCoin)
                                           : nullptr;
  // This comes before the gem offer, so without a pack no conversion is offered either, however
  // many gems the player holds. The texts are replaced as a whole and carry no second button.
  if (!pack) {
    // Every check answers once: the caller shows why nothing can be bought.
    *params = PopupParameters{"DisconnectedIcon", "", GameMessages::INAPP_PURCHASE_FAILED_MESSAGE(), GameMessages::OK(),
                              std::nullopt};
    answer(true, params, nullptr);
    return;
  }
  params->Message = GameMessages::GetFormattedString(GameMessages::INSUFFICIENT_CURR_MESSAGE_FORMAT(), kCoin,
                                                     pack->Quantity(), pack->CurrentPriceStr());
  params->Title = GameMessages::GetFormattedString(GameMessages::INSUFFICIENT_CURR_TITLE_FORMAT(), "COIN");
  // Runs from a button tap after this method has returned, so it keeps its own copy of the pack
  // pointer and looks the instance up again at that moment.
  auto openStore = [pack] {
    vintor::api::PurchaseSource::SetSource(vintor::api::PurchaseSources::Arsenal_OutOfGoldPopup);
    if (auto instance = Instance()) instance->OpenStorePopupForPurchase(pack->Type(), pack->ProductId());
  };

  // Paying with gems is offered first, but only if the gems cover the shortfall and the profile
  // allows direct conversion. Otherwise the check falls through to the pack popup or the plain
  // answer.
  if (gemsSuffice && PlayerProfile::ShouldConvertPremiumToBasicDirectly()) {
    // Worked out once and captured by the handler, so the amount named in the message is the
    // amount spent on BUY.
    const std::int32_t gems = gemsFor(required);
    ShowPopupOnInstance("Coin", *params->Title,
                        GameMessages::GetFormattedString(GameMessages::CURR1_FOR_CURR2_MESSAGE_FORMAT(), required,
                                                         kCoin, gems, kGem),
                        GameMessages::BUY(), GameMessages::STORE(),
                        [=, callback = std::move(callback)](bool buy) {
                          // BUY hands callback on to the conversion, which runs it on success. The
                          // other button goes to openStore when the store may show as a popup, and
                          // callback is not run then; otherwise the caller gets true with the
                          // texts and the pack.
                          if (buy)
                            BuyCoinsWithGems(gems, callback);
                          else if (showStoreAsPopup)
                            openStore();
                          else if (callback)
                            callback(true, params, pack);
                        });
    return;
  }
  if (showStoreAsPopup) {
    ShowPopupOnInstance(params->IconName.value_or(""), *params->Title,
                        GameMessages::GetFormattedString(GameMessages::YOU_NEED_CURRENCY_FORMAT(), required,
                                                         pack->ItemType()),
                        GameMessages::BUY(), GameMessages::CANCEL(), [openStore](bool buy) {
                          // Neither button on this route runs callback: BUY goes on to openStore,
                          // and CANCEL does nothing further here.
                          if (buy) openStore();
                        });
    return;
  }
  // Reached when neither popup applies; showing the texts and offering the pack is left to the
  // caller.
  answer(true, params, pack);
}

// The quantity counts gems, not coins: the caller passes the result of gemsFor. The callback runs
// on success only, after the loader has been hidden.
void PopupManager::BuyCoinsWithGems(std::int32_t quantity, InsufficientCurrencyCallback callback) {
  using vintor::GameMessages;
  engine::Handle<PopupManager> instance = Instance();
  if (instance) instance->ShowLoading(GameMessages::PURCHASING_PLEASE_WAIT(), false, true);
  std::shared_ptr<GameElement> coins = GameElementManager::GetGameElementById(kGemsForCoinsElement);
  // One handler serves both the missing element and the purchase's own answer, so the loader shown
  // above comes down on either path. It looks the instance up again, as the manager may be gone by
  // the time the purchase is answered.
  auto done = [callback = std::move(callback)](bool ok, const std::string&) {
    if (engine::Handle<PopupManager> instance = Instance()) instance->HideLoading();
    if (!ok) {
      ShowPopupOnInstance("", GameMessages::ALERT(), GameMessages::PURCHASE_FAILED_MESSAGE(), GameMessages::OK(), "",
                          [](bool) {});
      return;
    }
    // The same answer as for a player who had enough coins from the start, so the caller can carry
    // on with its purchase without telling the two cases apart.
    if (callback) callback(false, nullptr, nullptr);
  };
  if (!coins) {
    // Taking the failure path through done hides the loader and tells the player, where a bare
    // return would leave the loader up.
    done(false, "");
    return;
  }
  PlayerProfile::PurchaseCurrencyInBatch(*coins, quantity, done);
}

void PopupManager::OpenStorePopupForPurchase(const std::string&, const std::string&) {}

void PopupManager::ShowConnectionFailedPopup(std::function<void()> OnOkButtonTap) {
  using vintor::GameMessages;
  ShowPopupOnInstance("", GameMessages::No_Internet_Header(), GameMessages::SESSION_INVALID(), GameMessages::OK(), "",
                      [OnOkButtonTap = std::move(OnOkButtonTap)](bool) {
                        // The button value is ignored, so the handler runs whichever answer the
                        // popup gives.
                        if (OnOkButtonTap) OnOkButtonTap();
                      });
}

void PopupManager::EnableTouch(bool value) {
  engine::Handle<PopupManager> instance = Instance();
  // Only the popup camera is switched; input handled through other cameras is left as it is.
  if (engine::ui::UICamera* camera = instance ? instance->PopupCamera.get() : nullptr) camera->useTouch = value;
}

engine::Vector3 PopupManager::GetWorldToScreenSpacePos(engine::Vector3 worldPosition) {
  engine::Handle<PopupManager> instance = Instance();
  engine::ui::UICamera* popupCamera = instance ? instance->PopupCamera.get() : nullptr;
  engine::Camera* camera = popupCamera ? popupCamera->camera() : nullptr;
  // The popup camera does the projection, so the position should belong to something that camera
  // shows. Without a camera the result is a default vector, which the caller cannot tell from a
  // failure.
  return camera ? camera->worldToScreenPoint(worldPosition) : engine::Vector3{};
}

float PopupManager::pixelSizeAdjustment() {
  // 0 marks a value not measured yet, and the first result is kept from then on. Without a UI root
  // it is 1, so that one screen pixel counts as one UI unit.
  if (_pixelSizeAdjustment != 0) return _pixelSizeAdjustment;
  engine::ui::Root* root = engine::ui::Root::of(gameObject());
  _pixelSizeAdjustment = root ? root->pixelSizeAdjustment() : 1;
  return _pixelSizeAdjustment;
}

float PopupManager::ScreenWidth() {
  // Converts screen pixels to UI units: with an adjustment of 0.5, a screen 1080 pixels wide gives
  // 540.
  return pixelSizeAdjustment() * static_cast<float>(engine::Application::screenWidth());
}

float PopupManager::ScreenHeight() {
  return pixelSizeAdjustment() * static_cast<float>(engine::Application::screenHeight());
}

float PopupManager::SafeAreaWidth() {
  SafeAreaAdjust* safe = m_SafeArea.get();
  // Without a safe area widget the full screen width stands in, so callers need no case of their
  // own for it.
  return safe ? safe->SafeAreaWidth() : ScreenWidth();
}

float PopupManager::SafeAreaHeight() {
  SafeAreaAdjust* safe = m_SafeArea.get();
  return safe ? safe->SafeAreaHeight() : ScreenHeight();
}

bool PopupManager::IsSafeAreaApplied() {
  SafeAreaAdjust* safe = m_SafeArea.get();
  return safe && safe->IsSafeAreaApplied();
}

void PopupManager::Update() {
  const engine::ScreenOrientation o = engine::Application::orientation();
  // Both landscape directions count as the same, so flipping the device from one to the other does
  // not resize the root.
  const bool landscape = o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
  // Only a turn resizes: the root keeps the height its scene gave it until the screen turns.
  if (landscape_ && *landscape_ != landscape) ResizeRoot(landscape);
  // Stored after the comparison. On the first frame there is no earlier value, so the orientation
  // is only recorded and nothing is resized.
  landscape_ = landscape;
}

void PopupManager::ResizeRoot(bool isLandScape) {
  if (engine::ui::Root* root = m_Root.get())
    root->setManualHeight(isLandScape ? engine::ui::Root::kLandscapeHeight : engine::ui::Root::kPortraitHeight);
}

// Gives the vertical distance between the widget and the top edge of the keyboard, in the local
// units of widgetParent. The position passed in must be in world space, since it is converted to
// local space here. Without a popup camera the answer is 0, meaning no move.
float PopupManager::GetMoveAmountWrtKeyboard(const engine::Transform& widgetParent,
                                             engine::Vector3 widgetOrginalPosition) {
  engine::ui::UICamera* popupCamera = PopupCamera.get();
  engine::Camera* camera = popupCamera ? popupCamera->camera() : nullptr;
  if (!camera) return 0;
  const float keyboard = static_cast<float>(QBUtility::GetKeyboardHeight());
  // The keyboard's share of the screen height, which is what a viewport coordinate expects.
  // ScreenHeight() contains the same adjustment factor, so it cancels out: a keyboard of 800
  // pixels on a screen of 2400 gives one third.
  const float fraction = pixelSizeAdjustment() * keyboard / ScreenHeight();
  const float field = widgetParent.inverseTransformPoint(widgetOrginalPosition).y;
  // Both heights are brought into the parent's space before they are subtracted; a difference of
  // world positions would be off by the parent's scale.
  const float keyboardTop = widgetParent.inverseTransformPoint(camera->viewportToWorldPoint({0, fraction, 0})).y;
  // The sign is lost: a widget 50 units above the keyboard and one 50 units below it both give 50.
  // Whether to move at all is for the caller to decide.
  return std::abs(keyboardTop - field);
}

void PopupManager::ShowPermissionPopup(const std::string&, const std::string&, Dismiss callback) {
  // The callback runs before this returns, so the caller must be ready to continue at once.
  if (callback) callback();
}

void PopupManager::ShowContactsPermissionDeniedPopup(Dismiss callback) {
  if (callback) callback();
}

void PopupManager::ShowMicrophonePermissionDeniedPopup(Dismiss callback) {
  if (callback) callback();
}

}  // namespace quenbrook::ui
