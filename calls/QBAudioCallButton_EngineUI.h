#pragma once
// The floating call button of the games drawn with the engine's own UI (Canvas.h), whose
// overlays would cover the menu call button: while such a game runs it stands in for the menu
// button (hidden then), with the same looks at the same screen place. A tap hides the game's
// overlays, shows the menu button there and taps it open; when a tap on the menu button closes
// the panel, the overlays come back and this button returns to its side's top corner. The match
// shell sets it up at each new game and hands it the overlays and the game's end.
//
// Guarantees:
// - A replayed game keeps the first set-up's callbacks; a set-up finding the panel open closes it.
// - Stopping the ring kills the ring's own tweens only: a mini-game's tweens run on.
// - At the game's end, or when it goes, the menu button is shown again and calls back no more.
//
//   button->ShowOverlays = [this](bool on) { ... };  button->InitializeAudioCallButton(isGameReplayed);
//
// Main thread only; scene components on a screen-space canvas (positions are screen points).
#include <functional>
#include <string>
#include <vector>

#include "base/events/BusTypes.h"
#include "calls/screens/ListenerSet.h"
#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "platform/calls/QBAudioCallManager.h"

namespace quenbrook {

class QBAudioCallButton;

class QBFloatingButton_EngineUI : public engine::Behaviour, public engine::ui::CanvasPointerHandler {
 public:
  using ClickCallback = std::function<void(bool)>;
  static constexpr float kMoveSeconds = 0.01f, kMoveDelaySeconds = 0.01f, kSnapSeconds = 0.1f;

  engine::Handle<engine::ui::CanvasImage> mBgImageCompo, mIconImageCompo;
  std::string mRequiredImage;
  // The tapped and dragged disc; this component hears its pointer.
  engine::Handle<engine::ui::CanvasImage> mButton;
  float xMinBoundary = 0.07f, xMaxBoundary = 0.92f, yMinBoundary = 0.05f, yMaxBoundary = 0.95f;
  bool IsButtonSelected = false;

  void Init(ClickCallback buttonClickCallback, std::function<void()> onDragComplete) {
    _onButtonClicked = std::move(buttonClickCallback);
    mOnDragComplete = std::move(onDragComplete);
  }
  void Cleanup() { _onButtonClicked = nullptr; }
  bool HasClickCallback() const { return bool(_onButtonClicked); }
  void OnClickOfButton();
  engine::Vector3 FloatingButtonTransformPosition() const { return mCurrentPosition; }
  // Snapped to a side and clamped in height, then placed at once.
  void FloatingButtonTransformPosition(engine::Vector3 position);
  void MoveChatHeadTo(core::ChatHeadPosition position);
  void AnimateButtonMovemenet(engine::Vector3 viewport);
  void SetIcon();
  void SetIconColor(engine::Color colour);
  void SetBGColor(engine::Color colour);
  void SetBGAlpha(float alpha);

  void onPointerClick(const engine::ui::PointerData&) override { OnClickOfButton(); }
  void onDrag(const engine::ui::PointerData& pointer) override;
  void onEndDrag(const engine::ui::PointerData& pointer) override;

 protected:
  void OnEnable() override { IsButtonSelected = false; }
  engine::Vector3 Clamped(engine::Vector3 viewport) const;
  void PlaceAt(engine::Vector3 viewport);
  // The boundaries in use: they give way where the disc would cross the screen's edge, so the
  // whole of it stays on screen.
  float MinX() const;
  float MaxX() const;
  float MinY() const;
  float MaxY() const;

  engine::Vector3 mCurrentPosition;

 private:
  ClickCallback _onButtonClicked;
  std::function<void()> mOnDragComplete;
};

class QBAudioCallButton_EngineUI : public QBFloatingButton_EngineUI {
 public:
  // The ring's own tweens, killed by this id alone.
  static constexpr const char* kRingTweenId = "qb_engine_ui_call_ring";
  static constexpr float kRingSeconds = 2;

  engine::Handle<engine::GameObject> mRingAnimHolder;
  std::vector<engine::Handle<engine::ui::CanvasImage>> mRingRipples;
  engine::Handle<engine::GameObject> mMicOffIndicator, m_SpeechAnimation;
  engine::Handle<QBAudioCallButton> mToolkitCallButton;
  // From the match shell: its overlay canvases on or off, and whether its game is drawn with
  // the engine's own UI.
  std::function<void(bool)> ShowOverlays;
  std::function<bool()> IsGameBasedOnEngineUI;

  virtual void InitializeAudioCallButton(bool isGameReplayed);
  void ShowAudioCallUI(bool isSelected);
  void OnCloseOfAudioUI(bool didClose);
  void TransferAudioControlToToolkitButton();
  void SetButtonStateForCall();
  void ShowDefaultState();
  void ShowRingingAnimation(bool on);
  void ShowSpeechAnimation(const std::string& speakerPlayerId, float audioEnergy);
  void CheckAndShowMuteIndicator();
  void EnableOrDisableCanvas(bool state) {
    if (ShowOverlays) ShowOverlays(state);
  }

  // Set-ups so far and whether the last was a replay, for the match shell's own checks.
  int initialisations = 0;
  bool lastWasReplay = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Colour(engine::Color background, engine::Color icon) {
    SetBGColor(background);
    SetIconColor(icon);
  }

  ListenerSet listeners_;
  engine::Event<>::Id dragFinished_ = 0;
};

}  // namespace quenbrook
