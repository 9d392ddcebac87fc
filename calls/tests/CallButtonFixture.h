#pragma once
// The floating call button and the call UI manager tying it to the call panel, on the call
// screens' popup layer, against the real call manager over the stand-ins: taps, moves and
// button selections heard, the screen turned for a landscape game. Its bodies are compiled
// once, in calls/testing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/events/BusTypes.h"
#include "calls/screens/CallPanelViews.h"
#include "calls/screens/QBAudioCallScreenManager.h"
#include "calls/tests/CallScreensFixture.h"
#include "engine/Event.h"

namespace quenbrook::calls_testing {

class CallButton : public CallScreens {
 protected:
  CallButton();
  ~CallButton() override;
  void SetUp() override;
  void TearDown() override;
  void Tap() { ui.click(button_->mChatHeadDragGO); }
  // The text the button's description popup shows, none while it shows none.
  std::string PopupText() const;
  // Plays of the call sounds from here on count afresh.
  void ForgetSounds();
  engine::Vector3 HeadOnScreen() const {
    return button_->mChatHeadDragGO->transform().position();
  }
  // The screen and the popup layer's root as the app turns them for a landscape game.
  void TurnScreen(bool landscape);
  // Whether every corner of the head's disc is on screen, through the popup layer's camera.
  bool HeadWhollyOnScreen() const;

  engine::Handle<QBAudioCallMainView> panel_;
  engine::Handle<QBAudioCallButton> button_;
  engine::Handle<QBAudioCallScreenManager> manager_;
  std::vector<bool> selections;
  std::vector<core::ChatHeadPosition> moves;
  engine::Event<bool>::Id selected_ = 0;
  engine::Event<core::ChatHeadPosition>::Id moved_ = 0;
};

}  // namespace quenbrook::calls_testing
