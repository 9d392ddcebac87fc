#pragma once
// Inside the tween library: the nodes that tweens and sequences are, and the manager that
// owns them for one running engine and advances them in the animation stage.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Tween.h"
#include "engine/anim/detail/Value.h"

namespace engine::anim::detail {

class Sequence;

// One tween's clock: its delay, its loops and its callbacks. Subclasses say what a position
// inside one loop looks like on their target.
class Node {
 public:
  struct Extras {
    std::string id;
    Tween::Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
  };

  virtual ~Node() = default;

  // Settings; the ones every advance reads come first, to keep them on one cache line.
  Handle<GameObject> target;  // none: no object owns it
  double delay = 0;
  double duration = 0;
  int loops = 1;  // -1: without end
  ease::Curve curve = ease::kDefaultCurve;
  LoopType loopType = LoopType::Restart;
  bool relative = false, unscaled = false, snapping = false, paused = false;
  Sequence* parent = nullptr;

  bool ended() const { return done_ || killed_ || dropped_; }
  bool killed() const { return killed_; }
  // Never advanced: it may still go into a sequence.
  bool fresh() const { return !begun_ && elapsed_ == 0; }
  // Delay and every loop; infinite without end.
  double span() const;

  // Moves the clock forward to `total` seconds (delay included), loop by loop, with every
  // callback on the way.
  void advanceTo(double total);
  void advanceBy(double seconds) { advanceTo(elapsed_ + seconds); }
  // Puts the clock back to `total` and shows that moment; no callbacks. A tween that has
  // never touched its target is left alone.
  void rewindTo(double total);
  // To the end of the last loop (or of the current one without end), then complete.
  void completeNow();
  // Runs the kill callback of this node (and of those inside it); the value stays.
  void kill();
  // Its object is gone: no callback from now on.
  void drop() { dropped_ = true; }

  virtual void forEachChild(const std::function<void(Node&)>&) {}
  // The value type it moves, for from(); 0 for a sequence.
  virtual int arity() const { return 0; }
  virtual void setFrom(const Value&) {}

 protected:
  // Reads the start values, once per life of the tween.
  virtual void capture() {}
  // Shows position `local` (0..duration) of loop `loop`; drops the node when its object
  // has gone.
  virtual void render(double local, int loop) = 0;
  // Shows the very start (a tween of no length shows its end when rendered).
  virtual void renderStart() { render(0, 0); }
  // A restart loop begins (sequences put their tweens back).
  virtual void beginLoop() {}

  // Runs game code: a failure is logged and counted, and the caller goes on.
  static void run(const Tween::Callback& callback);
  void fire(Tween::Callback Extras::*callback) {
    if (extras_ && extras_.get()->*callback) run(extras_.get()->*callback);
  }

 private:
  bool finite() const { return loops >= 0; }
  int loopCount() const { return loops == 0 ? 1 : loops; }

  double elapsed_ = 0;
  int loop_ = 0;
  bool begun_ = false, captured_ = false, done_ = false, killed_ = false, dropped_ = false;

  std::unique_ptr<Extras> extras_;

 public:
  uint32_t slot = 0;
  uint64_t serial = 0;

  // Made on first use: most tweens have neither, and the advance walks fewer bytes without.
  Extras& extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
  }
  const std::string& id() const;
};

enum class Shape { Lerp, Punch, Shake, Jump };

class ValueTween final : public Node {
 public:
  ValueTween(std::unique_ptr<Accessor> accessor, Shape shape, const Value& end);

  int arity() const override { return arity_; }
  void setFrom(const Value& value) override {
    from_ = value;
    fromGiven_ = true;
  }

 protected:
  void capture() override;
  void render(double local, int loop) override;
  void renderStart() override { put(from_); }

 private:
  Value offsetAt(float e) const;
  void put(Value value);

  // What every advance reads first, next to the clock.
  std::unique_ptr<Accessor> accessor_;
  Shape shape_;
  int arity_;
  Value from_, to_;

 public:
  // Shape parameters: punch (vibrato, elasticity), shake (vibrato, randomness, fadeOut),
  // jump (power, jumps).
  int vibrato = 1;
  float elasticity = 1;
  float randomness = 0;
  bool fadeOut = false;
  float power = 0;
  int jumps = 1;

 private:
  Value end_;  // the end value, or the punch, shake or jump's vector
  bool fromGiven_ = false;
  std::vector<Value> points_;  // a shake's offsets, drawn at its start
};

class Sequence final : public Node {
 public:
  Sequence() { curve = ease::Curve::Linear; }

  struct Item {
    double start = 0;
    Node* tween = nullptr;  // or a callback
    Tween::Callback callback;
    bool fired = false;
  };

  void insert(double at, Node* tween);
  void insertCallback(double at, Tween::Callback callback);
  // Moves everything later by `seconds`.
  void shift(double seconds);
  double lastStart() const { return lastStart_; }

  void forEachChild(const std::function<void(Node&)>& visit) override;

 protected:
  void render(double local, int loop) override;
  void beginLoop() override;

 private:
  void place(Item item);

  std::vector<Item> items_;  // by start, then by adding
  double lastStart_ = 0;
  double position_ = 0;  // where the items were last shown
};

class Manager {
 public:
  static Manager& get();  // made for the running engine on first use; throws without one
  static Manager* find() { return current_; }
  ~Manager();

  template <class T, class... Args>
  T& make(Args&&... args) {
    auto node = std::make_unique<T>(std::forward<Args>(args)...);
    T& made = *node;
    adopt(std::move(node));
    return made;
  }
  Node* find(uint32_t slot, uint64_t serial) const;
  Tween handleOf(const Node& node) const;

  // Visits every live tween, nested ones after their sequence.
  void forEachLive(const std::function<void(Node&)>& visit);
  void advance();

 private:
  Manager() = default;
  void adopt(std::unique_ptr<Node> node);
  void release(Node& node);
  void compact();

  struct Slot {
    std::unique_ptr<Node> node;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<Node*> top_;  // advanced in the order made
  static inline Manager* current_ = nullptr;
  static inline uint64_t lastSerial_ = 0;
};

}  // namespace engine::anim::detail
