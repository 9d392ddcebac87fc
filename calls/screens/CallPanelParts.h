#pragma once
// The call panels' scene, built in code: the member table with its header, member-row and
// footer templates, the one-person card, the control strip with my voice controls, the invite
// section, and the primitives they are made of (named objects, sprites from the art sheet,
// buttons that take taps, labels). Each builder returns the component it made, wired to its
// parts; templates are left inactive under a "Templates" object of their table.
//
//   Handle<lists::QBTableView> table = callparts::MemberTable(*panel, 640, 520, -40);
//   Handle<QBCallControlButtons> strip = callparts::ControlStrip(*panel, -420);
//
// Main thread only.
#include <string>

#include "calls/screens/QBAudioCallUserRowView.h"
#include "calls/screens/QBCallWidgets.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/lists/QBTableView.h"

namespace quenbrook::callparts {

// Drawing depths of the call panels: above the screens and the HUD, under the alerts.
inline constexpr int kDepth = 60;
// Texts on the panels' dark cards, and the plain texts on their light rows.
inline constexpr const char* kInk = "FFFFFF";
inline constexpr const char* kRowInk = "4B587A";

engine::Handle<engine::GameObject> Child(engine::GameObject& parent, const std::string& name, float x = 0,
                                         float y = 0);
// A sprite of the art sheet's picture `picture`.
engine::Handle<engine::ui::Sprite> Picture(engine::GameObject& parent, const std::string& name,
                                           const std::string& picture, int depth, int w, int h, float x = 0,
                                           float y = 0);
// A picture that takes taps (a box collider that follows its size and a click listener).
engine::Handle<engine::GameObject> Button(engine::GameObject& parent, const std::string& name,
                                          const std::string& picture, int depth, int w, int h, float x = 0,
                                          float y = 0);
// A button with a caption ("Label") and a toolkit button, which takes no taps while disabled.
engine::Handle<engine::GameObject> CaptionButton(engine::GameObject& parent, const std::string& name,
                                                 const std::string& picture, const std::string& caption, int depth,
                                                 int w, int h, float x = 0, float y = 0);
// A box collider following the object's widget, a click listener, and drags passed to the
// scroll view above it.
void MakeDraggableTappable(engine::GameObject& object);
// A label that reads markup.
engine::Handle<engine::ui::Label> Text(engine::GameObject& parent, const std::string& name, const std::string& text,
                                       int depth, int width, int fontSize, float x = 0, float y = 0);

// The member table of a panel: `w` x `h` centred at (0, y), its rows QBAudioCallUserRowViews,
// its headers QBTableHeaders, its footers bare cells.
engine::Handle<lists::QBTableView> MemberTable(engine::GameObject& parent, int w, int h, float y);
// A table template's cell of type T on a `w` x `h` row picture, taking taps and dragging the
// list; left inactive.
template <class T>
engine::Handle<T> CellTemplate(engine::GameObject& templates, const std::string& name, const std::string& picture,
                               int w, int h, lists::QBTableCellType type) {
  engine::Handle<engine::ui::Sprite> background = Picture(templates, name, picture, kDepth + 1, w, h);
  engine::GameObject& object = background->gameObject();
  object.setActive(false);
  MakeDraggableTappable(object);
  engine::Handle<T> cell = object.addComponent<T>();
  cell->ParentWidget = background;
  cell->BG = background;
  cell->cellType = type;
  return cell;
}
engine::Handle<QBAudioCallUserRowView> MemberRowTemplate(engine::GameObject& templates, int w);
engine::Handle<lists::QBTableHeader> HeaderTemplate(engine::GameObject& templates, int w);

engine::Handle<QBAudioCallOneonOneProfile> OneOnOneCard(engine::GameObject& parent, float y);
// The strip: the add-people button, my mic and speaker switches and the volume slider, in a
// row that closes up when the add-people button hides.
engine::Handle<QBCallControlButtons> ControlStrip(engine::GameObject& parent, float y);
engine::Handle<AudioGroupParticipantSetting> GroupVoiceControls(engine::GameObject& parent);
// One player's mute switch and volume slider, its icon animated while the player speaks.
engine::Handle<AudioParticipantSetting> PlayerVoiceControl(engine::GameObject& parent);
// The invite section: the invite-friends button, and the in-game part with the WhatsApp and
// share buttons.
engine::Handle<QBInviteFriendButtonView> InviteSection(engine::GameObject& parent, float y);

}  // namespace quenbrook::callparts
