/*
 * Builds the two scenes in code and sets up the backend connection they rely on.
 * registerStartUpScene only hands the scene manager a builder for each scene; the objects are made
 * when a builder runs. In both scenes ScenePopups puts logged popups on the shared popup layer,
 * gives them to the error and update managers, and destroys them with the scene. In the main scene
 * MainSceneReady waits for the screen manager's event, then logs the signed-in player or registers
 * and names a guest. configureBackend stands apart: it reads the CA file first and changes shared
 * settings only once that has worked.
 */
#include "app/StartUpScene.h"

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/LoggedPopups.h"
#include "app/MainSceneChat.h"
#include "app/MainSceneChatList.h"
#include "app/MainSceneChatSettings.h"
#include "app/MainSceneFriends.h"
#include "app/MainSceneHome.h"
#include "app/MainSceneHud.h"
#include "app/MainSceneJoinedGroup.h"
#include "app/MainSceneOnboarding.h"
#include "app/MainSceneTutorial.h"
#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "framework/HttpRequest.h"
#include "framework/QBDebug.h"
#include "framework/WeakReceiver.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/popups/QBErrorPopupManager.h"
#include "platform/popups/QBUpdateMaintenanceManager.h"
#include "shell/downloads/AssetContent.h"
#include "ui/popups/PopupManager.h"
#include "ui/screens/AndroidBackKeyManager.h"
#include "ui/screens/ScreenManager.h"
#include "ui/startup/SplashScript.h"

namespace app {
namespace {

using quenbrook::core::GameActionManager;
using quenbrook::core::QBErrorPopupManager;
using quenbrook::core::QBProfileResponse;
using quenbrook::core::QBSDKManager;
using quenbrook::core::QBUpdateMaintenanceManager;
using vintor::QBDebug;
using ScreenEvents = GameActionManager::GameScreenStateActions;

// The scene's error popups and its update and maintenance notices, shown in the log.
class ScenePopups : public engine::Behaviour {
 public:
  void Configure(AppSettings::PopupAnswer answer) {
    // On the popup layer, where the player sees and taps them.
    engine::GameObject& layer = popupLayer();
    // The order counts: index 0 goes to the error manager below, 1 and 2 to the update and
    // maintenance manager.
    popups_ = {addLoggedPopup(layer, "ErrorPopup", answer), addLoggedPopup(layer, "UpdatePopup", answer),
               addLoggedPopup(layer, "MaintenancePopup", answer)};
    errors_ = std::make_shared<QBErrorPopupManager::Made>(popups_[0]);
    gameObject().addComponent<QBUpdateMaintenanceManager>()->SetPopups(popups_[1], popups_[2]);
  }

 protected:
  void OnDestroy() override {
    // The popup layer outlives the scene; its popups do not.
    for (const engine::Handle<LoggedPopup>& popup : popups_)
      if (LoggedPopup* alert = popup.get()) engine::destroy(alert->gameObject());
  }

 private:
  // Shared, as components are copyable; each scene makes one.
  std::shared_ptr<QBErrorPopupManager::Made> errors_;
  std::vector<engine::Handle<LoggedPopup>> popups_;
};

// The user name a guest's display name gives: lower-case letters and digits, each run of
// anything else one underscore, so "Ana Guest" is "ana_guest".
std::string GuestUserName(const std::string& displayName) {
  // Separators are added only after a kept character and never twice in a row, so none leads. "-
  // Zoë 7" in UTF-8 drops the leading "- ", keeps "zo", turns the first byte of "ë" into an
  // underscore, skips its second byte and the space, and ends as "zo_7". A name without ASCII
  // letters or digits gives an empty string.
  std::string name;
  for (unsigned char c : displayName) {
    // The bound keeps this to ASCII whatever the locale says of higher bytes; c is unsigned
    // because isalnum is undefined for negative values other than EOF.
    if (std::isalnum(c) && c < 0x80)
      name += static_cast<char>(std::tolower(c));
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  // Only single-byte characters are left by now, so cutting by bytes can't split one.
  constexpr size_t kMaxUserName = 20;  // "a valid username upto 20 characters"
  return name.substr(0, kMaxUserName);
}

// The run's own answer to the handshake, beside the main-scene UI manager's routing: who is
// signed in, and the guest sign-up the settings may ask for.
class MainSceneReady : public engine::Behaviour {
 public:
  // Empty turns the guest sign-up off. It is read when the ready event comes, not on enabling, so
  // buildMain can set it after adding the component.
  std::string guestName;

 protected:
  void OnEnable() override {
    hudId_ = ScreenEvents::OnHUDManagerLoaded.add([] { QBDebug::Log("main: HUD loaded"); });
    readyId_ = ScreenEvents::OnScreenManagerReady.add([this] { Ready(); });
  }
  // The ready handler captures this, so both ids are kept and removed here; a handler left behind
  // could run on a destroyed component.
  void OnDisable() override {
    ScreenEvents::OnHUDManagerLoaded.remove(hudId_);
    ScreenEvents::OnScreenManagerReady.remove(readyId_);
  }
  // Backend replies can arrive after the scene has gone. Revoking tells the watches their
  // callbacks hold, which then return before logging or opening a popup.
  void OnDestroy() override { alive_.Revoke(); }

 private:
  void Ready() {
    QBDebug::Log("main: screen manager ready");
    if (auto profile = QBSDKManager::CurrentPlayer()) {
      QBDebug::Log("jollivo: signed in as " + profile->displayName() + " (" + profile->playerId() + ")");
      return;
    }
    // Reached only with nobody signed in. A profile already registered is left alone, even when a
    // guest name is set.
    if (quenbrook::PlayerProfile::IsRegistered() || guestName.empty()) return;
    QBDebug::Log("jollivo: registering a guest");
    // The reply holds copies of the name and of the watch instead of this, so it reads no member
    // of a component that may be gone. Naming is sent from inside the successful reply, never
    // alongside the registration.
    QBSDKManager::Instance().RegisterGuest("", [name = guestName, alive = alive_.Watch()](
                                                   const quenbrook::QBRegisterResponse& result) {
      if (alive.Gone()) return;
      if (!result.isSuccess || !result.profile)
        return QBDebug::LogError("jollivo: guest registration failed: " + result.errMsg);
      QBDebug::Log("jollivo: guest " + result.profile->playerId() + (result.didCreate ? " made" : " of this device again"));
      // Sent whether the guest was just made or was known from before, so a returning guest is
      // given the configured name as well.
      QBSDKManager::Instance().UpdatePlayer(name, GuestUserName(name), quenbrook::core::models::Gender::Others,
                                            [alive](QBProfileResponse named) {
        // Checked again, as the scene can go between the first reply and this one.
        if (alive.Gone()) return;
        if (named.IsSuccess() && named.Response())
          return QBDebug::Log("jollivo: registered as " + named.Response()->displayName() + " (" +
                              named.Response()->playerId() + ")");
        QBDebug::LogError("jollivo: naming the guest failed with code " + std::to_string(named.Status()) + ": " +
                          named.StatusMessage());
        // A taken user name is the one failure also shown to the player; others are only logged.
        // Nothing here undoes the registration, so the guest stays without the new name.
        if (named.Status() == api::PLAYER_UPDATEPLAYER_NONUNIQUE_NAME) {
          if (engine::Handle<quenbrook::ui::PopupLayer> popups = quenbrook::ui::PopupLayer::Instance())
            popups->ShowCustomPopup("", quenbrook::AlertTitle::Alert(), quenbrook::AlertMessages::UserName_Unavailable(),
                                    "", quenbrook::ButtonTitle::Ok(), "", nullptr, true, false, nullptr, true);
        }
      });
    });
  }

  engine::Event<>::Id hudId_ = 0, readyId_ = 0;
  vintor::WeakReceiver alive_;
};

// Places the sprite centred across its parent, y units above the parent's origin. Depth sets what
// covers what: the splash uses 0 for the background, 1 for the logo and track, and 2 for the fill.
engine::Handle<engine::ui::Sprite> addSplashSprite(engine::GameObject& parent, const std::string& name,
                                                  const std::string& sprite, int width, int height, float y,
                                                  int depth) {
  engine::Handle<engine::ui::Sprite> picture = engine::GameObject::create(name, parent)->addComponent<engine::ui::Sprite>();
  picture->transform().setLocalPosition({0, y, 0});
  picture->setSpriteName(sprite);
  picture->setSize(width, height);
  picture->setDepth(depth);
  return picture;
}

// The splash: the logo over its background and, under it, the bar that fills as the app
// connects.
void buildSplash(const StartUpOptions& options) {
  auto splash = engine::GameObject::create(kStartUpSceneName);
  splash->addComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kPortraitHeight);
  engine::Handle<engine::Camera> camera = splash->addComponent<engine::Camera>();
  camera->orthographicSize = 1;
  camera->depth = -1;  // under the popup layer's
  splash->addComponent<ScenePopups>()->Configure(options.popupAnswer);
  addSplashSprite(*splash, "Background", "Background", 720, 1280, 0, 0);
  addSplashSprite(*splash, "Logo", "Logo", 480, 240, 160, 1);
  // The track is the bar's own picture, dimmed.
  engine::Handle<engine::ui::Sprite> track = addSplashSprite(*splash, "ProgressBar", "Bar", 480, 32, -360, 1);
  track->type = engine::ui::Sprite::Type::Sliced;
  track->setColor({0.25f, 0.28f, 0.4f, 1});
  // A child of the track, so y 0 puts it right over the track, and the equal size lets a full bar
  // cover the dimmed picture completely.
  engine::Handle<engine::ui::Sprite> fill = addSplashSprite(track->gameObject(), "Fill", "Bar", 480, 32, 0, 2);
  fill->type = engine::ui::Sprite::Type::Filled;
  fill->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
  auto bar = track->gameObject().addComponent<engine::ui::Slider>();
  // The slider works on the fill's object, not the track's, so the dimmed track stays whole while
  // the bright part grows from the 0 set below.
  bar->foreground = engine::handleOf(fill->gameObject());
  bar->setValue(0);
  splash->addComponent<quenbrook::startup::SplashScript>()->ProgressBar = bar;
}

void buildMain(const StartUpOptions& options) {
  auto main = engine::GameObject::create(quenbrook::startup::kMainSceneName);
  main->addComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kPortraitHeight);
  engine::Handle<engine::Camera> camera = main->addComponent<engine::Camera>();
  camera->orthographicSize = 1;
  camera->depth = -1;  // under the popup layer's
  main->addComponent<engine::ui::UICamera>();
  main->addComponent<ScenePopups>()->Configure(options.popupAnswer);
  // Added before the screen manager and the HUD, whose events it listens for.
  main->addComponent<MainSceneReady>()->guestName = options.guestName;
  engine::Handle<quenbrook::screens::ScreenManager> screens =
      engine::GameObject::create("Screens", *main)->addComponent<quenbrook::screens::ScreenManager>();
  addMainHome(*main, *screens);
  addMainSubGames(*main, *screens);
  addMainFriends(*main, *screens);
  addMainChat(*main, *screens);
  addMainConversationList(*main, *screens);
  addMainFriendSelect(*main, *screens);
  addMainGroupParticipantSelect(*main, *screens);
  addMainNewGroupCreate(*main, *screens);
  addMainGroupInvite(*main, *screens);
  addMainGroupInviteLink(*main, *screens);
  addMainOneVOneSettings(*main, *screens);
  addMainGroupSettings(*main, *screens);
  addMainHud(*main);
  // Kept because the joined-group part below needs this manager, so onboarding has to be added
  // before it.
  engine::Handle<quenbrook::startup::QBUIManager> uiManager = addMainOnboarding(*main);
  addMainJoinedGroup(*main, *uiManager);
  addMainTutorial(*main);
  main->addComponent<quenbrook::screens::AndroidBackKeyManager>();
}

// No value means the file could not be opened; an empty file gives an empty string. Binary mode
// keeps the bytes as they are on disk.
std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Each builder holds its own copy of the options, so the caller's need not outlive this call.
void registerStartUpScene(StartUpOptions options) {
  engine::SceneManager::registerScene(kStartUpSceneName, [options] { buildSplash(options); });
  engine::SceneManager::registerScene(quenbrook::startup::kMainSceneName, [options] { buildMain(options); });
}

std::string configureBackend(const AppSettings& settings) {
  quenbrook::QBConstants::Settings backend;
  backend.HOST = settings.backendHost;
  backend.PORT = settings.backendPort;
  if (!settings.caFile.empty()) {
    std::optional<std::string> pem = readFile(settings.caFile);
    // An empty file is refused like an unreadable one. Returning here comes before any Configure
    // call, so a failure leaves the settings in use untouched.
    if (!pem || pem->empty()) return "cannot read the CA file " + settings.caFile.string();
    backend.CA_CERT_PEM = *pem;
  }
  backend.CONTENT_HOST = settings.contentHost;
  // The content host is signed by the same authority as the backend.
  vintor::HttpSettings http = vintor::HttpSettingsInUse();
  // Starts from the settings in use so that only the authority changes. It must be copied before
  // backend is moved away below. Without a CA file this takes the default of the backend settings.
  http.caCertPem = backend.CA_CERT_PEM;
  vintor::ConfigureHttp(std::move(http));
  quenbrook::QBConstants::Configure(std::move(backend));
  // A catalogue on the content host is fetched through the public address, which leads there.
  if (!settings.contentCatalogue.empty())
    quenbrook::AssetContent::Configure(
        {.catalogue = std::string(quenbrook::QBConstants::kPublicContentHost) + settings.contentCatalogue});
  // The empty string is the success answer; callers test for text to find an error.
  return {};
}

}  // namespace app
