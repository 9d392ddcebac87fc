#pragma once
// What the player sees of the match scene, drawn from the "Dicequest" atlas and following the
// match controller: the board's picture (turned so the local player's colour shows at the
// bottom-left seat), the four seats with their names, pictures, dice, pointing arrows and
// finishing crowns, and every token standing on its cell or yard slot, each a character of its
// seat's pack.
//
// Guarantees:
// - A token walks its move cell by cell, 0.17 s a step, with a hop on each; tokens it captured
//   fly back to their yard slots 0.2 s apart once it stops; a token home shows a crown in its
//   yard slot 0.7 s after reaching the centre and is hidden at 1.0 s.
// - Tokens resting on one cell stand by the cell's layout (LudoBoard::LayoutFor), drawn at
//   the cell's depth: the ring at it, token i at it + 2 + i.
// - A token's character wears the skin of its seat's playing colour and loops "idle_<colour>";
//   sent home it plays "death_<colour>" once, on the centre "home_<colour>". A pack without
//   skeleton data logs "[PopulatePack] skeleton data not found for <pack>" and its tokens show
//   their discs alone.
// - Each step of a move flashes the cell it leaves with its colour's glow (fading over 0.8 s);
//   a move that ends on a star cell plays the star effect for 1.8 s. The opening walks of game
//   mode 2 do neither.
// - A token's character speaks its skin's line in a bubble (faded in over 1 s, out 2 s later
//   over 1 s; the line shows while the bubble is whole) when it leaves its yard (every other
//   time per seat), 0.3 s after a token it captured starts flying home, and when it is home;
//   none while the host says a taunt plays, and none is left over the podium. A tap on a
//   character resting in its yard (one that may not move) pokes it: it says its idle line.
//   Each line is voiced by its clip while taunts are on.
// - Each step plays the move sound, a star cell the safe-tile sound, the centre the finished
//   sound, a roll the dice's and a seat's crown the full-finish sound (while sound is on).
// - The seat whose turn it is pulses its highlight (1 to 1.1 times, 0.5 s each way); while its
//   dice spins, the skeletal dice plays "dice_animation" at 1.5 times its speed in place of the face.
// - A tap on the current human seat's dice rolls it while its arrow shows; a tap on one of
//   its ringed tokens moves that token. Every other tap does nothing.
// - This device's player's seat (against the computer and on line) shows the player's rendered
//   avatar, cropped to its figure, 85 high; another online player's seat its own picture when
//   it has one that downloads. Any seat without those shows its avatar picture.
// - Each seat holds its player's voice control, set up only in a friends room when the loaded
//   game may have voice and may make a voice channel; the platform lets no game make one, so
//   it stays hidden.
// - A seat whose online player left shows its "Disconnected" banner in place of its tab, dice
//   and name, and its tokens leave the board.
// - The view draws no random numbers: a seed replays the same match with or without it.
//
//   root->addComponent<LudoBoardView>();   // beside the LudoInGameScript it follows
// Main thread only.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/math/Vector3.h"
#include "games/board/shell/DQ_TauntManager.h"
#include "calls/AudioParticipantSetting.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/board/shell/PlayerData.h"
#include "games/board/match/LudoBoard.h"

namespace jollivo::dicequest {

class LudoInGameScript;
class LudoMatch;

class LudoBoardView : public engine::Behaviour {
 public:
  // The board's area: cells are a 15th of it in whole pixels.
  static constexpr int kMaxLudoBoardArea = 700;
  static constexpr float kStepSeconds = 0.17f;

  // Where a cell's centre lies on the board, in UI units, before the board's base is turned.
  static engine::Vector3 CellPosition(int cell, int cellWidth);
  // Where yard slot `slot` (0 to 3) of a seat lies.
  static engine::Vector3 YardSlotPosition(const std::string& seatName, int slot, int cellWidth);

  int CellWidth() const { return cellWidth_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct SeatView {
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::ui::Sprite> tab, dice, arrow, highlight, avatar;
    // In the avatar's place: this device's player's rendered avatar, or another's own picture.
    engine::Handle<engine::ui::TextureWidget> picture;
    engine::Handle<engine::anim::SkeletonAnimation> rollingDice;
    engine::Handle<engine::ui::Label> name;
    engine::Handle<engine::GameObject> crown;
    engine::Handle<engine::ui::Label> winnerPos;
    // Shown in place of the seat once its online player left.
    engine::Handle<engine::GameObject> removedMsgBg;
    engine::Handle<engine::ui::Label> removedMsg;
    engine::Handle<quenbrook::AudioParticipantSetting> voice;
    int iRndPlayGetOut = 0;  // its tokens' releases so far: every other one speaks
  };
  struct TokenView {
    int id = 0;     // the token on the match's table
    int seat = 0;   // index into the match's seats
    int slot = 0;   // its index within the seat: its yard slot
    int shownPos = 1;   // the iPos it is drawn at
    bool walking = false;
    bool shownHome = false;
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::ui::Sprite> body, ring;
    engine::Handle<engine::GameObject> homeCrown;
    engine::Handle<engine::anim::SkeletonAnimation> character, star;
    engine::Handle<engine::ui::FigureWidget> characterWidget;
    std::string suffix;  // the colour its animations and its cells' glow are named by
    std::shared_ptr<SkinTaunt> skinTaunt;  // none: it has nothing to say
    engine::Handle<engine::GameObject> bubble;
    engine::Handle<engine::ui::Sprite> bubbleBg;
    engine::Handle<engine::ui::Label> bubbleText;
    int bubbleShows = 0;
    engine::Handle<engine::ui::TextureWidget> idleButton;  // up while it rests in its yard and may not move
  };

  void BuildBoardPicture(int rotation);
  void BuildSeats();
  void SetUpVoice(SeatView& view, const LudoMatch& match, size_t seat);
  void SetUp(const LudoInGameScript& controller);
  void ShowSeats(const LudoInGameScript& controller);
  void ShowTokens(const LudoInGameScript& controller);
  // Where the token rests, the cell's depth, its place among the tokens there and their scale.
  engine::Vector3 RestingPosition(const LudoInGameScript& controller, const TokenView& token, int& depth, int& index,
                                  float& scale) const;
  engine::Routine Walk(int token, int from, int to);
  engine::Routine FlyHome(int token, float delay);
  engine::Routine ReachHome(int token);
  void DressToken(TokenView& token, const std::string& packId, BoardColour playing);
  // "idle", "death" or "home" followed by the token's colour.
  void PlayToken(TokenView& token, const std::string& name, bool loop);
  // The body and the character over it.
  static void SetTokenDepth(TokenView& token, int depth);
  void FlashGlow(int cell, const std::string& colour);
  engine::Routine PlayStar(int token);
 public:
  enum class Taunt { IDLE, GET_OUT, CUT_SOMEONE, GET_CUT, REACH_HOME };

 private:
  void PlayTaunts(int token, Taunt taunt);
  engine::Routine HideSpeechBubble(int token, int shows);
  void OnDiceTapped(int seat);
  void OnTokenTapped(int token);
  void IdleSoundPlayButtonTap(int token);

  int cellWidth_ = 0;
  bool setUp_ = false;
  std::vector<engine::Handle<engine::ui::Sprite>> glows_;  // by cell, none off the cross
  engine::Handle<engine::GameObject> board_, boardPicture_, tokens_, seats_, loading_;
  std::vector<SeatView> seatViews_;  // by the match's seat index
  std::vector<TokenView> tokenViews_;  // by table id
  int lastWalker_ = -1;  // the token whose walk began last: the one that captured
};

}  // namespace jollivo::dicequest
