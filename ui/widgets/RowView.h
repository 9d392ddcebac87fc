#pragma once
// Rows of a pooled grid (lists/QBPoolableGridItem.h): RowView, a label row with a
// description and a background that row classes derive from, and RowWithToggleSlider, a
// settings row with an on/off slider.
//
// RowWithToggleSlider guarantees:
// - InitializeRow shows the inner-row background, or only the curved one for the last row;
//   shows the slider only when the row has a toggle; wires the slider to
//   OnToggleValueChanged(row index, state) and the tap object to OnRowClicked(row index).
// - The tap object carries one handler of the row at a time, however often the row is
//   initialised; it is removed when the row is disabled.
// - Hex codes go through Vintor's parser (white when a code does not parse); a part that is
//   not set is left out.
// Main thread only.
//
//   row.InitializeRow(i, "Mute Notifications", "333333", true, "13BB4C", "A5A5A5", i == last,
//                     [&](int, bool on) { mute(on); }, [&](int i) { open(i); });
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/lists/QBPoolableGridItem.h"
#include "ui/widgets/QBToggleSlider.h"

namespace quenbrook::widgets {

class RowView : public lists::QBPoolableGridItem {
 public:
  engine::Handle<engine::ui::Label> RowLabel, DescLabel;
  engine::Handle<engine::ui::Sprite> BG;

  virtual void SetRowLabel(const std::string& text);
  virtual void SetDescLabel(const std::string& text);
  // An empty sprite name keeps the sprite and changes only the colour.
  virtual void SetBG(const std::string& spriteName, engine::Color colour);
};

class RowWithToggleSlider : public lists::QBPoolableGridItem {
 public:
  engine::Handle<engine::ui::Label> mRowLabel;
  engine::Handle<QBToggleSlider> mToggleSlider;
  engine::Handle<engine::GameObject> rowClickBtn;
  engine::Handle<engine::GameObject> mMainRowBg, mCurvedRowBg;
  std::function<void(int rowIndex, bool value)> OnToggleValueChanged;
  std::function<void(int rowIndex)> OnRowClicked;
  int mCurrentRowIndex = 0;

  void InitializeRow(int rowIndex, const std::string& rowLabel, const std::string& labelFontColor, bool shouldAddToggle,
                     const std::string& toggleEnabledColor, const std::string& toggleDisabledColor, bool isLastItem,
                     std::function<void(int, bool)> onToggleValueChanged, std::function<void(int)> onRowClicked);
  // An empty colour code keeps the label's colour.
  void SetRowLabel(const std::string& text, const std::string& fontHexColor);
  void SetToggleState(bool isEnabled);

 protected:
  void OnDisable() override;

 private:
  void RemoveTapHandler();

  engine::Handle<engine::GameObject> tapObject_;
  engine::Event<engine::GameObject&>::Id tapHandler_ = 0;
};

}  // namespace quenbrook::widgets
