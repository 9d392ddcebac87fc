#pragma once
// A tab bar built from a tab template: one TabBarButton per tab, spawned through the scene
// pool or reused, laid out on a grid (optionally in a scroll view with centring). The tabs'
// toggles are one toggle group, so one tab is selected at a time; selection, per-tab set-up
// and taps are reported through the three callbacks of the last load.
//
// Guarantees:
// - A load that selects does so 0.2 s later; a new set-up, a selection or a tap within that
//   time drops the pending selection, so what the player chose after the bar shows stands. Selecting the selected tab re-fires OnTabSelected; highlighting it does not.
// - A set-up for fewer tabs than the bar holds deactivates the rest; a later, larger one
//   brings them back.
// - Tabs built by the first set-up do not forward taps; those found already built by a later
//   set-up do (to OnTabClick).
//
//   bar->LoadTabs(3, [](int i) { open(i); }, nullptr, nullptr, -1);  // tab 0 in 0.2 s
//
// Main thread only.
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "ui/screens/HUDTypes.h"
#include "ui/screens/TabBarButton.h"

namespace quenbrook::screens {

class TabBarView : public engine::Behaviour {
 public:
  using SelectCallback = std::function<void(int)>;
  using TabCallback = std::function<void(TabBarButton&)>;

  engine::Handle<engine::ui::ScrollView> TabScrollView;
  engine::Handle<engine::ui::Grid> TabGrid;
  std::vector<engine::Handle<TabBarButton>> buttonList;
  engine::Handle<engine::GameObject> TabButtonTemplate;
  engine::Handle<engine::ui::CenterOnChild> CenterOnChild;
  std::vector<engine::Handle<engine::GameObject>> TabViews;
  ResizeType _resizeType = ResizeType::None;
  engine::Handle<engine::ui::Widget> TabContainer;
  SelectCallback OnTabSelected;
  TabCallback OnTabUpdate;
  TabCallback OnTabClick;
  int NumTabs = 0;

  // scrollIndex -1 selects the first tab; any other the tab at that index.
  void LoadTabs(int numTabs, SelectCallback selectCallback, TabCallback tabUpdateCallback, TabCallback tabClick,
                int scrollIndex);
  // Only on a bar that has tabs: keeps the views (when none are kept yet) and reloads them.
  void LoadTabs(std::vector<engine::Handle<engine::GameObject>> tabViews, SelectCallback selectCallback,
                TabCallback tabUpdateCallback);
  // Builds the tabs, selecting none; the click callback stays.
  void LoadTabs(int numTabs, int tabIndex, SelectCallback selectCallback, TabCallback tabUpdateCallback);

  virtual void SetUpTabs(int tabCount, bool selectFirstItem, int itemIndex);
  virtual void UpdateTab(int index);

  void SelectTab(int tabIndex, bool shouldCenter);
  void HightLightTab(int tabIndex, bool shouldCenter);
  void ScrollToItemWithIndex(int index);
  void Hide();
  int SelectedIndex() const;
  const std::vector<engine::Handle<TabBarButton>>& GetTabBarButtonList() const { return buttonList; }
  int Width() const;
  int Height() const;

 protected:
  virtual void InitOnDestroy() {}
  virtual void InitOnStart() {}
  void Start() override;
  void OnDestroy() override;

 private:
  void CreateTab(int index);
  void SizeTab(TabBarButton& tab);
  void OnTabChanged(TabBarButton& tab, bool isSelected);
  void OnTabClicked(TabBarButton& tab, bool isSelected);
  void OnPageDragFinished();
  engine::Routine SelectAfterDelay(int index);

  engine::Event<>::Id dragFinished_ = 0;
  int selections_ = 0;  // selections and taps so far: a pending selection stands only while unchanged
};

}  // namespace quenbrook::screens
