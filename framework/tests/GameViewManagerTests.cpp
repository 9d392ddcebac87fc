#include <gtest/gtest.h>

#include "FrameworkEngineTest.h"
#include "engine/GameObject.h"
#include "framework/GameViewManager.h"

namespace vintor {
namespace {

using engine::GameObject;
using engine::Handle;

inline testing::Trace* views = nullptr;

class TestView : public AbstractGameView {
 public:
  void Activate(AbstractGameViewState&) override { views->add(gameObject().name() + ".Activate"); }
  void Cleanup(AbstractGameViewState&) override { views->add(gameObject().name() + ".Cleanup"); }
  void OnShow() override { views->add(gameObject().name() + ".OnShow"); }
};

struct HomeState : AbstractGameViewState {
  std::string GameViewName() const override { return "HomeView"; }
};
struct DetailsState : AbstractGameViewState {
  std::string GameViewName() const override { return "DetailsView"; }
};
struct NowhereState : AbstractGameViewState {
  std::string GameViewName() const override { return "NoSuchView"; }
};

class ViewStates : public testing::FrameworkEngineTest {
 protected:
  ViewStates() {
    views = &trace;
    GameObject::create("GameViewManager")->addComponent<GameViewManager>();
    for (const char* name : {"HomeView", "DetailsView"}) GameObject::create(name)->addComponent<TestView>();
    engine.step();
  }
  ~ViewStates() override { views = nullptr; }

  template <class T>
  void switchTo(std::optional<GameViewStateTransitionOption> option = std::nullopt) {
    GameViewManager::SwitchToState<T>(std::move(option));
    engine.step();
  }
  static GameViewStateTransitionOption option(bool destroyView, bool clearCache, std::function<void()> onDone = nullptr) {
    return GameViewStateTransitionOption(destroyView, false, false, clearCache, std::move(onDone));
  }
  static std::shared_ptr<AbstractGameViewState> current() { return GameViewManager::Instance()->CurrentState(); }
};

TEST_F(ViewStates, TheNewStateIsEnteredAtTheManagersNextUpdateAndSwitchingBackReusesTheState) {
  GameViewManager::SwitchToState<HomeState>();
  EXPECT_TRUE(GameViewManager::Transitioning);
  EXPECT_EQ(trace.take(), "");
  engine.step();
  EXPECT_EQ(trace.take(), "HomeView.Activate HomeView.OnShow");
  EXPECT_FALSE(GameViewManager::Transitioning);
  std::shared_ptr<AbstractGameViewState> home = current();

  switchTo<DetailsState>();
  EXPECT_FALSE(GameObject::find("HomeView"));  // hidden, not destroyed
  switchTo<HomeState>();
  EXPECT_EQ(trace.take(), "DetailsView.Activate DetailsView.OnShow HomeView.Activate HomeView.OnShow");
  EXPECT_EQ(current(), home);
  EXPECT_TRUE(GameObject::find("HomeView"));
}

TEST_F(ViewStates, SwitchingToTheCurrentTypeDoesNothingNotEvenOnDone) {
  switchTo<HomeState>();
  trace.take();
  switchTo<HomeState>(option(false, false, [this] { trace.add("OnDone"); }));
  EXPECT_EQ(trace.take(), "");
}

TEST_F(ViewStates, DestroyViewOnExitCleansTheViewUpBeforeItGoesAndForgetsTheState) {
  switchTo<HomeState>();
  std::shared_ptr<AbstractGameViewState> home = current();
  Handle<GameObject> homeView = GameObject::find("HomeView");
  switchTo<DetailsState>(option(true, false, [this] { trace.add("OnDone"); }));
  EXPECT_EQ(trace.take(), "HomeView.Activate HomeView.OnShow HomeView.Cleanup DetailsView.Activate DetailsView.OnShow OnDone");
  EXPECT_FALSE(homeView);
  GameObject::create("HomeView")->addComponent<TestView>();
  switchTo<HomeState>();
  EXPECT_NE(current(), home);  // a new state object, bound to the new view
  EXPECT_EQ(trace.take(), "HomeView.Activate HomeView.OnShow");
}

TEST_F(ViewStates, ClearCachedStatesDestroysEveryCachedViewBeforeTheNewStateEnters) {
  switchTo<HomeState>();
  switchTo<DetailsState>();
  trace.take();
  switchTo<NowhereState>(option(false, true));
  EXPECT_EQ(trace.take(), "HomeView.Cleanup DetailsView.Cleanup");
  EXPECT_FALSE(GameObject::find("HomeView"));
  EXPECT_FALSE(GameObject::find("DetailsView"));
  // A state with no view is still entered and cached: switching away and back reuses it.
  std::shared_ptr<AbstractGameViewState> nowhere = current();
  GameObject::create("HomeView")->addComponent<TestView>();
  switchTo<HomeState>();
  switchTo<NowhereState>();
  EXPECT_EQ(current(), nowhere);
}

TEST_F(ViewStates, ASwitchAskedForByOnDoneIsKept) {
  switchTo<HomeState>(option(false, false, [] { GameViewManager::SwitchToState<DetailsState>(); }));
  engine.step();
  EXPECT_EQ(trace.take(), "HomeView.Activate HomeView.OnShow DetailsView.Activate DetailsView.OnShow");
  EXPECT_TRUE(std::dynamic_pointer_cast<DetailsState>(current()));
}

TEST_F(ViewStates, WithoutAManagerASwitchDoesNothingAndASecondManagerReplacesTheFirst) {
  Handle<GameViewManager> first = GameViewManager::Instance();
  Handle<GameViewManager> second = GameObject::create("Other")->addComponent<GameViewManager>();
  EXPECT_FALSE(first);
  EXPECT_EQ(GameViewManager::Instance(), second);
  engine::destroy(second->gameObject());
  GameViewManager::SwitchToState<HomeState>();
  engine.runFrames(2);
  EXPECT_EQ(trace.take(), "");
}

}  // namespace
}  // namespace vintor
