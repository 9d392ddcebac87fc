// Every scene the app registers, loaded over the shipped resources and run for a second: each
// sprite on it (screens and popups included, shown or hidden) and each attachment of its
// figures finds a picture in the art, nothing it draws is a named box, and each label drawn on
// its screen, on an alert over it and on home's description popup, reads against what is
// under it. Each thing drawn there that a tap works says what it does (a label with text, or a
// picture that is more than a plain shape of the art sheet) and takes a finger: its hit area
// is at least 44 x 44 pixels of the default window on a 1920 x 1080 display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>

#include "app/Wiring.h"
#include "app/tests/ShippedRun.h"
#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/BackendChannel.h"
#include "backend/clients/QBMatchEndClient.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SourceTree.h"
#include "engine/Transform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Contrast.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowFit.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WorldRenderer.h"
#include "framework/Etcetera.h"
#include "framework/LocalStorage.h"
#include "framework/UtilJson.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/game/GameLoader.h"
#include "ui/popups/PopupManager.h"
#include "ui/home/GameLoading.h"
#include "ui/home/QBGameDescPopUp.h"
#include "ui/home/QBHomeScreen.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The art sheet's sprite names whose picture shows something (a glyph, a caption, a shape
// beyond a plain box, disc or ring): a button of only a plain shape says nothing.
std::set<std::string> picturesThatSaySomething() {
  std::ifstream in(engine::sourceRoot() / "tools" / "art" / "sheet.json");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::set<std::string> named;
  const vintor::JsonObjectPtr sheet = vintor::Util::DeSerializeJSON(text);
  for (const vintor::JsonValue& atlas : *sheet->at("atlases").array())
    for (const vintor::JsonValue& sprite : *atlas.object()->at("sprites").array()) {
      const vintor::JsonObject& entry = *sprite.object();
      const std::string shape = entry.contains("shape") ? std::string(entry.at("shape").asString()) : "rect";
      const bool plain = shape == "rect" || shape == "rounded" || shape == "circle" || shape == "ring" || shape == "none";
      if (entry.contains("glyph") || entry.contains("caption") || !plain) named.emplace(entry.at("name").asString());
    }
  return named;
}

std::string pathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* up = object.transform().parent(); up; up = up->parent())
    path = up->gameObject().name() + "/" + path;
  return path;
}

TEST(ScenePictures, EverySpriteOfEveryShippedSceneScreenAndPopupFindsAPicture) {
  engine::Engine engine(engine::Engine::Mode::Test);
  engine::testing::TempFolder folder;
  engine::testing::LogCapture log;
  const AppSettings settings = testing::ShippedRun(folder).settings;

  // sprite name -> where it was seen without a picture. A sprite that names no picture is a
  // plain widget (a cell's tap area, a holder), so only named ones count.
  std::map<std::string, std::set<std::string>> missing;
  auto check = [&](const std::string& name, bool found, const std::string& where) {
    if (!name.empty() && !found) missing[name].insert(where);
  };
  auto walk = [&](const std::string& scene) {
    engine::GameObject::visitLoaded(/*includeInactive=*/true, [&](const engine::GameObject& object) {
      const std::string where = scene + ": " + pathOf(object);
      for (const engine::Handle<engine::ui::Sprite>& sprite : object.getComponents<engine::ui::Sprite>())
        check(sprite->spriteName(), sprite->frame(), where);
      for (const engine::Handle<engine::ui::SpriteRenderer>& figure : object.getComponents<engine::ui::SpriteRenderer>())
        check(figure->spriteName, engine::ui::Atlases::find(figure->atlas->get(), figure->spriteName.get(), &object).frame,
              where);
      for (const engine::Handle<engine::ui::CanvasImage>& image : object.getComponents<engine::ui::CanvasImage>())
        check(image->spriteName,
              image->texture.get() || engine::ui::Atlases::find(nullptr, image->spriteName.get(), &object).frame,
              where);
      // Every attachment of every skin a figure can wear, shown or not, is a picture of the art.
      for (const engine::Handle<engine::anim::SkeletonAnimation>& figure :
           object.getComponents<engine::anim::SkeletonAnimation>()) {
        if (!figure->skeletonData()) continue;
        for (const engine::anim::SkinData& skin : figure->skeletonData()->skins())
          for (const engine::anim::SkinData::Entry& entry : skin.entries) {
            const std::string& sprite = entry.attachment.sprite;
            check(sprite.empty() ? "(a plain box) " + entry.attachment.name : sprite,
                  !sprite.empty() && engine::ui::Atlases::find(nullptr, sprite, &object).frame,
                  where + " skin " + skin.name);
          }
      }
      return false;
    });
  };
  // "scene: path" -> what a tap target lacks, for each one drawn that says nothing or is too small
  // for a finger.
  std::map<std::string, std::string> untappable;
  const std::set<std::string> sayingPictures = picturesThatSaySomething();
  // With `within`, only the tap targets of that object's tree.
  auto reach = [&](const std::string& scene, const engine::ui::DrawList& shown, const std::string& within = "") {
    // The default window on a 1920 x 1080 display, and what of the screen each window pixel shows.
    const int screenW = engine::Application::screenWidth(), screenH = engine::Application::screenHeight();
    const engine::Vector2 window = engine::render::windowSizeFor(screenW, screenH, 1920, 1080);
    const float windowPerScreen = window.x / float(screenW);
    constexpr float kFinger = 44;  // window pixels
    std::map<const engine::GameObject*, std::vector<const engine::ui::DrawItem*>> drawn;
    for (const engine::ui::DrawItem& item : shown.items)
      if (item.object) drawn[item.object].push_back(&item);
    auto says = [&](const engine::ui::DrawItem& item) {
      if (const engine::ui::Label* label = engine::ui::labelOf(item)) return !label->printedText().empty();
      if (item.kind == engine::ui::DrawKind::Texture) return bool(item.texture);
      return item.kind == engine::ui::DrawKind::Sprite && sayingPictures.contains(item.spriteName);
    };
    for (engine::Collider* collider : engine::Collider::liveColliders()) {
      const engine::GameObject& object = collider->gameObject();
      if (!drawn.contains(&object)) continue;
      const std::string path = pathOf(object);
      if (!within.empty() && !path.starts_with(within)) continue;
      // What a tap there works: a button, a toggle, an input, or a listener with a tap handler.
      const engine::Handle<engine::ui::EventListener> listener = object.getComponent<engine::ui::EventListener>();
      const bool works = object.getComponent<engine::ui::Button>() || object.getComponent<engine::ui::Toggle>() ||
                         object.getComponent<engine::ui::InputField>() ||
                         (listener && (listener->onClick.size() > 0 || listener->onPress.size() > 0));
      const engine::Camera* camera = engine::Camera::forLayer(object.layer());
      if (!works || !camera) continue;
      const engine::Bounds bounds = collider->bounds();
      const engine::Vector3 low = camera->worldToScreenPoint(bounds.min()), high = camera->worldToScreenPoint(bounds.max());
      const float w = std::abs(high.x - low.x), h = std::abs(high.y - low.y);
      // A backdrop over the whole screen (a tap beside a popup closes it) is no button.
      if (w >= 0.9f * float(screenW) && h >= 0.9f * float(screenH)) continue;
      std::string lacks;
      if (std::min(w, h) * windowPerScreen < kFinger)
        lacks = std::to_string(int(w * windowPerScreen)) + " x " + std::to_string(int(h * windowPerScreen)) +
                " window pixels; ";
      // What the player sees there: the target's own items and those of its children, and
      // whatever is laid over it (a caption or an icon over its middle, or centred on it) but
      // its backgrounds.
      const engine::Vector2 middle{(low.x + high.x) / 2, (low.y + high.y) / 2};
      const engine::Rect hit{std::min(low.x, high.x), std::min(low.y, high.y), w, h};
      bool told = false;
      for (const auto& [other, items] : drawn) {
        const bool own = other == &object || other->transform().isChildOf(object.transform());
        if (!own && object.transform().isChildOf(other->transform())) continue;
        for (const engine::ui::DrawItem* item : items)
          told = told || (says(*item) && (own || item->rect.contains(middle) || hit.contains(item->rect.center())));
      }
      if (!told) lacks += "neither a label nor a picture";
      if (!lacks.empty()) untappable[scene + ": " + path] = lacks;
    }
  };
  // "scene: label path" -> its text and contrast, for each drawn label under its minimum.
  std::map<std::string, std::string> unreadable;
  engine::render::Renderer renderer(engine::render::Renderer::Mode::Offscreen, 1080, 1920);
  // Each label at `minimum`, large ones at `largeMinimum`; with `within`, only the labels of
  // that object's tree.
  // With `tappable`, only the tap targets of that object's tree are walked (what a popup
  // covers is out of reach).
  auto look = [&](const std::string& scene, float minimum = 3, float largeMinimum = 3, const std::string& within = "",
                  const std::string& tappable = "") {
    const engine::ui::DrawList shown = engine::ui::buildDrawList();
    // Whatever drew it (a widget, a figure, a world sprite), a named item drawn without a
    // picture is the renderer's named box.
    for (const engine::ui::DrawItem& item : shown.items)
      if (!item.texture && !item.spriteName.empty() &&
          (item.kind == engine::ui::DrawKind::Sprite || item.kind == engine::ui::DrawKind::Quad))
        missing[item.spriteName].insert(scene + ": drawn as a named box at " + (item.object ? pathOf(*item.object) : "?"));
    reach(scene, shown, tappable.empty() ? within : tappable);
    for (const engine::render::LabelContrast& low : engine::render::lowContrast(renderer, shown, minimum, largeMinimum))
      if (within.empty() || low.path.starts_with(within))
        unreadable[scene + ": " + low.path] = "\"" + low.text + "\" at " + std::to_string(low.ratio) + " : 1";
  };
  auto run = [&](const std::string& scene) {
    for (int frame = 0; frame < 60; ++frame) {
      engine.step(1.0 / 60);
      walk(scene);
    }
    look(scene);
    // Home's description popup for a game of each kind of banner colour and number of modes:
    // every label on it reads as body text must (4.5 : 1, large text 3 : 1).
    engine::Handle<quenbrook::home::QBHomeScreen> home;
    engine::GameObject::visitLoaded(/*includeInactive=*/true, [&](const engine::GameObject& object) {
      home = object.getComponent<quenbrook::home::QBHomeScreen>();
      return bool(home);
    });
    if (home && home->mGameDescPopUp) {
      // Home under its title and tab bars alone, as a player past the tutorial sees it.
      std::vector<engine::Handle<engine::GameObject>> hidden;
      for (engine::Transform* screen : home->transform().parent()->children())
        if (screen->gameObject().activeSelf() && screen->gameObject().name() != "HUD") {
          hidden.push_back(engine::handleOf(screen->gameObject()));
          screen->gameObject().setActive(false);
        }
      home->gameObject().setActive(true);
      for (const char* code : {"jv_twinpeek", "bkr_quiz", "dq_ludo"}) {
        home->mGameDescPopUp->InitializeGameDescPopUp(quenbrook::GameItemManager::GetGameWithGameCode(code));
        for (int frame = 0; frame < 30; ++frame) engine.step(1.0 / 60);
        look(scene + " under the description popup of " + code, 4.5f, 3, "", pathOf(home->mGameDescPopUp->gameObject()));
        home->mGameDescPopUp->ClosePopUp(nullptr);
        engine.step(1.0 / 60);
      }
      home->gameObject().setActive(false);
      for (const engine::Handle<engine::GameObject>& screen : hidden)
        if (screen) screen->setActive(true);
    }
    // An alert over the screen, as the popup layer shows one.
    engine::Handle<quenbrook::ui::PopupManager> popups = quenbrook::ui::PopupManager::Instance();
    if (!popups) return;
    popups->ShowPopup("", "Title", "A message", "Yes", "No", nullptr);
    engine.step(1.0 / 60);
    // The screen dimmed under the alert is not there to be read (it was read above, uncovered);
    // the alert itself is.
    look(scene + " under an alert", 3, 3, pathOf(popups->gameObject()));
    popups->HideAlert();
    engine.step(1.0 / 60);
  };
  {
    Wiring wiring(settings);
    // The games here report to a match manager of their own that reaches no backend (each
    // call answers failure).
    quenbrook::ClientEnvironment offline;
    quenbrook::QBMatchManager matches(
        quenbrook::CreateBackendChannel({.host = "127.0.0.1", .port = settings.pingPort, .caCertPem = {}}), offline);
    quenbrook::QBGameMatchManager::Made reporter(matches, offline);
    const std::vector<std::string> scenes = engine::SceneManager::registeredNames();
    EXPECT_GE(scenes.size(), 9u) << "the splash, the main scene and the seven mini-games";
    for (const std::string& scene : scenes) {
      ASSERT_TRUE(engine::SceneManager::loadScene(scene));
      run(scene);
    }
    // The loading scene is registered by the launch of a game.
    quenbrook::home::GameLoading::Load("pictures", quenbrook::GameItemManager::GetGameWithGameCode("jv_twinpeek"), nullptr,
                                 nullptr);
    run(quenbrook::home::GameLoading::kSceneName);
    EXPECT_TRUE(engine::SceneManager::sceneByName(quenbrook::home::GameLoading::kSceneName).isValid());
    quenbrook::home::GameLoading::Reset();
    // The launch leaves its game as the loaded one, and a game's scene of the next run would
    // open its start overlay over home for it.
    quenbrook::GameLoader::Reset();
  }
  std::string report;
  for (const auto& [name, where] : missing) {
    report += "\n  \"" + name + "\" at " + *where.begin();
    if (where.size() > 1) report += " and " + std::to_string(where.size() - 1) + " more";
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " sprite names have no picture:" << report;
  std::string unread;
  for (const auto& [where, what] : unreadable) unread += "\n  " + where + " " + what;
  EXPECT_TRUE(unreadable.empty()) << unreadable.size() << " labels do not read against what is under them:" << unread;
  std::string untapped;
  for (const auto& [where, what] : untappable) untapped += "\n  " + where + ": " + what;
  EXPECT_TRUE(untappable.empty()) << untappable.size() << " tap targets do not say what they do or are under a finger:"
                                  << untapped;
  for (auto& [level, line] : log.lines())
    EXPECT_FALSE(line.find("atlas \"") != std::string::npos && line.find("refused") != std::string::npos) << line;

  engine::ui::Atlases::reset();
  vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
  engine::Application::reset();
}

}  // namespace
}  // namespace app
