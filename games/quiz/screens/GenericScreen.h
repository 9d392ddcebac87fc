#pragma once
// The base of every quiz screen: the hub shows and hides it, and it gives each screen its show
// step (the listed elements come in, one after another), the circle fill that covers it when
// the hub moves on, a counting label, and one-shot options to skip the entrance or override
// the fill for the next change. Beside it stand the layout's records that tie buttons, the
// quit pop-up, room states and analytics names to screens.
//
// Guarantees:
// - ShowScreen raises Game.OnShowScreenAnimationComplete once the entrance is over: at once
//   with no listed element or with pSkipAnimation set (which it clears every time), else
//   after the delays of the entries that do not start the next at once, the last included.
// - The entrance and the fill run as routines of the screen: deactivating it stops them. The
//   fill starts the circle's fade in the same step in which it switches screens, so the fade
//   completes though this screen goes inactive.
// - A tap handler goes on only while the root alpha is exactly 1 (AcceptsTaps).
//
//   screen->pSkipAnimation = true;   // the next show completes at once
//   startRoutine(AddValueWithEffect(0, 250, 1, score, 100, "+", nullptr));
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "games/quiz/gameplay/ElementAnimation.h"
#include "games/quiz/gameplay/RoundMode.h"

namespace jollivo::bekora {

struct CreatedRoom;

// The screen's root: the widget on its own object, else its panel; none while neither exists.
struct RootWidget {
  engine::Handle<engine::ui::Widget> widget;
  engine::Handle<engine::ui::Panel> panel;

  explicit operator bool() const { return widget || panel; }
  float alpha() const;
  void setAlpha(float alpha) const;
};

class GenericScreen : public engine::Behaviour {
 public:
  using ShowNextCallback = std::function<void(GenericScreen&)>;

  // Layout settings.
  bool _CanDeactivate = true;  // when false, leaving only makes the screen transparent
  std::vector<ElementAnimation> _AnimatedElementsOrder;
  bool _ShouldLoadFillAimation = false;  // arriving here plays the circle fill
  float _FillAnimationDuration = 0.4f;   // growth when leaving; the fade takes a third
  float _FillAnimationDelay = 0.4f;      // from the start of the growth to the switch

  // For the next arrival only; the hub clears it after every change to the screen.
  std::optional<bool> pOverridenShowFill;
  // For the next ShowScreen only, which clears it.
  std::optional<bool> pSkipAnimation;
  ShowNextCallback mShowNextScreenCallback;

  // Looked up on each use until found, then kept.
  RootWidget pUIWidget();
  // Taps count only on a screen shown in full, not one hidden or fading.
  bool AcceptsTaps() { return pUIWidget().alpha() == 1.f; }

  virtual void Show();
  virtual void Hide();
  virtual void ResetDisplay() {}
  virtual void ShowScreen();
  virtual void HideScreen() {}
  // Brings the screen to the room's state after a return to a running game; the screens that
  // show a room's states override it.
  virtual void UpdateMMOScreen(const CreatedRoom& /*createdRoomInfo*/) {}
  virtual void OnAnimationCompleted();
  virtual void InitOnDisable() {}

  // Plays the hub's fill circle from this, the outgoing, screen; `callback` gets `next` once
  // the circle covers the screen.
  void CircleAnimation(engine::Color color, engine::Vector3 startPosition, ShowNextCallback callback,
                       engine::Handle<GenericScreen> next);

  // Counts `label` up to `toValue`, in whole multiples of `increment` (rounded down) while
  // counting and the exact ceiling at the end, `prefix` before the number; a step of 0 shows
  // no value until the end.
  engine::Routine AddValueWithEffect(float currentValue, float toValue, float duration, engine::Handle<engine::ui::Label> label,
                                     int increment, std::string prefix, std::function<void()> onFinish);

  // Puts one element in its start state (`reset`) or starts its entrance.
  void AnimateSceneObject(engine::GameObject& element, AnimationStyle style, float duration, bool reset);
  engine::Routine SetAnimationInitialValues();
  engine::Routine SetAnimationFinalValues();

 protected:
  void OnEnable() override { ResetDisplay(); }
  void OnDisable() override { InitOnDisable(); }

 private:
  engine::Routine Entrance();
  engine::Routine Fill(engine::Handle<GenericScreen> next);

  RootWidget mUIWidget;
};

// A screen's button, the screen it leads to and the colour of the fill on the way.
struct ButtonScreenMap {
  engine::Handle<engine::ui::Button> Button;
  engine::Handle<GenericScreen> Screen;
  engine::Color FillColor = engine::Color::white();

  engine::Handle<engine::GameObject> sceneObject() const;
  void SetActive(bool active) const;
  void SetEnabled(bool enabled) const;
  void SetActiveAndEnabled(bool active) const {
    SetActive(active);
    SetEnabled(active);
  }
  // What a tap on the button does on `from`: the fill's colour and start into the hub, and the
  // change to the map's screen. A tap on a screen that is not shown in full does nothing.
  bool Navigate(GenericScreen& from) const;
};

enum class PauseMenuHeaderType : int { Default = 0, QuitGame = 1, QuitOnboardingTutorial = 2, QuitGamePWFLobby = 3 };

// The screen on which the back key opens the quit pop-up, with which texts, in which mode
// (None: every mode).
struct PauseMenuMapping {
  PauseMenuHeaderType HeaderType = PauseMenuHeaderType::Default;
  engine::Handle<GenericScreen> AssociatedScreenPauseMenu;
  RoundMode Mode = RoundMode::None;
};

// The name analytics reports for a screen in a mode (None: every mode).
struct AnalticalScreenNameMap {
  std::string Name;
  engine::Handle<GenericScreen> Screen;
  RoundMode Mode = RoundMode::None;
};

// The first entry, in list order, of `mode` or of every mode that `matches`.
template <class Entry, class Matches>
const Entry* FirstForMode(const std::vector<Entry>& entries, RoundMode mode, Matches matches) {
  for (const Entry& entry : entries)
    if ((entry.Mode == mode || entry.Mode == RoundMode::None) && matches(entry)) return &entry;
  return nullptr;
}

// The situations that end in the notification panel and a return home.
enum class AlertType : int {
  Internet = 0,
  TimeOut = 1,
  AdminLeft = 2,
  OnlineTryAgain = 3,
  Error = 4,
  GameEnded = 5,
  Disconnected = 6,
  GameLeft = 7,
  GameStarted = 8,
  GameNotExist = 9,
};

}  // namespace jollivo::bekora
