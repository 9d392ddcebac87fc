#pragma once
// One coin of the pile: dragged through the engine's canvas UI between the pile and the two
// trays, and booked into the rules when it lands.
//
// Guarantees:
// - Positions are screen positions (the coin's world position is its place on screen, in
//   pixels); a box holds a point when the point lies within its minimum and maximum on x and y.
// - A drag is taken only while an objective is played: its begin remembers where the coin
//   was and whose tray (or the pile) it left. While the pointer stays inside the play box the
//   coin follows it on top of the other coins; outside it the coin waits where it was.
// - A drop in the player's tray box, else the opponent's, else anywhere in the play box, puts
//   the coin at the pointer on top and books the move; a drop outside the play box (a tray's
//   box reaching past it included) sends the coin back to where the drag began.
// - A drag whose end comes after the objective was won leaves the coin where it was dragged
//   and books nothing.
// The coin's canvas image follows its transform each frame (its hit area with it).
// Main thread only.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"

namespace jollivo::pennyvault {

enum class CPCoinSource : int32_t { eCoinPile = 0, ePlayerSink = 1, eOpponentSink = 2 };

class CPCoin : public engine::Behaviour, public engine::ui::CanvasPointerHandler {
 public:
  static constexpr float kCoinSize = 96;  // canvas units at scale 1

  int32_t mCoinValue = 0;
  engine::Vector3 mStartPosition;
  CPCoinSource mCoinSource = CPCoinSource::eCoinPile;
  CPCoinSource mCoinDestination = CPCoinSource::eCoinPile;
  engine::Bounds mCoinPileBoundary, mPlayerSinkBoundary, mOpponentSinkBoundary;

  void Initialize(int32_t value, const engine::Bounds& playBox, const engine::Bounds& playerTray,
                  const engine::Bounds& opponentTray);
  void UpdateCoinColor(bool /*inTray*/) {}

  // On x and y only: the screen's plane.
  static bool Holds(const engine::Bounds& box, engine::Vector2 point);
  // Where a point lies: a tray, else the pile when the play box holds it, else nowhere.
  bool WhereIs(engine::Vector2 point, CPCoinSource& where) const;

  void onBeginDrag(const engine::ui::PointerData& data) override;
  void onDrag(const engine::ui::PointerData& data) override;
  void onEndDrag(const engine::ui::PointerData& data) override;

 private:
  void PlaceOnTop(engine::Vector2 at);
  void CheckAndUpdateCoinValues();
};

// A canvas image that keeps its rect centred on its transform, sized by its local scale: the
// pieces of the coin board that move (coins, the hint's ghost coins).
class CPBoardImage : public engine::ui::CanvasImage {
 public:
  engine::Vector2 size{CPCoin::kCoinSize, CPCoin::kCoinSize};
  void Follow();

 protected:
  void OnEnable() override;
  void LateUpdate() override { Follow(); }
};

}  // namespace jollivo::pennyvault
