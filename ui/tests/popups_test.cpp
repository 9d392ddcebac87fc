// The alert, the popup manager, the toast and the banner in a headless UI scene, tapped
// through real input where a tap is what the player does.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/SourceTree.h"
#include "engine/Transform.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "engine/ui/tests/ui_support.h"
#include "engine/ui/testing/Driver.h"
#include "shell/notifications/InAppNotificationHandler.h"
#include "shell/notifications/InAppPopUpDetail.h"
#include "platform/ui/PopupScript.h"
#include "platform/ui/ResizingCustomButton.h"
#include "shell/screens/TutorialService.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "shell/analytics/EventParameterMapping.h"
#include "social/AvatarDisplay.h"
#include "social/AvatarSelector.h"
#include "social/FriendPopupView.h"
#include "social/QBCallBuzzPopUp.h"
#include "framework/api/ApiEvents.h"
#include "engine/math/Quaternion.h"
#include "social/ProfileDisplay.h"
#include "platform/social/QBFriendManager.h"
#include "engine/ui/TextureWidget.h"
#include "base/util/QBConstants.h"
#include "framework/tests/AppFolders.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "base/profile/PlayerProfile.h"
#include "framework/api/PurchaseSource.h"
#include "shell/catalogue/GameElement.h"
#include "shell/catalogue/StoreItem.h"
#include "shell/catalogue/GameElementManager.h"
#include "shell/game/QBGameManager.h"
#include "shell/catalogue/Store.h"
#include "ui/popups/QBMuteGroupNotificationsPopUp.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"
#include "ui/home/GameEndDisplay.h"
#include "ui/home/GameStartDisplay.h"
#include "ui/home/LeaderboardScript.h"
#include "ui/popups/FeedbackManager.h"
#include "ui/popups/FriendsOnBoardPopUp.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/QBInAppNotificationPopUp.h"
#include "ui/popups/QBLinkCopiedPopUp.h"
#include "ui/popups/QBLoader.h"

namespace quenbrook::ui {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using engine::ui::Label;
using engine::ui::testing::near;

constexpr double kFrame = 1.0 / 60;

// Base of the fixtures in this file. answers and dismissed gather the results of the show helper
// over a whole test and are not reset between showings, so expectations count from the test's
// start.
class Popups : public engine::ui::testing::UiTest {
 protected:
  Handle<Label> label(const std::string& name, GameObject& parent) {
    return GameObject::create(name, parent)->addComponent<Label>();
  }
  // An alert with every element: a header, an icon, three texts, two captioned buttons in
  // a table and a grid, and a close button. Wired when it first shows.
  Handle<PopupScript> alert(const std::string& name, GameObject* parent = nullptr) {
    Handle<GameObject> object = GameObject::create(name, parent ? *parent : *rootObject);
    // The object is off before the component is added, so the alert does not wake until the
    // references below are set.
    object->setActive(false);
    Handle<PopupScript> popup = object->addComponent<PopupScript>();
    popup->m_PopupIcon = sprite("Icon", 40, 40, 0, 200, object.get());
    popup->m_HeaderText = label("Header", *object);
    popup->m_BodyText = label("Body", *object);
    popup->m_SubBodyText = label("Sub", *object);
    Handle<GameObject> buttons = GameObject::create("Buttons", *object);
    popup->table = buttons->addComponent<engine::ui::Table>();
    // One column makes the table stack the buttons, while the grid sets them side by side, so a
    // test can check the button order along both axes on the same two objects.
    popup->table->columns = 1;
    popup->grid = buttons->addComponent<engine::ui::Grid>();
    popup->grid->cellWidth = 300;
    popup->m_PositiveButton = handleOf(tappable("Positive", 200, 80, 0, 0, buttons.get())->gameObject());
    popup->m_NegativeButton = handleOf(tappable("Negative", 200, 80, 0, 0, buttons.get())->gameObject());
    popup->m_PositiveButtonText = label("Caption", *popup->m_PositiveButton);
    popup->m_NegativeButtonText = label("Caption", *popup->m_NegativeButton);
    popup->CloseButton = handleOf(tappable("Close", 60, 60, 300, 300, object.get())->gameObject());
    return popup;
  }
  void show(PopupScript& popup, const std::string& positive, const std::string& negative, bool closeOnTap = true) {
    // After the callback come the swap of the buttons, the automatic positive tap, the dismiss
    // action, whether a tap on a button closes the alert, and whether the close button is shown.
    popup.Show("Header", "", "Body", "", positive, negative, [this](bool yes) { answers.push_back(yes); }, false,
               false, [this] { ++dismissed; }, closeOnTap, true);
  }
  static bool shown(const GameObject& object) { return object.activeInHierarchy(); }

  engine::ui::testing::Driver ui{engine};
  std::vector<bool> answers;
  int dismissed = 0;
};

TEST_F(Popups, TheAlertShowsOnlyWhatItIsGiven) {
  Handle<PopupScript> popup = alert("Alert");
  struct Case {
    std::string icon, positive, negative;
    bool iconShown, positiveShown, negativeShown;
  };
  // Both "none" and an empty name hide the icon, and an empty caption hides its button. The full
  // case comes last because the checks after the loop read the values it leaves.
  for (const Case& c : std::vector<Case>{{"none", "Ok", "", false, true, false},
                                         {"", "", "", false, false, false},
                                         {"Coin", "Buy", "Cancel", true, true, true}}) {
    popup->Show("Title", c.icon, "Body", "", c.positive, c.negative, nullptr, false, false, nullptr, true, false);
    EXPECT_EQ(shown(popup->m_PopupIcon->gameObject()), c.iconShown) << c.icon;
    EXPECT_EQ(shown(*popup->m_PositiveButton), c.positiveShown) << c.positive;
    EXPECT_EQ(shown(*popup->m_NegativeButton), c.negativeShown) << c.negative;
    EXPECT_FALSE(shown(*popup->CloseButton));
  }
  EXPECT_EQ(popup->m_PopupIcon->spriteName(), "Coin");
  EXPECT_EQ(popup->m_PositiveButtonText->text(), "Buy");
  EXPECT_EQ(popup->m_HeaderText->text(), "Title");

  // A button that sizes itself to its caption takes the caption instead of the label.
  Handle<ResizingCustomButton> resizing = popup->m_PositiveButton->addComponent<ResizingCustomButton>();
  resizing->BtnLabel = label("Own", *popup->m_PositiveButton);
  popup->Show("Title", "", "Body", "", "Continue", "", nullptr, false, false, nullptr, true, false);
  EXPECT_EQ(resizing->BtnLabel->text(), "Continue");
  EXPECT_EQ(popup->m_PositiveButtonText->text(), "Buy");
}

TEST_F(Popups, ATapClosesFirstThenAnswersAndCloseOnTapOffKeepsItOpen) {
  Handle<PopupScript> popup = alert("Alert");
  // With closing on a tap off, the tap answers but leaves the alert open, and the dismiss action
  // waits for the alert to close, here through its close button.
  show(*popup, "Yes", "No", false);
  ui.click("UI Root/Alert/Buttons/Positive");
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(popup->IsActive());
  EXPECT_EQ(dismissed, 0);
  ui.click("UI Root/Alert/Close");  // closing is allowed: it closes without an answer
  EXPECT_FALSE(popup->IsActive());
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(dismissed, 1);

  // The dismiss action of a closing tap runs before its answer.
  std::vector<std::string> order;
  // The automatic tap happens inside Show, so order is complete when Show returns. The dismiss
  // action asks IsActive while it runs, and the plain "dismissed" shows that the alert had already
  // closed by then.
  popup->Show("", "", "Sure?", "", "Yes", "No", [&](bool yes) { order.push_back(yes ? "yes" : "no"); }, false, true,
              [&] { order.push_back(popup->IsActive() ? "dismissed open" : "dismissed"); }, true, true);
  EXPECT_EQ(order, (std::vector<std::string>{"dismissed", "yes"})) << "the automatic tap";
  EXPECT_FALSE(popup->IsActive());
}

TEST_F(Popups, WithCloseNotAllowedOnlyTheTwoButtonsAnswer) {
  Handle<PopupScript> popup = alert("Alert");
  // The last argument of this shorter form says whether the close button may close the alert. The
  // second tap below gets an answer too, so a tap on a button does not close the alert in this
  // setup.
  popup->Show("", "Quit?", "", "Yes", "No", true, false, [this](bool yes) { answers.push_back(yes); }, false);
  ui.click("UI Root/Alert/Close");
  EXPECT_TRUE(popup->IsActive());
  ui.click("UI Root/Alert/Buttons/Negative");
  ui.click("UI Root/Alert/Buttons/Positive");
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  // Other forms leave the flag as that one set it.
  show(*popup, "Ok", "");
  ui.click("UI Root/Alert/Close");
  EXPECT_TRUE(popup->IsActive());
}

TEST_F(Popups, AShowingAgainReplacesTheCallbackAndTheSwapPutsTheNegativeFirstInBothLayouts) {
  Handle<PopupScript> popup = alert("Alert");
  int first = 0;
  // The first alert is still open when the second Show comes, so a leftover callback would be
  // called by the tap as well. The second call also turns the swap on.
  popup->Show("", "", "One", "", "Yes", "No", [&](bool) { ++first; }, false, false, nullptr, false, true);
  popup->Show("", "", "Two", "", "Yes", "No", [this](bool yes) { answers.push_back(yes); }, true, false, nullptr,
              false, true);
  ui.click("UI Root/Alert/Buttons/Positive");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(answers, std::vector<bool>{true});

  EXPECT_EQ(popup->m_NegativeButton->transform().siblingIndex(), 0);
  // The grid placed the negative button in the first cell and the positive in the second;
  // the table, which laid out after, stacked them in the same order.
  popup->grid->reposition();
  // x grows to the right, so the smaller x is the first cell; in the table below y grows upwards,
  // so the larger y is the upper row.
  EXPECT_LT(popup->m_NegativeButton->transform().localPosition().x,
            popup->m_PositiveButton->transform().localPosition().x);
  popup->table->reposition();
  EXPECT_GT(popup->m_NegativeButton->transform().localPosition().y,
            popup->m_PositiveButton->transform().localPosition().y);
}

// --- the manager ---

class Manager : public Popups {
 protected:
  Manager() {
    layer = GameObject::create("Popups", *rootObject);
    manager = layer->addComponent<PopupManager>();
    manager->DefaultPopupAlert = alert("Default", layer.get());
    manager->PopupAlert = alert("SubText", layer.get());
    manager->HeaderLessAlert = alert("HeaderLess", layer.get());
    Handle<GameObject> loaderObject = GameObject::create("Loader", *layer);
    manager->m_loader = loaderObject->addComponent<QBLoader>();
    manager->m_loader->m_loadingLabel = label("Text", *loaderObject);
    loaderObject->setActive(false);
    manager->PopupCamera = uiCamera;
    manager->m_Root = root;
  }
  // The layer is destroyed at once rather than at the end of a frame, so the shared instance is
  // gone before the next test builds its own manager. The check is for tests that destroy the
  // layer themselves.
  ~Manager() override {
    if (layer) engine::destroyImmediate(*layer);
  }
  Handle<GameObject> layer;
  Handle<PopupManager> manager;
};

TEST_F(Manager, ASubMessageDecidesWhichAlertShowsAndShowPopupGoesToTheInstance) {
  ASSERT_EQ(PopupManager::Instance(), manager);
  ASSERT_EQ(PopupLayer::Instance().get(), manager.get());
  manager->ShowCustomPopup("", "T", "M", "", "Ok", "", nullptr, true, false, nullptr, true);
  EXPECT_TRUE(manager->DefaultPopupAlert->IsActive());
  EXPECT_FALSE(manager->PopupAlert->IsActive());
  // A single space is not an empty sub message, so it selects the alert with a sub text.
  manager->ShowCustomPopup("", "T", "M", " ", "Ok", "", nullptr, true, false, nullptr, true);
  EXPECT_TRUE(manager->PopupAlert->IsActive());
  manager->HideAlert();

  // A second manager leaves the instance as it is, and its ShowPopup shows the instance's.
  Handle<GameObject> other = GameObject::create("Other", *rootObject);
  Handle<PopupManager> second = other->addComponent<PopupManager>();
  second->DefaultPopupAlert = alert("Default", other.get());
  EXPECT_EQ(PopupManager::Instance(), manager);
  // Called on the second manager, yet the text lands in the first one's alert: ShowPopup goes
  // through the shared instance and not through the object it is called on.
  second->ShowPopup("", "Saved", "Done", "OK", "", nullptr);
  EXPECT_TRUE(manager->DefaultPopupAlert->IsActive());
  EXPECT_FALSE(second->DefaultPopupAlert->IsActive());
  EXPECT_EQ(manager->DefaultPopupAlert->m_BodyText->text(), "Done");
  engine::destroyImmediate(*other);
  EXPECT_EQ(PopupManager::Instance(), manager);
}

TEST_F(Manager, HideAlertLeavesTheHeaderLessAlertAndOnlyTheOtherTwoCount) {
  PopupManager::ShowHeaderLessAlert("Leave the game?", "Yes", "No", nullptr);
  manager->ShowAlert("T", "M", "", "Ok", "", nullptr, true, false);
  EXPECT_EQ(manager->HeaderLessAlert->m_HeaderText->text(), "");
  manager->HideAlert();
  EXPECT_TRUE(manager->HeaderLessAlert->IsActive());
  EXPECT_FALSE(manager->DefaultPopupAlert->IsActive());
  EXPECT_TRUE(PopupManager::isShowingAlert());
  manager->HeaderLessAlert->ClosePopup();
  manager->ShowAlert("T", "M", "", "Ok", "", nullptr, true, false);
  EXPECT_FALSE(PopupManager::isShowingAlert()) << "the default alert does not count";

  // The configurable alert may swap its buttons and tap the positive one at once.
  manager->ShowConfigurablePopup("", "T", "M", "S", "Yes", "No", true, true, [this](bool yes) { answers.push_back(yes); });
  // Both flags are on: the swap shows in the sibling index below, and the automatic tap has
  // answered and closed the alert before the call returned.
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(manager->PopupAlert->IsActive());
  EXPECT_EQ(manager->PopupAlert->m_NegativeButton->transform().siblingIndex(), 0);
}

TEST_F(Manager, ALoaderNeedsAMessage) {
  manager->ShowLoading("Loading...", false, true);
  // A call with an empty message is dropped whole: the text stays, and so does the flag from the
  // first call that the loader may be dismissed, although this call passes false.
  manager->ShowLoading("", true, false);
  EXPECT_TRUE(manager->IsShowingLoading());
  EXPECT_EQ(manager->m_loader->m_loadingLabel->text(), "Loading...");
  EXPECT_TRUE(manager->CanDismissLoading());
  manager->HideLoading();
  EXPECT_FALSE(manager->IsShowingLoading());
}

TEST_F(Manager, WithoutAnInstanceOrItsReferencesTheCallsDoNothing) {
  manager->EnableTouch(false);
  EXPECT_FALSE(uiCamera->useTouch);
  manager->EnableTouch(true);
  EXPECT_TRUE(uiCamera->useTouch);
  // The world's origin is at the middle of the 1080 by 1920 screen, which is 540 and 960 in
  // pixels.
  EXPECT_EQ(PopupManager::GetWorldToScreenSpacePos({0, 0, 0}), (Vector3{540, 960, 0}));
  manager->PopupAlert = nullptr;
  manager->ShowConfigurablePopup("", "T", "M", "S", "Yes", "No", false, true, [this](bool yes) { answers.push_back(yes); });
  EXPECT_TRUE(answers.empty());
  // Destroying the layer clears the shared instance, and from here the static calls have nothing
  // to work on: the alert call returns quietly and the queries give a zero vector and false.
  engine::destroyImmediate(*layer);
  EXPECT_FALSE(PopupManager::Instance());
  EXPECT_FALSE(PopupLayer::Instance());
  PopupManager::ShowHeaderLessAlert("x", "Ok", "", nullptr);
  EXPECT_EQ(PopupManager::GetWorldToScreenSpacePos({1, 1, 0}), Vector3{});
  EXPECT_FALSE(PopupManager::isShowingAlert());
}

TEST_F(Manager, ScreenSizesInUiUnitsAreMeasuredOnce) {
  // The width in UI units is 1080 * 1422 / 1200 = 1279.8. With the later height of 720 a fresh
  // computation would give 1080 * 720 / 1200 = 648, so the second check can tell the kept value
  // from a new one.
  engine::Application::setScreenSize(1080, 1200);
  root->setManualHeight(1422);  // 1422 / 1200 = 1.185
  EXPECT_NEAR(manager->ScreenWidth(), 1279.8f, 1e-3f);
  root->setManualHeight(720);
  EXPECT_NEAR(manager->ScreenWidth(), 1279.8f, 1e-3f) << "never recomputed";
  EXPECT_NEAR(manager->SafeAreaHeight(), 1422, 1e-3f) << "without a safe-area fitter: the screen";
  // The flag stands for landscape: false gives the portrait height of 1280, true the landscape
  // height of 720.
  manager->ResizeRoot(false);
  EXPECT_EQ(root->manualHeight(), 1280);
  manager->ResizeRoot(true);
  EXPECT_EQ(root->manualHeight(), 720);
}

// A landscape game's overlays are laid out on the portrait ones' scale: the root turns with the
// screen, and only a turn resizes it.
TEST_F(Manager, TheRootTurnsToLandscapeHeightWithTheScreenAndBack) {
  // 1000 is neither 1280 nor 720, so a resize without a turn would be seen.
  root->setManualHeight(1000);
  engine.runFrames(1, kFrame);
  EXPECT_EQ(root->manualHeight(), 1000) << "no turn, the scene's height stays";
  // The manager notices a turn while a frame runs, so a frame has to pass after the orientation
  // changes.
  engine::Application::setOrientation(engine::ScreenOrientation::LandscapeLeft);
  engine.runFrames(1, kFrame);
  EXPECT_EQ(root->manualHeight(), 720);
  engine::Application::setOrientation(engine::ScreenOrientation::Portrait);
  engine.runFrames(1, kFrame);
  EXPECT_EQ(root->manualHeight(), 1280);
}

TEST_F(Manager, WithTheKeyboardClosedAFieldMovesToTheBottomOfTheView) {
  Handle<GameObject> parent = GameObject::create("Form", *rootObject);
  // The field is 100 units above the form's origin and the bottom of the view is half of 1280
  // below it, so the amount is 100 - (-640) = 740. The bottom is converted to the form's own units
  // because the result is given in them.
  Vector3 field = parent->transform().transformPoint({0, 100, 0});
  float bottom = parent->transform().inverseTransformPoint(camera->viewportToWorldPoint({0, 0, 0})).y;
  EXPECT_NEAR(manager->GetMoveAmountWrtKeyboard(parent->transform(), field), 100 - bottom, 1e-2f);
  EXPECT_NEAR(bottom, -640, 1e-2f);
}

// --- the toast ---

class Toast : public Manager {
 protected:
  Toast() {
    Handle<GameObject> toastObject = GameObject::create("Toast", *layer);
    toast = toastObject->addComponent<QBLinkCopiedPopUp>();
    card = sprite("Card", 400, 100, 0, 0, toastObject.get());
    toast->mPopUpHolder = handleOf(card->gameObject());
    toast->mMainBgSprite = sprite("Background", 400, 100, 0, 0, &card->gameObject());
    toast->mMessageText = label("Message", card->gameObject());
    toast->mIconHolder = GameObject::create("IconHolder", card->gameObject());
    toast->mIconSprite = sprite("Icon", 40, 40, 0, 0, toast->mIconHolder.get());
    toast->mIconSprite->setSpriteName("link");
    manager->LinkCopiedUI = toast;
    toastObject->setActive(false);
  }
  Handle<QBLinkCopiedPopUp> toast;
  Handle<engine::ui::Sprite> card;
};

TEST_F(Toast, ThePurposePlacesTheCardAndOnlyARemovalShowsTheIcon) {
  PopupManager::ShowLinkCopiedPopUp("Removed", PopupPurpose::eRemoveBlockFriend, "block");
  // The purpose sets the card's vertical anchors. Both edges change with it, so a second call with
  // another purpose moves a card that is already up.
  EXPECT_EQ(card->bottomAnchor.absolute, 1076);
  EXPECT_EQ(card->topAnchor.absolute, -117);
  EXPECT_EQ(toast->mIconHolder->transform().localScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(toast->mIconSprite->spriteName(), "block");
  PopupManager::ShowLinkCopiedPopUp("Copied", PopupPurpose::eLinkCopied, "chain");
  EXPECT_EQ(card->bottomAnchor.absolute, 197);
  EXPECT_EQ(card->topAnchor.absolute, -993);
  // The icon is hidden by a zero width and not by turning its object off, and the sprite name
  // given with the call is still stored, as the check after the last call shows.
  EXPECT_EQ(toast->mIconHolder->transform().localScale(), (Vector3{0, 1, 1})) << "hidden even with a name";
  PopupManager::ShowLinkCopiedPopUp("Copied", PopupPurpose::eLinkCopied, std::nullopt);
  EXPECT_EQ(toast->mIconSprite->spriteName(), "chain") << "an absent name keeps the sprite";
  EXPECT_EQ(toast->mMessageText->text(), "Copied");
}

TEST_F(Toast, ItFadesAfterAMomentAndACallDuringTheFadeStartsItAgain) {
  PopupManager::ShowLinkCopiedPopUp("Copied", PopupPurpose::eLinkCopied, std::nullopt);
  engine.runFor(1.45, kFrame);
  EXPECT_FLOAT_EQ(card->alpha(), 1) << "still whole for 1.5 s";
  // The fade begins at 1.5 s, so at 1.6 s it is under way and neither end value would pass.
  engine.runFor(0.15, kFrame);
  float mid = card->alpha();
  EXPECT_GT(mid, 0.2f);
  EXPECT_LT(mid, 0.8f);
  // The call cancels the running fade and starts the 1.5 s wait again. The background returns to
  // full alpha, while the card keeps the alpha it had reached until the new fade begins.
  PopupManager::ShowLinkCopiedPopUp("Copied again", PopupPurpose::eLinkCopied, std::nullopt);
  EXPECT_FLOAT_EQ(toast->mMainBgSprite->alpha(), 1);
  engine.runFor(1.45, kFrame);
  EXPECT_TRUE(toast->gameObject().activeSelf()) << "the first fade's end no longer hides it";
  EXPECT_NEAR(card->alpha(), mid, 0.05f) << "the fresh fade starts from where the card was";
  // 1.75 s after the second call the wait and the fade are both over, and the toast has turned
  // itself off.
  engine.runFor(0.3, kFrame);
  EXPECT_FALSE(toast->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(card->alpha(), 0);
}

// --- the banner ---

// The tutorial is done, so the notification queue answers when asked; each ask is counted.
struct DoneTutorial : TutorialService {
  // Registering is what makes the notification queue ask this object, and asks can then stand for
  // the number of times the next banner was requested.
  void Awake() override { RegisterInstance(); }
  void LoadTutorial() override {}
  bool HasCompletedTutorial() const override {
    ++asks;
    return true;
  }
  mutable int asks = 0;
};

class Banner : public Manager {
 protected:
  Banner() {
    // The game state outlives a test's engine: one an earlier test left in a game would hold
    // every banner back.
    QBGameManager::ChangeGameState(QBGameState::Home);
    root->setManualHeight(1920);  // one UI unit per pixel
    Handle<GameObject> bannerObject = GameObject::create("Banner", *layer);
    bannerObject->setActive(false);
    banner = bannerObject->addComponent<QBInAppNotificationPopUp>();
    card = tappable("Card", 1000, 200, 0, 300, bannerObject.get());
    banner->mPopupHolder = handleOf(card->gameObject());
    banner->mDesc1Label = label("Desc1", card->gameObject());
    banner->mDesc2Label = label("Desc2", card->gameObject());
    banner->mPopUpBtn = handleOf(engine::ui::EventListener::get(card->gameObject()));
    // Press and release go to the banner through a listener on the card, so drag reaches
    // OnSwipeOfPopUp by way of real input.
    engine::ui::EventListener::get(card->gameObject()).onPress.add([this](GameObject& go, bool pressed) {
      banner->OnSwipeOfPopUp(go, pressed);
    });
    Handle<GameObject> picture = GameObject::create("Picture", card->gameObject());
    banner->mProfilePic = picture->addComponent<ProfileDisplay>();
    banner->mProfilePic->DisplayPic = GameObject::create("Pic", *picture)->addComponent<engine::ui::TextureWidget>();
    manager->InAppNotificationPopUp = banner;
    bannerObject->setActive(true);
    bannerObject->setActive(false);
  }
  void announce(bool autoSlideOut, std::string desc2 = "hello", std::string pictureUrl = "") {
    InAppPopUpDetail detail("p-ann", "[b]Ann[/b]", std::move(desc2), std::move(pictureUrl), autoSlideOut, nullptr,
                            InAppNotificationType::eChat, nullptr);
    manager->ShowInAppNotificationPopUp(detail, [this](bool clicked, const InAppPopUpDetail& d) {
      taps.push_back(std::string(clicked ? "tapped " : "not ") + d.PlayerId);
    });
  }
  float y() const { return card->transform().localPosition().y; }
  float x() const { return card->transform().localPosition().x; }
  // Presses on the card, moves sideways in four equal steps with a frame after each, and releases
  // at the full distance: a drag of 500 passes 125, 250 and 375. The frames matter because input
  // is taken in as a frame runs.
  void drag(float dx) {
    engine::Vector2 at = engine::ui::testing::Driver::screenPoint(card->gameObject());
    engine::Input::injectPointerDown(7, at);
    engine.runFrames(1, kFrame);
    for (int i = 1; i <= 4; ++i) {
      engine::Input::injectPointerMove(7, {at.x + dx * float(i) / 4, at.y});
      engine.runFrames(1, kFrame);
    }
    engine::Input::injectPointerUp(7, {at.x + dx, at.y});
    engine.runFrames(1, kFrame);
  }

  // The notification handler is shared, so it is destroyed here and its queue does not reach the
  // next test.
  ~Banner() override { InAppNotificationHandler::Destroy(); }

  vintor::testing::AppFolders folders;
  // Initialised with the members, after the base has built the scene and before the constructor
  // body, so the tutorial service is registered before a banner is shown.
  Handle<DoneTutorial> tutorial = GameObject::create("Tutorial")->addComponent<DoneTutorial>();
  Handle<QBInAppNotificationPopUp> banner;
  Handle<engine::ui::Sprite> card;
  std::vector<std::string> taps;
};

TEST_F(Banner, ItSlidesDownThenBackUpAndAsksForTheNextOnce) {
  announce(true);
  EXPECT_EQ(banner->mDesc1Label->text(), "[b]Ann[/b]");
  // The waits bracket the moves: at 1.45 s the card has not started, at 1.85 s it is down, at 4.8
  // s it is still down and at 5.2 s it has gone back up.
  engine.runFor(1.45, kFrame);
  EXPECT_FLOAT_EQ(y(), 300);
  engine.runFor(0.4, kFrame);
  EXPECT_FLOAT_EQ(y(), -50);
  engine.runFor(2.95, kFrame);
  EXPECT_FLOAT_EQ(y(), -50) << "down for 3 s";
  EXPECT_EQ(tutorial->asks, 0);
  engine.runFor(0.4, kFrame);
  EXPECT_FLOAT_EQ(y(), 300);
  EXPECT_FALSE(banner->gameObject().activeSelf());
  EXPECT_EQ(tutorial->asks, 1);
  engine.runFor(5, kFrame);
  EXPECT_EQ(tutorial->asks, 1);
}

TEST_F(Banner, TheSendersPictureIsTheirProfilePictureFromTheRecordsAddress) {
  // A picture this device keeps for the sender is what the address gives, without a fetch.
  ASSERT_TRUE(AvatarDisplay::SaveProfilePicture("p-ann", engine::Texture(7, 7)));
  // The .invalid domain is reserved and does not resolve, so the picture has to be the one saved
  // above; its width of 7 identifies it.
  announce(true, "hello", "https://pictures.invalid/ann.png");
  engine.runFrames(3, kFrame);
  ASSERT_TRUE(banner->mProfilePic->DisplayPic->texture());
  EXPECT_EQ(banner->mProfilePic->DisplayPic->texture()->width(), 7);
  EXPECT_EQ(banner->mProfilePic->PlayerId(), "p-ann");
}

TEST_F(Banner, WithoutTheAutomaticSlideOutItStaysAndATapHidesItAndAnswers) {
  announce(false, "");
  EXPECT_EQ(banner->mDesc2Label->transform().localScale(), (Vector3{1, 0, 1})) << "an empty second line collapses";
  engine.runFor(10, kFrame);
  EXPECT_FLOAT_EQ(y(), -50);
  EXPECT_TRUE(banner->gameObject().activeSelf());
  // The tap hides the banner by a zero height and leaves its object on, so the next announcement
  // must restore the scale. The queue is not asked for another banner on this way out.
  ui.click(handleOf(card->gameObject()));
  EXPECT_EQ(taps, std::vector<std::string>{"tapped p-ann"});
  EXPECT_EQ(banner->transform().localScale(), (Vector3{1, 0, 1}));
  EXPECT_EQ(tutorial->asks, 0);
  announce(false);
  EXPECT_EQ(banner->transform().localScale(), (Vector3{1, 1, 1})) << "the next banner shows again";
  EXPECT_EQ(banner->mDesc2Label->transform().localScale(), (Vector3{1, 1, 1}));
}

TEST_F(Banner, AReleaseAfterHalfTheScreenWidthSwipesItAway) {
  announce(true);
  engine.runFor(2, kFrame);
  // Half of the 1080 wide screen is 540, so 500 falls short and 560 passes. The first release
  // leaves the card at 0 and the automatic slide-out still pending.
  drag(500);
  engine.runFor(1, kFrame);
  EXPECT_FLOAT_EQ(x(), 0) << "less than half of 1080 does nothing";
  EXPECT_EQ(tutorial->asks, 0);
  drag(560);
  engine.runFor(0.35, kFrame);
  // The card has moved out by the whole screen width in the direction of the drag, and by then the
  // next banner has been asked for once.
  EXPECT_FLOAT_EQ(x(), 1080);
  EXPECT_EQ(tutorial->asks, 1);
  // Past the time at which the automatic slide-out was due, which would ask a second time and turn
  // the object off.
  engine.runFor(5, kFrame);
  EXPECT_EQ(tutorial->asks, 1) << "the slide-out no longer runs";
  EXPECT_TRUE(banner->gameObject().activeSelf());
}

// --- the friends-on-board popup ---

class FriendsOnBoard : public Manager {
 protected:
  FriendsOnBoard() {
    Handle<GameObject> object = GameObject::create("FriendsOnBoard", *layer);
    object->setActive(false);
    popup = object->addComponent<FriendsOnBoardPopUp>();
    popup->m_TouchArea = tappable("Card", 600, 400, 0, 0, object.get());
    popup->mPrimaryText = label("Primary", *object);
    popup->mSecondaryText = label("Secondary", *object);
    popup->mCloseBtn = handleOf(tappable("Close", 60, 60, 250, 150, object.get())->gameObject());
    manager->FriendsOnBoardPopup = popup;
    // The event is static and the lambda holds this fixture, so the returned token is kept for the
    // destructor to remove the listener.
    closed = core::GameActionManager::UIActions::OnCloseOfFriendsOnBoardPopUp.add(
        [this](bool value) { closes.push_back(value); });
    // Both are static values that a closing popup writes, so they are emptied before and after a
    // test.
    QBFriendManager::ShouldShowOnboardingFriendPopup.reset();
    EventParameterMapping::ViaScreen.clear();
  }
  ~FriendsOnBoard() override {
    core::GameActionManager::UIActions::OnCloseOfFriendsOnBoardPopUp.remove(closed);
    QBFriendManager::ShouldShowOnboardingFriendPopup.reset();
    EventParameterMapping::ViaScreen.clear();
  }
  Handle<FriendsOnBoardPopUp> popup;
  uint64_t closed = 0;
  std::vector<bool> closes;
};

TEST_F(FriendsOnBoard, ItTellsOfTheFriendsAndEachWayOfClosingMarksItSeen) {
  manager->ShowFriendsOnBoardingPopUp();
  ASSERT_TRUE(popup->isShowing());
  EXPECT_EQ(popup->mPrimaryText->text(), "Your friends are already  on Jollivo!");
  EXPECT_EQ(popup->mSecondaryText->text(), "Tap on the Avatars to chat or send a game invite");
  ui.click("UI Root/Popups/FriendsOnBoard/Close");
  EXPECT_FALSE(popup->isShowing());
  EXPECT_EQ(closes, std::vector<bool>{false});
  EXPECT_EQ(QBFriendManager::ShouldShowOnboardingFriendPopup, std::optional<bool>(false));
  EXPECT_EQ(EventParameterMapping::ViaScreen, "woohoo");

  // A hosted game loading closes it; once hidden, another load does nothing.
  manager->ShowFriendsOnBoardingPopUp();
  core::QBEventManager::Instance().OnGameLoaded.raise(nullptr);
  EXPECT_FALSE(popup->isShowing());
  // The popup is already hidden, so the second load must not report another closing: two closings
  // in total, one by the button and one by the first load.
  core::QBEventManager::Instance().OnGameLoaded.raise(nullptr);
  EXPECT_EQ(closes.size(), 2u);

  // A touch that starts outside the card closes it; one inside does not.
  manager->ShowFriendsOnBoardingPopUp();
  Handle<engine::ui::Sprite> outside = tappable("Elsewhere", 100, 100, 0, -500);
  ui.click(handleOf(popup->m_TouchArea->gameObject()));
  EXPECT_TRUE(popup->isShowing());
  ui.click(handleOf(outside->gameObject()));
  EXPECT_FALSE(popup->isShowing());
  EXPECT_EQ(closes.size(), 3u);
}

// --- the feedback prompt ---

struct RecordingTracker : GameAnalyticsEventTracker {
  // Overrides the logging calls to keep them as short strings, "product:event" here and
  // "product:open:type/name" for an opened screen, so a test compares a list.
  void LogEventWithBasicParameters(const std::string& product, const std::string& event,
                                   const vintor::JsonObjectPtr&) override {
    events.push_back(product + ":" + event);
  }
  void LogUIOpen(const std::string& product, const std::string& type, const std::string& name,
                 const std::string&) override {
    events.push_back(product + ":open:" + type + "/" + name);
  }
  std::vector<std::string> events;
};

class Feedback : public Manager {
 protected:
  Feedback() {
    engine::Application::setScreenSize(1080, 1920);
    GameSettingsManager::Instance()->Clear();
    // The tracker is a member of the fixture, so the destructor takes this pointer back before the
    // member is destroyed.
    GameAnalyticsEventTracker::SetInstance(&tracker);
  }
  ~Feedback() override {
    GameAnalyticsEventTracker::SetInstance(nullptr);
    GameSettingsManager::Instance()->Clear();
  }
  // The settings as the backend gives them, then the scene's manager wakes over them.
  void start(const std::string& settings) {
    // The argument is a single settings object, wrapped here in the list the file holds. The
    // settings are cleared again after the write so that the next read takes the new file and not
    // values kept from before.
    folders.write(folders.resources / "Quenbrook/jsons/gamesettings", R"({"gamesettings":[)" + settings + "]}");
    GameSettingsManager::Instance()->Clear();
    Handle<GameObject> object = GameObject::create("Feedback", *layer);
    Handle<PopupScript> popup = alert("FeedbackAlert", object.get());
    // The object is on, so the manager wakes inside this call; the settings must be in place by
    // now, and the alert is assigned right after.
    feedback = object->addComponent<FeedbackManager>();
    feedback->FeedbackAlert = popup;
  }
  bool showing() const { return feedback->FeedbackAlert->IsActive(); }
  // A launch counted by the splash, then its home screen after the tutorial.
  bool launchToHome() {
    // The launch is counted before the check, so the current launch is part of the count that is
    // compared with ffreq.
    FeedbackManager::IncrementFeedbackCounter();
    FeedbackManager::CheckToShowFeedback();
    return showing();
  }
  static std::shared_ptr<vintor::LocalStorage> store() { return vintor::LocalStorage::Instance(); }

  vintor::testing::AppFolders folders;
  RecordingTracker tracker;
  Handle<FeedbackManager> feedback;
};

TEST_F(Feedback, ItShowsByItselfOnlyOnceEnoughLaunchesWereCountedAndFshowIsOn) {
  // With ffreq at 5 the counts 1 to 4 are too low and the fifth launch shows the prompt.
  start(R"({"ffreq":5,"fshow":true})");
  for (int launch = 1; launch < 5; ++launch) EXPECT_FALSE(launchToHome()) << launch;
  EXPECT_TRUE(launchToHome());
  EXPECT_EQ(feedback->FeedbackAlert->m_HeaderText->text(), "Feedback");
  EXPECT_EQ(feedback->FeedbackAlert->m_BodyText->text(),
            "These are early days for us, so we would love [b]ALL[/b] feedback");
  EXPECT_EQ(feedback->FeedbackAlert->m_SubBodyText->text(),
            "Tap on the button above to send\n your feedback to WhatsApp.");
  EXPECT_EQ(feedback->FeedbackAlert->m_PositiveButtonText->text(), "MESSAGE US");
  EXPECT_TRUE(tracker.events.empty()) << "no UI-open event for the automatic prompt";
}

TEST_F(Feedback, WithFshowOffItNeverShowsByItselfAndWithoutFfreqAtTheFirstHome) {
  start(R"({"ffreq":2,"fshow":false})");
  // The count reaches ffreq at the second launch, so that launch and the three after it show that
  // fshow holds the prompt back.
  for (int launch = 1; launch < 6; ++launch) EXPECT_FALSE(launchToHome()) << launch;
  FeedbackManager::ShowFeedback(false);
  EXPECT_TRUE(showing()) << "the HUD's button still opens it";
  EXPECT_EQ(tracker.events, std::vector<std::string>{"Quenbrook:open:screen/feedback"});

  engine::destroyImmediate(feedback->gameObject());
  // The store outlives the manager and already counts five launches, so both keys are put back.
  // Without ffreq in the settings, a count of 1 is then enough.
  store()->SetInt(FeedbackManager::auto_feedbk_chk_key, 0);
  store()->SetBool(FeedbackManager::auto_feedbk_shwn_key, false);
  start(R"({"fshow":true})");
  EXPECT_TRUE(launchToHome());
}

TEST_F(Feedback, DismissingTheAutomaticPromptMarksItShownOrWithResetStartsTheCountOver) {
  struct Case {
    bool reset, byButton;
    int counter;
    bool shown;
  };
  // The counter starts at 2 and the launch makes it 3, which reaches ffreq. With reset the count
  // returns to 0 and the prompt may come again; without it the count stays at 3 and the prompt is
  // marked shown. The way of closing makes no difference.
  for (const Case& c : std::vector<Case>{{true, false, 0, false}, {true, true, 0, false},
                                         {false, false, 3, true}, {false, true, 3, true}}) {
    SCOPED_TRACE(::testing::Message() << "reset " << c.reset << " button " << c.byButton);
    if (feedback) engine::destroyImmediate(feedback->gameObject());
    store()->SetInt(FeedbackManager::auto_feedbk_chk_key, 2);
    store()->SetBool(FeedbackManager::auto_feedbk_shwn_key, false);
    start(std::string(R"({"ffreq":3,"fshow":true,"resetf":)") + (c.reset ? "true" : "false") + "}");
    ASSERT_TRUE(launchToHome());
    if (c.byButton)
      feedback->FeedbackAlert->OnPositiveTap();
    else
      feedback->FeedbackAlert->OnCloseTap();
    EXPECT_FALSE(showing());
    EXPECT_EQ(FeedbackManager::AutoFeedbackCounter(), c.counter);
    EXPECT_EQ(FeedbackManager::HasShownFeedback(), c.shown);
    // The flag is stored as a number, 1 for true and 0 for false, so it can also be read with
    // GetInt.
    EXPECT_EQ(store()->GetInt(FeedbackManager::auto_feedbk_shwn_key), c.shown ? 1 : 0);
  }
  // A prompt the player opened marks it shown even with reset on.
  FeedbackManager::ShowFeedback(false);
  feedback->FeedbackAlert->OnCloseTap();
  EXPECT_TRUE(FeedbackManager::HasShownFeedback());
  EXPECT_FALSE(launchToHome());
}

TEST_F(Feedback, WhileAnotherAlertShowsNothingShowsAndNothingIsStored) {
  start(R"({"fshow":true})");
  // The sub message "S" picks the alert with the sub text, which isShowingAlert counts, unlike the
  // default one.
  manager->ShowCustomPopup("", "T", "M", "S", "Ok", "", nullptr, true, false, nullptr, true);
  FeedbackManager::ShowFeedback(false);
  EXPECT_FALSE(launchToHome());
  EXPECT_FALSE(store()->HasKey(FeedbackManager::auto_feedbk_shwn_key));
  EXPECT_TRUE(tracker.events.empty());
  manager->HideAlert();
  EXPECT_TRUE(launchToHome()) << "the next check tries again";
}

TEST_F(Feedback, TheButtonOpensTheSettingsLinkOrElseTheCompanyLinkAndLogsTheTap) {
  start(R"({"fshow":true})");
  // true stands for the automatic prompt, so no opening event is logged and the tap's is the sole
  // one. The settings have no wurl here, which leaves the company link.
  FeedbackManager::ShowFeedback(true);
  feedback->FeedbackAlert->OnPositiveTap();
  EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{QBConstants::Current().COMPANY_URL});
  EXPECT_EQ(tracker.events, std::vector<std::string>{"Quenbrook:FeedBackTap"});

  engine::destroyImmediate(feedback->gameObject());
  start(R"({"wurl":"https://chat.example/jollivo"})");
  FeedbackManager::ShowFeedback(false);
  feedback->FeedbackAlert->OnCloseTap();
  EXPECT_EQ(engine::Application::openedURLs().size(), 1u) << "closing opens nothing";
  FeedbackManager::ShowFeedback(false);
  feedback->FeedbackAlert->OnPositiveTap();
  EXPECT_EQ(engine::Application::openedURLs().back(), "https://chat.example/jollivo");
}

// --- the insufficient-currency check ---

class Currency : public Manager {
 protected:
  Currency() {
    engine::Application::setScreenSize(1080, 1920);
    forgetEconomy();
    // One pack of 500 coins for 49 INR. The two documents are joined by the id IAC-500, and the
    // store entry adds the product id p.coins_500 that the offer carries.
    writeDoc("InGameElements", R"([{"id": "IAC-500", "tp": "coin", "va": 500, "co": [{"c": "INR", "v": 49}]}])");
    writeDoc("Store", R"([{"id": "IAC-500", "pid": "p.coins_500", "tp": "Consumable", "itemType": "coin",
                           "gid": "platform"}])");
    PlayerProfile::SetCurrency(QBConstants::PlatformAppName, "coin", 100);
    PlayerProfile::SetCurrency("gem", 2);
    PlayerProfile::SetShouldConvertPremiumToBasicDirectly(true);
    vintor::api::PurchaseSource::ResetSource();
  }
  ~Currency() override {
    vintor::api::PurchaseSource::ResetSource();
    forgetEconomy();
  }
  // The catalogue, the store and its static item list outlive a test, so the three are emptied
  // together; otherwise a pack read earlier could still be offered.
  static void forgetEconomy() {
    GameElementManager::Instance()->Clear();
    Store::Instance()->Clear();
    Store::UpdateStoreItems({});
  }
  void writeDoc(const std::string& name, const std::string& items) {
    folders.write(folders.resources / ("Quenbrook/jsons/" + name), "{\"" + name + "\":" + items + "}");
  }
  static std::shared_ptr<GameElementCurrency> price(const std::string& type, int value) {
    auto raw = vintor::JsonObject::make();
    raw->set("c", type);
    raw->set("v", value);
    return std::make_shared<GameElementCurrency>(raw);
  }
  struct Answer {
    bool shown;
    std::shared_ptr<PopupParameters> params;
    std::shared_ptr<StoreItem> pack;
  };
  PopupLayer::InsufficientCurrencyCallback record() {
    return [this](bool shown, const std::shared_ptr<PopupParameters>& params, const std::shared_ptr<StoreItem>& pack) {
      heard.push_back({shown, params, pack});
    };
  }
  // storeAsPopup chooses who shows the offer of a pack: with false it goes to the caller through
  // the callback, with true the manager shows its own alert and, in these tests, the callback is
  // not called.
  void check(bool storeAsPopup, const std::shared_ptr<GameElementCurrency>& cost) {
    PopupManager::CheckForInsufficientCurrencyPopup(QBConstants::PlatformAppName, storeAsPopup, cost, record());
  }
  PopupScript& shownAlert() const { return *manager->DefaultPopupAlert; }

  vintor::testing::AppFolders folders;
  std::vector<Answer> heard;
};

TEST_F(Currency, EnoughCoinsAnswerAtOnceWithoutAPopup) {
  // The price equals the 100 coins held, so an exact balance counts as enough.
  check(false, price("coin", 100));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FALSE(heard[0].shown);
  EXPECT_EQ(heard[0].params, nullptr);
  EXPECT_EQ(heard[0].pack, nullptr);
  EXPECT_FALSE(shownAlert().IsActive());
}

TEST_F(Currency, WithGemsEnoughAndDirectConversionItOffersTheGemsAndStoreHandsTheOfferBack) {
  // 250 - 100 leaves 150 coins short, and the text offers 2 gems for them, exactly what the player
  // holds. The callback stays silent until the player decides.
  check(false, price("coin", 250));
  EXPECT_TRUE(heard.empty()) << "the conversion offer answers";
  ASSERT_TRUE(shownAlert().IsActive());
  EXPECT_EQ(shownAlert().m_BodyText->text(), "You require 150 coin. Use 2 gem instead?");
  EXPECT_EQ(shownAlert().m_HeaderText->text(), "INSUFFICIENT COIN");
  EXPECT_EQ(shownAlert().m_PositiveButtonText->text(), "BUY");
  EXPECT_EQ(shownAlert().m_NegativeButtonText->text(), "STORE");
  // STORE refuses the gems and hands on the pack offer: now the callback gets the product and the
  // texts, with the pack's 500 coins and ₹49 and not the 150 that are short.
  shownAlert().OnNegativeTap();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].shown);
  ASSERT_NE(heard[0].pack, nullptr);
  EXPECT_EQ(heard[0].pack->ProductId(), "p.coins_500");
  EXPECT_EQ(heard[0].params->Title, "INSUFFICIENT COIN");
  EXPECT_EQ(heard[0].params->Message, "You have insufficient coin.\nBuy 500 for ₹49?");
  EXPECT_EQ(heard[0].params->PositiveButtonText, "YES");

  // Too few gems, or no direct conversion: the caller gets the offer at once.
  for (auto [gems, convert] : {std::pair{1, true}, std::pair{2, false}}) {
    heard.clear();
    manager->HideAlert();
    // One gem is less than the 2 needed, and the second pair has the gems but not the direct
    // conversion, so either condition alone is enough to skip the gem offer.
    PlayerProfile::SetCurrency("gem", gems);
    PlayerProfile::SetShouldConvertPremiumToBasicDirectly(convert);
    check(false, price("coin", 250));
    ASSERT_EQ(heard.size(), 1u) << gems;
    EXPECT_TRUE(heard[0].shown);
    EXPECT_NE(heard[0].pack, nullptr);
    EXPECT_FALSE(shownAlert().IsActive());
  }
}

TEST_F(Currency, BuyingWithGemsFailsWithTheTransactionAlertAndTheLoaderGoes) {
  check(false, price("coin", 250));
  // BUY starts the exchange, which fails here before the call returns, with the loader already
  // gone. The same alert is reused for the error, the gems stay at 2 and the caller is not
  // answered.
  shownAlert().OnPositiveTap();
  EXPECT_FALSE(manager->IsShowingLoading());
  ASSERT_TRUE(shownAlert().IsActive());
  EXPECT_EQ(shownAlert().m_HeaderText->text(), "ALERT");
  EXPECT_EQ(shownAlert().m_BodyText->text(),
            "There was an error completing your transaction. You have not been charged. Please try again later.");
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(PlayerProfile::GetCurrency("gem"), 2);
}

TEST_F(Currency, TheStoreAsAPopupNeedsItsOwnOfferAndRecordsWhereThePurchaseBegan) {
  PlayerProfile::SetShouldConvertPremiumToBasicDirectly(false);
  check(true, price("coin", 250));
  ASSERT_TRUE(shownAlert().IsActive());
  EXPECT_EQ(shownAlert().m_BodyText->text(), "You need 150 coin");
  EXPECT_EQ(shownAlert().m_NegativeButtonText->text(), "CANCEL");
  // CANCEL must leave the source at NONE; the purchase source is recorded when the positive button
  // is tapped.
  shownAlert().OnNegativeTap();
  EXPECT_EQ(vintor::api::PurchaseSource::GetSource(), vintor::api::PurchaseSources::NONE);
  check(true, price("coin", 250));
  shownAlert().OnPositiveTap();
  EXPECT_EQ(static_cast<int>(vintor::api::PurchaseSource::GetSource()), 3);
  EXPECT_TRUE(heard.empty());

  // Within the same flow a second source does not replace the first.
  vintor::api::PurchaseSource::ResetSource();
  // A source set earlier in the flow wins, so the tap below leaves Inbox in place. The reset above
  // ends the previous flow, whose source would otherwise have stayed.
  vintor::api::PurchaseSource::SetSource(vintor::api::PurchaseSources::Inbox);
  check(true, price("coin", 250));
  shownAlert().OnPositiveTap();
  EXPECT_EQ(vintor::api::PurchaseSource::GetSource(), vintor::api::PurchaseSources::Inbox);
}

TEST_F(Currency, WithoutAPackTheCallerHearsWhyNothingCanBeBought) {
  // Two ways to have nothing to sell: the store has no gem pack, and for coins the store is
  // emptied first. Forgetting comes before the rewrite so that the coin pack read earlier is not
  // found again.
  for (const auto& cost : {price("gem", 50), price("coin", 5000)}) {
    heard.clear();
    if (cost->Type() == "coin") {
      forgetEconomy();
      writeDoc("Store", "[]");
    }
    check(false, cost);
    ASSERT_EQ(heard.size(), 1u) << cost->Type();
    EXPECT_TRUE(heard[0].shown);
    EXPECT_EQ(heard[0].pack, nullptr);
    ASSERT_NE(heard[0].params, nullptr);
    EXPECT_EQ(heard[0].params->Message, "Unable to complete purchase at this time. Please try again.");
    EXPECT_EQ(heard[0].params->IconName, "DisconnectedIcon");
    EXPECT_EQ(heard[0].params->PositiveButtonText, "OK");
    // An absent caption is not the same as an empty one: the negative text is nullopt, while the
    // title is an empty string.
    EXPECT_EQ(heard[0].params->NegativeButtonText, std::nullopt);
    EXPECT_EQ(heard[0].params->Title, "");
  }
}

// --- the overlays ---

class Overlays : public Manager {
 protected:
  // The loaded game is static, so it is reset here for another test to start with none.
  ~Overlays() override { GameLoader::Reset(); }
  template <class T>
  Handle<T> overlay(const std::string& name) {
    return GameObject::create(name, *layer)->addComponent<T>();
  }
  static void load(const char* orientation) {
    // The orientation is the key o, with "l" for landscape and "p" for portrait. No callbacks are
    // given, since the tests need just the game to be the loaded one.
    auto raw = vintor::JsonObject::make();
    raw->set("id", "G-1");
    raw->set("o", orientation);
    GameLoader::Download(std::make_shared<GameItem>(raw), nullptr, nullptr);
  }
};

TEST_F(Overlays, TheLoadedGamesOrientationPicksTheStartAndEndOverlay) {
  manager->GameStartScreen = overlay<home::GameStartDisplay>("Start");
  manager->GameEndScreen = overlay<home::GameEndDisplay>("End");
  // overlay leaves its object on, so both are turned off here; otherwise a call that did nothing
  // would look like one that showed them.
  for (GameObject* o : {&manager->GameStartScreen->gameObject(), &manager->GameEndScreen->gameObject()}) o->setActive(false);
  PopupManager::ShowGameStart(true, {}, nullptr, false);
  EXPECT_FALSE(manager->GameStartScreen->gameObject().activeSelf()) << "no game is loaded";

  load("l");
  PopupManager::ShowGameStart(true, {}, nullptr, false);
  // The landscape references are still null and the portrait overlays are set, so this shows that
  // a landscape game does not fall back to them.
  PopupManager::ShowGameEnd(home::GameResult::Tie, {}, nullptr, nullptr);
  EXPECT_FALSE(manager->GameStartScreen->gameObject().activeSelf()) << "a landscape game has no portrait overlay";
  EXPECT_FALSE(manager->GameEndScreen->gameObject().activeSelf());

  manager->GameStartScreen_Landscape = overlay<home::GameStartDisplay>("StartLandscape");
  manager->GameEndScreen_Landscape = overlay<home::GameEndDisplay>("EndLandscape");
  Handle<GameObject> hud = GameObject::create("Hud", *rootObject);
  PopupManager::ShowGameStart(true, {hud}, nullptr, true);
  EXPECT_TRUE(manager->GameStartScreen_Landscape->gameObject().activeSelf());
  EXPECT_FALSE(hud->activeSelf()) << "the game's overlay objects are hidden while the overlay is up";
  PopupManager::ShowGameEnd(home::GameResult::Tie, {}, nullptr, nullptr);
  EXPECT_EQ(manager->GameEndScreen_Landscape->CurrGameResult, home::GameResult::Tie);

  // Leaving the game hides its start overlay; the portrait one stays as it is.
  manager->HideGameStart();
  EXPECT_FALSE(manager->GameStartScreen_Landscape->gameObject().activeSelf());
  EXPECT_FALSE(manager->GameStartScreen->gameObject().activeSelf());
  load("p");
  PopupManager::ShowGameStart(false, {}, nullptr, false);
  EXPECT_TRUE(manager->GameStartScreen->gameObject().activeSelf());
}

TEST_F(Overlays, EachOverlayGetsItsArgumentsAndAnAbsentOneMakesTheCallNothing) {
  // The five references are null at this point, so coming through these calls without a crash is
  // the whole check.
  manager->ShowTransitionScreen(true);
  manager->ShowMuteNotificationPopUp(nullptr, nullptr);
  manager->ShowLeaderboard(true, "Ludo", "weekly");
  manager->ShowWebView("https://www.quenbrook.com");
  PopupManager::ShowCountrySearch("+91", true, nullptr);

  Handle<GameObject> cover = GameObject::create("Cover", *layer);
  cover->setActive(false);
  manager->m_TransitionScreen = cover;
  manager->ShowTransitionScreen(true);
  EXPECT_TRUE(cover->activeSelf());
  manager->ShowTransitionScreen(false);
  EXPECT_FALSE(cover->activeSelf());

  manager->MuteGroupChatNotificationPopUp = overlay<QBMuteGroupNotificationsPopUp>("Mute");
  manager->MuteGroupChatNotificationPopUp->gameObject().setActive(false);
  std::vector<QBMuteNotificationDuration> picked;
  manager->ShowMuteNotificationPopUp([&](QBMuteNotificationDuration d) { picked.push_back(d); }, nullptr);
  EXPECT_TRUE(manager->MuteGroupChatNotificationPopUp->gameObject().activeSelf());
  // Nothing has been picked before OK, so the answer is the preselected eight hours. OK closes the
  // popup as well.
  manager->MuteGroupChatNotificationPopUp->OnOkBtnTap();
  EXPECT_EQ(picked, std::vector<QBMuteNotificationDuration>{QBMuteNotificationDuration::eEightHours});
  EXPECT_FALSE(manager->MuteGroupChatNotificationPopUp->gameObject().activeSelf());

  manager->LeaderboardScreen = overlay<home::LeaderboardScript>("Leaderboard");
  manager->LeaderboardScreen->GameHeaderLabel = label("Game", manager->LeaderboardScreen->gameObject());
  // false hides the overlay, which was on until now, but the game name is still written to the
  // header.
  manager->ShowLeaderboard(false, "Ludo", "weekly");
  EXPECT_FALSE(manager->LeaderboardScreen->gameObject().activeSelf());
  EXPECT_EQ(manager->LeaderboardScreen->GameHeaderLabel->text(), "Ludo");

  int oks = 0;
  PopupManager::ShowConnectionFailedPopup([&] { ++oks; });
  EXPECT_EQ(manager->DefaultPopupAlert->m_HeaderText->text(), "No Internet");
  EXPECT_EQ(manager->DefaultPopupAlert->m_BodyText->text(), "Please check your internet connection and try again later.");
  manager->DefaultPopupAlert->OnPositiveTap();
  EXPECT_EQ(oks, 1);
}

// --- avatars, friends and the call/buzz tooltip ---

class AvatarOverlays : public Manager {
 protected:
  AvatarOverlays() {
    // The shipped files of two characters are copied into the test's own resource folder, where
    // the avatar displays look them up.
    for (const char* character : {"IGC-001", "IGC-002"})
      folders.write(folders.resources / "Quenbrook/Avatar" / (std::string(character) + ".json"),
                    vintor::testing::AppFolders::read(engine::shippedResources() / "Quenbrook/Avatar" /
                                                      (std::string(character) + ".json")));
    // The profile is shared, so it is reset before and after. The ids matter: "me" is what makes a
    // customiser the player's own, and "opp-1" is the opponent used when a call gives just a flag.
    PlayerProfile::ResetForTests();
    PlayerProfile::SetId("me");
    PlayerProfile::SetPlayerName("Ann");
    PlayerProfile::SetOpponentId("opp-1");
    parent = GameObject::create("Match", *rootObject);
  }
  ~AvatarOverlays() override { PlayerProfile::ResetForTests(); }

  Handle<AvatarSelector> selector(const std::string& name) {
    Handle<GameObject> object = GameObject::create(name, *layer);
    Handle<AvatarSelector> customiser = object->addComponent<AvatarSelector>();
    customiser->Avatar = GameObject::create("Figure", *object)->addComponent<AvatarDisplay>();
    customiser->CloseButton = handleOf(tappable("Close", 60, 60, 300, 300, object.get())->gameObject());
    object->setActive(false);
    return customiser;
  }
  // The customiser's answer once it closed.
  std::shared_ptr<engine::Texture> close(AvatarSelector& customiser) {
    customiser.Close();
    // The picture is delivered in a later frame than the call that closes, so closed is read after
    // two frames.
    engine.runFrames(2, kFrame);
    return closed;
  }
  PopupManager::AvatarClosed onClosed() {
    return [this](std::shared_ptr<engine::Texture> picture) { closed = std::move(picture), ++closings; };
  }

  vintor::testing::AppFolders folders;
  Handle<GameObject> parent;
  std::shared_ptr<engine::Texture> closed;
  int closings = 0;
};

TEST_F(AvatarOverlays, TheInGameCustomiserIsThePlayersForTheirOwnIdAndTheOpponentsForAnyOther) {
  manager->AvatarCustomizer_Player = selector("Player");
  // With one of the two customisers set, both forms of the call do nothing, even though the
  // player's own would be the one to open.
  PopupManager::ShowInGameAvatarCustomizer("", "", parent, onClosed(), {});
  PopupManager::ShowInGameAvatarCustomizer(true, parent, onClosed());
  EXPECT_FALSE(manager->AvatarCustomizer_Player->IsOpen()) << "both customisers are needed";
  manager->AvatarCustomizer_Opponent = selector("Opponent");

  struct Case {
    std::string playerId;
    bool player;
    std::string name;
  };
  // An empty id counts as the player's own, like "me". For "opp-9" the opponent's customiser opens
  // and its name is empty.
  for (const Case& c : std::vector<Case>{{"", true, "Ann"}, {"me", true, "Ann"}, {"opp-9", false, ""}}) {
    SCOPED_TRACE(c.playerId);
    PopupManager::ShowInGameAvatarCustomizer("", c.playerId, parent, onClosed(), {{"view", "game"}});
    AvatarSelector& open = c.player ? *manager->AvatarCustomizer_Player : *manager->AvatarCustomizer_Opponent;
    AvatarSelector& other = c.player ? *manager->AvatarCustomizer_Opponent : *manager->AvatarCustomizer_Player;
    ASSERT_TRUE(open.IsOpen());
    EXPECT_FALSE(other.IsOpen());
    EXPECT_EQ(open.PlayerName(), c.name);
    EXPECT_EQ(open.Deeplink().at("view"), "game");
    EXPECT_TRUE(open.CloseButton->activeSelf());
    EXPECT_FALSE(parent->activeSelf()) << "the match hides while the customiser is open";
    ASSERT_TRUE(close(open));
    EXPECT_EQ(closed->width(), AvatarDisplay::kRenderSize);
    EXPECT_TRUE(parent->activeSelf());
    EXPECT_FALSE(open.gameObject().activeSelf());
  }

  // The form with a flag takes the id from the profile: true gives "me" and "Ann", false gives the
  // stored opponent "opp-1" with an empty name.
  PopupManager::ShowInGameAvatarCustomizer(true, parent, onClosed());
  EXPECT_EQ(manager->AvatarCustomizer_Player->PlayerId(), "me");
  EXPECT_EQ(manager->AvatarCustomizer_Player->PlayerName(), "Ann");
  close(*manager->AvatarCustomizer_Player);
  PopupManager::ShowInGameAvatarCustomizer(false, parent, onClosed());
  EXPECT_EQ(manager->AvatarCustomizer_Opponent->PlayerId(), "opp-1");
  EXPECT_EQ(manager->AvatarCustomizer_Opponent->PlayerName(), "");
  EXPECT_EQ(manager->AvatarCustomizer_Opponent->Avatar->transform().localRotation(),
            engine::Quaternion::euler({0, 180, 0}))
      << "another player's figure faces the other way";
}

TEST_F(AvatarOverlays, TheFullCustomiserOpensOnceAndInCreateModeHasNoCloseButton) {
  PopupManager::ShowAvatarCustomizer("IGC-002", "me", "Ann", parent, onClosed(), {}, true);  // no customiser: nothing
  manager->AvatarCustomizeScreen = selector("Customiser");
  AvatarSelector& customiser = *manager->AvatarCustomizeScreen;
  PopupManager::ShowAvatarCustomizer("IGC-002", "me", "Ann", parent, onClosed(), {}, true);
  ASSERT_TRUE(customiser.IsOpen());
  EXPECT_FALSE(customiser.CloseButton->activeSelf());
  EXPECT_EQ(customiser.Avatar->CharacterId(), "IGC-002");
  PopupManager::ShowAvatarCustomizer("IGC-001", "opp-1", "Bo", parent, onClosed(), {}, false);
  EXPECT_EQ(customiser.PlayerName(), "Ann") << "already open";
  // Show with false does not close: it turns the parent on and leaves the customiser open with its
  // first callback, which still answers on Close although null is passed here.
  customiser.Show(false, "", "", "", parent, nullptr, {}, false);
  EXPECT_TRUE(parent->activeSelf()) << "hiding only shows the parent";
  EXPECT_TRUE(customiser.IsOpen());
  ASSERT_TRUE(close(customiser));
  EXPECT_EQ(closings, 1);

  // Out of create mode its close button closes it.
  PopupManager::ShowAvatarCustomizer("", "me", "Ann", parent, onClosed(), {}, false);
  engine.runFrames(1, kFrame);
  ui.click(customiser.CloseButton);
  engine.runFrames(2, kFrame);
  EXPECT_EQ(closings, 2);
  EXPECT_FALSE(customiser.IsOpen());
}

TEST_F(AvatarOverlays, WhileACaptureRendersAnotherIsDroppedAndASetAvatarIsCaptured) {
  PopupManager::CaptureAvatar(std::nullopt, "me", true, nullptr, onClosed());  // no capture display: nothing
  Handle<GameObject> capture = GameObject::create("Capture", *layer);
  capture->setActive(false);
  manager->AvatarCapture = capture->addComponent<AvatarDisplay>();
  std::vector<std::string> answers;
  // The mapping names another character than the calls do, so the character shown afterwards tells
  // which of the two was followed.
  auto mapping = vintor::ParseJson(R"({"charId":"IGC-002"})").object();
  PopupManager::CaptureAvatar("IGC-001", "me", true, mapping, [&](auto p) { answers.push_back(p ? "first" : "none"); });
  // Dropped means without an answer: the second callback is not called even with a null picture.
  PopupManager::CaptureAvatar("IGC-001", "me", true, mapping, [&](auto p) { answers.push_back(p ? "second" : "none"); });
  engine.runFrames(3, kFrame);
  EXPECT_EQ(answers, std::vector<std::string>{"first"});
  EXPECT_EQ(manager->AvatarCapture->CharacterId(), "IGC-002") << "the mapping decides the character";

  vintor::api::AvatarImageDone set = [&](auto p) { answers.push_back(p ? "set" : "none"); };
  // The event is raised directly, with no call to the manager, so the capture shows that the
  // manager listens for it. The first capture has finished by now, or this one would be dropped.
  vintor::api::ProfileActions::OnAvatarSet().raise(std::nullopt, "opp-1", false, mapping, set);
  engine.runFrames(3, kFrame);
  EXPECT_EQ(answers, (std::vector<std::string>{"first", "set"}));
  auto kept = AvatarDisplay::CachedProfilePicture("opp-1");
  ASSERT_TRUE(kept) << "the new look is the player's picture from now on";
  EXPECT_EQ(kept->width(), AvatarDisplay::kRenderSize);
}

TEST_F(AvatarOverlays, TheFriendsPopupListsItsFriendsOnceAndTheTooltipClosesOnItsButtons) {
  using core::models::OnlineStatus;
  auto friendNamed = [](const std::string& id, const std::string& name) {
    return core::models::QBFriend::GetFriendFromUser(*core::models::QBUser::GetUser(id, name, "", 0, OnlineStatus::Online));
  };
  manager->ShowFriends({friendNamed("p-1", "Cy")});  // no popup: nothing
  Handle<GameObject> popupObject = GameObject::create("Friends", *layer);
  popupObject->setActive(false);
  Handle<FriendPopupView> popup = popupObject->addComponent<FriendPopupView>();
  popup->Rows = GameObject::create("Rows", *popupObject);
  Handle<GameObject> row = GameObject::create("Row", *popupObject);
  popup->RowTemplate = row->addComponent<ProfileDisplay>();
  popup->RowTemplate->NameLabel = label("Name", *row);
  // The template row is off and is not itself among the shown rows: two friends give two rows.
  row->setActive(false);
  manager->FriendsPopup = popup;
  manager->ShowFriends({friendNamed("p-1", "Cy"), friendNamed("p-2", "Di")});
  manager->ShowFriends({friendNamed("p-3", "Ed")});
  ASSERT_EQ(popup->ShownRows().size(), 2u);
  EXPECT_EQ(popup->ShownRows()[1]->NameLabel->text(), "Di");
  EXPECT_EQ(popup->ShownRows()[1]->PlayerId(), "p-2");
  // The first row is at 0 and rows go downwards, so the second is one RowHeight below it.
  EXPECT_FLOAT_EQ(popup->ShownRows()[1]->transform().localPosition().y, -popup->RowHeight);

  int closes = 0;
  // The name holds markup on purpose. The label has markup on, so the bracketed text surviving
  // stripMarkup shows that the tooltip escaped the name and the player sees it as typed.
  OnlineItemDisplayDetails details{nullptr, friendNamed("p-1", "[b]Cy")};
  manager->ShowCallBuzzToolTip(details, camera, {}, nullptr, [&] { ++closes; });  // no tooltip: nothing
  Handle<GameObject> tipObject = GameObject::create("Tooltip", *layer);
  Handle<QBCallBuzzPopUp> tooltip = tipObject->addComponent<QBCallBuzzPopUp>();
  tooltip->NameLabel = label("Name", *tipObject);
  tooltip->NameLabel->setSupportEncoding(true);
  tooltip->ChatButton = handleOf(tappable("Chat", 80, 80, 0, 0, tipObject.get())->gameObject());
  std::vector<std::string> chats;
  tooltip->OnChat = [&](const OnlineItemDisplayDetails& d) { chats.push_back(d.Friend->playerId()); };
  tipObject->setActive(false);
  manager->CallBuzzToolTip = tooltip;
  manager->ShowCallBuzzToolTip(details, camera, {}, nullptr, [&] { ++closes; });
  ASSERT_TRUE(tooltip->IsOpen());
  EXPECT_EQ(engine::ui::Label::stripMarkup(tooltip->NameLabel->text()), "[b]Cy");
  engine.runFrames(1, kFrame);
  // The chat button closes the tooltip and passes the friend to OnChat; the later Close finds it
  // closed and does not call the close callback again.
  ui.click(tooltip->ChatButton);
  EXPECT_FALSE(tooltip->IsOpen());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(chats, std::vector<std::string>{"p-1"});
  tooltip->Close();
  EXPECT_EQ(closes, 1) << "closed once";
}

}  // namespace
}  // namespace quenbrook::ui
