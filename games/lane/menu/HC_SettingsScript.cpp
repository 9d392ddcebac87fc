/*
 * Runs the settings popup: two stored switches and a column of action buttons. BuildSettingsScreen
 * creates the widgets and binds the four link buttons, while Start binds the switches and Close
 * and draws both switches from the profile. A switch tap flips the profile value and passes the
 * value read back to DrawSwitch, so the profile is the one source of what is shown. Sharing runs
 * as a routine, since it has to wait for the frame to be drawn.
 */
#include "games/lane/menu/HC_SettingsScript.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Root.h"
#include "engine/ui/Tweener.h"
#include "framework/Etcetera.h"
#include "framework/UtilPictures.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/core/StorePages.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using Hornclash::PlayerProfile;

namespace {

// An unset address leaves a warning in the log and opens nothing.
void OpenPage(const std::string& url) {
  if (url.empty()) {
    engine::logWarning("Hornclash: no store address is set");
    return;
  }
  engine::Application::openURL(url);
}

}  // namespace

std::string HC_SettingsScript::ShareMessage() {
  return std::string(kShareText) + "\n\nAndroid : " + Hornclash::StorePages::Current().GameStoreUrl;
}

void HC_SettingsScript::Start() {
  // Each handler carries a watch on alive_ and asks it before using this, so a tap that arrives
  // after the component is gone does nothing. The rate, more games, share and credits buttons get
  // their handlers in BuildSettingsScreen; binding them here as well would run each action twice.
  const auto bind = [this](const Handle<engine::ui::Button>& button, void (HC_SettingsScript::*act)()) {
    if (button) button->onClick.add([this, act, alive = alive_.Watch()] {
      if (!alive.Gone()) (this->*act)();
    });
  };
  bind(m_SoundFXButton, &HC_SettingsScript::SoundFXButtonOnTap);
  bind(m_MusicButton, &HC_SettingsScript::MusicButtonOnTap);
  bind(m_ClosedButton, &HC_SettingsScript::ClosedButtonOnTap);
  ShowObject(m_DebugButton, false);
  // The builder draws both switches as on with the knob in the middle, so the stored state is
  // applied here, without a slide.
  DrawSwitch(PlayerProfile::SoundFX(), m_SoundFXButton, SoundFXiCon, lbl_Sound, false);
  DrawSwitch(PlayerProfile::Music(), m_MusicButton, MusiciCon, lbl_Music, false);
}

// Label, bar and knob are handled separately, so an unset one does not keep the others from being
// drawn. With iButtonPosXMoveBy at 66 the knob goes to x 66 for on and -66 for off; half its width
// of 52 brings it to 92, inside the bar's half width of 100.
void HC_SettingsScript::DrawSwitch(bool on, const Handle<engine::ui::Button>& button, const Handle<engine::ui::Sprite>& knob,
                                   const Handle<engine::ui::Label>& label, bool animated) {
  if (label) label->setText(on ? "ON" : "OFF");
  if (button)
    if (auto bar = button->getComponent<engine::ui::Sprite>()) bar->setSpriteName(on ? "Setting_Green_Bar" : "Setting_Red_Bar");
  if (!knob) return;
  const engine::Vector3 side{float(on ? iButtonPosXMoveBy : -iButtonPosXMoveBy), 0, 0};
  // The slide follows the game's time scale, so it would stand still while that is 0.
  if (animated)
    engine::ui::PositionTween::begin(knob->gameObject(), kKnobMove, side)->ignoreTimeScale = false;
  else
    knob->transform().setLocalPosition(side);
}

void HC_SettingsScript::SoundFXButtonOnTap() {
  MyGameManager::PlayButtonTap();
  // The call without an argument reads the setting and the call with one writes it.
  PlayerProfile::SoundFX(!PlayerProfile::SoundFX());
  DrawSwitch(PlayerProfile::SoundFX(), m_SoundFXButton, SoundFXiCon, lbl_Sound, true);
}

void HC_SettingsScript::MusicButtonOnTap() {
  MyGameManager::PlayButtonTap();
  PlayerProfile::Music(!PlayerProfile::Music());
  // The setting is already stored, so the branch follows the new value. Without a host the music
  // is left alone, but the switch still changes and is drawn.
  if (auto host = MyGameManager::Instance()) {
    if (PlayerProfile::Music())
      host->StartMenuMusic();
    else
      host->StopMenuMusic();
  }
  DrawSwitch(PlayerProfile::Music(), m_MusicButton, MusiciCon, lbl_Music, true);
}

void HC_SettingsScript::RateUsButonOnTap() {
  MyGameManager::PlayButtonTap();
  OpenPage(Hornclash::StorePages::Current().GameStoreUrl);
}

void HC_SettingsScript::MoreGameButtonOnTap() {
  MyGameManager::PlayButtonTap();
  OpenPage(Hornclash::StorePages::Current().DeveloperPageUrl);
}

void HC_SettingsScript::ShareButtonOnTap() {
  MyGameManager::PlayButtonTap();
  startRoutine(ShareRoutine(), "ShareRoutine");
  // Set before the event below, which reads its action from the profile. The event records the
  // wish to share: it is sent before the picture is taken, whether or not the sheet opens later.
  PlayerProfile::social_action = "share";
  quenbrook::GameAnalyticsEventTracker::Instance().LogSocial(Hornclash::EventParameterMapping::APP_NAME,
                                                             PlayerProfile::social_action, "intent", 0, "");
}

engine::Routine HC_SettingsScript::ShareRoutine() {
  co_await engine::endOfFrame();
  auto* root = engine::ui::Root::of(gameObject());
  if (!root) co_return;
  // The area is in the UI root's units and centred on it: a root of 720 by 1280 gives a corner at
  // (-360, -640). The picture itself is made at the screen's pixel size.
  const float width = root->width(), height = float(root->manualHeight());
  auto picture = engine::render::capture(root->gameObject(), {-width / 2, -height / 2, width, height},
                                         engine::Application::screenWidth(), engine::Application::screenHeight());
  const std::string path = (std::filesystem::path(engine::Application::temporaryCachePath()) / kShareFile).string();
  // A capture without a picture is thrown into the same handler as a failed write, so either one
  // is logged and ends the routine before the share sheet.
  try {
    if (!picture) throw std::runtime_error("the screen gave no picture");
    vintor::Util::WriteImageToPath(*picture, path);
  } catch (const std::exception& error) {
    engine::logError(std::string("Hornclash: the share picture was not written: ") + error.what());
    co_return;
  }
  // The file now holds the image, so the copy in memory is dropped before the sheet opens.
  picture.reset();
  // An empty package: the system's share sheet.
  vintor::Etcetera::Platform().shareToPackage("", kShareSubject, ShareMessage(), path);
}

void HC_SettingsScript::CreditsButtonOnTap() {
  MyGameManager::PlayButtonTap();
  ShowObject(m_CreditsScreen, true);
  gameObject().setActive(false);
}

void HC_SettingsScript::ClosedButtonOnTap() {
  MyGameManager::PlayButtonTap();
  gameObject().setActive(false);
}

Handle<HC_SettingsScript> BuildSettingsScreen(GameObject& parent, Handle<GameObject> credits, int depth) {
  auto object = LaneObject("SettingsScreen", parent);
  // This sprite takes the taps, so they do not reach the menu beneath the popup.
  LaneSprite("Overlay", *object, "HC_Overlay", 720, 1280, true, {}, depth);
  LaneSprite("Panel", *object, "HC_Popup", 580, 820, false, {}, depth + 1)->type = engine::ui::Sprite::Type::Sliced;
  LaneLabel("Title", *object, "SETTINGS", {0, 340, 0}, depth + 2, 40);
  auto screen = object->addComponent<HC_SettingsScript>();
  // The field starts at 0, which would leave the knob in the middle for both states.
  screen->iButtonPosXMoveBy = 66;
  // A switch: its name on the left, the bar with its knob and state on the right.
  const auto toggle = [&](const std::string& name, const std::string& title, float y, Handle<engine::ui::Button>& button,
                          Handle<engine::ui::Sprite>& knob, Handle<engine::ui::Label>& state) {
    LaneLabel(name + "Title", *object, title, {-130, y, 0}, depth + 2, 32);
    auto bar = LaneSprite(name, *object, "Setting_Green_Bar", 200, 64, true, {110, y, 0}, depth + 2);
    bar->type = engine::ui::Sprite::Type::Sliced;
    // The button sits on the bar's own object, because DrawSwitch finds the bar's sprite through
    // the button.
    button = bar->gameObject().addComponent<engine::ui::Button>();
    state = LaneLabel("State", bar->gameObject(), "ON", {0, 0, 0}, depth + 3, 26);
    knob = LaneSprite("Knob", bar->gameObject(), "Setting_Knob", 52, 52, false, {}, depth + 4);
  };
  toggle("SoundFX", "Sound", 240, screen->m_SoundFXButton, screen->SoundFXiCon, screen->lbl_Sound);
  toggle("Music", "Music", 150, screen->m_MusicButton, screen->MusiciCon, screen->lbl_Music);
  // At 84 high and 90 apart, the four buttons leave gaps of 6.
  const auto button = [&](const std::string& name, const std::string& text, const char* sprite, float y,
                          void (HC_SettingsScript::*act)()) {
    auto made = LaneButton(name, *object, sprite, text, 360, 84, {0, y, 0}, depth + 2, 30);
    made->onClick.add([handle = screen, act] {
      if (handle) (handle.get()->*act)();
    });
    return made;
  };
  screen->m_RateUsButton = button("RateUs", "Rate us", "green_button_base", 50, &HC_SettingsScript::RateUsButonOnTap);
  screen->m_MoreGameButton = button("MoreGames", "More games", "blue_button_base", -40, &HC_SettingsScript::MoreGameButtonOnTap);
  screen->m_ShareButton = button("Share", "Share", "blue_button_base", -130, &HC_SettingsScript::ShareButtonOnTap);
  screen->m_CreditsButton = button("Credits", "Credits", "HC_Button", -220, &HC_SettingsScript::CreditsButtonOnTap);
  screen->m_ClosedButton = LaneButton("Close", *object, "HC_Button", "Close", 200, 72, {0, -320, 0}, depth + 2, 28);
  screen->m_CreditsScreen = std::move(credits);
  object->setActive(false);
  return screen;
}

}  // namespace jollivo::lane
