#pragma once
// A CustomButton whose label is at least minButtonWidth wide: a short text sits in a label of
// that width, a longer one widens the label with it. Main thread only.
#include "platform/ui/CustomButton.h"

namespace quenbrook {

class ResizingCustomButton : public CustomButton {
 public:
  int minButtonWidth = 100;

  void SetButtonLabel(const std::string& text) override;
  void UpdateButton() override;

 private:
  void FitLabel();
};

}  // namespace quenbrook
