/*
 * Builds the call panel's scene objects and hands back view components whose fields already point
 * at their widgets, so the views need no lookups of their own. The four views of a call and the
 * ended, no-friends and no-network ones start from the same hidden frame with a card, then add a
 * header, tables, cards and buttons at fixed offsets from the card's centre. The two search
 * pickers share a second frame, with a search field, a table and a bottom bar. MainView puts the
 * views on one clear frame under a tap-taking fade. The floating button and its speech bubble are
 * built against that finished panel, while the canvas twin stands alone and has its parts follow
 * its disc.
 */
#include "calls/screens/CallPanelViews.h"

#include <algorithm>

#include "calls/screens/CallPanelParts.h"
#include "engine/Application.h"
#include "engine/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "platform/ui/CustomButton.h"
#include "platform/ui/QBColorUtility.h"

namespace quenbrook::callparts {
namespace {

using engine::GameObject;
using engine::Handle;

// 680 * 0.9 gives 612, so a table's rows run from -306 to 306 about the panel's centre and leave
// 34 units of card on each side.
constexpr int kTableWidth = int(kPanelWidth * 0.9);

// A canvas image kept centred on the engine-UI button's disc (by an offset in canvas units),
// its size times its own scale.
class DiscPart : public engine::ui::CanvasImage {
 public:
  // While this is unset, Follow leaves the rect alone, so a part can be created first and wired
  // afterwards.
  Handle<engine::ui::CanvasImage> disc;
  // The size is the one at scale 1, and the offset runs from the disc's centre to this image's
  // centre. The scale does not stretch the offset.
  engine::Vector2 size, offset;

 protected:
  // Places the part as soon as it is shown, so a ring or badge switched on after the disc was
  // dragged does not appear at its old place until the next LateUpdate.
  void OnEnable() override {
    CanvasImage::OnEnable();
    Follow();
  }
  // Runs after the frame's updates, so a disc moved in one of them is followed within the same
  // frame.
  void LateUpdate() override { Follow(); }

 private:
  void Follow() {
    if (!disc) return;
    // The scale is folded into the rect instead of being left to the transform, so an animated
    // part grows about the disc's centre. A 120 ripple at scale 1.5 on a disc at {0, 0, 120, 120}
    // gets {-30, -30, 180, 180}.
    const engine::Vector3 scale = transform().localScale();
    const float w = size.x * scale.x, h = size.y * scale.y;
    const engine::Rect& d = disc->rect;
    // Takes the disc's centre, adds the offset, then steps back by half the part's size. The
    // 44-unit mic badge at offset {42, -42} on a disc at {0, 0, 120, 120} lands at x = 60 + 42 -
    // 22 = 80 and y = 60 - 42 - 22 = -4.
    rect = {d.x + d.width / 2 + offset.x - w / 2, d.y + d.height / 2 + offset.y - h / 2, w, h};
  }
};

// A view's object, inactive while it is wired, with the panel's card as its background.
template <class View>
Handle<View> Frame(GameObject& parent, const std::string& name) {
  Handle<GameObject> object = Child(parent, name);
  // Must come before addComponent: on an active object the view could be enabled while its widget
  // fields are still empty. The builders below return the view still hidden.
  object->setActive(false);
  Handle<View> view = object->template addComponent<View>();
  view->m_ScreenId = name;
  Handle<engine::ui::Sprite> card = Picture(*object, "Background", "PopupCard", kDepth, kPanelWidth, kPanelHeight);
  // Only some view types have m_BGWidget. The test is made at compile time for each View, so a
  // type without the field still builds and simply gets no background handle.
  if constexpr (requires { view->m_BGWidget; }) view->m_BGWidget = card;
  view->m_ParentWidget = card;
  return view;
}

// A label whose top and bottom follow the card's top edge by these offsets, across the card.
Handle<engine::ui::Label> TopLabel(GameObject& parent, const engine::ui::Widget& card, const std::string& name,
                                   int fontSize, int top, int bottom) {
  // The width given here matches what the side anchors work out to, 680 - 20 - 20 = 640. The
  // anchors decide it from then on.
  Handle<engine::ui::Label> label = Text(parent, name, "", kDepth + 2, kPanelWidth - 40, fontSize);
  Handle<GameObject> target = engine::handleOf(card.gameObject());
  label->leftAnchor = {target, 0, 20};
  label->rightAnchor = {target, 1, -20};
  // Both vertical anchors measure from the card's top edge (relative 1), so moving the label means
  // changing both offsets, and their difference is its height.
  label->topAnchor = {target, 1, top};
  label->bottomAnchor = {target, 1, bottom};
  // Applies the anchors at once, so the label has its real rect before the view is first shown.
  label->updateAnchors();
  return label;
}

// Meant for objects made by CaptionButton, which carry a toolkit button. Those made by Button have
// only a collider and a click listener.
Handle<engine::ui::Button> ButtonOf(const Handle<GameObject>& object) { return object->getComponent<engine::ui::Button>(); }

// A button that fills its part of a bar, its sides anchored to the bar.
Handle<engine::ui::Button> BarButton(GameObject& bar, const std::string& name, const std::string& picture,
                                     const std::string& caption, float left, float right) {
  // The 300 x 80 size is only a start, since the anchors below replace it.
  Handle<GameObject> object = CaptionButton(bar, name, picture, caption, kDepth + 3, 300, 80);
  Handle<engine::ui::Widget> widget = object->getComponent<engine::ui::Widget>();
  Handle<GameObject> target = engine::handleOf(bar);
  // `left` and `right` are fractions of the bar, with 8 units kept free on each side. On a bar 600
  // wide, 0 to 0.5 gives 8 to 292, a button 284 wide, and two neighbours stand 16 apart.
  widget->leftAnchor = {target, left, 8};
  widget->rightAnchor = {target, right, -8};
  widget->bottomAnchor = {target, 0, 8};
  widget->topAnchor = {target, 1, -8};
  widget->updateAnchors();
  return ButtonOf(object);
}

// An input field on a tappable picture centred at x = 0; a caller that wants it elsewhere moves it
// afterwards.
Handle<engine::ui::InputField> Field(GameObject& parent, const std::string& name, const std::string& hint, int w,
                                     float y) {
  Handle<GameObject> object = Button(parent, name, "CallSearchField", kDepth + 2, w, 72, 0, y);
  Handle<engine::ui::InputField> input = object->addComponent<engine::ui::InputField>();
  input->label = Text(*object, "Text", "", kDepth + 3, w - 40, 30);
  // Labels made by Text read markup. It is turned off here so that typed brackets or colour codes
  // show as they were entered.
  input->label->setSupportEncoding(false);
  // The hint is handed to the input as its default text and not written into the label, so it
  // stays apart from what the user enters.
  input->defaultText = hint;
  return input;
}

}  // namespace

Handle<QBAudioCallWaitingView> WaitingView(GameObject& parent) {
  Handle<QBAudioCallWaitingView> view = Frame<QBAudioCallWaitingView>(parent, "WaitingView");
  GameObject& object = view->gameObject();
  // The header starts in its one-to-one position, 90 units tall.
  view->mHeaderLabel = TopLabel(object, *view->m_BGWidget, "Header", 34, QBAudioCallWaitingView::kOneToOneHeaderTop,
                                QBAudioCallWaitingView::kOneToOneHeaderTop - 90);
  // The ellipsis animator sits on the header's own object and drives that same label, so header
  // text and animation share one widget.
  view->m_AnimatedLabel = view->mHeaderLabel->gameObject().addComponent<ui::QBLabelWithAnimatedEllipsis>();
  view->m_AnimatedLabel->m_Label = view->mHeaderLabel;
  view->m_GroupNameLabel = Text(object, "GroupName", "", kDepth + 2, kPanelWidth - 40, 28, 0, 370);
  // The table for group calls and the one-person card below are both built and overlap in the
  // middle of the card, so the view has to show one and hide the other.
  view->m_InvitedTable = MemberTable(object, kTableWidth, 560, -20);
  view->mOneOnOneCallView = OneOnOneCard(object, 80);
  view->m_CallControlButtons = ControlStrip(object, -360);
  view->m_EndButton = ButtonOf(CaptionButton(object, "End", "CallEnd", "End", kDepth + 3, 560, 80, 0, -460));
  return view;
}

Handle<QBAudioCallAcceptView> AcceptView(GameObject& parent) {
  Handle<QBAudioCallAcceptView> view = Frame<QBAudioCallAcceptView>(parent, "AcceptView");
  GameObject& object = view->gameObject();
  view->m_HeaderLabel = TopLabel(object, *view->m_BGWidget, "Header", 40, QBAudioCallAcceptView::kGroupTop,
                                 QBAudioCallAcceptView::kGroupBottom);
  view->m_InvitedTable = MemberTable(object, kTableWidth, 640, -40);
  view->mOneOnOneCallView = OneOnOneCard(object, 40);
  // Accept is centred at 150 and Reject at -150, each 280 wide, which gives 10 to 290 and -290 to
  // -10: a gap of 20 between them.
  view->m_AcceptButton = ButtonOf(CaptionButton(object, "Accept", "CallAccept", "Accept", kDepth + 3, 280, 80, 150, -460));
  view->m_RejectButton =
      ButtonOf(CaptionButton(object, "Reject", "CallReject", "Reject", kDepth + 3, 280, 80, -150, -460));
  return view;
}

namespace {

// A picker's panel: its card, the back button and search field on top, its table with the row
// template `Row`, and the bottom bar with the action button.
template <class Picker, class Row>
Handle<Picker> SearchPanel(GameObject& parent, const std::string& name, const std::string& hint,
                           const std::function<void(Row&, float left)>& dressRow) {
  Handle<GameObject> object = Child(parent, name);
  // Hidden before the picker component is added, for the same reason as in Frame. It stays hidden
  // until its owner opens it.
  object->setActive(false);
  Handle<Picker> picker = object->template addComponent<Picker>();
  picker->m_ScreenId = name;
  picker->m_ParentWidget = Picture(*object, "Background", "PopupCard", kDepth + 5, kPanelWidth, kPanelHeight);
  picker->m_BackButton = Button(*object, "Back", "Back", kDepth + 7, 72, 72, -kPanelWidth / 2.0f + 56, 460);
  picker->m_SearchInput = Field(*object, "Search", hint, kPanelWidth - 160, 460);
  // Field centres itself at x = 0, where this 520-wide box would start at -260 and cover the right
  // edge of the back button at -248. Moved by 40, it runs from -220 to 300 and leaves 28 units
  // between them.
  picker->m_SearchInput->transform().setLocalPosition({40, 460, 0});
  Handle<lists::QBTableView> table = MemberTable(*object, kTableWidth, 760, -20);
  // Relies on MemberTable making its templates object the second child. If children are added or
  // reordered there, this index and the one in CreateView must change too.
  Handle<GameObject> templates = engine::handleOf(table->transform().child(1)->gameObject());
  Handle<Row> row = CellTemplate<Row>(*templates, "PickRow", "CallRow", kTableWidth, 96, lists::QBTableCellType::Row);
  // `left` is the row's left edge measured from its centre, -306 here, so the dressing code can
  // place parts from either end: left + n from the left, -left - n from the right.
  dressRow(*row, -kTableWidth / 2.0f);
  // Replaces the member row that MemberTable installed, so this table makes cells of type Row.
  table->RowTemplate = engine::handleOf(row->gameObject());
  picker->m_AudioCallTable = table;
  Handle<GameObject> bar = Child(*object, "ButtonBar", 0, -460);
  picker->m_ButtonsParent = bar;
  picker->m_ActionButton = CaptionButton(*bar, "Action", "CallStart", "", kDepth + 7, 560, 80);
  // Takes the caption by position, so the label has to stay the first child of a caption button.
  // The text starts empty and is written through this handle.
  picker->m_ButtonLabel = picker->m_ActionButton->transform().child(0)->gameObject().template getComponent<engine::ui::Label>();
  return picker;
}

// The parts every pickable row has: picture, name, online badge and selection circle.
template <class Row>
void DressPickRow(Row& row, float left) {
  // The placeholder is one depth below the picture at the same spot, so it shows until a texture
  // covers it. With left = -306 both are centred at -250 and reach from -286 to -214.
  Picture(row.gameObject(), "Placeholder", "Profile", kDepth + 2, 72, 72, left + 56);
  row.m_DisplayTexture = Child(row.gameObject(), "Picture", left + 56)->template addComponent<engine::ui::TextureWidget>();
  row.m_DisplayTexture->setSize(72, 72);
  row.m_DisplayTexture->setDepth(kDepth + 3);
  // Name and member line start at left + 110, clear of the picture's right edge at left + 86. The
  // pivot is on the left so that texts of different length line up.
  row.RowLabel = Text(row.gameObject(), "Name", "", kDepth + 2, kTableWidth - 260, 30, left + 110, 12);
  row.RowLabel->setPivot(engine::ui::Pivot::Left);
  row.DescLabel = Text(row.gameObject(), "Members", "", kDepth + 2, kTableWidth - 260, 22, left + 110, -22);
  row.DescLabel->setPivot(engine::ui::Pivot::Left);
  row.DescLabel->setColor(QBColorUtility::GetColor(kRowInk));
  row.m_OnlineCountLabel = Text(row.gameObject(), "Online", "", kDepth + 2, 160, 22, -left - 170, -22);
  row.m_OnlineCountLabel->setColor(QBColorUtility::GetColor(kRowInk));
  // Sits at the picture's lower right, with its dot drawn one depth above the picture.
  row.m_Badge = Child(row.gameObject(), "Badge", left + 84, -28)->template addComponent<StatusBadgeScript>();
  row.m_Badge->m_Badge = Picture(row.m_Badge->gameObject(), "Dot", "CallBadge", kDepth + 4, 24, 24);
  // Placed from the right edge: with left = -306 the circle is centred at 256 and ends at 280, 26
  // units inside the row.
  row.m_SelectionSprite = Picture(row.gameObject(), "Selection", "circle_outline", kDepth + 3, 48, 48, -left - 50);
}

// The join mark of an invited call: a picture without a collider, so that its tap is the row's.
Handle<GameObject> JoinMark(QBAudioCallRowView& row, float x) {
  return engine::handleOf(Picture(row.gameObject(), "Join", "CallJoinMark", kDepth + 3, 120, 56, x)->gameObject());
}

}  // namespace

Handle<QBAddFriendSelectorView> AddFriendPicker(GameObject& parent) {
  Handle<QBAddFriendSelectorView> picker =
      SearchPanel<QBAddFriendSelectorView, QBAddFriendRowView>(parent, "AddPeople", "Search friends", &DressPickRow<QBAddFriendRowView>);
  picker->m_ExcludeDisabledItems = true;
  picker->m_defaultScrollBottomAnchor = 120;
  return picker;
}

Handle<QBAudioCallSelectorView> CallSearchScreen(GameObject& parent) {
  Handle<QBAudioCallSelectorView> picker = SearchPanel<QBAudioCallSelectorView, QBAudioCallRowView>(
      parent, "Search", "Search friends and groups", [](QBAudioCallRowView& row, float left) {
        DressPickRow(row, left);
        // Only the call search adds join marks to its rows; the add-people picker uses the plain
        // dressing. With left = -306 the mark is centred at 226.
        row.m_JoinButton = JoinMark(row, -left - 80);
      });
  picker->m_defaultScrollBottomAnchor = 120;
  return picker;
}

Handle<QBAudioCallCreateView> CreateView(GameObject& parent) {
  Handle<QBAudioCallCreateView> view = Frame<QBAudioCallCreateView>(parent, "CreateView");
  GameObject& object = view->gameObject();
  // The log has a holder of its own, beside the start bar and the search screen, so it can be
  // hidden without hiding them.
  Handle<GameObject> callLog = Child(object, "CallLog");
  view->m_CallLogView = callLog;
  // 880 tall about y = 40 runs from -400 to 480, which stops 20 units above the start button's top
  // edge at -420.
  Handle<lists::QBTableView> table = MemberTable(*callLog, kTableWidth, 880, 40);
  view->m_AudioCallTable = table;
  // The same second-child rule as in SearchPanel. The extra headers and footers below join the
  // table's own templates there, inactive.
  GameObject& templates = table->transform().child(1)->gameObject();
  Handle<QBAudioCallRowView> row =
      CellTemplate<QBAudioCallRowView>(templates, "CallRow", "CallRow", kTableWidth, 96, lists::QBTableCellType::Row);
  DressPickRow(*row, -kTableWidth / 2.0f);
  row->m_JoinButton = JoinMark(*row, kTableWidth / 2.0f - 80);
  table->RowTemplate = engine::handleOf(row->gameObject());
  view->m_DummyHeader = engine::handleOf(HeaderTemplate(templates, kTableWidth)->gameObject());
  Handle<lists::QBTableHeaderWithButton> search = CellTemplate<lists::QBTableHeaderWithButton>(
      templates, "SearchHeader", "Clear", kTableWidth, 64, lists::QBTableCellType::Header);
  search->RowLabel = Text(search->gameObject(), "Title", "", kDepth + 2, kTableWidth - 120, 30, 0, 10);
  search->DescLabel = Text(search->gameObject(), "Description", "", kDepth + 2, kTableWidth - 120, 22, 0, -20);
  Handle<GameObject> searchButton = Button(search->gameObject(), "SearchButton", "search_icon", kDepth + 3, 56, 56,
                                           kTableWidth / 2.0f - 40);
  // The plain Button has no component that handles its look, so a CustomButton is added and given
  // the button's own sprite as background.
  search->m_Button = searchButton->addComponent<CustomButton>();
  search->m_Button->ButtonBG = searchButton->getComponent<engine::ui::Sprite>();
  // Equal to the button's 56 x 56 size above; change them together.
  search->iconSize = 56;
  view->m_SearchHeader = engine::handleOf(search->gameObject());
  // Two footers are kept ready: a 24-unit spacer and a 180-unit one with the invite section. The
  // view can pick either one when it fills the table.
  Handle<lists::QBTableFooter> plain =
      CellTemplate<lists::QBTableFooter>(templates, "PlainFooter", "Clear", kTableWidth, 24, lists::QBTableCellType::Footer);
  view->m_FooterPrefab = engine::handleOf(plain->gameObject());
  Handle<QBAudioCreateFooterView> invite = CellTemplate<QBAudioCreateFooterView>(
      templates, "InviteFooter", "Clear", kTableWidth, 180, lists::QBTableCellType::Footer);
  invite->RowLabel = Text(invite->gameObject(), "Text", "", kDepth + 2, kTableWidth, 24, 0, 70);
  invite->m_InviteFriendButtonView = InviteSection(invite->gameObject(), -10);
  view->m_FooterWithInvitePrefab = engine::handleOf(invite->gameObject());
  Handle<GameObject> bar = Child(object, "StartBar", 0, -460);
  view->m_ButtonsParent = bar;
  view->m_StartCallButton = ButtonOf(CaptionButton(*bar, "Start", "CallStart", "Start call", kDepth + 3, 560, 80));
  // The search screen is a child of this view, so it can only be seen while the view itself is
  // active.
  view->m_AudioCallSelectorView = CallSearchScreen(object);
  return view;
}

Handle<QBAudioCallInProgressView> InProgressView(GameObject& parent) {
  Handle<QBAudioCallInProgressView> view = Frame<QBAudioCallInProgressView>(parent, "InProgressView");
  GameObject& object = view->gameObject();
  // Everything except the add-people picker hangs under this object, so the call can be hidden as
  // a whole while the picker stays visible.
  Handle<GameObject> callPart = Child(object, "Call");
  view->m_CallView = callPart;
  view->m_HeaderLabel = Text(*callPart, "Header", "", kDepth + 2, kPanelWidth - 160, 36, 0, 460);
  view->m_EditButton = Button(*callPart, "Edit", "CallEditName", kDepth + 3, 64, 64, kPanelWidth / 2.0f - 60, 460);
  // Takes the same place and width as the header, so only one of the two should show. The field
  // starts hidden and the header visible.
  view->m_GroupNameInput = Field(*callPart, "Rename", "Name the call", kPanelWidth - 160, 460);
  view->m_GroupNameInput->gameObject().setActive(false);
  view->m_InvitedTable = MemberTable(*callPart, kTableWidth, 600, 0);
  view->mOneOnOneCallView = OneOnOneCard(*callPart, 80);
  view->m_CallControlButtons = ControlStrip(*callPart, -360);
  // The bar is an invisible picture and not a bare object because the buttons anchor to its edges:
  // its 600 x 96 gives each of them 284 x 80.
  Handle<engine::ui::Sprite> bar = Picture(*callPart, "ButtonBar", "Clear", kDepth + 1, 600, 96, 0, -460);
  view->m_LeaveButton = BarButton(bar->gameObject(), "Leave", "CallLeave", "Leave", 0, 0.5f);
  view->m_EndButton = BarButton(bar->gameObject(), "End", "CallEnd", "End", 0.5f, 1);
  // Each back is a child of its button, one depth below it. At 300 x 96 it shows 8 units around
  // the 284 x 80 button, and the two backs meet in the middle of the bar.
  view->m_LeaveButtonBG = Picture(view->m_LeaveButton->gameObject(), "Back", "CallButtonBar", kDepth + 2, 300, 96);
  view->m_EndButtonBG = Picture(view->m_EndButton->gameObject(), "Back", "CallButtonBar", kDepth + 2, 300, 96);
  view->m_AudioCallGenericSearchView = AddFriendPicker(object);
  return view;
}

CallViews BuildCallViews(GameObject& parent) {
  // The braces follow the field order of CallViews and are evaluated left to right, which also
  // fixes the order of the views as children of `parent`.
  return {WaitingView(parent), AcceptView(parent), InProgressView(parent), CreateView(parent)};
}

Handle<QBAudioCallEndView> EndedView(GameObject& parent) {
  Handle<QBAudioCallEndView> view = Frame<QBAudioCallEndView>(parent, "EndedView");
  GameObject& object = view->gameObject();
  // The handle is dropped because this title is fixed text. The other parts are kept for the view
  // to fill.
  Text(object, "Header", "Call ended", kDepth + 2, kPanelWidth - 40, 40, 0, 460);
  view->m_InvitedTable = MemberTable(object, kTableWidth, 760, -40);
  view->mOneOnOneCallView = OneOnOneCard(object, 40);
  return view;
}

Handle<QBAudioCallNoFriendsView> NoFriendsView(GameObject& parent) {
  Handle<QBAudioCallNoFriendsView> view = Frame<QBAudioCallNoFriendsView>(parent, "NoFriendsView");
  GameObject& object = view->gameObject();
  view->mStatusLabel = Text(object, "Description", "", kDepth + 2, kPanelWidth - 80, 34, 0, 160);
  // Room for several lines: 200 tall about y = 160 covers 60 to 260.
  view->mStatusLabel->setHeight(200);
  view->mInviteSection = InviteSection(object, -200);
  // Looks the caption up by the name CaptionButton gives it, so the three buttons of the invite
  // section must be caption buttons. InviteSection has to run first, since it fills the button
  // handles read here.
  auto caption = [](const Handle<GameObject>& button) { return button->transform().find("Label")->gameObject().getComponent<engine::ui::Label>(); };
  view->mInviteBtnLabel = caption(view->mInviteSection->mInviteFriendsBtn);
  view->mWhatsAppShareLabel = caption(view->mInviteSection->mWhatsAppShareBtn);
  view->mShareBtnLabel = caption(view->mInviteSection->mShareGameLinkBtn);
  return view;
}

Handle<QBAudioCallNoNetworkView> NoNetworkView(GameObject& parent) {
  Handle<QBAudioCallNoNetworkView> view = Frame<QBAudioCallNoNetworkView>(parent, "NoNetworkView");
  GameObject& object = view->gameObject();
  view->mHeaderLabel = Text(object, "Header", "", kDepth + 2, kPanelWidth - 40, 40, 0, 300);
  view->mGroupNameLabel = Text(object, "GroupName", "", kDepth + 2, kPanelWidth - 40, 30, 0, 220);
  view->mStatusLabel = Text(object, "Description", "", kDepth + 2, kPanelWidth - 80, 34, 0, 40);
  // The same height as the no-friends text. About y = 40 it covers -60 to 140 and stays below the
  // group name at 220.
  view->mStatusLabel->setHeight(200);
  return view;
}

Handle<QBAudioCallMainView> MainView(GameObject& parent) {
  Handle<GameObject> object = Child(parent, "MainView");
  object->setActive(false);
  Handle<QBAudioCallMainView> panel = object->addComponent<QBAudioCallMainView>();
  panel->m_ScreenId = "MainView";
  // Wide enough to cover the screen in either orientation, under the panel's card.
  panel->m_FadedOverlay = Button(*object, "FadedBg", "FadedBg", kDepth - 1, 4000, 4000);
  // An invisible widget the size of a view's card. It is the parent of the views and also
  // m_ParentWidget, to which CallButton attaches its arrow, so it must be set before the panel is
  // passed there.
  Handle<engine::ui::Sprite> place = Picture(*object, "Frame", "Clear", kDepth - 1, kPanelWidth, kPanelHeight);
  panel->m_ParentWidget = place;
  // A plain pointer used only during this call; the object itself belongs to the scene.
  GameObject* frame = &place->gameObject();
  const CallViews calls = BuildCallViews(*frame);
  panel->m_AudioWaitingView = calls.waiting;
  panel->m_AudioCallAcceptView = calls.accept;
  panel->m_AudioCallInProgressView = calls.inProgress;
  panel->m_AudioCreateView = calls.create;
  panel->m_AudioCallEndedView = EndedView(*frame);
  panel->m_AudioCallNoFriendsView = NoFriendsView(*frame);
  panel->m_AudioCallNoNetworkView = NoNetworkView(*frame);
  // Depth 80 puts it over the views' own parts and still under the floating button, whose lowest
  // part is at 83.
  panel->m_LoadingView = engine::handleOf(Picture(*frame, "Loading", "LoadingIcon", kDepth + 20, 96, 96)->gameObject());
  panel->m_LoadingView->setActive(false);
  return panel;
}

Handle<QBAudioCallDescPopUp> DescPopUp(GameObject& parent, const Handle<GameObject>& callButton,
                                       const Handle<GameObject>& panel) {
  Handle<engine::ui::Sprite> root = Picture(parent, "CallDescPopUp", "Clear", kDepth + 10, 700, 175);
  GameObject& object = root->gameObject();
  // Hidden before the component is added, so the popup is not enabled while its fields are empty.
  object.setActive(false);
  Handle<QBAudioCallDescPopUp> popup = object.addComponent<QBAudioCallDescPopUp>();
  popup->mCallButton = callButton;
  popup->mAudioCallPanel = panel;
  // Each form: its tap area to dismiss it, the bubble and the text over it.
  struct Form {
    Handle<GameObject> holder;
    Handle<engine::ui::Sprite> bubble;
    Handle<engine::ui::Label> text;
  };
  // Makes one form on a clear tap area as large as its bubble. The text is 60 narrower than the
  // bubble (440 for the single line, 540 for the other), which leaves 30 on each side.
  auto form = [&](const std::string& name, int w, int h, int fontSize) {
    Handle<GameObject> holder = Button(object, name, "Clear", kDepth + 10, w, h);
    return Form{holder, Picture(*holder, "Bubble", "Bubble", kDepth + 11, w, h),
                Text(*holder, "Text", "", kDepth + 13, w - 60, fontSize)};
  };
  const Form one = form("SingleLine", 500, 100, 30);
  Handle<GameObject> single = one.holder;
  // Holder and dismiss button are one object, so a tap anywhere on the bubble reaches it, and
  // hiding the form removes the tap area as well.
  popup->mSingleLineDescHolder = popup->mSingleLineDismissButton = single;
  popup->mSingleLineDescBg = one.bubble;
  popup->mSingleLineDescLabel = one.text;
  // Beside the line, on the button's side (placed with it at each set-up).
  Handle<ProfileDisplay> picture = Child(one.text->gameObject(), "Picture")->addComponent<ProfileDisplay>();
  // Depth 72 lies between the bubble at 71 and the text at 73.
  Picture(picture->gameObject(), "Placeholder", "Profile", kDepth + 12, 72, 72);
  popup->mProfilePic = picture;
  const Form many = form("MultiLine", 600, 140, 28);
  Handle<GameObject> multi = many.holder;
  popup->mMultiLineDescHolder = popup->mMultiLineDismissButton = multi;
  popup->mMultiLineDescBg = many.bubble;
  popup->mMultiLineDescLabel = many.text;
  // The label keeps its width and grows downwards or upwards with its line count, so a long
  // description is not cut off.
  popup->mMultiLineDescLabel->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  // Both forms start hidden, so showing the popup alone displays nothing until one of them is
  // turned on.
  single->setActive(false);
  multi->setActive(false);
  return popup;
}

Handle<QBAudioCallButton> CallButton(GameObject& parent, QBAudioCallMainView& panel) {
  // Over the panel it opens and the bubble's card, under a game's match overlays (89 and up)
  // and the alerts.
  constexpr int kButtonDepth = kDepth + 25, kSize = 120;
  Handle<GameObject> object = Child(parent, "CallButton");
  object->setActive(false);
  Handle<QBAudioCallButton> button = object->addComponent<QBAudioCallButton>();
  // Ring, ripples, icon and badge are children of the head, so they move with it when it is
  // dragged. Depths run from 83 for the ripples to 88 for the badge, just under the match overlays
  // at 89; a part placed higher would cross them.
  Handle<GameObject> head = Button(*object, "Head", "CallFloatBG", kButtonDepth, kSize, kSize);
  button->mChatHeadDragGO = head;
  button->m_BG = head->getComponent<engine::ui::Sprite>();
  button->mGameIcon = Picture(*head, "Icon", "CallFloatIcon", kButtonDepth + 2, 72, 72);
  button->m_RingAnimation = engine::handleOf(Picture(*head, "Ring", "CallFloatRing", kButtonDepth - 1, 150, 150)->gameObject());
  button->m_RingAnimation->setActive(false);
  Handle<GameObject> speech = Child(*head, "Speech");
  speech->setActive(false);
  button->m_SpeechAnimation = speech;
  // The ripples are as large as the disc and lie behind it, so they come into view only when
  // scaled up. They are stored inner first, and code that uses them by index depends on that
  // order.
  for (const char* name : {"InnerRipple", "OuterRipple"})
    button->m_SpeechAnimationRipples.push_back(Picture(*speech, name, "CallFloatRipple", kButtonDepth - 2, kSize, kSize));
  button->mMicOffIndicator = engine::handleOf(Picture(*head, "MicOff", "CallMicOff", kButtonDepth + 3, 44, 44, 42, -42)->gameObject());
  button->mMicOffIndicator->setActive(false);
  // Without a parent widget on the panel the button gets no arrow, and m_ArrowPointerWidget stays
  // unset.
  if (engine::ui::Widget* card = panel.m_ParentWidget.get()) {
    Handle<engine::ui::Sprite> arrow =
        Picture(card->gameObject(), "Arrow", "CallArrow", kDepth, 100, 40, 0, float(kPanelHeight) / 2 + 50);
    // Only the sides get a target, leaving the height free of anchors. The side offsets are not
    // set here.
    arrow->leftAnchor.target = arrow->rightAnchor.target = engine::handleOf(card->gameObject());
    button->m_ArrowPointerWidget = arrow;
  }
  // The bubble is a sibling of the head and not its child, so a drag does not carry it along; it
  // gets the head's handle to place itself by.
  button->mAudioCallDescPopup = DescPopUp(*object, head, engine::handleOf(panel.gameObject()));
  return button;
}

Handle<QBAudioCallButton_EngineUI> EngineUICallButton(GameObject& parent) {
  constexpr float kSize = 120;
  // Over the game's overlay canvases, which it hides while the panel is open.
  constexpr int kCanvasOrder = 100;
  Handle<GameObject> holder = Child(parent, "EngineUICallButton");
  Handle<engine::ui::Canvas> canvas = holder->addComponent<engine::ui::Canvas>();
  // Canvas units are the toolkit's UI pixels (720 across the short side), so both buttons match.
  const int shortSide = std::min(engine::Application::screenWidth(), engine::Application::screenHeight());
  // A 1080-pixel short side gives 1.5. If no screen size is known yet, the scale is 1 rather than
  // 0, which would make the button vanish. It is worked out once, when the button is built.
  canvas->scaleFactor = shortSide > 0 ? float(shortSide) / 720 : 1;
  canvas->sortingOrder = kCanvasOrder;
  // Ring and ripples first: drawn under the disc.
  Handle<GameObject> ring = Child(*holder, "Ring"), speech = Child(*holder, "Speech");
  Handle<GameObject> object = Child(*holder, "CallButton");
  // Hides only the disc with its icon and badge. Ring and speech are siblings, so they have to be
  // switched on and off separately.
  object->setActive(false);
  Handle<engine::ui::CanvasImage> disc = object->addComponent<engine::ui::CanvasImage>();
  disc->spriteName = "CallFloatBG";
  disc->rect = {0, 0, kSize, kSize};
  auto part = [&disc](GameObject& on, const std::string& name, const std::string& sprite, float size,
                      engine::Vector2 offset = {}) {
    Handle<DiscPart> image = Child(on, name)->addComponent<DiscPart>();
    image->spriteName = sprite;
    // Keeps parts lying over the disc from catching the pointer, so taps and drags on the icon or
    // badge still reach the disc.
    image->raycastTarget = false;
    image->disc = disc;
    image->size = {size, size};
    image->offset = offset;
    return image;
  };
  Handle<QBAudioCallButton_EngineUI> twin = object->addComponent<QBAudioCallButton_EngineUI>();
  // One image serves as both the tap target and the background.
  twin->mButton = twin->mBgImageCompo = disc;
  twin->mRequiredImage = "CallFloatIcon";
  twin->mIconImageCompo = part(*object, "Icon", twin->mRequiredImage, 72);
  twin->mRingAnimHolder = ring;
  // Switched off before its ripples are added, so they are first enabled once their disc, size and
  // offset are set.
  ring->setActive(false);
  for (const char* name : {"Ripple0", "Ripple1"}) twin->mRingRipples.push_back(part(*ring, name, "CallFloatRing", kSize));
  twin->m_SpeechAnimation = speech;
  speech->setActive(false);
  for (const char* name : {"InnerRipple", "OuterRipple"}) part(*speech, name, "CallFloatRipple", kSize);
  // The same size and offset as on the toolkit's button, and so the same place on a disc of 120.
  twin->mMicOffIndicator = engine::handleOf(part(*object, "MicOff", "CallMicOff", 44, {42, -42})->gameObject());
  twin->mMicOffIndicator->setActive(false);
  // Returns the component on the inactive button object. The canvas above it stays active, so
  // activating the button object is enough to show it.
  return twin;
}

}  // namespace quenbrook::callparts
