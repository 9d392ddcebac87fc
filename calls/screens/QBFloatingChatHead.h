#pragma once
// A round head floating over every screen on the popup layer: the player drags it within fixed
// margins, it snaps to the nearer side edge on release, moves in short animations and reports
// its taps. Its position is kept in viewport units of the popup layer's camera (0..1 across
// the screen), so it stays in place whatever the screen's size; QBFloatChatToggle adds a
// selected flag each tap flips.
//
// Guarantees:
// - A drag is clamped to the margins of the orientation in use; a release above x = 0.5
//   snaps right, at 0.5 or below left. While dragging is off, drags and releases do nothing.
// - Every animated move raises OnFloatingButtonMoved with the side it ended on.
//
//   head->Init([](bool selected) { ... });
//   head->MoveChatHeadTo(core::ChatHeadPosition::eTopRight, true);
//
// Main thread only; scene components.
#include <functional>
#include <optional>

#include "base/events/BusTypes.h"
#include "calls/screens/ListenerSet.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"

namespace quenbrook {

class QBFloatingChatHead : public engine::Behaviour {
 public:
  using ChatHeadPosition = core::ChatHeadPosition;
  using ClickCallback = std::function<void(bool)>;

  static constexpr float kLeftXBoundaryLimit_P = 0.075f, kLeftXBoundaryLimit_L = 0.025f;
  static constexpr float kRightXBoundaryLimit_P = 0.92f, kRightXBoundaryLimit_L = 0.98f;
  static constexpr float kBottomYBoundaryLimit_P = 0.05f, kBottomYBoundaryLimit_L = 0.04f;
  static constexpr float kTopYBoundaryLimit_P = 0.9f, kTopYBoundaryLimit_L = 0.96f;
  static constexpr float kMoveSeconds = 0.1f;

  engine::Handle<engine::ui::Sprite> mGameIcon;
  engine::Handle<engine::GameObject> mChatHeadDragGO;
  bool IsInLandscapeMode = false;
  // Where the head rests on the current scene: the corner it keeps, and the highest its centre
  // rests (viewport y) in place of the top margin, so that its top corners keep clear of the
  // scene's own controls; none: the margin.
  ChatHeadPosition SceneCorner = ChatHeadPosition::eTopRight;
  std::optional<float> SceneTop;
  engine::Event<> OnChatHeadDragFinished;

  virtual void Init(ClickCallback buttonClickCallback) { _onButtonClicked = std::move(buttonClickCallback); }
  virtual void Cleanup() { _onButtonClicked = nullptr; }
  void SetIcon(const std::string& iconName);
  void SetIconColor(engine::Color colour);

  // The top margins in use: lower under a notch or cut-out.
  static float TopYBoundaryLimit_P();
  static float TopYBoundaryLimit_L();

  void MoveChatHeadTo(ChatHeadPosition position, bool canDrag);
  void MoveChatHeadToLeftOrRight(bool canDrag);
  // To the top of its side just above `viewportY` (an open panel's top edge), as high as the
  // screen lets it.
  void MoveChatHeadAbove(float viewportY, bool canDrag);
  void AnimateAndMoveChatHeadTo();
  ChatHeadPosition GetCurrentPositionOfChatHead() const;
  engine::Vector3 ChatHeadTransformPosition() const { return mChatHeadCurrentPosition; }
  void ChatHeadTransformPosition(engine::Vector3 value);
  bool CanDrag() const { return mCanDragChatHead; }
  // The world point of a viewport point, through the popup layer's camera (the point itself
  // without one).
  static engine::Vector3 GetPointInWorldCoordinate(engine::Vector3 point);
  virtual void SetChatHeadPosition(engine::Vector3 relPoint);
  // Flies in from `startpoint`, shows the head (scale 1) as it starts, punches on arrival, then
  // calls `onAnimComplete`. It lands at the tutorial's point at the right in portrait with
  // `isTutorial`, else at the scene's corner.
  void ShowChatHeadPopInAnimFromTopRight(engine::Vector3 startpoint, std::function<void()> onAnimComplete,
                                         bool isTutorial);

  virtual void OnChatHeaderClicked(engine::GameObject* go);
  virtual void HandleDragStart(engine::GameObject* /*go*/) {}
  // The drag's pointer at this viewport point of the popup layer's camera.
  void HandleDrag(engine::Vector3 viewportPoint);
  void HandleDragEnd();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void AddEventListeners();
  virtual void RemoveEventListeners();
  void RunClickCallback(bool value) {
    if (_onButtonClicked) _onButtonClicked(value);
  }
  // The margins in use. They give way where the head would cross the screen's edge, so the
  // whole disc stays on screen: the landscape root is 720 UI pixels high, so there the head is a
  // sixth of the screen's height and the margins alone would leave it half off-screen; in
  // portrait the side margins alone leave a few pixels of it off.
  float LeftLimit() const;
  float RightLimit() const;
  float BottomLimit() const;
  float TopLimit() const;

  // The head placed at once at the viewport point, its stored position as it was.
  void PlaceAt(engine::Vector3 viewport);
  // Half the head's size in viewport units, from its widget's size on its UI root (so a punch
  // or a hiding scale does not move the margins); zero without either.
  engine::Vector2 HalfSizeOnScreen() const;

  engine::Vector3 mChatHeadCurrentPosition;
  bool mCanDragChatHead = true;

 private:

  ClickCallback _onButtonClicked;
  ListenerSet headListeners_;
};

class QBFloatChatToggle : public QBFloatingChatHead {
 public:
  std::string m_SelectedStateSpriteName, m_DeselectedStateSpriteName;
  bool m_AllowSpriteChangeOnSelection = false;
  engine::Color m_SelectedColor = engine::Color::white(), m_DeselectedColor = engine::Color::white();
  bool m_AllowSpriteColorChangeOnSelection = false;

  bool IsSelected() const { return _isSelected; }
  void IsSelected(bool value);
  void OnChatHeaderClicked(engine::GameObject* go) override;
  virtual void UpdateIcon();

 protected:
  // The flag flipped and the click callback run with it, without the icon.
  void Toggle();

 private:
  bool _isSelected = false;
};

}  // namespace quenbrook
