/*
 * Lets a coin be dragged between the pile and two trays and reports each change of place to the
 * score rules. Initialize supplies the value and the three boxes, so it has to run before a drag,
 * which tests its points against them. The start of a drag records position and source; the drop
 * either settles the coin and books the change or puts it back. CPBoardImage separately derives
 * its canvas rectangle from the object's position and scale.
 */
#include "games/mini/pennyvault/CPCoin.h"

#include "engine/GameObject.h"
#include "games/mini/pennyvault/CPGameManager.h"
#include "games/mini/pennyvault/CPScoreAndMiniObjectiveHandler.h"

namespace jollivo::pennyvault {
namespace {

bool Playing() { return CPGameManager::Instance().GetGameState() == CPGameState::eGamePlaying; }

}  // namespace

void CPCoin::Initialize(int32_t value, const engine::Bounds& playBox, const engine::Bounds& playerTray,
                        const engine::Bounds& opponentTray) {
  if (engine::Handle<CPBoardImage> image = getComponent<CPBoardImage>()) image->color = engine::Color{1, 1, 1, 1};
  mCoinValue = value;
  mCoinPileBoundary = playBox;
  mPlayerSinkBoundary = playerTray;
  mOpponentSinkBoundary = opponentTray;
}

// Edges count as inside, and z is ignored.
bool CPCoin::Holds(const engine::Bounds& box, engine::Vector2 point) {
  const engine::Vector3 lo = box.min(), hi = box.max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
}

bool CPCoin::WhereIs(engine::Vector2 point, CPCoinSource& where) const {
  // The trays come before the play box, so a point inside both belongs to the tray.
  if (Holds(mPlayerSinkBoundary, point)) {
    where = CPCoinSource::ePlayerSink;
  } else if (Holds(mOpponentSinkBoundary, point)) {
    where = CPCoinSource::eOpponentSink;
  } else if (Holds(mCoinPileBoundary, point)) {
    where = CPCoinSource::eCoinPile;
  } else {
    return false;
  }
  return true;
}

void CPCoin::PlaceOnTop(engine::Vector2 at) {
  transform().setPosition({at.x, at.y, transform().position().z});
  transform().setAsLastSibling();
}

void CPCoin::onBeginDrag(const engine::ui::PointerData&) {
  if (!Playing()) return;
  mStartPosition = transform().position();
  const engine::Vector2 from{mStartPosition.x, mStartPosition.y};
  mCoinSource = Holds(mPlayerSinkBoundary, from)     ? CPCoinSource::ePlayerSink
                : Holds(mOpponentSinkBoundary, from) ? CPCoinSource::eOpponentSink
                                                     : CPCoinSource::eCoinPile;
}

void CPCoin::onDrag(const engine::ui::PointerData& data) {
  // Outside the play box the coin waits at its last point inside.
  if (Holds(mCoinPileBoundary, data.position)) PlaceOnTop(data.position);
}

void CPCoin::onEndDrag(const engine::ui::PointerData& data) {
  if (!Playing()) return;
  // The second test refuses a tray point that lies outside the play box.
  if (WhereIs(data.position, mCoinDestination) && Holds(mCoinPileBoundary, data.position)) {
    PlaceOnTop(data.position);
    CheckAndUpdateCoinValues();
  } else {
    transform().setPosition(mStartPosition);
  }
}

void CPCoin::CheckAndUpdateCoinValues() {
  // A move within one place changes no total. From tray to tray both calls below run: a coin of 5
  // leaving the player's tray is first taken from the player, then added for the opponent.
  if (mCoinSource == mCoinDestination) return;
  CPScoreAndMiniObjectiveHandler& rules = CPScoreAndMiniObjectiveHandler::Instance();
  const engine::Vector3 at = transform().position();
  // Out of the tray it left first: that alone may bring the other tray to the price.
  if (mCoinSource != CPCoinSource::eCoinPile)
    rules.UpdateCoinValue(mCoinSource == CPCoinSource::ePlayerSink, false, mCoinValue, at);
  if (mCoinDestination != CPCoinSource::eCoinPile)
    rules.UpdateCoinValue(mCoinDestination == CPCoinSource::ePlayerSink, true, mCoinValue, at);
}

void CPBoardImage::OnEnable() {
  CanvasImage::OnEnable();
  Follow();
}

void CPBoardImage::Follow() {
  engine::Handle<engine::ui::Canvas> canvas = getComponentInParent<engine::ui::Canvas>(true);
  // Without a canvas, or with a scale of zero or less, 1 is used, so the division below never
  // meets zero.
  const float unit = canvas && canvas->scaleFactor > 0 ? float(canvas->scaleFactor) : 1;
  const engine::Vector3 at = transform().position();
  const engine::Vector3 scale = transform().localScale();
  const float w = size.x * scale.x, h = size.y * scale.y;
  // The position over the canvas scale gives the centre, so half the size comes off: x 640 at
  // scale 2 with a width of 50 gives 320 - 25 = 295.
  rect = {at.x / unit - w / 2, at.y / unit - h / 2, w, h};
}

}  // namespace jollivo::pennyvault
