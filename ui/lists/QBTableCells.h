#pragma once
// The ready-made kinds of table cell (QBTableCell.h): a section header with an optional
// description, a header with a button and a child header, a footer with a tappable button
// and an underline, and a row with a selection mark.
//
// Guarantees:
// - A header's empty description collapses its label to scale (1, 0, 1); a header with a
//   button shows the button only when given a tap callback; a footer shows its underline only
//   for a text that is not empty and when asked to.
// - A toggle row takes taps only once EnableRow(true) was called: a tap flips the mark and
//   the selection first, then reports to the table as any cell does (not while it is
//   dragged). Setting the selection it already has changes nothing.
// Main thread only.
//
//   toggle->EnableRow(true);
//   toggle->IsSelected(invited.contains(id));
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Sprite.h"
#include "platform/ui/CustomButton.h"
#include "ui/lists/QBTableCell.h"

namespace quenbrook::lists {

class QBTableHeader : public QBTableCell {
 public:
  void SetHeader(const std::string& header) { SetRowLabel(header); }
  virtual void Populate(const std::string& header, RefreshCallback refreshCallback);
  void PopulateWithDesc(const std::string& header, const std::string& description, RefreshCallback refreshCallback);
};

class QBTableHeaderWithButton : public QBTableHeader {
 public:
  using QBTableHeader::Populate;

  engine::Handle<CustomButton> m_Button;
  engine::Handle<engine::GameObject> m_childHeader;
  int iconSize = 30;
  std::function<void()> _onButtonTap;

  virtual void Populate(const std::string& header, const std::string& buttonIcon, std::function<void()> onButtonTap,
                        RefreshCallback refreshCallback);
  void ShowChildHeader(bool show);
  void HandleButtonTap();

 protected:
  void OnStart() override;
};

class QBTableFooter : public QBTableCell {
 public:
  engine::Handle<engine::GameObject> mFooterBtn, mUnderLine;
  std::function<void(int section, int row)> onFooterItemClick;

  virtual void Populate(const std::string& footer, std::function<void(int section, int row)> onFooterItemClick,
                        const std::string& fontColor, bool showUnderLine);

 protected:
  void AddListeners() override;
  void RemoveListeners() override;

 private:
  engine::Handle<engine::ui::EventListener> tapSource_;
  engine::Event<engine::GameObject&>::Id tapId_ = 0;
};

enum class RowSelectionState { Selected = 0, Deselected = 1 };

class QBTableCellToggle : public QBTableCell {
 public:
  engine::Handle<engine::ui::Sprite> m_SelectionSprite;
  std::string m_NormalSpriteName = "circle_outline";
  std::string m_SelectedSpriteName = "circle_tick";
  bool _isSelected = false;
  bool _isEnabled = false;

  bool IsSelected() const { return _isSelected; }
  void IsSelected(bool selected);
  bool IsEnabled() const { return _isEnabled; }
  // The mark at alpha 1 when enabled, 0.4 when not.
  void EnableRow(bool enabled);
  void HandleItemClick(engine::GameObject& sceneObject) override;

 private:
  void Show(RowSelectionState state);
};

}  // namespace quenbrook::lists
