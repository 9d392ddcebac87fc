/*
 * Draws the match by comparing, on each LateUpdate, what the controller's match says with what is
 * on screen. SetUp builds the board, seats and tokens once a match exists; after that ShowSeats
 * and ShowTokens refresh them, and ShowTokens starts a routine when a token's position has
 * changed. A token's `walking` flag hands it to its routine: until Walk or FlyHome clears it,
 * ShowTokens leaves the token's place and depth alone. Taps on dice and movable tokens go to the
 * controller, and the result comes back as changed match state. Token ids index tokenViews_, and
 * seat numbers index both seatViews_ and the match's seats.
 */
#include "games/board/match/LudoBoardView.h"

#include <algorithm>
#include <array>

#include "calls/screens/CallPanelParts.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonData.h"
#include "engine/ui/EventSystem.h"
#include "framework/QBDebug.h"
#include "framework/UtilPictures.h"
#include "engine/ui/Tweener.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/online/DQ_IngameLoadingScript.h"
#include "games/board/online/PodiumScreen.h"
#include "games/board/shell/BoardLabel.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/shell/Util.h"
#include "games/mini/common/SceneParts.h"
#include "platform/facade/QBSDKManager.h"

namespace jollivo::dicequest {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;

constexpr float kSeatX = 220, kSeatY = 470;
constexpr int kWalkingDepth = 320;  // a walking token passes over every resting one
// Above the idle buttons at 305, so the tap on a movable token is not taken by a neighbour's idle
// button, and below a walking token at 320.
constexpr int kRingedDepth = 310;
constexpr float kCharacterScale = 0.5f;
constexpr int kBubbleDepth = 340;
// Over a resting token in its yard: a tap there pokes its character.
constexpr int kIdleButtonDepth = 305;
constexpr int kPictureHeight = 85;  // a seat's picture, whichever kind it shows
constexpr const char* kDiceSkeleton = "R_Dicequest/Effect_SkeletonData/dice";
constexpr const char* kStarSkeleton = "R_Dicequest/Effect_SkeletonData/star";
// Game mode 2's opening walks finish while the loading screen still shows.
constexpr float kOpeningWalkSeconds = 4.0f;

// The standard colours the seats' tints take; the atlas draws the pictures in white.
engine::Color Tint(BoardColour colour) {
  switch (colour) {
    case BoardColour::Red: return {0.898f, 0.224f, 0.208f, 1};
    case BoardColour::Green: return {0.263f, 0.627f, 0.278f, 1};
    case BoardColour::Yellow: return {0.992f, 0.847f, 0.208f, 1};
    case BoardColour::Blue: return {0.118f, 0.533f, 0.898f, 1};
  }
  return engine::Color::white();
}

// Makes the name part of objects and sprites such as "YardRed" and "RedGotu". The arithmetic
// relies on ColourName giving a lowercase ASCII first letter.
std::string Capitalised(BoardColour colour) {
  std::string name = LudoBoard::ColourName(colour);
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

// The yard's centre, in rows and columns: the 6 by 6 corner of the seat's colour.
std::pair<float, float> YardCentre(BoardColour colour) {
  // Six rows have their middle between two cells: (1 + 6) / 2 = 3.5 and (10 + 15) / 2 = 12.5.
  switch (colour) {
    case BoardColour::Red: return {3.5f, 3.5f};
    case BoardColour::Green: return {3.5f, 12.5f};
    case BoardColour::Yellow: return {12.5f, 12.5f};
    case BoardColour::Blue: return {12.5f, 3.5f};
  }
  return {8, 8};
}

// The seats keep to the screen's corners by their board colour.
Vector3 SeatPosition(BoardColour colour) {
  switch (colour) {
    case BoardColour::Red: return {-kSeatX, kSeatY, 0};
    case BoardColour::Green: return {kSeatX, kSeatY, 0};
    case BoardColour::Yellow: return {kSeatX, -kSeatY, 0};
    case BoardColour::Blue: return {-kSeatX, -kSeatY, 0};
  }
  return {};
}

// Where a colour's skin comes in a pack's skins: blue, red, green, yellow.
size_t SkinIndex(BoardColour colour) {
  // The search stops at 3 without comparing it, so yellow is what remains and the result stays
  // within 0 to 3.
  size_t index = 0;
  while (index < 3 && LudoBoard::ColourOfIndex(static_cast<int>(index)) != colour) ++index;
  return index;
}

// A failed load is logged and the match goes on. ShowSeats and PlayStar ask the figure whether it
// is valid() before they play it.
std::shared_ptr<const engine::anim::SkeletonData> EffectSkeleton(const char* path) {
  engine::anim::SkeletonData::Loaded loaded = engine::anim::SkeletonData::load(path);
  if (!loaded) engine::logWarning(loaded.error);
  return loaded.data;
}

// An empty pack id stands for the default pack. Null comes back when the pack or its taunts can't
// be found, and PlayTaunts then stays silent for that token.
std::shared_ptr<SkinTaunt> SkinTauntOf(const std::string& packId, const std::string& skinId) {
  const std::shared_ptr<PackItem> pack = DQ_PackManager::GetPackById(packId.empty() ? PackItem::kDefaultPackId : packId);
  const std::shared_ptr<TauntItem> taunts = pack ? DQ_TauntManager::GetTauntById(pack->TauntId()) : nullptr;
  return taunts ? taunts->GetSkinById(skinId) : nullptr;
}

// A skeletal figure on its own object under `parent`, drawn by the UI camera at `depth`.
engine::Handle<engine::anim::SkeletonAnimation> MakeFigure(const std::string& name, GameObject& parent,
                                                           std::shared_ptr<const engine::anim::SkeletonData> data,
                                                           Vector3 at, float scale, int depth) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  object->transform().setLocalScale({scale, scale, 1});
  auto figure = object->addComponent<engine::anim::SkeletonAnimation>();
  figure->setSkeletonData(std::move(data));
  object->addComponent<engine::ui::FigureWidget>()->setDepth(depth);
  return figure;
}

const char* PlaceText(int place) {
  // Places count from zero, so 0 reads "1st"; a place outside 0 to 3 gives an empty text.
  static constexpr std::array<const char*, 4> kPlaces = {"1st", "2nd", "3rd", "4th"};
  return place >= 0 && place < 4 ? kPlaces[static_cast<size_t>(place)] : "";
}


}  // namespace

// Positions are relative to the board's centre, with y growing upwards while rows grow downwards.
// Cell 113 (row 8, column 8) is the origin; cell 92 (row 7, column 2) is at -6 widths across and 1
// width up.
Vector3 LudoBoardView::CellPosition(int cell, int cellWidth) {
  const float w = float(cellWidth);
  return {float(LudoBoard::ColumnOf(cell) - 8) * w, float(8 - LudoBoard::RowOf(cell)) * w, 0};
}

// Slots 0 and 1 are the upper pair and 2 and 3 the lower, even ones on the left, each one cell
// from the yard's centre both ways. Red's slot 0 is at (3.5 - 8 - 1) = -5.5 widths across and 8 -
// 3.5 + 1 = 5.5 up.
Vector3 LudoBoardView::YardSlotPosition(const std::string& seatName, int slot, int cellWidth) {
  const auto [row, column] = YardCentre(LudoBoard::ColourOf(seatName));
  const float w = float(cellWidth);
  const float dx = slot % 2 == 0 ? -1.0f : 1.0f, dy = slot < 2 ? 1.0f : -1.0f;
  return {(column - 8 + dx) * w, (8 - row + dy) * w, 0};
}

void LudoBoardView::Awake() {
  // All later placing on the board multiplies this one width, so it is set before anything is laid
  // out.
  cellWidth_ = LudoBoard::CellWidth(kMaxLudoBoardArea);
  GameObject& top = gameObject();
  common::MakeSprite("Background", top, "dq_background", 720, 1280, {}, 0);
  board_ = GameObject::create("Board", top);
  boardPicture_ = GameObject::create("LudoBoard", *board_);
  // Tokens and board picture share the parent and its origin, so CellPosition serves both without
  // converting.
  tokens_ = GameObject::create("Tokens", *board_);
  seats_ = GameObject::create("Seats", top);
  loading_ = GameObject::create("Loading", top);
  common::MakeSprite("Shade", *loading_, "dq_loading", 720, 1280, {}, 500);
  // Its widgets are set before it first shows.
  loading_->setActive(false);
  auto loading = loading_->addComponent<DQ_IngameLoadingScript>();
  loading->sprt_ModeIcon = common::MakeSprite("ModeIcon", *loading_, "classic-icon", 300, 300, {0, 260, 0}, 501);
  loading->lbl_Mode = MakeBoardLabel("Mode", *loading_, {0, 40, 0}, 40, 501);
  loading->lbl_Loading = MakeBoardLabel("Label", *loading_, {0, -120, 0}, 48, 501);
  loading_->setActive(true);
}

// The board's picture is drawn once under the cells: the tokens and seats never change it.
// The board's base turns by `rotation` degrees so the local player's colour shows at the
// bottom-left seat: each corner shows the colour that the turn brings there, so the pieces
// of the picture stay upright.
void LudoBoardView::BuildBoardPicture(int rotation) {
  const int w = cellWidth_;
  // Brings any multiple of 90 into 0 to 3 turns: -90 gives -1 and then 3, the same picture as 270.
  const int quarterTurns = ((rotation / 90) % 4 + 4) % 4;
  // The menu's colour order runs clockwise round the corners from the bottom left: blue, red,
  // green, yellow. One quarter turn therefore moves each corner one colour on, and the bottom-left
  // corner shows red instead of blue. Only tints pass through here; cell numbers and seat names
  // stay as they are.
  auto shown = [quarterTurns](BoardColour colour) {
    int index = 0;
    while (LudoBoard::ColourOfIndex(index) != colour) ++index;
    return LudoBoard::ColourOfIndex((index + quarterTurns) % 4);
  };
  GameObject& picture = *boardPicture_;
  // One entry more than there are cells lets a cell number be the index; entry 0 stays empty, as
  // do cells that get no square below.
  glows_.assign(LudoBoard::kCellCount + 1, {});
  common::MakeSprite("Base", picture, "dq_board", 15 * w + 12, 15 * w + 12, {}, 1);
  Handle<GameObject> cells = GameObject::create("Cells", picture);
  for (int cell = 1; cell <= LudoBoard::kCellCount; ++cell) {
    const int row = LudoBoard::RowOf(cell), column = LudoBoard::ColumnOf(cell);
    // True when exactly one of row and column is in the middle band, which picks the four arms.
    // Yard cells fail both tests and the 3 by 3 centre passes both; cell 112 (row 8, column 7) is
    // left out that way, although ZoneOf calls it red.
    const bool cross = (row >= 7 && row <= 9) != (column >= 7 && column <= 9);
    if (!cross) continue;
    auto square = common::MakeSprite(std::to_string(cell), *cells, "dq_cell", w, w, CellPosition(cell, w), 2);
    if (auto zone = LudoBoard::ZoneOf(cell)) square->setColor(Tint(shown(*zone)));
    // Made hidden once per square and reused by FlashGlow, so a walking token creates no objects.
    auto glow = common::MakeSprite("Glow", square->gameObject(), "blueGlow", w, w, {}, 3);
    glow->gameObject().setActive(false);
    glows_[static_cast<size_t>(cell)] = glow;
    if (LudoBoard::IsStar(cell)) common::MakeSprite("Star", square->gameObject(), "dq_star", w - 6, w - 6, {}, 4);
    if (auto arrow = LudoBoard::ArrowOf(cell)) {
      // The mark points the way into the home column: the entry's angle from the right.
      const char* direction = arrow->ratation == 0 ? "right" : arrow->ratation == -90 ? "down" : arrow->ratation == 180 ? "left" : "up";
      auto mark = common::MakeSprite("Arrow", square->gameObject(), std::string("dq_arrow_") + direction, w / 2, w / 2, {}, 4);
      // Index 57 - 7 = 50 is the last loop cell before the home column, 106 on red's path. Each
      // arrow cell holds that place on one colour's path only, and that colour, turned with the
      // board, tints the mark.
      for (BoardColour colour : {BoardColour::Red, BoardColour::Green, BoardColour::Yellow, BoardColour::Blue})
        if (LudoBoard::PathOf(LudoBoard::SeatNameOf(colour))[LudoBoard::kPathLength - 7] == cell) mark->setColor(Tint(shown(colour)));
    }
  }
  for (BoardColour colour : {BoardColour::Red, BoardColour::Green, BoardColour::Yellow, BoardColour::Blue}) {
    const std::string seat = LudoBoard::SeatNameOf(colour);
    const auto [row, column] = YardCentre(colour);
    const Vector3 centre{(column - 8) * float(w), (8 - row) * float(w), 0};
    auto yard = common::MakeSprite("Yard" + Capitalised(colour), picture, "dq_yard", 6 * w, 6 * w, centre, 2);
    yard->setColor(Tint(shown(colour)));
    common::MakeSprite("Inner", yard->gameObject(), "dq_yard", 4 * w, 4 * w, {}, 3);
    for (int slot = 0; slot < 4; ++slot) {
      // The slot is given relative to the board's centre but its sprite hangs under the yard, so
      // the yard's centre is taken off again below.
      const Vector3 at = YardSlotPosition(seat, slot, w);
      common::MakeSprite("Slot" + std::to_string(slot), yard->gameObject(), "dq_yard_slot", w, w,
                         {at.x - centre.x, at.y - centre.y, 0}, 4)->setColor(Tint(shown(colour)));
    }
  }
  // The centre square: each colour's triangle points in from the side of its home column.
  const float side = float(w);
  common::MakeSprite("HomeRed", picture, "dq_home_right", 3 * w / 2, 3 * w, {-side, 0, 0}, 3)->setColor(Tint(shown(BoardColour::Red)));
  common::MakeSprite("HomeGreen", picture, "dq_home_down", 3 * w, 3 * w / 2, {0, side, 0}, 3)->setColor(Tint(shown(BoardColour::Green)));
  common::MakeSprite("HomeYellow", picture, "dq_home_left", 3 * w / 2, 3 * w, {side, 0, 0}, 3)->setColor(Tint(shown(BoardColour::Yellow)));
  common::MakeSprite("HomeBlue", picture, "dq_home_up", 3 * w, 3 * w / 2, {0, -side, 0}, 3)->setColor(Tint(shown(BoardColour::Blue)));
}

// The order of names fixes each seat's index, and SetUp and ShowSeats use that index for
// match.Seats() too. Reordering this list alone would dress seats with another player's data.
void LudoBoardView::BuildSeats() {
  seatViews_.clear();
  // Loaded once and shared by the four rolling dice.
  const auto rolling = EffectSkeleton(kDiceSkeleton);
  for (const char* name : {"BluePlayer", "RedPlayer", "GreenPlayer", "YellowPlayer"}) {
    SeatView seat;
    seat.root = GameObject::create(name, *seats_);
    seat.root->transform().setLocalPosition(SeatPosition(LudoBoard::ColourOf(name)));
    seat.highlight = common::MakeSprite("Highlight", *seat.root, "dq_seat_glow", 150, 150, {}, 9);
    auto pulse = engine::ui::ScaleTween::begin(seat.highlight->gameObject(), 0.5f, {1.1f, 1.1f, 1});
    pulse->style = engine::ui::Tweener::Style::PingPong;
    pulse->ignoreTimeScale = false;
    pulse->method = engine::ease::Method::EaseIn;
    seat.highlight->gameObject().setActive(false);
    seat.tab = common::MakeTappable("Tab", *seat.root, "blue_tab", 110, 110, {}, 10);
    seat.dice = common::MakeSprite("Dice", seat.tab->gameObject(), "Dice_1", 80, 80, {}, 11);
    seat.rollingDice = MakeFigure("RollingDice", seat.tab->gameObject(), rolling, {}, 1, 11);
    seat.rollingDice->gameObject().setActive(false);
    // The picture sits on the tab's inner side, where the screen's edge leaves it room; the
    // arrow points at the tab from beyond them, and the crown covers the picture.
    const float inner = SeatPosition(LudoBoard::ColourOf(name)).x < 0 ? 110.0f : -110.0f;
    const float arrowAt = inner > 0 ? 200.0f : 110.0f;
    seat.avatar = common::MakeSprite("Avatar", *seat.root, "UserIcon_01", 85, 85, {inner, 0, 0}, 12);
    seat.picture = vintor::Util::CreateTexture(*seat.root, "Picture", 85, 85, 12);
    seat.picture->transform().setLocalPosition({inner, 0, 0});
    seat.picture->gameObject().setActive(false);
    seat.arrow = common::MakeSprite("Arrow", *seat.root, "blue_arrow", 48, 48, {arrowAt, 0, 0}, 12);
    // The arrow swings between its place and 30 to the left of it.
    auto bob = engine::ui::PositionTween::begin(seat.arrow->gameObject(), 0.3f, {arrowAt - 30, 0, 0});
    bob->style = engine::ui::Tweener::Style::PingPong;
    bob->ignoreTimeScale = false;
    bob->method = engine::ease::Method::EaseInOut;
    seat.name = MakeBoardLabel("Name", *seat.root, {0, -80, 0}, 28, 12);
    seat.crown = GameObject::create("Crown", *seat.root);
    seat.crown->transform().setLocalPosition({inner, 0, 0});
    common::MakeSprite("Picture", *seat.crown, "dq_crown", 80, 80, {}, 13);
    seat.winnerPos = MakeBoardLabel("lbl_WinnerPos", *seat.crown, {0, -50, 0}, 26, 14);
    seat.crown->setActive(false);
    seat.removedMsgBg = Handle<GameObject>(&common::MakeSprite("RemovedMsgBg", *seat.root, "dq_removed_banner", 220, 110, {}, 15)->gameObject());
    seat.removedMsgBg->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;
    seat.removedMsg = MakeBoardLabel("Label", *seat.removedMsgBg, {}, 26, 16);
    seat.removedMsgBg->setActive(false);
    // Under the name, shrunk away until its seat is set up.
    seat.voice = quenbrook::callparts::PlayerVoiceControl(*seat.root);
    seat.voice->transform().setLocalPosition({0, -130, 0});
    seat.voice->transform().setLocalScale({0, 0, 0});
    // Read before the push_back, so it is this seat's own index; the tap handler copies the number
    // and holds no reference to the local `seat`.
    const int index = static_cast<int>(seatViews_.size());
    engine::ui::EventListener::get(seat.tab->gameObject()).onClick.add([this, index](GameObject&) { OnDiceTapped(index); });
    seatViews_.push_back(seat);
  }
}

// Connects a seat's voice control only for a friends' match, inside a room, where both audio
// checks pass; otherwise the control hides itself. BuildSeats left it at scale zero, so the scale
// is restored first.
void LudoBoardView::SetUpVoice(SeatView& view, const LudoMatch& match, size_t seat) {
  using quenbrook::core::QBSDKManager;
  view.voice->transform().setLocalScale({1, 1, 1});
  PhotonGameManager* manager = PhotonGameManager::Instance();
  // Stays null unless there is a manager that is in a room, which lets the test below cover both.
  // The pointer is used only within this call.
  const auto* room = manager && manager->Rooms().InRoom() ? &*manager->Rooms().Room() : nullptr;
  if (!PlayerProfile::IsFriendMode || !room || !QBSDKManager::DoesGameSupportAudioChat() ||
      !QBSDKManager::CanGameCreateAudioChannel()) {
    view.voice->Hide();
    return;
  }
  const PlayerData& player = match.Seats()[seat].pData;
  view.voice->Initialize(match.Settings().playerIds[seat], room->name, player.isMe);
}

// Runs once, from the first LateUpdate that finds a match. BuildSeats has to come before the loop,
// which fills in the views it creates.
void LudoBoardView::SetUp(const LudoInGameScript& controller) {
  setUp_ = true;
  const LudoMatch& match = controller.Match();
  BuildBoardPicture(match.BoardRotation());
  BuildSeats();
  // Sized once, before any view is filled, so a token id can be the index. An id that no seat owns
  // keeps an empty root, and ShowTokens skips it.
  tokenViews_.assign(static_cast<size_t>(match.Table().TokenCount()), {});
  const auto star = EffectSkeleton(kStarSkeleton);
  for (size_t s = 0; s < match.Seats().size(); ++s) {
    const LudoSeat& seat = match.Seats()[s];
    SeatView& view = seatViews_[s];
    const std::string colour = LudoBoard::ColourName(seat.playing);
    view.tab->setSpriteName(colour + "_tab");
    view.arrow->setSpriteName(colour + "_arrow");
    view.name->setText(seat.PlayerName);
    view.highlight->setColor(Tint(seat.playing));
    Util::SetSpriteWithHeight(*view.avatar, seat.pData.sAvatar, kPictureHeight);
    view.avatar->gameObject().setActive(!seat.pData.sAvatar.empty());
    DQ_Util::ShowPlayerPicture(view.picture, view.avatar, seat.pData.isMe, seat.pData.sUrl, kPictureHeight);
    if (!seat.arrGotu.empty()) SetUpVoice(view, match, s);
    // A seat without tokens takes no part in the match: it is hidden whole, and its voice control
    // was not set up above.
    view.root->setActive(!seat.arrGotu.empty());
    Handle<GameObject> group = GameObject::create(seat.name, *tokens_);
    for (size_t i = 0; i < seat.arrGotu.size(); ++i) {
      TokenView& token = tokenViews_[static_cast<size_t>(seat.arrGotu[i])];
      // The id is the token's number across the whole match, while `slot` is its number within the
      // seat and picks its place in the yard.
      token.id = seat.arrGotu[i];
      token.seat = static_cast<int>(s);
      token.slot = static_cast<int>(i);
      token.root = GameObject::create("Gotu" + std::to_string(i), *group);
      token.root->transform().setLocalPosition(YardSlotPosition(seat.name, token.slot, cellWidth_));
      token.body = common::MakeTappable("Body", *token.root, Capitalised(seat.playing) + "Gotu", cellWidth_, cellWidth_, {}, 102);
      // The area that takes the tap is set apart from the picture's size, which is only one cell.
      common::WidenHitArea(*token.body, {common::kFingerSize, common::kFingerSize});
      token.ring = common::MakeSprite("Ring", *token.root, "dq_gotu_ring", cellWidth_ + 12, cellWidth_ + 12, {}, 100);
      token.ring->gameObject().setActive(false);
      // The crown hangs under the seat's group and not under the token's root, so it stays when
      // ReachHome hides the root. It marks the token's slot in the yard, not the centre cell.
      token.homeCrown = Handle<GameObject>(&common::MakeSprite("HomeCrown" + std::to_string(i), *group, "dq_crown", cellWidth_, cellWidth_,
                                           YardSlotPosition(seat.name, token.slot, cellWidth_), 104)->gameObject());
      token.homeCrown->setActive(false);
      DressToken(token, seat.sPackId, seat.playing);
      // On line each of the four speaks as its own skin of the pack; off line all as the seat's.
      token.skinTaunt = SkinTauntOf(seat.sPackId, PlayerProfile::isOnLineMode ? std::to_string(i + 1) : seat.sSkinName);
      // Also under the group: the line for reaching home is spoken after the token's root has been
      // switched off.
      token.bubble = GameObject::create("Bubble" + std::to_string(i), *group);
      token.bubbleBg = common::MakeSprite("Background", *token.bubble, "dq_speech", 230, 64, {}, kBubbleDepth);
      token.bubbleBg->type = engine::ui::Sprite::Type::Sliced;
      token.bubbleText = MakeBoardLabel("Label", *token.bubble, {}, 24, kBubbleDepth + 1);
      token.bubble->setActive(false);
      token.star = MakeFigure("Star", *token.root, star, {}, 1, kWalkingDepth + 10);
      token.star->gameObject().setActive(false);
      // Handlers keep the id by value and look the view up at the time of the tap.
      const int id = token.id;
      engine::ui::EventListener::get(token.body->gameObject()).onClick.add([this, id](GameObject&) { OnTokenTapped(id); });
      // A picture-less widget draws nothing: the character over it is what the player pokes.
      Handle<GameObject> idle = GameObject::create("IdleSound", *token.root);
      token.idleButton = idle->addComponent<engine::ui::TextureWidget>();
      idle->addComponent<engine::BoxCollider>();
      token.idleButton->autoResizeBoxCollider = true;
      token.idleButton->setSize(cellWidth_, cellWidth_);
      token.idleButton->setDepth(kIdleButtonDepth);
      idle->setActive(false);
      engine::ui::EventListener::get(*idle).onClick.add([this, id](GameObject&) { IdleSoundPlayButtonTap(id); });
    }
  }
}

void LudoBoardView::LateUpdate() {
  Handle<LudoInGameScript> controller = LudoInGameScript::Instance();
  if (!controller) return;
  // Set before the match test, so the loading screen can show while there is no match yet.
  loading_->setActive(controller->m_LoadingScreenShown);
  if (!controller->HasMatch()) return;
  // Building waits for the match because the board's turn, the seats and the token count all come
  // from it.
  if (!setUp_) SetUp(*controller);
  // The podium covers the board: no line is left speaking over it.
  if (auto podium = PodiumScreen::Instance(); podium && podium->shown > 0)
    for (TokenView& token : tokenViews_)
      if (token.bubble) token.bubble->setActive(false);
  ShowSeats(*controller);
  ShowTokens(*controller);
}

void LudoBoardView::ShowSeats(const LudoInGameScript& controller) {
  const LudoMatch& match = controller.Match();
  // -1 equals no seat index, so during loading and after the game every seat is dimmed, with no
  // dice, arrow or glow.
  const int current = controller.isGameOver || controller.m_LoadingScreenShown ? -1 : match.SelectedPlayer();
  for (size_t s = 0; s < seatViews_.size(); ++s) {
    const LudoSeat& seat = match.Seats()[s];
    SeatView& view = seatViews_[s];
    const bool turn = static_cast<int>(s) == current;
    const std::string& removed = controller.removedMsg[s];
    // Done only on the first pass that finds a message, as the banner stays up from then on.
    // Hiding the tab takes the dice with it, so a removed seat can no longer be tapped to roll.
    if (!removed.empty() && !view.removedMsgBg->activeSelf()) {
      view.removedMsg->setText(removed);
      view.removedMsgBg->setActive(true);
      view.tab->gameObject().setActive(false);
      view.name->gameObject().setActive(false);
    }
    view.tab->setAlpha(turn ? 1.0f : 0.45f);
    view.dice->gameObject().setActive(turn);
    view.arrow->gameObject().setActive(turn && controller.isArrowShown);
    // Touched only when the turn changes; resetting the scale on every pass would cancel the
    // pulse.
    if (view.highlight->gameObject().activeSelf() != turn) {
      view.highlight->transform().setLocalScale({1, 1, 1});
      view.highlight->gameObject().setActive(turn);
    }
    const bool spinning = turn && controller.isDiceSpinning;
    // Starts the roll and its sound once per spin, since the active object marks a roll in
    // progress. With no valid skeleton the object stays off, and so the plain face stays visible
    // below.
    if (spinning && !view.rollingDice->gameObject().activeSelf() && view.rollingDice->valid()) {
      view.rollingDice->gameObject().setActive(true);
      view.rollingDice->timeScale = 1.5f;
      view.rollingDice->setToSetupPose();
      view.rollingDice->setAnimation(0, "dice_animation", false);
      Util::PlaySoundClipFromResource(Util::kRollDiceSound);
    } else if (!spinning && view.rollingDice->gameObject().activeSelf()) {
      view.rollingDice->gameObject().setActive(false);
    }
    // A last number below 1, as before any roll, shows as "Dice_1".
    if (turn) {
      // The face shows the last number; while the skeletal dice rolls it is shrunk away.
      view.dice->setSpriteName("Dice_" + std::to_string(std::max(1, controller.lastNumber)));
      // Asks whether the skeletal dice is really showing rather than whether a spin is on, so the
      // face is not hidden with nothing in its place.
      const float face = view.rollingDice->gameObject().activeSelf() ? 0.0f : 1.0f;
      view.dice->transform().setLocalScale({face, face, 1});
    }
    // The inactive crown marks a finish not yet shown, which keeps the sound to one playing.
    if (seat.bIsFullFinish && !view.crown->activeSelf()) {
      view.crown->setActive(true);
      view.winnerPos->setText(PlaceText(seat.pData.iPos));
      Util::PlaySoundClipFromResource(Util::kFullFinishedSound);
    }
  }
}

// Works out where a token that isn't moving belongs and returns the rest through the references:
// the depth of its ring, its index among the tokens on the cell, and its scale. It moves nothing
// itself; ShowTokens applies the result.
Vector3 LudoBoardView::RestingPosition(const LudoInGameScript& controller, const TokenView& token, int& depth,
                                       int& index, float& scale) const {
  const LudoMatch& match = controller.Match();
  // Cell 0 means the token is in its yard, where it has a slot to itself and needs no sharing.
  const int cell = match.Table().CellOf(token.id);
  if (cell == 0) {
    const Vector3 at = YardSlotPosition(match.Seats()[static_cast<size_t>(token.seat)].name, token.slot, cellWidth_);
    // Turns the height back into a row count to match DepthOf: a slot 5.5 widths up gives 8 - 5.5
    // - 0.5 = 2, so depth 114, the same as row 3.
    depth = 100 + 7 * int((float(8 * cellWidth_) - at.y) / float(cellWidth_) - 0.5f);
    index = 0;
    scale = 1;
    return at;
  }
  // The tokens resting on the cell, in arrival order; one still walking there is not yet on it.
  std::vector<int> resting;
  for (int id : match.Table().TokensOn(cell))
    if (!tokenViews_[static_cast<size_t>(id)].walking) resting.push_back(id);
  // A token not found in the list is treated as the first, which keeps the index usable.
  const auto it = std::find(resting.begin(), resting.end(), token.id);
  index = it == resting.end() ? 0 : static_cast<int>(it - resting.begin());
  // At least one token is asked for, so the layout always has an entry for index 0.
  const LudoBoard::TokenLayout layout = LudoBoard::LayoutFor(std::max<int>(1, static_cast<int>(resting.size())));
  // The ring at the cell's depth, token i at it + 2 + i: later arrivals draw over earlier ones.
  depth = LudoBoard::DepthOf(cell);
  scale = layout.scale;
  Vector3 at = CellPosition(cell, cellWidth_);
  // Tokens spread sideways only: two on a cell stand 12 left and 12 right of its centre at scale
  // 0.7.
  at.x += layout.offsets[static_cast<size_t>(index)];
  return at;
}

// Compares each token's position in the match with the one last shown. A higher one starts Walk, a
// lower one starts FlyHome, and an equal one is simply placed again, so tokens close up or spread
// out as others come and go.
void LudoBoardView::ShowTokens(const LudoInGameScript& controller) {
  const LudoMatch& match = controller.Match();
  // A token that moved is walking, or starts to in this pass.
  const bool anyWalking = std::any_of(tokenViews_.begin(), tokenViews_.end(), [&](const TokenView& t) {
    return t.walking || (t.root && match.Table().Token(t.id).iPos > t.shownPos);
  });
  // Tokens captured together leave 0.2 s apart: the first at once, the second after 0.2 s, the
  // third after 0.4 s.
  float flyDelay = 0;
  for (TokenView& token : tokenViews_) {
    if (!token.root) continue;
    // A token resting in its yard can be poked once the board shows, unless it may move: then
    // a tap moves it.
    const Gotu& resting = match.Table().Token(token.id);
    const bool mayMove = std::find(controller.ringedTokens.begin(), controller.ringedTokens.end(), token.id) !=
                         controller.ringedTokens.end();
    token.idleButton->gameObject().setActive(!controller.m_LoadingScreenShown && !token.walking && token.shownPos == 1 &&
                                             resting.iPos == 1 && !resting.isFinish && !mayMove &&
                                             !match.Seats()[static_cast<size_t>(token.seat)].bIsFullFinish);
    // The routine owns the token now; placing it here would pull it off its path.
    if (token.walking) continue;
    // Comes after the walking test, so a token on the move when its player is removed finishes
    // first and is hidden on a later pass.
    if (!controller.removedMsg[static_cast<size_t>(token.seat)].empty()) {
      token.root->setActive(false);
      continue;
    }
    const Gotu& gotu = match.Table().Token(token.id);
    const bool ringed = std::find(controller.ringedTokens.begin(), controller.ringedTokens.end(), token.id) !=
                        controller.ringedTokens.end();
    token.ring->gameObject().setActive(ringed);
    if (gotu.iPos > token.shownPos) {
      // Set before the routine starts, so no later pass can start a second walk for the same move.
      token.walking = true;
      startRoutine(Walk(token.id, token.shownPos, gotu.iPos), "walk");
      continue;
    }
    if (gotu.iPos < token.shownPos) {
      // anyWalking was worked out before the loop, so one captured token taking off does not hold
      // back the others captured with it.
      if (anyWalking) continue;  // captured: it flies home once the token that took it stops
      token.walking = true;
      startRoutine(FlyHome(token.id, flyDelay), "fly");
      flyDelay += 0.2f;
      continue;
    }
    if (gotu.isFinish) {
      // By this point the last step has been shown, as the positions are equal. The flag lets
      // ReachHome start once, and the token is not placed again afterwards.
      if (!token.shownHome) {
        token.shownHome = true;
        startRoutine(ReachHome(token.id), "home");
      }
      continue;
    }
    int depth = 0, index = 0;
    float scale = 1;
    const Vector3 at = RestingPosition(controller, token, depth, index, scale);
    // Written on every pass, because another token's arrival or departure changes this one's
    // offset and scale.
    token.root->transform().setLocalPosition(at);
    token.root->transform().setLocalScale({scale, scale, 1});
    token.ring->setDepth(depth);
    // A token that may move draws over the tokens that may not, so a tap on it reaches it.
    SetTokenDepth(token, (ringed ? kRingedDepth : depth) + 2 + index);
  }
}

// Moves a token one cell at a time from position `from` to `to`; position 1 is the yard. `to` must
// be greater than `from`, which ShowTokens makes sure of before starting it, or the step time
// below would divide by zero.
engine::Routine LudoBoardView::Walk(int id, int from, int to) {
  Handle<LudoInGameScript> controller = LudoInGameScript::Instance();
  const Gotu& gotu = controller->Match().Table().Token(id);
  // A copy, since the routine reads it again after many waits.
  const std::vector<int> path = gotu.pathTile;
  // Game mode 2's opening walks neither glow nor play the star.
  const bool opening = controller->m_LoadingScreenShown;
  // An opening walk of 48 steps gets at most 4 / 48, about 0.083 s, for each step, so it ends
  // within the time allowed; a short one keeps the usual pace.
  const float step = opening ? std::min(kStepSeconds, kOpeningWalkSeconds / float(to - from)) : kStepSeconds;
  TokenView* token = &tokenViews_[static_cast<size_t>(id)];
  const double start = engine::Time::time();
  SetTokenDepth(*token, kWalkingDepth);
  token->ring->gameObject().setActive(false);
  // FlyHome reads this to know who made the capture and should speak.
  lastWalker_ = id;
  // The count goes up only when a token leaves the yard outside the opening, so a seat speaks on
  // every second such exit.
  if (!opening && from == 1 && seatViews_[static_cast<size_t>(token->seat)].iRndPlayGetOut++ % 2 == 0)
    PlayTaunts(id, Taunt::GET_OUT);
  token->root->transform().setLocalScale({1, 1, 1});
  for (int pos = from + 1; pos <= to; ++pos) {
    // Positions count from 1 and the path from 0.
    const int cell = path[static_cast<size_t>(pos - 1)];
    // The cell it leaves glows in its colour; in its yard it stands on none.
    if (!opening) Util::PlaySoundClipFromResource(Util::kMoveTokenSound);
    // The cell being left is one entry before the target. A step from position 1 to 2 lights
    // nothing; the step from 2 to 3 lights path[1].
    if (!opening && pos - 1 >= 2) FlashGlow(path[static_cast<size_t>(pos - 2)], token->suffix);
    // The home animation starts together with the last step, not after it.
    if (pos == static_cast<int>(path.size())) PlayToken(*token, "home", false);
    // The match's pace is game time: the tweens keep to it, not to the wall clock.
    engine::ui::PositionTween::begin(*token->root, step, CellPosition(cell, cellWidth_))->ignoreTimeScale = false;
    // Each hop starts from normal size, grows to 1.3 in half a step and shrinks back in the other
    // half.
    token->body->transform().setLocalScale({1, 1, 1});
    auto hop = engine::ui::ScaleTween::begin(token->body->gameObject(), step / 2, {1.3f, 1.3f, 1});
    hop->style = engine::ui::Tweener::Style::PingPong;
    hop->ignoreTimeScale = false;
    // Steps keep to the move's whole time, as the controller counts it, not frame by frame.
    const double due = start + double(step) * double(pos - from);
    // The due time is counted from the start of the walk, so a late frame does not delay the steps
    // after it. The small allowance keeps rounding from costing one more frame.
    auto wait = engine::waitUntil([due] { return engine::Time::time() >= due - 1e-6; });
    co_await wait;
    // Looked up again after each wait rather than trusting a pointer held across it.
    token = &tokenViews_[static_cast<size_t>(id)];
    // Moves on with each finished step, while `walking` still keeps ShowTokens away.
    token->shownPos = pos;
  }
  // It stands on its last cell now, whatever the tweens' last frame left.
  engine::ui::PositionTween::begin(*token->root, 0, CellPosition(path[static_cast<size_t>(to - 1)], cellWidth_));
  // Ends the repeating hop at normal size.
  engine::ui::ScaleTween::begin(token->body->gameObject(), 0, {1, 1, 1});
  // From the next pass ShowTokens places the token again, and starts a new walk if the match has
  // moved it further meanwhile.
  token->walking = false;
  if (opening) co_return;
  // Reaching the end of the path takes precedence over the star, so one arrival plays one sound.
  if (to == static_cast<int>(path.size())) {
    Util::PlaySoundClipFromResource(Util::kTokenFinishedSound);
  } else if (LudoBoard::IsStar(path[static_cast<size_t>(to - 1)])) {
    Util::PlaySoundClipFromResource(Util::kSafeTileSound);
    startRoutine(PlayStar(id), "star");
  }
}

// Carries a captured token to its yard slot in 0.833 s. ShowTokens has already marked it as
// walking, so it stays on its cell during the delay.
engine::Routine LudoBoardView::FlyHome(int id, float delay) {
  // Read before any wait, because another token may start walking in the meantime and replace it.
  const int capturer = lastWalker_;
  if (delay > 0) {
    auto wait = engine::waitSeconds(delay);
    co_await wait;
  }
  TokenView* token = &tokenViews_[static_cast<size_t>(id)];
  const LudoSeat& seat = LudoInGameScript::Instance()->Match().Seats()[static_cast<size_t>(token->seat)];
  SetTokenDepth(*token, kWalkingDepth);
  token->root->transform().setLocalScale({1, 1, 1});
  PlayToken(*token, "death", false);
  const Vector3 slot = YardSlotPosition(seat.name, token->slot, cellWidth_);
  engine::ui::PositionTween::begin(*token->root, 0.833f, slot)->ignoreTimeScale = false;
  // The capturer speaks 0.3 s into the flight; the second wait covers the remaining 0.533 s.
  auto taunt = engine::waitSeconds(0.3f);
  co_await taunt;
  if (capturer >= 0) PlayTaunts(capturer, Taunt::CUT_SOMEONE);
  auto fly = engine::waitSeconds(0.833f - 0.3f);
  co_await fly;
  token = &tokenViews_[static_cast<size_t>(id)];
  engine::ui::PositionTween::begin(*token->root, 0, slot);
  PlayToken(*token, "idle", true);
  // Changed only on landing, so the token counts as away from the yard for the whole flight. If
  // the match has already moved it out again, the next pass starts a walk from here.
  token->shownPos = 1;
  token->walking = false;
}

// Shows the crown after 0.7 s, hides the token at 1 s and only then lets it speak. It needs no
// walking flag, because ShowTokens no longer places a finished token.
engine::Routine LudoBoardView::ReachHome(int id) {
  auto crown = engine::waitSeconds(0.7f);
  co_await crown;
  tokenViews_[static_cast<size_t>(id)].homeCrown->setActive(true);
  auto hide = engine::waitSeconds(0.3f);
  co_await hide;
  tokenViews_[static_cast<size_t>(id)].root->setActive(false);
  PlayTaunts(id, Taunt::REACH_HOME);
}

void LudoBoardView::DressToken(TokenView& token, const std::string& packId, BoardColour playing) {
  // Set before the early return below: the cells' glow uses this colour name even when the token
  // has no character.
  token.suffix = LudoBoard::ColourName(playing);
  const std::string id = packId.empty() ? PackItem::kDefaultPackId : packId;
  const std::shared_ptr<PackItem> pack = DQ_PackManager::GetPackById(id);
  DQ_PackManager::SkeletonPtr data = pack ? DQ_PackManager::CachedSkeleton(pack->SkeletonData()) : nullptr;
  if (!data) {
    vintor::QBDebug::LogWarning("[PopulatePack] skeleton data not found for " + id);
    // The token stays a plain disc that can still be played; PlayToken and SetTokenDepth check for
    // the missing character.
    return;
  }
  // It stands on its disc, drawn with it and hopping with it.
  token.character = MakeFigure("Character", token.body->gameObject(), std::move(data), {0, -float(cellWidth_) * 0.3f, 0},
                               kCharacterScale, token.body->depth());
  token.characterWidget = token.character->gameObject().getComponent<engine::ui::FigureWidget>();
  const std::vector<std::string> skins = pack->Skins();
  // A pack with too few skins keeps the figure's default one, where an unchecked index would read
  // past the list.
  if (const size_t index = SkinIndex(playing); index < skins.size()) token.character->setSkin(skins[index]);
  PlayToken(token, "idle", true);
}

// Animations are named per colour, such as "idle_red" or "death_blue".
void LudoBoardView::PlayToken(TokenView& token, const std::string& name, bool loop) {
  if (token.character) token.character->setAnimation(0, name + "_" + token.suffix, loop);
}

// Disc and character move together through the depths; changing one alone would let another token
// slip between them.
void LudoBoardView::SetTokenDepth(TokenView& token, int depth) {
  token.body->setDepth(depth);
  if (token.characterWidget) token.characterWidget->setDepth(depth);
}

void LudoBoardView::FlashGlow(int cell, const std::string& colour) {
  // Cells outside the board, and those without a square of their own such as the centre, are
  // ignored.
  if (cell < 1 || static_cast<size_t>(cell) >= glows_.size() || !glows_[static_cast<size_t>(cell)]) return;
  const Handle<engine::ui::Sprite>& glow = glows_[static_cast<size_t>(cell)];
  glow->setSpriteName(colour + "Glow");
  glow->gameObject().setActive(true);
  // Alpha goes back to full first, because the previous flash left it faded and the tween would
  // have nothing to fade from.
  glow->setAlpha(1);
  engine::ui::AlphaTween::begin(glow->gameObject(), 0.8f, 0)->ignoreTimeScale = false;
}

engine::Routine LudoBoardView::PlayStar(int id) {
  Handle<engine::anim::SkeletonAnimation> star = tokenViews_[static_cast<size_t>(id)].star;
  // Without a valid skeleton the star is left out; the landing sound was already played by Walk.
  if (!star || !star->valid()) co_return;
  star->gameObject().setActive(true);
  star->setToSetupPose();
  star->setAnimation(0, "star", false);
  auto shown = engine::waitSeconds(1.8f);
  co_await shown;
  // The handle is tested again, since the star may have gone during the 1.8 s wait.
  if (star) star->gameObject().setActive(false);
}

// Shows a token's line in its bubble and plays its voice if there is one. With a DQ_GameManager
// present, lines are held to one at a time across the board: a request made while another is
// playing is dropped, not queued.
void LudoBoardView::PlayTaunts(int id, Taunt taunt) {
  Handle<DQ_GameManager> host = DQ_GameManager::Instance();
  if (host && host->IsTauntPlaying) return;
  TokenView& token = tokenViews_[static_cast<size_t>(id)];
  if (!token.skinTaunt) return;
  const SkinTaunt& lines = *token.skinTaunt;
  const std::string text = taunt == Taunt::IDLE          ? lines.Text_Idle()
                           : taunt == Taunt::GET_OUT     ? lines.Text_GetOut()
                           : taunt == Taunt::CUT_SOMEONE ? lines.Text_CutSomeone()
                           : taunt == Taunt::GET_CUT     ? lines.Text_GetCut()
                                                         : lines.Text_ReachHome();
  const std::string voice = taunt == Taunt::IDLE          ? lines.Audio_Idle()
                            : taunt == Taunt::GET_OUT     ? lines.Audio_GetOut()
                            : taunt == Taunt::CUT_SOMEONE ? lines.Audio_CutSomeone()
                            : taunt == Taunt::GET_CUT     ? lines.Audio_GetCut()
                                                          : lines.Audio_ReachHome();
  // No text means no line at all: its voice is not played either.
  if (text.empty()) return;
  // Over the token, leaning away from the nearer edge of the screen.
  const Vector3 at = token.root->transform().localPosition();
  // On the right half the bubble moves 80 left and its background is mirrored. The text is a
  // sibling of the background, so it is not mirrored with it.
  const bool right = at.x > 0;
  token.bubble->transform().setLocalPosition({at.x + (right ? -80.0f : 80.0f), at.y + 45, 0});
  token.bubbleBg->transform().setLocalScale({right ? -1.0f : 1.0f, 1, 1});
  token.bubbleText->setText(text);
  // The line shows only while the bubble is whole, so it is never read half faded.
  token.bubbleText->gameObject().setActive(false);
  token.bubble->setActive(true);
  token.bubbleBg->setAlpha(0);
  engine::ui::AlphaTween::begin(token.bubbleBg->gameObject(), 1, 1)->ignoreTimeScale = false;
  // A voiced line holds the others back for its clip's length; one said without its voice
  // (taunts switched off, or no clip for it), while its bubble shows.
  const bool voiced = !voice.empty() && Util::PlayTauntClipFromResource(Util::kTauntFolder + voice, PlayerProfile::IsTaunt());
  if (host && !voiced) {
    host->IsTauntPlaying = true;
    // Three seconds is the bubble's whole life in HideSpeechBubble: 1 to fade in, 1 with text and
    // 1 to fade out.
    host->TauntPlayingOff(3);
  }
  // The increased count goes along by value as this line's own number, to be compared with the
  // view's count after each wait.
  startRoutine(HideSpeechBubble(id, ++token.bubbleShows), "bubble");
}

// Shows the text after 1 s, removes it at 2 s while the background starts to fade, and switches
// the bubble off at 3 s. If a new line starts at 1.5 s, the count rises, and this routine ends at
// its 2 s check without touching the newer text.
engine::Routine LudoBoardView::HideSpeechBubble(int id, int shows) {
  auto whole = engine::waitSeconds(1);
  co_await whole;
  // A later line took the bubble: its own hiding comes later.
  if (tokenViews_[static_cast<size_t>(id)].bubbleShows != shows) co_return;
  tokenViews_[static_cast<size_t>(id)].bubbleText->gameObject().setActive(true);
  auto shown = engine::waitSeconds(1);
  co_await shown;
  if (tokenViews_[static_cast<size_t>(id)].bubbleShows != shows) co_return;
  tokenViews_[static_cast<size_t>(id)].bubbleText->gameObject().setActive(false);
  engine::ui::AlphaTween::begin(tokenViews_[static_cast<size_t>(id)].bubbleBg->gameObject(), 1, 0)->ignoreTimeScale = false;
  auto fade = engine::waitSeconds(1);
  co_await fade;
  // Checked once more, as a line begun during the fade must not lose its bubble.
  if (tokenViews_[static_cast<size_t>(id)].bubbleShows == shows) tokenViews_[static_cast<size_t>(id)].bubble->setActive(false);
}

// Taps on a tab count only for the seat whose turn it is; whether that player may roll right now
// is left to the controller.
void LudoBoardView::OnDiceTapped(int seat) {
  Handle<LudoInGameScript> controller = LudoInGameScript::Instance();
  if (!controller || controller->Match().SelectedPlayer() != seat) return;
  controller->RollDaiOnTap();
}

void LudoBoardView::IdleSoundPlayButtonTap(int token) {
  const TokenView& view = tokenViews_[static_cast<size_t>(token)];
  // Tested again at the tap, because the token may have started to move since ShowTokens last set
  // the button.
  if (view.walking || view.shownPos != 1) return;
  PlayTaunts(token, Taunt::IDLE);
}

// Passes on the tap for any token; which ones may move is the controller's decision, not the
// view's.
void LudoBoardView::OnTokenTapped(int token) {
  if (Handle<LudoInGameScript> controller = LudoInGameScript::Instance()) controller->GotuOnTap(token);
}

}  // namespace jollivo::dicequest
