#pragma once
// The wrap grid's sample screen: numbered tiles 1 to itemsCount in a UIGridWrapContent. A tap
// on a tile takes it out of the grid into the lower list (the toolkit's one-axis wrap content
// in its own scroll view); a tap on its close button puts it back at the place its number
// takes among the grid's. The reload button starts again from 1 to itemsCount.
// Set the template (a tile with a NumberGridItemScript, a UIGridWrapItem, a collider and a
// DragScrollView) and the two lists before the sample starts. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WrapContent.h"
#include "ui/lists/UIGridWrapContent.h"
#include "ui/widgets/NumberGridItemScript.h"

namespace quenbrook::lists {

class ReusableGridExample : public widgets::NumberGridHost {
 public:
  engine::Handle<engine::GameObject> itemTemplate;
  engine::Handle<engine::ui::ScrollView> scrollView;
  engine::Handle<UIGridWrapContent> wrapContent;
  engine::Handle<engine::ui::WrapContent> bottomWrapContent;
  engine::Handle<engine::ui::ScrollView> bottomScrollView;
  engine::Handle<engine::ui::Button> reloadButton;
  std::int32_t itemsCount = 15;
  bool animateGrid = false;
  std::vector<std::int32_t> dataSource;

  void ReloadGrid();
  void RemoveItem(widgets::NumberGridItemScript& tile) override;
  void AddItem(widgets::NumberGridItemScript& tile) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Handle<UIGridWrapItem> createItem();
  void fillItem(engine::GameObject& item, int index);
  // Under `list` at local zero, dragging `view`.
  static void moveTile(widgets::NumberGridItemScript& tile, engine::GameObject& list, engine::Handle<engine::ui::ScrollView> view);
  void rewrapBottomList();

  engine::Event<>::Id reloadTap_ = 0;
};

}  // namespace quenbrook::lists
