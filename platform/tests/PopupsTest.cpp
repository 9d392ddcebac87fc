// The error popups and the update and maintenance notices, with a popup that records what
// it was asked to show, against the stand-in over real gRPC and TLS.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/texts/MessageTexts.h"
#include "devserver/api/MaintenanceService.h"
#include "engine/GameObject.h"
#include "framework/Etcetera.h"
#include "platform/popups/QBErrorPopupManager.h"
#include "platform/popups/QBUpdateMaintenanceManager.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "platform/tests/PlatformFixture.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "base/texts/MessageTexts.h"
#include "platform/tests/RecordingAlerts.h"

namespace quenbrook::core::testing {
namespace {

// The real alert, recording what it was asked to show; the test taps its buttons.
struct RecordingPopup : PopupScript {
  // Holds just the arguments the tests compare; the icon, the sub-text and the flags no test reads
  // are not kept.
  struct Shown {
    std::string header, body, positive, negative;
    bool closeOnTap = false;
  };
  void Show(const std::string& header, const std::string& icon, const std::string& body, const std::string& sub,
            const std::string& positive, const std::string& negative, Callback callback, bool swap, bool autoTap,
            Dismiss onDismiss, bool closeOnTap, bool showClose) override {
    // The base call comes first and takes callback and onDismiss by move, so neither may be read
    // after it. The strings are const references and can still be copied into the record below.
    PopupScript::Show(header, icon, body, sub, positive, negative, std::move(callback), swap, autoTap,
                      std::move(onDismiss), closeOnTap, showClose);
    ++shows;
    shown = Shown{header, body, positive, negative, closeOnTap};
  }
  using PopupScript::Show;
  // True is the positive button. The tap goes through the base's own handlers and not straight to
  // a stored callback, so whatever they do around the callback is under test as well.
  void Tap(bool positive) { positive ? OnPositiveTap() : OnNegativeTap(); }
  // The close button, when the last form of Show hid it, is what its flag says.
  bool CloseShown() const { return CloseButton && CloseButton->activeSelf(); }
  // Empty until the first Show, then overwritten by each later one. It is not cleared when the
  // popup closes, so a test that must tell a new popup from the last one looks at shows.
  std::optional<Shown> shown;
  int shows = 0;
};

// Puts together what a scene would supply: the component, a child object for CloseButton, and an
// inactive object, so that the popup starts out hidden.
engine::Handle<RecordingPopup> MakePopup(const std::string& name) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name);
  engine::Handle<RecordingPopup> popup = object->addComponent<RecordingPopup>();
  popup->CloseButton = engine::GameObject::create("Close", *object);
  object->setActive(false);
  return popup;
}

// Both components are members and exist before the test body runs. A test hands popup to a
// QBErrorPopupManager::Made of its own, which is a local and so goes away before the fixture does.
class Popups : public PlatformTest {
 protected:
  // Some tests install a ScriptedAndroid for the whole process. Putting the desktop platform back
  // here also covers a test that leaves early through an ASSERT, so the next one does not run
  // against its device.
  ~Popups() override { vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>()); }
  engine::Handle<RecordingPopup> popup = MakePopup("ErrorPopup");
  engine::Handle<RecordingAlerts> alerts = engine::GameObject::create("Alerts")->addComponent<RecordingAlerts>();
};

TEST_F(Popups, ANewDeviceWithTheSamePhoneGetsTheConflictPopupAndYesReconnectsHere) {
  QBErrorPopupManager::Made errors(popup);
  std::string playerId = RegisterPlayer();
  RegisterPlayer(kPhone, "zed", "Zed", "device-b");  // the account now runs on the other device
  // Stored before Start, so that start-up finds a player to sign in and not an empty device.
  StoreSignedIn(playerId);
  Start();
  ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->Status(), api::PLAYER_CREATESESSION_SESSION_MISMATCH);
  ASSERT_TRUE(popup->shown);
  EXPECT_EQ(popup->shown->body, ErrorMessages::SESSION_CONFLICT);
  EXPECT_EQ(popup->shown->positive, ButtonTitle::Yes());
  EXPECT_EQ(popup->shown->negative, ButtonTitle::No());
  EXPECT_TRUE(errors->IsSessionPopupShowing());

  popup->Tap(true);
  EXPECT_FALSE(errors->IsSessionPopupShowing());  // closed at once
  // The reconnect goes over the socket, so the session turns valid only after some frames, whereas
  // the closing above was checked without running any.
  EXPECT_TRUE(RunUntil([&] { return QBSDKManager::IsSessionValid(); }));
  EXPECT_FALSE(engine::Application::isQuitting());
  // The session the app now holds is this device's.
  std::string token;
  // Takes the token the app would send on its next call: "Bearer " is seven characters, so "Bearer
  // abc" gives "abc".
  for (const auto& [key, value] : QBPlayerClient::GetHeaderMetaData())
    if (key == "authorization") token = value.substr(std::string("Bearer ").size());
  std::optional<devserver::PlayerSession> session = api.player->SessionOf(token);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->playerId, playerId);
  EXPECT_EQ(session->deviceId, kDevice);
}

TEST_F(Popups, LevelsDecideWhatReplacesTheShowingPopupAndNoQuits) {
  QBErrorPopupManager::Made errors(popup);
  errors->ShowErrorPopup(api::PLAYER_VALIDATESESSION_SESSION_MISMATCH, nullptr, nullptr);
  ASSERT_EQ(popup->shows, 1);
  // Registration failed (level 50) waits behind a showing popup; cooldown (5) replaces it.
  errors->ShowErrorPopup(api::PLAYER_REGISTERPROFILE_NOT_RESTORABLE, nullptr, nullptr);
  EXPECT_EQ(popup->shows, 1);
  errors->ShowErrorPopup(api::PLAYER_CREATESESSION_PLAYER_COOLDOWN, nullptr, nullptr);
  EXPECT_EQ(popup->shows, 2);
  EXPECT_EQ(popup->shown->body, ErrorMessages::COOLDOWN_PLAYER());
  // A session failure without texts shows nothing.
  popup->ClosePopup();
  // The popup was closed first, so no showing popup can be what holds this one back; that shows
  // stays at 2 is down to the code itself.
  errors->ShowErrorPopup(api::PLAYER_REGISTERPROFILE_SESSION_FAILED, nullptr, nullptr);
  EXPECT_EQ(popup->shows, 2);

  // The same code that had to wait above now shows, as nothing is open any more.
  errors->ShowErrorPopup(api::PLAYER_REGISTERPROFILE_NOT_RESTORABLE, nullptr, nullptr);
  EXPECT_EQ(popup->shown->body, "Some problem has occurred.Please contact support");
  EXPECT_EQ(popup->shown->positive, ButtonTitle::Ok());
  EXPECT_EQ(popup->shown->negative, "");
  EXPECT_FALSE(popup->shown->closeOnTap);

  // The registration popup is still open, as the test never tapped it. The tap on No can end the
  // app only if the session popup took its place.
  errors->ShowErrorPopup(api::PLAYER_CREATESESSION_SESSION_MISMATCH, nullptr, nullptr);
  popup->Tap(false);
  EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(Popups, ACodeWithoutARowGetsTheGenericPopupAndItsHandler) {
  QBErrorPopupManager::Made errors(popup);
  struct Case {
    int code;
    std::string message, body;
  };
  // With an empty message the body comes from the code. The last row repeats the code of the first
  // but passes a message, and that message wins over the generic text.
  const Case cases[] = {
      {api::UNKNOWN_ERROR, "", ErrorMessages::GENERIC_ERROR_MESSAGE()},
      {api::SERVICE_UNAVAILABLE, "", facade->SDK().GetErrorMessage(api::SERVICE_UNAVAILABLE)},
      {api::PLAYER_VALIDATESESSION_INVALID_TOKEN, "", facade->SDK().GetErrorMessage(api::PLAYER_VALIDATESESSION_INVALID_TOKEN)},
      {api::UNKNOWN_ERROR, "backend unreachable: refused", "backend unreachable: refused"},
  };
  for (const Case& c : cases) {
    std::vector<bool> taps;
    errors->ShowErrorPopup(c.code, [&](bool yes) { taps.push_back(yes); }, nullptr, true, false, AlertTitle::Alert(), c.message);
    ASSERT_TRUE(popup->shown) << c.code;
    EXPECT_EQ(popup->shown->header, AlertTitle::Alert());
    EXPECT_EQ(popup->shown->body, c.body) << c.code;
    EXPECT_EQ(popup->shown->positive, ButtonTitle::TryAgain());
    EXPECT_EQ(popup->shown->negative, ButtonTitle::Quit());
    popup->Tap(false);
    // Compared as a whole vector, so a handler called twice, giving {false, false}, fails just
    // like one that was never called.
    EXPECT_EQ(taps, std::vector<bool>{false}) << c.code;
    EXPECT_FALSE(errors->IsSessionPopupShowing());
  }

  // The caller's own button texts; an empty negative one hides that button.
  errors->ShowErrorPopup(api::SERVICE_UNAVAILABLE, nullptr, nullptr, true, false, "", "", "", "Retry", "Leave");
  EXPECT_EQ(popup->shown->positive, "Retry");
  EXPECT_EQ(popup->shown->negative, "Leave");
  // In the table above this code got Try Again and Quit, with both texts left out. Passing only
  // the positive text drops the negative button instead of falling back on Quit, so the default
  // pair holds only when neither is given.
  errors->ShowErrorPopup(api::SERVICE_UNAVAILABLE, nullptr, nullptr, true, false, "", "", "", "Got it");
  EXPECT_EQ(popup->shown->positive, "Got it");
  EXPECT_EQ(popup->shown->negative, "");

  bool heard = false;
  errors->ShowGenericErrorPopup([&](bool) { heard = true; }, true, false, nullptr);
  EXPECT_EQ(popup->shown->body, ErrorMessages::GENERIC_ERROR_MESSAGE());
  popup->Tap(true);
  EXPECT_TRUE(heard);

  // The chat popup: one Ok, and the text says why.
  errors->ShowErrorPopupForChat(false, nullptr, nullptr);
  EXPECT_EQ(popup->shown->body, ErrorMessages::CONNECTING_MESSAGE());
  EXPECT_EQ(popup->shown->positive, ButtonTitle::Ok());
  EXPECT_EQ(popup->shown->negative, "");
  errors->ShowErrorPopupForChat(true, nullptr, nullptr);
  EXPECT_EQ(popup->shown->body, ErrorMessages::GENERIC_ERROR_MESSAGE());
  // The argument stays true, as in the check before, but the text changes to the no-internet one:
  // for true, reachability is what decides first.
  QBNetworkStatusManager::Instance().ReachabilityStatus = engine::Reachability::NotReachable;
  errors->ShowErrorPopupForChat(true, nullptr, nullptr);
  EXPECT_EQ(popup->shown->body, ErrorMessages::NO_INTERNET());
  // The manager is a shared instance and not part of the fixture, so the value is put back; left
  // as it was, later code in this process would still take the network for gone.
  QBNetworkStatusManager::Instance().ReachabilityStatus = engine::Reachability::ViaLocalNetwork;
}

TEST_F(Popups, BanTheSupportButtonWritesToSupportNamingTheBan) {
  auto device = std::make_shared<sdk::android::ScriptedAndroid>();
  // The scripted device keeps each native dialog as a string, which is how the test sees the mail
  // being opened.
  vintor::Etcetera::UsePlatform(device);
  QBErrorPopupManager::Made errors(popup);
  bool heard = false;
  errors->ShowErrorPopup(api::PLAYER_CREATESESSION_PLAYER_BANNED, [&](bool) { heard = true; }, nullptr);
  popup->Tap(true);
  // Set back before the first check that can leave the test. The local shared_ptr keeps the device
  // alive, so its dialogs can still be read.
  vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
  EXPECT_TRUE(heard);
  ASSERT_FALSE(device->dialogs.empty());
  const std::string& mail = device->dialogs.back();
  // rfind from position 0 can match at index 0 only, so this is a starts-with check; what follows
  // the opening of the subject is left open.
  EXPECT_EQ(mail.rfind("showEmailComposer(support@quenbrook.com|[Android] Quenbrook Support - Banned player", 0), 0u)
      << mail;
}

TEST_F(Popups, AnUnknownPlayerGetsTheGeneralAlertWhoseButtonsResetOrWriteToSupport) {
  auto device = std::make_shared<sdk::android::ScriptedAndroid>();
  vintor::Etcetera::UsePlatform(device);
  QBErrorPopupManager::Made errors(popup);
  // Nothing suppresses it: the error popup showing stays as it is.
  errors->ShowErrorPopup(api::PLAYER_CREATESESSION_SESSION_MISMATCH, nullptr, nullptr);
  std::vector<bool> taps;
  int dismissed = 0;
  // This code goes to the popup layer and not to the error popup, so both can be up at once:
  // popup->shows stays at 1 while alerts gains one entry.
  errors->ShowErrorPopup(api::INVALID_PLAYER, [&](bool reset) { taps.push_back(reset); }, [&] { ++dismissed; });
  EXPECT_EQ(popup->shows, 1);
  EXPECT_EQ(popup->shown->body, ErrorMessages::SESSION_CONFLICT);
  ASSERT_EQ(alerts->shown.size(), 1u);
  // A reference into the vector, good only while no further alert is recorded, since a push_back
  // may move the entries.
  const RecordingAlerts::Alert& alert = alerts->shown[0];
  EXPECT_EQ(alert.title, "Alert");
  EXPECT_EQ(alert.message, "This player could not be found in our database. Do you want to create a new account?");
  EXPECT_EQ(alert.subMessage, "");
  EXPECT_EQ(alert.positiveButton, "Reset");
  EXPECT_EQ(alert.negativeButton, "Contact Support");
  EXPECT_FALSE(alert.closeOnTap);
  EXPECT_TRUE(alert.showClose);

  alert.onButton(false);
  ASSERT_FALSE(device->dialogs.empty());
  EXPECT_NE(device->dialogs.back().find("Quenbrook Support - Invalid player"), std::string::npos) << device->dialogs.back();
  // Gives the reset something to clear. The ASSERT after it makes sure that the later "not
  // registered" is the reset's doing and not the state the test began with.
  StoreSignedIn("p-1");
  ASSERT_TRUE(PlayerProfile::IsRegistered());
  alert.onButton(true);
  EXPECT_FALSE(PlayerProfile::IsRegistered());
  EXPECT_EQ(vintor::LocalStorage::Instance()->GetStringOrDefault("PlayerObjectKey"), "");
  // The caller's handler hears each tap once and in order, on top of what the button itself does.
  EXPECT_EQ(taps, (std::vector<bool>{false, true}));
  // A count of 1 after this one call also shows that neither button tap ran the dismiss handler.
  alert.onDismiss();
  EXPECT_EQ(dismissed, 1);
}

class Notices : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    StartSignedIn();
    object = engine::GameObject::create("Notices");
    manager = object->addComponent<QBUpdateMaintenanceManager>();
    // The popups are handed over before any frame runs, so the first poll already has something to
    // show its notice on.
    manager->SetPopups(update, maintenance);
  }
  size_t UpdateAsks() const { return landings->Of("/api.Maintenance/FetchUpdateInfo").size(); }

  engine::Handle<engine::GameObject> object;
  engine::Handle<QBUpdateMaintenanceManager> manager;
  // Made by their initialisers, so they exist by the time SetUp passes them to the manager.
  engine::Handle<RecordingPopup> update = MakePopup("UpdatePopup"), maintenance = MakePopup("MaintenancePopup");
};

TEST_F(Notices, AForcedUpdateShowsOneUpdateButtonAndStays) {
  api::UpdateInfo notice;
  notice.set_gameid("platform");
  // The app's own version lies below this minimum, and that is what makes the update a forced one.
  notice.set_minversion("999.0");
  notice.set_message("A new version is out");
  api.maintenance->SetUpdates({notice});
  RunFor(30);  // the first poll goes out; its reply lands over the socket in real time
  ASSERT_TRUE(RunUntil([&] { return update->shown.has_value(); }));
  EXPECT_EQ(update->shown->header, AlertTitle::Update());
  EXPECT_EQ(update->shown->body, "A new version is out");
  EXPECT_EQ(update->shown->positive, ButtonTitle::Update());
  // The ways round the update are shut one by one: no second button, no close button and no
  // closing on a tap.
  EXPECT_EQ(update->shown->negative, "");
  EXPECT_FALSE(update->CloseShown());
  EXPECT_FALSE(update->shown->closeOnTap);

  // The button opens the store page but leaves the popup up, so a player who comes back without
  // updating still meets it.
  update->Tap(true);
  EXPECT_TRUE(manager->isForceUpdateShowing());
  EXPECT_EQ(engine::Application::openedURLs().back(), "market://details?id=com.quenbrook.play");
  // Taken with the popup already up, so only the requests of the next RunFor(30) are compared, a
  // span that was long enough above for a poll to go out.
  size_t asked = UpdateAsks();
  RunFor(30);
  EXPECT_EQ(UpdateAsks(), asked);  // while it shows, only maintenance is asked for
  EXPECT_EQ(update->shows, 1);
}

TEST_F(Notices, MaintenanceWithQuitEndsTheAppOnOk) {
  api::MaintenanceActivity activity;
  activity.set_gameid("platform");
  activity.set_quitgame(true);
  activity.set_message("Down for maintenance");
  api.maintenance->SetActivities({activity});
  std::optional<models::QBMaintenanceInfo> heard;
  // Kept apart from heard because the callback may also be given nullopt; waiting on heard alone
  // could not tell an empty answer from none.
  bool answered = false;
  manager->CheckMaintenance("platform", [&](std::optional<models::QBMaintenanceInfo> n) {
    answered = true;
    heard = std::move(n);
  });
  ASSERT_TRUE(RunUntil([&] { return answered; }));
  ASSERT_TRUE(heard && maintenance->shown);
  EXPECT_EQ(maintenance->shown->body, "Down for maintenance");
  EXPECT_EQ(maintenance->shown->positive, ButtonTitle::Ok());
  // Showing the notice must not end the app by itself; that comes only with the Ok.
  EXPECT_FALSE(engine::Application::isQuitting());
  maintenance->Tap(true);
  EXPECT_TRUE(engine::Application::isQuitting());
}

}  // namespace
}  // namespace quenbrook::core::testing
