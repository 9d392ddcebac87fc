#pragma once
// A text followed by dots that cycle none, one, two, three every kStepSeconds (real time)
// while it is animating; not animating, the label shows the bare text. A fresh label shows
// three dots at once and two in the next frame, then steps on from there.
//
//   waiting->ShowLabel("Calling", true);
//
// Main thread only; a scene component.
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine::ui {
class Label;
}

namespace quenbrook::ui {

class QBLabelWithAnimatedEllipsis : public engine::Behaviour {
 public:
  static constexpr double kStepSeconds = 0.5;

  engine::Handle<engine::ui::Label> m_Label;

  void ShowLabel(const std::string& text, bool isAnimating);
  void ShowAnimating(bool isAnimating);

 protected:
  void LateUpdate() override;

 private:
  void UpdateLabel();
  void SetText(const std::string& text);

  const std::array<std::string, 4> _LoadingDots{"", ".", "..", "..."};
  int _LoadingAnimIndex = 3;
  double _NextUpdateTime = 0;
  bool _isAnimating = false;
  std::string _prefixtext;
};

}  // namespace quenbrook::ui
