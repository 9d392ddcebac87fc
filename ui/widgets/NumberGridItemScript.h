#pragma once
// A numbered tile of the recycling-grid sample screen. A tap on the tile asks the sample to
// take it out of the grid and shows its close button; a tap on the close button asks the
// sample to put it back and hides the button. Without a sample neither does anything.
// Main thread only.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "ui/lists/UIGridWrapItem.h"

namespace quenbrook::widgets {

class NumberGridItemScript;

// The sample screen the tiles belong to.
class NumberGridHost : public engine::Behaviour {
 public:
  virtual void RemoveItem(NumberGridItemScript& tile) = 0;
  virtual void AddItem(NumberGridItemScript& tile) = 0;
};

class NumberGridItemScript : public engine::Behaviour, public engine::ui::PointerHandler {
 public:
  engine::Handle<engine::ui::Label> numberLabel;
  engine::Handle<engine::ui::Button> closeButton;
  engine::Handle<lists::UIGridWrapItem> m_wrapItem;
  engine::Handle<NumberGridHost> parent;

  std::int32_t CurrNum() const { return currNum; }
  void UpdateNumber(std::int32_t num);
  void CloseButtonOnTap();
  void OnClick() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void showCloseButton(bool shown);

  std::int32_t currNum = 0;
  engine::Event<>::Id closeTap_ = 0;
};

}  // namespace quenbrook::widgets
