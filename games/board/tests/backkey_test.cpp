// The board game's back-key stack in virtual time, on entries the test pushes: an empty stack,
// dead and hidden entries dropped in the press that finds them, a control's tap listener and
// button both run; and ui/screens' handler on a board screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "games/board/shell/AndroidBackKeyManager.h"
#include "ui/screens/AndroidBackKeyManager.h"

namespace jollivo::dicequest {
namespace {

using engine::GameObject;
using engine::Handle;

// Runs a bare engine with the board's back-key manager and none of the game's scenes, so the stack
// holds only what a test pushes.
class BackKey : public ::testing::Test {
 protected:
  // The manager is destroyed at once, while the engine member is still alive, and one more frame
  // runs after it.
  void TearDown() override {
    engine::destroyImmediate(*manager);
    engine.runFrames(1, 0.01);
  }
  // A screen with its close control, whose button counts its presses.
  Handle<GameObject> Screen(const char* name, std::vector<std::string>& pressed) {
    Handle<GameObject> screen = GameObject::create(name);
    Handle<GameObject> close = GameObject::create("Close", *screen);
    close->addComponent<engine::ui::Button>()->onClick.add([&pressed, name] { pressed.emplace_back(name); });
    AndroidBackKeyManager::AddState(std::make_shared<BackKeyStackItem>(BackKeyStackItem{close, screen}));
    return screen;
  }
  // Key down and key up each get a frame of their own. Without the release, a second call would
  // find the key still held rather than newly pressed.
  void Press() {
    engine::Input::injectKeyDown(engine::KeyCode::Back);
    engine.runFrames(1, 0.01);
    engine::Input::injectKeyUp(engine::KeyCode::Back);
    engine.runFrames(1, 0.01);
  }
  // The stack pointer can be null, which counts as no entries.
  static size_t Entries() { return AndroidBackKeyManager::BackKeyStack() ? AndroidBackKeyManager::BackKeyStack()->size() : 0; }

  engine::Engine engine{engine::Engine::Mode::Test};
  // Members are built in the order they are declared, so the engine exists before this object is
  // created in it.
  Handle<AndroidBackKeyManager> manager = GameObject::create("BackKeys")->addComponent<AndroidBackKeyManager>();
};

TEST_F(BackKey, AnEmptyStackDoesNothingAndHiddenOrDeadTopsAreDroppedBeforeTheNextLiveOneIsPressed) {
  Press();
  EXPECT_EQ(Entries(), 0u);

  std::vector<std::string> pressed;
  Screen("Under", pressed);
  Handle<GameObject> hidden = Screen("Hidden", pressed);
  Handle<GameObject> gone = Screen("Gone", pressed);
  Handle<GameObject> top = Screen("Top", pressed);
  Press();
  EXPECT_EQ(pressed, std::vector<std::string>{"Top"}) << "pressed, not popped";
  EXPECT_EQ(Entries(), 4u);

  // From the top the stack is Top, Gone, Hidden, Under. Top and Hidden have inactive screens,
  // while Gone keeps its screen and loses only its close control, so both reasons for dropping an
  // entry are met in one press.
  hidden->setActive(false);
  engine::destroy(gone->transform().find("Close")->gameObject());
  top->setActive(false);
  // This destroy is deferred, so a frame has to pass before the control is really gone.
  engine.runFrames(1, 0.01);
  Press();
  EXPECT_EQ(pressed, (std::vector<std::string>{"Top", "Under"})) << "one press drops three and presses the fourth";
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(BackKey, AControlWithATapListenerAndAButtonRunsBoth) {
  std::vector<std::string> pressed;
  Handle<GameObject> screen = Screen("Popup", pressed);
  GameObject& close = screen->transform().find("Close")->gameObject();
  engine::ui::EventListener::get(close).onClick.add([&pressed](GameObject&) { pressed.emplace_back("listener"); });
  Press();
  // The order matters too: the tap listener runs before the button's own handler.
  EXPECT_EQ(pressed, (std::vector<std::string>{"listener", "Popup"}));
}

TEST_F(BackKey, OnABoardScreenTheAppsHandlerWithNoControlRegistersItsOwnObject) {
  Handle<GameObject> screen = GameObject::create("Settings");
  // The handler is added while the screen is inactive, so it first becomes active together with
  // its screen.
  screen->setActive(false);
  screen->addComponent<quenbrook::screens::BackKeyButtonHandler>();
  screen->setActive(true);
  const auto* stack = quenbrook::screens::AndroidBackKeyManager::BackKeyStack();
  ASSERT_TRUE(stack && !stack->empty());
  // With no control assigned, the handler puts its own object in both places, as the button to
  // press and as the screen it belongs to.
  EXPECT_EQ(stack->back()->button.get(), screen.get());
  EXPECT_EQ(stack->back()->Parent.get(), screen.get());
  EXPECT_EQ(Entries(), 0u) << "nothing reaches the board's own stack";
  // The app's stack is separate from the board's and isn't touched by TearDown, so the entry is
  // taken off by hand to keep it from later tests.
  quenbrook::screens::AndroidBackKeyManager::RemoveStatesOf(*screen);
}

}  // namespace
}  // namespace jollivo::dicequest
