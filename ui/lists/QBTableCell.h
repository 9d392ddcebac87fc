#pragma once
// The base of every cell of the pooled sectioned table (QBTableView.h): it knows its table and
// its position, shows a main label, a description and a background, and reports taps. Row
// classes of the screens override its hooks and setters.
//
// Guarantees:
// - RowIndex and SectionIndex are the bound table position, −1 and −1 while pooled or spare.
// - When the cell starts, a tap on its object (an event listener is added when it has none)
//   reaches HandleItemClick, which raises the table's OnRowClicked(section, row, cell), except
//   for an unbound cell or while the table is dragged. OnStart runs after that wiring.
// - Each enable runs AddListeners then OnEnableDone; each disable RemoveListeners.
// - Every setter skips a missing label, sprite or widget. Three colour readers stay distinct:
//   SetRowLabel(text, hex) takes hex digits without "#" (white when unreadable); SetBGColor
//   takes an HTML colour that needs the "#" (nothing changes when unreadable); SetBG and the
//   Color overloads take a colour value.
// Main thread only.
//
//   table->OnRowUpdate.add([&](int s, int r, QBTableCell& cell) { cell.SetRowLabel(names[s][r - 1]); });
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

namespace quenbrook::lists {

class QBTableView;

// The numbers are scene data: they never change.
enum class QBTableCellType { Header = 0, Footer = 1, Row = 2 };

class QBTableCell : public engine::Behaviour {
 public:
  using RefreshCallback = std::function<void(int section, int row)>;

  engine::Handle<engine::ui::Label> RowLabel, DescLabel;
  engine::Handle<engine::ui::Sprite> BG;
  engine::Handle<QBTableView> PoolableTable;  // set when the table spawns the cell
  engine::Handle<engine::ui::Widget> ParentWidget;
  int RowIndex = -1, SectionIndex = -1;
  QBTableCellType cellType = QBTableCellType::Header;  // the template's kind
  engine::Handle<engine::ui::EventListener> eventListener;
  RefreshCallback OnRefresh;

  virtual int Height() const;
  virtual int Width() const;
  // For cell classes: after the tap wiring when the cell starts.
  virtual void OnStart() {}
  // For cell classes: on each enable, after AddListeners.
  virtual void OnEnableDone() {}
  // For cell classes: subscribe on each enable, unsubscribe on each disable.
  virtual void AddListeners() {}
  virtual void RemoveListeners() {}
  // Unbinds the cell and gives its object back to the scene pool.
  virtual void Pool();
  virtual void Recycle() { Pool(); }
  virtual void HandleItemClick(engine::GameObject& sceneObject);
  // OnRefresh(SectionIndex, RowIndex) when set.
  virtual void TriggerRefresh();
  virtual void SetRowLabel(const std::string& text);
  virtual void SetRowLabelWithEllipsis(const std::string& text);
  // The colour only when the code is not empty.
  virtual void SetRowLabel(const std::string& text, const std::string& hexColour);
  // Sets the text as it stands (it is not shortened) and the colour.
  virtual void SetRowLabelWithEllipsis(const std::string& text, engine::Color colour);
  virtual void SetRowLabel(const std::string& text, engine::Color colour);
  // The colour when the code is not empty, the size when above 0; the toolkit's labels take
  // no font, so the font's name changes nothing.
  virtual void SetRowLabel(const std::string& text, const std::string& hexColour, int fontSize, const std::string& font);
  virtual void SetDescLabel(const std::string& text);
  // The sprite when the name is not empty; the colour always.
  virtual void SetBG(const std::string& spriteName, engine::Color colour);
  virtual void SetBGColor(const std::string& htmlColour);
  virtual void SetWidth(int width);
  virtual void SetHeight(int height);
  virtual void SetDimensions(int width, int height);

  engine::Vector2 PivotOffset() const;
  QBTableCellType CellType() const { return cellType; }
  // The widget's alpha 0 when hiding, 1 otherwise.
  void HideCell(bool hide);
  void SetRowLabelAnchors(int left, int right, int bottom, int top);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quenbrook::lists
