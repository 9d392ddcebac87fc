#include "games/cards/shell/CardScenes.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "games/cards/friends/EventHandler.h"
#include "games/cards/net/Connector.h"
#include "games/cards/quickplay/QuickPlayScreens.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/MainScreen.h"
#include "games/cards/shell/GameConfig.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/UIHandler.h"

namespace jollivo::cards {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr float kJoinAway = 900;  // the join screen waits below the screen until it slides in

}  // namespace

Handle<engine::ui::Sprite> ScenePicture(const std::string& name, GameObject& parent, const char* sprite, int w, int h,
                                        engine::Vector3 at, int depth) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  Handle<engine::ui::Sprite> picture = object->addComponent<engine::ui::Sprite>();
  picture->setSpriteName(sprite);
  picture->setSize(w, h);
  picture->setDepth(depth);
  return picture;
}

Handle<engine::ui::Label> SceneText(const std::string& name, GameObject& parent, const std::string& text, engine::Vector3 at,
                               int depth, int size) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  Handle<engine::ui::Label> label = object->addComponent<engine::ui::Label>();
  label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
  label->setFontSize(size);
  label->setText(text);
  label->setDepth(depth);
  return label;
}

Handle<engine::ui::Sprite> FramedPicture(const std::string& name, GameObject& parent, const char* sprite, int w, int h,
                                  engine::Vector3 at, int depth) {
  Handle<engine::ui::Sprite> picture = ScenePicture(name, parent, sprite, w, h, at, depth);
  picture->type = engine::ui::Sprite::Type::Sliced;
  return picture;
}

Handle<GameObject> SceneButton(const std::string& name, GameObject& parent, const char* sprite, const std::string& caption,
                          int w, int h, engine::Vector3 at, int depth, int size) {
  Handle<engine::ui::Sprite> back = FramedPicture(name, parent, sprite, w, h, at, depth);
  GameObject& object = back->gameObject();
  object.addComponent<engine::BoxCollider>();
  back->autoResizeBoxCollider = true;
  back->setSize(w, h);
  object.addComponent<engine::ui::Button>();
  Handle<engine::ui::ButtonColor> tint = object.addComponent<engine::ui::ButtonColor>();
  tint->tweenTarget = engine::handleOf(object);
  tint->pressed = {0.85f, 0.85f, 0.85f, 1};
  tint->disabledColor = {0.6f, 0.6f, 0.6f, 1};
  SceneText("Label", object, caption, {}, depth + 1, size);
  return engine::handleOf(object);
}

Handle<GameObject> ScreenPanel(const char* name, GameObject& screens, bool shown) {
  Handle<GameObject> panel = GameObject::create(name, screens);
  panel->setTag(kScreenTag);
  panel->setActive(shown);
  return panel;
}

// The main screen's deck grid: one column of rows under the logo, and the templates of its
// rows (a heading or info line, a separator, a deck tile).
void BuildDeckGrid(GameObject& screen, GameObject& managers) {
  auto decks = managers.addComponent<DeckManager>();
  screen.addComponent<MainScreen>();
  Handle<engine::ui::Sprite> back = FramedPicture("Decks", screen, "tl_card", 640, 0, {0, 180, 0}, 3);
  back->setPivot(engine::ui::Pivot::Top);
  decks->mDeckContainer = back;
  Handle<GameObject> grid = GameObject::create("Grid", back->gameObject());
  grid->transform().setLocalPosition({-300, 0, 0});  // the 600-wide tiles centred
  decks->mGrid = grid->addComponent<engine::ui::Table>();
  decks->mGrid->columns = 1;
  Handle<engine::ui::Label> label = SceneText("LabelTemplate", screen, "", {}, 5, 18);
  label->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  label->gameObject().setActive(false);
  decks->mLabelTemplate = engine::handleOf(label->gameObject());
  Handle<engine::ui::Sprite> line = ScenePicture("SeparatorTemplate", screen, "tl_bar", 440, 1, {}, 5);
  line->gameObject().setActive(false);
  decks->mSeparatorTemplate = engine::handleOf(line->gameObject());
  Handle<engine::ui::Sprite> tile = FramedPicture("DeckTemplate", screen, "tl_answer", 600, 100, {}, 4);
  auto deck = tile->gameObject().addComponent<Deck>();
  deck->picture = tile;
  deck->title = SceneText("Title", tile->gameObject(), "", {}, 5, 30);
  Handle<GameObject> art = GameObject::create("Picture", tile->gameObject());
  deck->image = art->addComponent<engine::ui::TextureWidget>();
  deck->image->setSize(600, 100);
  deck->image->setDepth(5);
  deck->image->setEnabled(false);  // until a picture comes
  tile->gameObject().setActive(false);
  decks->mDeckTemplate = engine::handleOf(tile->gameObject());
  decks->mLoading = engine::handleOf(SceneText("Loading", screen, "Loading decks...", {0, 100, 0}, 5, 28)->gameObject());
}

// The friends-mode loading panel: the variant's title, the bar and its label, and the
// offline notice with its retry.
void BuildLoadingPanel(GameObject& panel, GameController& controller) {
  auto signIn = panel.addComponent<EventHandler>();
  signIn->mTullimoTitle = engine::handleOf(SceneText("TullimoTitle", panel, "Tullimo", {0, 300, 0}, 4, 80)->gameObject());
  signIn->mDrollixTitle = engine::handleOf(SceneText("DrollixTitle", panel, "Drollix", {0, 300, 0}, 4, 80)->gameObject());
  Handle<engine::ui::Sprite> track = FramedPicture("Progress", panel, "tl_bar_back", 560, 28, {0, -80, 0}, 4);
  Handle<engine::ui::Sprite> fill = FramedPicture("Fill", track->gameObject(), "tl_bar", 552, 20, {-276, 0, 0}, 5);
  fill->setPivot(engine::ui::Pivot::Left);
  signIn->loading_progress = track->gameObject().addComponent<engine::ui::Slider>();
  signIn->loading_progress->foreground = engine::handleOf(fill->gameObject());
  signIn->connection_label = SceneText("Status", panel, "Connecting..", {0, -20, 0}, 4, 34);
  auto blink = engine::ui::AlphaTween::begin(signIn->connection_label->gameObject(), 0.6f, 0.3f);
  blink->from = 1;
  blink->style = engine::ui::Tweener::Style::PingPong;
  Handle<GameObject> offline = GameObject::create("Offline", panel);
  offline->transform().setLocalPosition({0, -220, 0});
  SceneText("Notice", *offline, "No internet connection", {0, 40, 0}, 4, 34);
  signIn->offline_retry = SceneButton("Retry", *offline, "tl_button", "Retry", 260, 100, {0, -60, 0}, 4);
  offline->setActive(false);
  signIn->offline_label = offline;
  signIn->Main_Screen = controller.main_panel;
  signIn->OnBoarding_Panel_5 = controller.mOnBoardingScreen;
}

void BuildCardScene(const char* sceneName, Variant variant) {
  Handle<GameObject> top = GameObject::create(sceneName);
  top->addComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kPortraitHeight);
  Handle<engine::Camera> camera = top->addComponent<engine::Camera>();
  camera->orthographicSize = 1;
  camera->depth = -1;  // under the popup layer's: the shell's alerts draw over the game
  top->addComponent<engine::ui::UICamera>();

  Handle<GameObject> managers = GameObject::create("Managers", *top);
  Handle<GameSplitter> splitter = managers->addComponent<GameSplitter>();
  splitter->isFunniest = variant == Variant::Funniest;
  splitter->isBluff = variant == Variant::Bluff;
  managers->addComponent<AnalyticsEvents>();
  managers->addComponent<Tullimo::GameManager>();
  managers->addComponent<Tullimo::ProfileManager>();
  Handle<Connector> connector = managers->addComponent<Connector>();
  if (const Tullimo::GameConfig::Settings& server = Tullimo::GameConfig::Current(); !server.GameServerHost.empty()) {
    connector->Host = server.GameServerHost;
    connector->Port = server.GameServerPort;
  }
  managers->addComponent<UIHandler>();
  Handle<GameController> controller = managers->addComponent<GameController>();
  controller->mCamera = camera;
  // The meme game opens on the mode selection; the other two on their main screen.
  const bool quickPlay = variant == Variant::Meme;

  ScenePicture("Background", *top, "tl_background", 720, 1280, {}, 0);
  Handle<GameObject> screens = GameObject::create("Screens", *top);
  controller->main_panel = ScreenPanel("MainScreen", *screens, !quickPlay);
  ScenePicture("Logo", *controller->main_panel, "tl_logo", 520, 200, {0, 300, 0}, 2);
  BuildDeckGrid(*controller->main_panel, *managers);
  controller->join_game_panel = ScreenPanel("JoinGame", *screens, false);
  controller->join_game_panel->transform().setLocalPosition({0, -kJoinAway, 0});
  ScenePicture("Card", *controller->join_game_panel, "tl_card", 600, 700, {}, 4);
  Handle<engine::ui::PositionTween> slide = controller->join_game_panel->addComponent<engine::ui::PositionTween>();
  slide->from = {0, -kJoinAway, 0};
  slide->to = {0, 0, 0};
  slide->setEnabled(false);
  controller->create_game_panel = ScreenPanel("CreateGame", *screens, false);
  controller->to_question = ScreenPanel("Question", *screens, false);
  controller->filler_panel = ScreenPanel("Filler", *screens, false);
  controller->mOnBoardingScreen = ScreenPanel("OnBoarding", *screens, false);
  controller->mFullBCLoader = ScreenPanel("FullBCLoader", *screens, false);
  BuildLoadingPanel(*controller->mFullBCLoader, *controller);
  if (quickPlay) {
    BuildQuickPlayScreens(*top, *managers, *screens, *controller);
  } else {
    controller->mModeSelectionScreen = ScreenPanel("ModeSelection", *screens, false);
    controller->mQPJoinUI = ScreenPanel("QPJoin", *screens, false);
    controller->mQPTutorial = ScreenPanel("QPTutorial", *screens, false);
    controller->mQuestionScreen = ScreenPanel("QPQuestion", *screens, false);
    controller->mResultScreen = ScreenPanel("QPResult", *screens, false);
    controller->mDanceScreen = ScreenPanel("QPDance", *screens, false);
  }

  Handle<engine::ui::Sprite> home = ScenePicture("HomeButton", *top, "tl_home", 110, 110, {-290, 565, 0}, 10);
  home->gameObject().addComponent<engine::BoxCollider>();
  home->autoResizeBoxCollider = true;
  home->setSize(110, 110);
  home->gameObject().addComponent<engine::ui::Button>();
  controller->mHomeButton = Handle<GameObject>(&home->gameObject());
}

void RegisterCardScenes() {
  const std::pair<const char*, Variant> scenes[] = {{kMainSceneName, Variant::Meme},
                                                    {GameSplitter::kBluffScene, Variant::Bluff},
                                                    {GameSplitter::kFunniestScene, Variant::Funniest}};
  for (const auto& scene : scenes) {
    const char* name = scene.first;
    const Variant variant = scene.second;
    engine::ui::Atlases::forScene(name, {kAtlas});
    engine::SceneManager::registerScene(name, [name, variant] { BuildCardScene(name, variant); });
  }
}

}  // namespace jollivo::cards
