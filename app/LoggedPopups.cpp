#include "app/LoggedPopups.h"

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "app/CallPanel.h"
#include "app/CountryPicker.h"
#include "app/SceneParts.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Threads.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/QBDebug.h"
#include "social/AvatarSkeletonAnimation.h"
#include "social/ProfileDisplay.h"
#include "ui/home/GameEndDisplay.h"
#include "ui/home/GameStartDisplay.h"
#include "ui/home/LeaderboardItemUI.h"
#include "ui/home/LeaderboardScript.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/popups/FeedbackManager.h"
#include "ui/popups/QBInAppNotificationPopUp.h"
#include "ui/popups/QBLinkCopiedPopUp.h"
#include "ui/popups/QBLoader.h"
#include "ui/popups/QBMuteGroupNotificationsPopUp.h"
#include "ui/widgets/RadioToggle.h"
#include "ui/widgets/ValueTweeners.h"
#include "ui/screens/AndroidBackKeyManager.h"
#include "ui/tutorial/ActionItemHandler.h"

namespace app {
namespace {

using vintor::QBDebug;

// The button a scripted answer taps, true for the positive one; none without an answer.
std::optional<bool> scriptedTap(AppSettings::PopupAnswer answer, const std::string& positive,
                                const std::string& negative) {
  if (answer == AppSettings::PopupAnswer::None) return std::nullopt;
  if (negative.empty()) return true;
  if (positive.empty()) return false;
  return answer == AppSettings::PopupAnswer::Yes;
}

constexpr const char* kLayerName = "PopupManager";
constexpr int kDepth = 100;  // above the screens
// The match overlays: over a game, under the alerts. The start overlay is over the call panel
// and its button too (which stand from 59 to 88): the player picks an opponent first. The end
// overlay is under them: at a match's end the menu call button takes the call back from a
// game's own and hovers over the result, as over every screen, and so does its panel.
constexpr int kOverlayDepth = 90, kEndOverlayDepth = 50;
constexpr int kAlertHeaderSize = 36;  // an alert's header, over its body's 20
constexpr int kCloseSide = 80;  // a popup's round close button, as high as it is wide
// The words on the start overlay's buttons and its players' names: a line 20 px high in a
// 1280 x 800 window.
constexpr int kOverlayCaptionSize = 32;

engine::Handle<engine::ui::Label> addLabel(engine::GameObject& parent, const std::string& name, float y) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  object->transform().setLocalPosition({0, y, 0});
  engine::Handle<engine::ui::Label> label = object->addComponent<engine::ui::Label>();
  label->setWidth(560);
  label->setDepth(kDepth + 1);
  return label;
}

engine::Handle<engine::GameObject> addButton(engine::GameObject& parent, const std::string& name, float x, float y,
                                             int width) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  object->transform().setLocalPosition({x, y, 0});
  engine::Handle<engine::ui::Sprite> sprite = object->addComponent<engine::ui::Sprite>();
  sprite->setSpriteName(name);
  sprite->setDepth(kDepth + 1);
  object->addComponent<engine::BoxCollider>();
  sprite->autoResizeBoxCollider = true;
  sprite->setSize(width, 80);
  return object;
}

engine::Handle<engine::ui::Sprite> addSprite(engine::GameObject& parent, const std::string& name,
                                            engine::Vector3 at, int width, int height, int depth = kOverlayDepth) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  engine::Handle<engine::ui::Sprite> sprite = object->addComponent<engine::ui::Sprite>();
  sprite->setSpriteName(name);
  sprite->setDepth(depth);
  sprite->setSize(width, height);
  return sprite;
}

// What an overlay draws over the game takes the taps it covers: none reaches the game under it.
engine::Handle<engine::ui::Sprite> blocking(engine::Handle<engine::ui::Sprite> sprite) {
  sprite->gameObject().addComponent<engine::BoxCollider>();
  sprite->autoResizeBoxCollider = true;
  sprite->setSize(sprite->width(), sprite->height());
  return sprite;
}

// An overlay's button: the overlays hear the taps of a Button. Under the alerts, as all of an
// overlay is (an alert shown over a game draws whole over its overlay).
engine::Handle<engine::GameObject> addOverlayButton(engine::GameObject& parent, const std::string& name, float x,
                                                    float y, int width, int overlayDepth = kOverlayDepth) {
  engine::Handle<engine::GameObject> object = addButton(parent, name, x, y, width);
  object->getComponent<engine::ui::Sprite>()->setDepth(overlayDepth + 2);
  object->addComponent<engine::ui::Button>();
  return object;
}

engine::Handle<engine::GameObject> holder(engine::GameObject& parent, const std::string& name,
                                          engine::Vector3 at = {}) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  return object;
}

// The match overlays: a portrait game's players sit at the bottom and the top of the phone,
// a landscape game's at its left and right. `side` is the distance from the middle, towards
// the local player when negative.
engine::Vector3 onSide(bool landscape, float side) {
  return landscape ? engine::Vector3{side, 0, 0} : engine::Vector3{0, side, 0};
}

// Turned to read for the player at the top of a portrait screen, who faces the one at the bottom.
void facingTop(engine::GameObject& object) { object.transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180})); }

engine::Handle<quenbrook::ProfileDisplay> addProfile(engine::GameObject& parent, const std::string& name,
                                                     engine::Vector3 at) {
  engine::Handle<engine::GameObject> object = holder(parent, name, at);
  engine::Handle<quenbrook::ProfileDisplay> profile = object->addComponent<quenbrook::ProfileDisplay>();
  engine::Handle<engine::GameObject> picture = holder(*object, "Picture");
  profile->DisplayPic = picture->addComponent<engine::ui::TextureWidget>();
  profile->DisplayPic->setDepth(kOverlayDepth + 1);
  profile->DisplayPic->setSize(240, 240);
  profile->NameLabel = addLabel(*object, "Name", -160);
  profile->NameLabel->setDepth(kOverlayDepth + 2);
  profile->NameLabel->setFontSize(kOverlayCaptionSize);
  return profile;
}

engine::Handle<quenbrook::widgets::TweenLabelCounter> addCounter(engine::GameObject& parent, const std::string& name,
                                                                 engine::Vector3 at) {
  engine::Handle<engine::ui::Label> label = addLabel(parent, name, 0);
  label->transform().setLocalPosition(at);
  label->setFontSize(96);
  label->setDepth(kOverlayDepth + 2);
  return label->gameObject().addComponent<quenbrook::widgets::TweenLabelCounter>();
}

engine::Handle<quenbrook::home::GameStartDisplay> addGameStart(engine::GameObject& layer, const std::string& name,
                                                               bool landscape) {
  engine::Handle<engine::GameObject> root = holder(layer, name);
  root->setActive(false);
  blocking(addSprite(*root, "Backdrop", {}, landscape ? 1920 : 1080, landscape ? 1080 : 1920, kOverlayDepth - 1));
  engine::Handle<quenbrook::home::GameStartDisplay> start = root->addComponent<quenbrook::home::GameStartDisplay>();
  start->ButtonParent = holder(*root, "Buttons");
  // Side by side inside the portrait screen's 720 UI pixels.
  start->BotButton = addOverlayButton(*start->ButtonParent, "Bot", -170, 0, 320);
  start->BotDisabledBtn = handleOf(addSprite(*start->BotButton, "BotDisabled", {}, 320, 80, kOverlayDepth + 3)->gameObject());
  start->FriendButton = addOverlayButton(*start->ButtonParent, "Friend", 170, 0, 320);
  // Each button says whom the match is played against, over the bot's disabled mark too.
  for (auto [button, caption] : {std::pair{start->BotButton, "Play a bot"}, std::pair{start->FriendButton, "Play a friend"}}) {
    engine::Handle<engine::ui::Label> label = addLabel(*button, "Label", 0);
    label->setWidth(300);
    label->setDepth(kOverlayDepth + 4);
    label->setFontSize(kOverlayCaptionSize);
    label->setText(caption);
  }
  // The players' pictures (240 high, the name under them) inside the screen's 1280 x 720 UI
  // pixels, clear of the counters.
  const float display = landscape ? 500 : 460;
  start->PlayerDisplay = addProfile(*root, "PlayerDisplay", onSide(landscape, -display));
  start->OpponentDisplay = addProfile(*root, "OpponentDisplay", onSide(landscape, display));
  start->PlayerCounter = addCounter(*root, "PlayerCounter", onSide(landscape, -260));
  start->OpponentCounter = addCounter(*root, "OpponentCounter", onSide(landscape, 260));
  for (auto [display, tap, icon] : {std::tuple{start->PlayerDisplay, &start->EditPlayerAvatarBtn, &start->EditPlayerIcon},
                                    std::tuple{start->OpponentDisplay, &start->EditOpponentAvatarBtn,
                                               &start->EditOpponentIcon}}) {
    *tap = addOverlayButton(display->gameObject(), "EditAvatar", 0, 0, 240);
    *icon = handleOf(addSprite(display->gameObject(), "EditIcon", {100, 100, 0}, 60, 60, kOverlayDepth + 3)->gameObject());
  }
  return start;
}

engine::Handle<quenbrook::home::GameEndDisplay> addGameEnd(engine::GameObject& layer, const std::string& name,
                                                           bool landscape) {
  using quenbrook::AvatarSkeletonAnimation;
  engine::Handle<engine::GameObject> root = holder(layer, name);
  root->setActive(false);
  engine::Handle<quenbrook::home::GameEndDisplay> end = root->addComponent<quenbrook::home::GameEndDisplay>();
  const int across = landscape ? 1920 : 1080, along = landscape ? 1080 : 1920;
  auto half = [&](engine::GameObject& parent, const std::string& id, float side) {
    engine::Handle<engine::GameObject> background = holder(parent, id);
    blocking(addSprite(*background, id, onSide(landscape, side), landscape ? across / 2 : across,
                       landscape ? along : along / 2, kEndOverlayDepth - 1));
    return background;
  };
  auto avatar = [](engine::GameObject& parent, const std::string& id, engine::Vector3 at) {
    return holder(parent, id, at)->addComponent<AvatarSkeletonAnimation>();
  };
  // The win and lose banners pop to a scale of 100 (the tie banners to 1): their picture
  // hangs under them at a hundredth, so it shows at 600 x 160 either way.
  auto banner = [](engine::GameObject& parent, const std::string& id, engine::Vector3 at, float poppedScale = 1) {
    engine::Handle<engine::GameObject> popped = holder(parent, id, at);
    addSprite(*popped, id, {}, 600, 160, kEndOverlayDepth)
        ->transform()
        .setLocalScale(engine::Vector3::one() * (1 / poppedScale));
    return popped;
  };

  end->WinLoseScreen = holder(*root, "WinLose");
  // Each half's middle, a quarter of the screen from its middle: across a landscape screen,
  // along a portrait one.
  const float quarter = (landscape ? across : along) / 4.0f;
  end->mWinnerBg = half(*end->WinLoseScreen, "WinnerBg", -quarter);
  end->mLoseBg = half(*end->WinLoseScreen, "LoseBg", quarter);
  // The buttons come to the banners' line on the winner's side: the banners sit off it (towards
  // the middle in portrait, above it in landscape), so no button covers one. In portrait the
  // players face each other across the phone, and the top half's banner reads for the one at the top.
  const engine::Vector3 offLine = landscape ? engine::Vector3{0, 200, 0} : engine::Vector3{0, 130, 0};
  engine::Handle<engine::GameObject> banners = holder(*end->WinLoseScreen, "Banners", onSide(landscape, -300));
  end->mWinBanner = banner(*banners, "WinBanner", offLine, 100);
  end->mLoseBanner = banner(*banners, "LoseBanner", onSide(landscape, 600) + (landscape ? offLine : -offLine), 100);
  if (!landscape) facingTop(*end->mLoseBanner);
  end->mPlayerAvatarWinLose = avatar(*end->WinLoseScreen, "Winner", onSide(landscape, -560));
  end->mOppoAvatarWinLose = avatar(*end->WinLoseScreen, "Loser", onSide(landscape, 560));

  end->TieScreen = holder(*root, "Tie");
  end->mUpTieBg = half(*end->TieScreen, "UpTieBg", quarter);
  end->mDownTieBg = half(*end->TieScreen, "DownTieBg", -quarter);
  end->mUpTieBanner = banner(*end->TieScreen, "UpTieBanner", onSide(landscape, 300));
  if (!landscape) facingTop(*end->mUpTieBanner);
  end->mDownTieBanner = banner(*end->TieScreen, "DownTieBanner", onSide(landscape, -300));
  end->mUpAvatarHolder = holder(*end->TieScreen, "UpAvatars", onSide(landscape, 560));
  end->mDownAvatarHolder = holder(*end->TieScreen, "DownAvatars", onSide(landscape, -560));
  end->mPlayerAvatarUp = avatar(*end->mUpAvatarHolder, "Player", {-200, 0, 0});
  end->mOppoAvatarUp = avatar(*end->mUpAvatarHolder, "Opponent", {200, 0, 0});
  end->mPlayerAvatarDown = avatar(*end->mDownAvatarHolder, "Player", {-200, 0, 0});
  end->mOppoAvatarDown = avatar(*end->mDownAvatarHolder, "Opponent", {200, 0, 0});

  // Last, so the buttons draw over the result.
  end->ButtonParent = handleOf(addSprite(*root, "Buttons", {}, 560, 100, kEndOverlayDepth)->gameObject());
  end->mHomeBtnWinLose = addOverlayButton(*end->ButtonParent, "Home", -150, 0, 240, kEndOverlayDepth);
  end->mReplayBtnWinLose = addOverlayButton(*end->ButtonParent, "Replay", 150, 0, 240, kEndOverlayDepth);
  return end;
}

// The loader's card with its text and its spinning icon, over every screen.
void addLoader(engine::GameObject& layer, quenbrook::ui::PopupManager& popups) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create("Loader", layer);
  object->setActive(false);
  addSprite(*object, "LoaderCard", {}, 400, 200, kDepth);
  popups.m_loader = object->addComponent<quenbrook::ui::QBLoader>();
  popups.m_loader->m_loadingIcon = addSprite(*object, "LoadingIcon", {0, 40, 0}, 60, 60, kDepth + 1);
  popups.m_loader->m_loadingLabel = addLabel(*object, "Text", -50);
}

// The toast a copied link (or a refused one) shows at the bottom of the screen.
void addLinkCopiedToast(engine::GameObject& layer, quenbrook::ui::PopupManager& popups) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create("LinkCopied", layer);
  object->setActive(false);
  engine::Handle<quenbrook::ui::QBLinkCopiedPopUp> toast = object->addComponent<quenbrook::ui::QBLinkCopiedPopUp>();
  engine::Handle<engine::ui::Sprite> card = addSprite(*object, "Card", {0, -480, 0}, 560, 100, kDepth);
  toast->mPopUpHolder = engine::handleOf(card->gameObject());
  toast->mMainBgSprite = addSprite(card->gameObject(), "Background", {}, 560, 100, kDepth);
  toast->mMessageText = addLabel(card->gameObject(), "Message", 0);
  toast->mIconHolder = engine::GameObject::create("IconHolder", card->gameObject());
  toast->mIconHolder->transform().setLocalPosition({-240, 0, 0});
  toast->mIconSprite = addSprite(*toast->mIconHolder, "link", {}, 40, 40, kDepth + 1);
  popups.LinkCopiedUI = toast;
}

// The mute popup: its header, three radio rows (one on at a time) and OK and Cancel. No
// screen opens it yet; the popup layer holds it for when one does.
void addMutePopup(engine::GameObject& layer, quenbrook::ui::PopupManager& popups) {
  constexpr int kMuteRadioGroup = 49;  // a group no other popup uses
  engine::Handle<engine::GameObject> object = engine::GameObject::create("MuteGroupChatNotification", layer);
  object->setActive(false);
  blocking(addSprite(*object, "FadedBg", {}, 2 * engine::ui::Root::kPortraitHeight, 2 * engine::ui::Root::kPortraitHeight,
                     kDepth - 1));
  addSprite(*object, "LeaderboardCard", {}, 560, 520, kDepth)->type = engine::ui::Sprite::Type::Sliced;
  engine::Handle<quenbrook::QBMuteGroupNotificationsPopUp> mute = object->addComponent<quenbrook::QBMuteGroupNotificationsPopUp>();
  mute->mHeaderText = addLabel(*object, "Header", 200);
  for (int i = 0; i < 3; ++i) {
    engine::Handle<engine::GameObject> row = addButton(*object, "Duration" + std::to_string(i), 0, 100 - 90.0f * i, 440);
    row->getComponent<engine::ui::Sprite>()->setSpriteName("InviteOption");
    engine::Handle<quenbrook::widgets::RadioToggle> radio = row->addComponent<quenbrook::widgets::RadioToggle>();
    radio->mRadioToggle = row->addComponent<engine::ui::Toggle>();
    radio->mRadioToggle->group = kMuteRadioGroup;
    radio->mRadioToggle->optionCanBeNone = false;
    radio->mRadioBtnSprite = row->getComponent<engine::ui::Sprite>();
    radio->mLabel = addLabel(*row, "Label", 0);
    mute->mRadioToggle.push_back(radio);
  }
  mute->mOkBtn = addButton(*object, "Ok", 120, -190, 200);
  mute->mOkBtn->getComponent<engine::ui::Sprite>()->setSpriteName("CallWhatsApp");
  mute->mOkBtnText = addLabel(*mute->mOkBtn, "Label", 0);
  mute->mCancelBtn = addButton(*object, "Cancel", -120, -190, 200);
  mute->mCancelBtn->getComponent<engine::ui::Sprite>()->setSpriteName("CallShare");
  mute->mCancelBtnText = addLabel(*mute->mCancelBtn, "Label", 0);
  popups.MuteGroupChatNotificationPopUp = mute;
}

// The in-app notification banner at the top, which a tap opens and a swipe puts away.
void addNotificationBanner(engine::GameObject& layer, quenbrook::ui::PopupManager& popups) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create("InAppNotification", layer);
  object->setActive(false);
  engine::Handle<quenbrook::ui::QBInAppNotificationPopUp> banner =
      object->addComponent<quenbrook::ui::QBInAppNotificationPopUp>();
  engine::Handle<engine::GameObject> card = addButton(*object, "Card", 0, 520, 680);
  card->getComponent<engine::ui::Sprite>()->setSize(680, 160);
  banner->mPopupHolder = card;
  banner->mBgSprite = card->getComponent<engine::ui::Sprite>();
  // The handler's lines are markup (a bold name), other players' texts already escaped in them.
  banner->mDesc1Label = addLabel(*card, "Desc1", 30);
  banner->mDesc1Label->setSupportEncoding(true);
  banner->mDesc2Label = addLabel(*card, "Desc2", -30);
  banner->mDesc2Label->setSupportEncoding(true);
  engine::ui::EventListener& listener = engine::ui::EventListener::get(*card);
  banner->mPopUpBtn = engine::handleOf(listener);
  listener.onPress.add([banner](engine::GameObject& pressed, bool down) {
    if (banner) banner->OnSwipeOfPopUp(pressed, down);
  });
  engine::Handle<engine::GameObject> picture = engine::GameObject::create("Picture", *card);
  picture->transform().setLocalPosition({-270, 0, 0});
  banner->mProfilePic = picture->addComponent<quenbrook::ProfileDisplay>();
  banner->mProfilePic->DisplayPic = engine::GameObject::create("Pic", *picture)->addComponent<engine::ui::TextureWidget>();
  banner->mProfilePic->DisplayPic->setSize(100, 100);
  banner->mProfilePic->DisplayPic->setDepth(kDepth + 2);
  popups.InAppNotificationPopUp = banner;
}

// The leaderboard popup: its two headers, a close button and a list of ranked rows (rank,
// name and score), one row object per visible place, recycled as the list scrolls.
void addLeaderboard(engine::GameObject& layer, quenbrook::ui::PopupManager& popups) {
  using quenbrook::home::LeaderboardItemUI;
  constexpr int kWidth = 640, kListHeight = 700, kRowHeight = 100;
  engine::Handle<engine::GameObject> object = engine::GameObject::create("Leaderboard", layer);
  object->setActive(false);  // shown by the popup manager, which fills it on enable
  // A shade over the screen under the popup: it takes every tap the card's close misses, so
  // nothing of home is reached through the card.
  engine::Handle<engine::ui::Sprite> shade = addSprite(*object, "FadedBg", {}, 1, 1, kDepth - 1);
  shade->gameObject().addComponent<engine::BoxCollider>();
  shade->autoResizeBoxCollider = true;
  shade->setSize(2 * engine::ui::Root::kPortraitHeight, 2 * engine::ui::Root::kPortraitHeight);
  addSprite(*object, "LeaderboardCard", {}, kWidth, 1000, kDepth)->type = engine::ui::Sprite::Type::Sliced;
  engine::Handle<quenbrook::home::LeaderboardScript> board = object->addComponent<quenbrook::home::LeaderboardScript>();
  board->LeaderboardHeaderLabel = addLabel(*object, "Header", 440);
  board->GameHeaderLabel = addLabel(*object, "Game", 380);
  board->CloseButton = engine::handleOf(engine::ui::EventListener::get(*addButton(*object, "Close", 280, 460, kCloseSide)));
  engine::Handle<engine::ui::ScrollView> view =
      scene::clippedScrollView(*object, "List", kWidth, kListHeight, engine::ui::ScrollView::Movement::Vertical, 0, -40);

  engine::Handle<engine::GameObject> row = engine::GameObject::create("Row", *object);
  row->setActive(false);
  engine::Handle<LeaderboardItemUI> item = row->addComponent<LeaderboardItemUI>();
  item->backgroundSprite = addSprite(*row, "RowBackground", {}, kWidth, kRowHeight, kDepth + 1);
  item->backgroundSprite->type = engine::ui::Sprite::Type::Sliced;
  item->ParentWidget = item->backgroundSprite;
  item->IndexLabel = addLabel(*row, "Rank", 0);
  item->IndexLabel->setWidth(80);
  item->IndexLabel->transform().setLocalPosition({-260, 0, 0});
  item->MainTextLabel = addLabel(*row, "Name", 0);
  item->MainTextLabel->setWidth(360);
  item->SubTextLabel = addLabel(*row, "Score", 0);
  item->SubTextLabel->setWidth(120);
  item->SubTextLabel->transform().setLocalPosition({250, 0, 0});
  for (const auto& label : {item->IndexLabel, item->MainTextLabel, item->SubTextLabel}) label->setDepth(kDepth + 2);

  engine::Handle<quenbrook::lists::QBPoolableGrid> grid =
      engine::GameObject::create("Grid", *object)->addComponent<quenbrook::lists::QBPoolableGrid>();
  grid->gameObject().setActive(false);  // the popup shows it as it fills
  grid->ScrollView = view;
  grid->GridItemsParent = engine::handleOf(view->gameObject());
  grid->GridItemTemplate = row;
  grid->minRowHeight = kRowHeight;
  board->TableList = grid;
  popups.LeaderboardScreen = board;
}

// The feedback prompt: its manager on the layer itself, which the home screen asks, and the
// alert it shows beside the others.
void addFeedbackPrompt(engine::GameObject& layer, AppSettings::PopupAnswer answer) {
  engine::Handle<quenbrook::ui::FeedbackManager> feedback = layer.addComponent<quenbrook::ui::FeedbackManager>();
  feedback->FeedbackAlert = addLoggedPopup(layer, "FeedbackAlert", answer);
  feedback->FeedbackAlert->m_BodyText->setSupportEncoding(true);  // its one word in bold
}

}  // namespace

std::string popupLine(const std::string& title, const std::string& text, const std::string& positive,
                      const std::string& negative) {
  std::string buttons = positive;
  if (!negative.empty()) buttons += (buttons.empty() ? "" : ", ") + negative;
  return "[Alert] " + title + " / " + text + " {" + buttons + "}";
}

void LoggedPopup::Show(const std::string& headerText, const std::string& popupIcon, const std::string& bodyText,
                       const std::string& subBodyText, const std::string& positiveButtonText,
                       const std::string& negativeButtonText, Callback callback, bool swapPos, bool autoTap,
                       Dismiss onDismiss, bool closeOnTap, bool showClose) {
  const int showing = ++shown_;
  QBDebug::Log(popupLine(headerText, bodyText, positiveButtonText, negativeButtonText));
  quenbrook::PopupScript::Show(headerText, popupIcon, bodyText, subBodyText, positiveButtonText, negativeButtonText,
                               std::move(callback), swapPos, autoTap, std::move(onDismiss), closeOnTap, showClose);
  PlaceButtons(swapPos);
  std::optional<bool> tap = scriptedTap(answer, positiveButtonText, negativeButtonText);
  if (!tap || autoTap) return;
  // Tapped in a later frame, never inside the Show that asked, as a player would.
  std::string label = *tap ? positiveButtonText : negativeButtonText;
  engine::mainThreadQueue().post([self = engine::handleOf(*this), showing, positive = *tap, label] {
    LoggedPopup* popup = self.get();
    // A popup replaced or closed since is not the one the tap was for.
    if (!popup || showing != popup->shown_ || !popup->IsActive()) return;
    QBDebug::Log("[Alert] tapped " + label);
    if (positive)
      popup->OnPositiveTap();
    else
      popup->OnNegativeTap();
  });
}

void LoggedPopup::PlaceButtons(bool swapPos) {
  engine::GameObject* first = (swapPos ? m_NegativeButton : m_PositiveButton).get();
  engine::GameObject* second = (swapPos ? m_PositiveButton : m_NegativeButton).get();
  const bool both = first && second && first->activeSelf() && second->activeSelf();
  auto place = [](engine::GameObject* button, float x) {
    if (!button) return;
    const engine::Vector3 at = button->transform().localPosition();
    button->transform().setLocalPosition({x, at.y, at.z});
  };
  // A lone button stands under the texts' middle; two share the row, the first on the left.
  place(first, both ? -kButtonX : 0);
  place(second, both ? kButtonX : 0);
}

engine::Handle<LoggedPopup> addLoggedPopup(engine::GameObject& parent, const std::string& name,
                                           AppSettings::PopupAnswer answer) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  // Wired when it first shows, so its references are set first.
  object->setActive(false);
  engine::Handle<engine::ui::Sprite> card = object->addComponent<engine::ui::Sprite>();
  card->setSpriteName("PopupCard");
  card->setDepth(kDepth);
  card->setSize(640, 600);
  card->type = engine::ui::Sprite::Type::Sliced;  // its rounded corners kept sharp at any size
  // Modal: a dimmed backdrop over all the layer's width and height takes every tap the card misses.
  blocking(addSprite(*object, "FadedBg", {}, 2 * engine::ui::Root::kPortraitHeight, 2 * engine::ui::Root::kPortraitHeight,
                     kDepth - 1));
  engine::Handle<LoggedPopup> popup = object->addComponent<LoggedPopup>();
  popup->answer = answer;
  popup->m_HeaderText = addLabel(*object, "Header", 220);
  popup->m_HeaderText->setFontSize(kAlertHeaderSize);
  popup->m_HeaderText->bold = true;
  popup->m_BodyText = addLabel(*object, "Body", 80);
  popup->m_SubBodyText = addLabel(*object, "Sub", -40);
  popup->m_PositiveButton = addButton(*object, "Positive", -LoggedPopup::kButtonX, -200, 240);
  popup->m_NegativeButton = addButton(*object, "Negative", LoggedPopup::kButtonX, -200, 240);
  for (const auto& button : {popup->m_PositiveButton, popup->m_NegativeButton})
    button->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;
  popup->m_PositiveButtonText = addLabel(*popup->m_PositiveButton, "Caption", 0);
  popup->m_NegativeButtonText = addLabel(*popup->m_NegativeButton, "Caption", 0);
  popup->CloseButton = addButton(*object, "Close", 280, 260, kCloseSide);
  object->addComponent<quenbrook::screens::BackKeyButtonHandler>()->closeButton = popup->CloseButton;
  // A tutorial step may point at the positive button.
  engine::Handle<quenbrook::ui::ActionItemHandler> item =
      popup->m_PositiveButton->addComponent<quenbrook::ui::ActionItemHandler>();
  item->key = kAlertTutorialItem;
  item->ButtonBG = popup->m_PositiveButton->getComponent<engine::ui::Sprite>();
  item->actionButton = popup->m_PositiveButton;
  popup->actionItemHandler = item;
  return popup;
}

engine::Handle<quenbrook::ui::PopupManager> addLoggedPopupLayer(AppSettings::PopupAnswer answer) {
  engine::Handle<engine::GameObject> layer = engine::GameObject::create(kLayerName);
  layer->addComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kPortraitHeight);
  layer->addComponent<engine::Camera>()->orthographicSize = 1;
  engine::Handle<engine::ui::UICamera> camera = layer->addComponent<engine::ui::UICamera>();
  engine::Handle<quenbrook::ui::PopupManager> popups = layer->addComponent<quenbrook::ui::PopupManager>();
  popups->PopupCamera = camera;
  popups->m_Root = layer->getComponent<engine::ui::Root>();
  popups->DefaultPopupAlert = addLoggedPopup(*layer, "DefaultPopupAlert", answer);
  popups->PopupAlert = addLoggedPopup(*layer, "PopupAlert", answer);
  popups->HeaderLessAlert = addLoggedPopup(*layer, "HeaderLessAlert", answer);
  popups->GameStartScreen = addGameStart(*layer, "GameStart", false);
  popups->GameStartScreen_Landscape = addGameStart(*layer, "GameStart_Landscape", true);
  popups->GameEndScreen = addGameEnd(*layer, "GameEnd", false);
  popups->GameEndScreen_Landscape = addGameEnd(*layer, "GameEnd_Landscape", true);
  addLoader(*layer, *popups);
  addLinkCopiedToast(*layer, *popups);
  addMutePopup(*layer, *popups);
  addNotificationBanner(*layer, *popups);
  addFeedbackPrompt(*layer, answer);
  addLeaderboard(*layer, *popups);
  addCountryPicker(*layer, *popups);
  addCallPanel(*layer);
  return popups;
}

engine::GameObject& popupLayer() {
  if (auto popups = quenbrook::ui::PopupManager::Instance()) return popups->gameObject();
  engine::Handle<engine::GameObject> found = engine::GameObject::find(kLayerName);
  return found ? *found : *engine::GameObject::create(kLayerName);
}

}  // namespace app
