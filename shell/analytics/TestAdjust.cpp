/*
 * Drives a small attribution test screen: Awake shows the button, and a tap swaps it for a status
 * text and starts the wrapper, whose handler later writes the received attribution to the label.
 */
#include "shell/analytics/TestAdjust.h"

#include "framework/JsonText.h"

namespace quenbrook::core {

void TestAdjust::Awake() {
  if (InitButton) InitButton->setActive(true);
}

void TestAdjust::InitButtonTap() {
  if (InitButton) InitButton->setActive(false);
  if (StatusText) StatusText->setText(kInitializing);
  // Made on the first tap and kept, so later taps pass the same handler object.
  if (!onAttribution_) {
    onAttribution_ = std::make_shared<const std::function<void(const vintor::JsonObjectPtr&)>>(
        [self = engine::Handle<TestAdjust>(this)](const vintor::JsonObjectPtr& attribution) {
          if (self && self->StatusText && attribution && !attribution->empty())
            self->StatusText->setText(GetDictAsString(attribution));
        });
  }
  AdjustManager::Init(onAttribution_, nullptr, nullptr);
}

std::string TestAdjust::GetDictAsString(const vintor::JsonObjectPtr& dic) {
  std::string text;
  if (!dic) return text;
  for (const auto& [key, value] : *dic) text += "Key = " + key + ", Value = " + vintor::ValueText(value) + "\n";
  return text;
}

}  // namespace quenbrook::core
