#include "games/cards/shell/CardScenes.h"

#include <memory>
#include <string>
#include <vector>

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
#include "games/cards/friends/LobbyController.h"
#include "games/cards/net/Connector.h"
#include "games/cards/quickplay/QuickPlayScreens.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/MainScreen.h"
#include "games/cards/shell/OnBoardingScript.h"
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

// A screen-wide shade that takes the taps meant for what lies under it.
Handle<engine::ui::Sprite> Shade(const std::string& name, GameObject& parent, int depth) {
  Handle<engine::ui::Sprite> shade = ScenePicture(name, parent, "tl_shade", 720, 1280, {0, 0, 0}, depth);
  shade->gameObject().addComponent<engine::BoxCollider>();
  shade->autoResizeBoxCollider = true;
  shade->setSize(720, 1280);
  return shade;
}

// The deck popup over the grid: a shade that takes the taps around it, the deck's title and
// description, play and close.
void BuildDeckPopup(GameObject& screen, DeckManager& decks) {
  Handle<engine::ui::Sprite> shade = Shade("DeckPopup", screen, 20);
  GameObject& popup = shade->gameObject();
  FramedPicture("Card", popup, "tl_popup", 600, 560, {0, 0, 0}, 21);
  decks.mPopupTitle = SceneText("Title", popup, "", {0, 180, 0}, 22, 40);
  decks.mPopupTitle->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  decks.mPopupTitle->setSize(520, 60);
  decks.mPopupDescription = SceneText("Description", popup, "", {0, 50, 0}, 22, 28);
  decks.mPopupDescription->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  decks.mPopupDescription->setSize(520, 160);
  decks.mPlayButton = SceneButton("Play", popup, "tl_button", "Play", 300, 100, {0, -110, 0}, 22);
  Handle<GameObject> close = SceneButton("Close", popup, "tl_button_alt", "Close", 200, 70, {0, -215, 0}, 22, 30);
  close->getComponent<engine::ui::Button>()->onClick.add([popup = engine::handleOf(popup)] {
    if (popup) popup->setActive(false);
  });
  popup.setActive(false);
  decks.mDeckPopup = engine::handleOf(popup);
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
  tile->gameObject().addComponent<engine::BoxCollider>();
  tile->autoResizeBoxCollider = true;
  tile->setSize(600, 100);
  tile->gameObject().addComponent<engine::ui::Button>();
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
  BuildDeckPopup(screen, *decks);
}

// A panel over the main screen that grows in when its tween plays forward: a shade, its card and
// one button; `message` is the label the panel's text goes in.
Handle<GameObject> MainScreenPopup(const char* name, GameObject& screen, const char* button,
                                   Handle<engine::ui::Label>& message) {
  Handle<engine::ui::Sprite> shade = Shade(name, screen, 30);
  GameObject& panel = shade->gameObject();
  Handle<engine::ui::ScaleTween> grow = panel.addComponent<engine::ui::ScaleTween>();
  grow->from = {0.8f, 0.8f, 1};
  grow->duration = 0.25f;
  grow->setEnabled(false);
  FramedPicture("Card", panel, "tl_popup", 600, 420, {0, 0, 0}, 31);
  message = SceneText("Text", panel, "", {0, 60, 0}, 32, 34);
  message->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  message->setSize(520, 200);
  SceneButton(button, panel, "tl_button", button, 260, 90, {0, -130, 0}, 32);
  panel.setActive(false);
  return engine::handleOf(panel);
}

// The main screen's own pieces: the back arrow (the meme game's way back to the mode
// selection), the hint under the decks, the notice of a forced exit (OK plays it back, and it
// hides) and the feedback popup.
void BuildMainScreen(GameObject& screen, GameController& controller) {
  Handle<MainScreen> main = screen.getComponent<MainScreen>();
  Handle<engine::ui::Sprite> back = ScenePicture("BackButton", screen, "tl_back", 110, 110, {-290, 565, 0}, 10);
  back->gameObject().addComponent<engine::BoxCollider>();
  back->autoResizeBoxCollider = true;
  back->setSize(110, 110);
  back->gameObject().addComponent<engine::ui::Button>();
  main->m_BackButton = engine::handleOf(back->gameObject());
  main->mDecksInfoLabel = SceneText("DecksInfo", screen, "", {0, -590, 0}, 5, 24);
  main->mFunniestInfo = "Make your friends laugh with the funniest answer";
  main->mBluffText = "Fool your friends with answers that sound true";
  main->action_panel = MainScreenPopup("Notice", screen, "OK", main->action_lbl);
  main->action_panel->transform().find("OK")->gameObject().getComponent<engine::ui::Button>()->onClick.add(
      [panel = main->action_panel] {
        if (panel)
          if (auto grow = panel->getComponent<engine::ui::ScaleTween>()) grow->playReverse();
      });
  Handle<engine::ui::Label> feedbackText;
  main->feedback_panel = MainScreenPopup("Feedback", screen, "Not now", feedbackText);
  feedbackText->setText("Enjoying Tullimo? Tell us what you think!");
  main->feedback_panel->transform().find("Not now")->gameObject().getComponent<engine::ui::Button>()->onClick.add(
      [panel = main->feedback_panel] {
        if (panel) panel->setActive(false);
      });
  main->create_game_panel = controller.create_game_panel;
  main->join_panel = controller.join_game_panel;
}

// The first-time onboarding over the main screen: a page per step and Next. The funniest-answer
// game's animator walks its six pages, each clip showing its page, the second typing the
// sample answer; the other games show the one page.
void BuildOnBoarding(GameObject& panel, Variant variant) {
  Shade("Shade", panel, 40);
  auto onboarding = panel.addComponent<OnBoardingScript>();
  const bool funniest = variant == Variant::Funniest;
  const char* game = funniest ? "Drollix" : "Tullimo";
  const std::vector<std::string> texts =
      funniest ? std::vector<std::string>{std::string("Welcome to ") + game + "!", "Everyone answers the question",
                                          "Then everyone votes for the funniest answer",
                                          "The funniest answer wins the round", "Pick a deck to begin",
                                          "Share the game's code and your friends join"}
               : std::vector<std::string>{std::string("Welcome to ") + game +
                                          "! Pick a deck, share the game's code and play with your friends"};
  for (size_t i = 0; i < texts.size(); ++i) {
    Handle<GameObject> page = GameObject::create("Page" + std::to_string(i + 1), panel);
    FramedPicture("Card", *page, "tl_popup", 600, 560, {0, 60, 0}, 41);
    Handle<engine::ui::Label> text = SceneText("Text", *page, texts[i], {0, 200, 0}, 42, 36);
    text->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
    text->setSize(520, 160);
    page->setActive(i == 0);
    if (funniest && i == 1) {
      FramedPicture("Answer", *page, "tl_answer", 480, 90, {0, 20, 0}, 42);
      onboarding->mTypingLabel = SceneText("Typing", *page, "", {0, 20, 0}, 43, 34);
    }
  }
  onboarding->m_NextButton = SceneButton("Next", panel, "tl_button", "Next", 260, 90, {0, -140, 0}, 42);
  if (!funniest) return;
  auto pages = std::make_shared<engine::anim::AnimatorController>();
  const auto page = [](const std::string& state, int number) {
    engine::anim::AnimatorEvent shown;
    shown.operation = OnBoardingScript::kPageEvent;
    shown.stringParameter = "Page" + std::to_string(number);
    engine::anim::AnimatorState entry{state, state, 1, false, {shown}};
    if (number == 2) {
      engine::anim::AnimatorEvent typing;
      typing.time = 0.3f;
      typing.operation = OnBoardingScript::kTypingEvent;
      entry.events.push_back(typing);
    }
    return entry;
  };
  for (int n = 1; n <= 4; ++n) pages->states.push_back(page(OnBoardingScript::mAnimKey + std::to_string(n), n));
  pages->states.push_back(page(OnBoardingScript::kTutorial1, 5));
  pages->states.push_back(page(OnBoardingScript::kTutorial2, 6));
  onboarding->mTutorialAnimator = panel.addComponent<engine::anim::Animator>();
  onboarding->mTutorialAnimator->setController(pages);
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
  BuildMainScreen(*controller->main_panel, *controller);
  controller->to_question = ScreenPanel("Question", *screens, false);
  controller->filler_panel = ScreenPanel("Filler", *screens, false);
  controller->mOnBoardingScreen = ScreenPanel("OnBoarding", *screens, false);
  BuildOnBoarding(*controller->mOnBoardingScreen, variant);
  controller->mFullBCLoader = ScreenPanel("FullBCLoader", *screens, false);
  Handle<LobbyController> lobby = managers->addComponent<LobbyController>();
  lobby->main_screen = controller->main_panel;
  lobby->join_panel = controller->join_game_panel;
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
