/*
 * Plays the bot's side of a match from numbers that InitializeBot copies out of the current level.
 * The level comes from the running GameManager, so the difficulty must be set before
 * InitializeBot, and InitializeBot must run before Shuffle and Guess. Both phases share one hand
 * sprite: each hangs it under the cup being handled, and HideHand takes it back to the bot's own
 * object.
 */
#include "games/mini/twinpeek/TwinpeekBot.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/Actions.h"
#include "engine/math/Quaternion.h"
#include "games/mini/twinpeek/Draggable.h"
#include "games/mini/twinpeek/GameManager.h"
#include "framework/QBDebug.h"

namespace jollivo::twinpeek {
namespace {

constexpr engine::Vector3 kHandOnCup{-30, -20, 0};
constexpr engine::Vector3 kTapFrom{100, -100, 0}, kTapTo{40, -40, 0};

}  // namespace

int TwinpeekBot::Draw(int from, int to) const { return draw ? draw(from, to) : engine::Random::range(from, to); }
int TwinpeekBot::Percent() const { return Draw(0, 101); }
int TwinpeekBot::PickCup() const { return Draw(0, 3); }

void TwinpeekBot::Awake() { instance = engine::Handle<TwinpeekBot>(this); }

void TwinpeekBot::OnDestroy() {
  if (instance.get() == this) instance = {};
}

void TwinpeekBot::InitializeBot(int /*BotDifficulty*/) {
  GameManager* manager = GameManager::instance.get();
  const TPBotDetail* detail = manager ? manager->GetCurrentSelectedBotDetail() : nullptr;
  hasLevel = detail != nullptr;
  if (!detail) {
    vintor::QBDebug::LogError(std::string("Twinpeek: the configuration has no bot level \"") +
                     GameManager::LevelKey(manager ? manager->GameDifficulty : GameManager::Difficulty::Easy) +
                     "\"; the bot sits this match out");
    // A count of zero ends Shuffle's loop at once and hasLevel stops Guess, so numbers copied for
    // an earlier match cannot be played on with.
    ShuffleSpeed = Delay = 0;
    ShuffleCounts = 0;
    return;
  }
  ShuffleSpeed = static_cast<float>(detail->ShuffleSpeed);
  Delay = static_cast<float>(detail->TimeBetweenShuffle);
  ShuffleCounts = detail->ShuffleCount;
}

engine::Handle<engine::ui::Sprite> TwinpeekBot::Ripple() const {
  if (!botHand || botHand->transform().childCount() == 0) return {};
  return botHand->transform().child(0)->gameObject().getComponent<engine::ui::Sprite>();
}

void TwinpeekBot::HideHand() {
  if (!botHand) return;
  botHand->gameObject().setActive(false);
  botHand->transform().setParent(&transform(), false);
}

engine::Routine TwinpeekBot::Shuffle() {
  if (engine::Handle<engine::ui::Sprite> ripple = Ripple()) ripple->gameObject().setActive(false);
  if (botHand) botHand->transform().setLocalRotation(engine::Quaternion::euler({0, 0, kHandTurn}));
  for (int32_t i = 0; i < ShuffleCounts; ++i) {
    GameManager* manager = GameManager::instance.get();
    // The flag is read only at the start of a try, so a move under way still runs to its end. The
    // tries left reach no co_await and pass within one frame.
    if (!manager || manager->StopBotShuffle) continue;
    const int p = PickCup();
    const bool low = Percent() < 50;
    // The target is one of the other two cups, never the cup itself: cup 1 goes to cup 0 on a
    // percent of 30 and to cup 2 on 70.
    const int t = p == 0 ? (low ? 1 : 2) : p == 1 ? (low ? 0 : 2) : (low ? 1 : 0);
    engine::Handle<Draggable> cup = MyShuffleCups[static_cast<std::size_t>(p)];
    engine::Handle<Draggable> target = MyShuffleCups[static_cast<std::size_t>(t)];
    if (!cup || !target || cup->isDragged) continue;
    cup->isDragged = true;
    if (botHand) {
      botHand->gameObject().setActive(true);
      botHand->transform().setParent(&cup->transform(), false);
      botHand->transform().setLocalPosition(kHandOnCup);
    }
    CanSwap = false;
    cup->GlideTo(target->Anchored(), ShuffleSpeed * 0.5f);
    // The wait starts together with the glide, which takes half as long. With speed 1 and delay
    // 0.5 the glide lasts 0.5 s, the hand leaves after 1 s and the next try starts at 1.25 s.
    co_await engine::waitSeconds(ShuffleSpeed);
    if (cup) cup->isDragged = false;
    HideHand();
    co_await engine::waitSeconds(Delay * 0.5f);
    CanSwap = true;
  }
}

int TwinpeekBot::ChooseCup() {
  GameManager* manager = GameManager::instance.get();
  if (!manager || !manager->MasterCupMoved) return 1;
  const int r = PickCup();
  const engine::Handle<Draggable>& cup = MyGuessCups[static_cast<std::size_t>(r)];
  // A cup without the heart is kept at every level, so the difficulty counts only when the first
  // draw hits the heart cup. Medium's next cup wraps round, from 2 to 0.
  if (!cup || !cup->isMasterCup) return r;
  switch (manager->GameDifficulty) {
    case GameManager::Difficulty::Hard: return r;
    case GameManager::Difficulty::Medium: return Percent() < 50 ? r : (r + 1) % 3;
    default: return PickCup();
  }
}

void TwinpeekBot::Guess() {
  if (!hasLevel) return;
  engine::Handle<Draggable> cup = MyGuessCups[static_cast<std::size_t>(ChooseCup())];
  if (!cup) return;
  if (!botHand) return cup->OnTap(2);
  engine::Handle<engine::ui::Sprite> hand = botHand, ripple = Ripple();
  engine::Handle<TwinpeekBot> self(this);
  hand->gameObject().setActive(true);
  hand->transform().setParent(&cup->transform(), false);
  hand->transform().setLocalRotation(engine::Quaternion::euler({0, 0, kHandTurn}));
  if (ripple) {
    engine::Color colour = ripple->color();
    // The previous ripple faded to alpha 0; without this reset the next one would stay invisible.
    colour.a = 1;
    ripple->setColor(colour);
  }
  hand->transform().setLocalPosition(kTapFrom);
  const engine::Vector3 size = hand->transform().localScale();
  engine::anim::moveLocal(hand->transform(), kTapTo, kHandStep).onComplete([=] {
    if (!hand) return;
    engine::anim::scale(hand->transform(), size * 0.5f, kHandStep).onComplete([=] {
      if (!hand) return;
      engine::anim::scale(hand->transform(), size, kHandStep).onComplete([cup] {
        if (cup) cup->OnTap(2);
      });
      if (!ripple) return;
      ripple->gameObject().setActive(true);
      const engine::Vector3 rippleSize = ripple->transform().localScale();
      engine::anim::fade(*ripple, 0, kRipple);
      // The ripple starts with the third hand step, so it ends 0.9 s after Guess began, 0.3 s
      // after the tap, and only then is the hand hidden. Its scale is put back, or the next ripple
      // would grow from 1.5 to 2.25 times the size.
      engine::anim::scale(ripple->transform(), rippleSize * kRippleGrowth, kRipple).onComplete([=] {
        if (self) self->HideHand();
        if (ripple) ripple->transform().setLocalScale(rippleSize);
      });
    });
  });
}

}  // namespace jollivo::twinpeek
