#pragma once
// Keeps the toolkit widget on its object sized to the device's safe area (the screen less
// notches, rounded corners and system bars), and offers the measured sizes: the popup manager
// takes its safe sizes from it.
//
// Guarantees:
// - It measures when it wakes and every frame, and touches the widget only when the safe
//   area, the screen size or the orientation changed since the last time it applied one.
// - Applied, the widget gets the safe area's size in UI units (rounded), and in landscape its
//   object moves up by half the height the safe area leaves out; ConformX or ConformY off
//   takes the whole screen along that axis. Without a UI root the adjustment is 1.
// - The simulated devices are a development aid: honoured only with SimulateDevices on, which
//   the app never sets.
//
//   canvas->addComponent<quenbrook::ui::SafeAreaAdjust>()->root = uiRoot;
//
// Main thread only; a scene component.
#include <array>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"

namespace quenbrook::ui {

class SafeAreaAdjust : public engine::Behaviour {
 public:
  enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };
  // Portrait, then landscape; fractions of the screen, y from the bottom.
  using SimAreas = std::array<engine::Rect, 2>;

  static inline SimDevice Sim = SimDevice::None;
  static inline bool SimulateDevices = false;
  static const SimAreas NSA_iPhoneX, NSA_iPhoneXsMax, NSA_Pixel3XL_LSL, NSA_Pixel3XL_LSR;

  engine::Handle<engine::ui::Root> root;
  bool ConformX = true, ConformY = true;
  bool Logging = false;
  engine::Rect LastSafeArea;
  int LastScreenSize[2] = {0, 0};
  engine::ScreenOrientation LastOrientation = engine::ScreenOrientation::AutoRotation;
  engine::Handle<engine::ui::Widget> widget;

  void Refresh();
  engine::Rect GetSafeArea() const;
  void ApplySafeArea(engine::Rect r);

  float ActualScreenHeight();
  float ActualScreenWidth();
  float SafeAreaHeight();
  float SafeAreaWidth();
  bool IsSafeAreaApplied();

 protected:
  void Awake() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  engine::ui::Widget* Widget();
  float Adjustment() const;
};

}  // namespace quenbrook::ui
