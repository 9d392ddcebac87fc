#pragma once
// How a deferred callback learns that the object it would call back into is gone. The
// receiver holds one as a member; each callback captures a probe from it and asks the probe
// before touching the receiver:
//
//   post([this, alive = alive_.Watch()] { if (!alive.Gone()) Finish(); });
//
// Main thread: the probe answers for the thread that destroys the receiver. It lives in the
// engine so every layer above has the one type (the framework knows it as vintor::WeakReceiver).
#include <memory>

namespace engine {

class WeakReceiver {
 public:
  class Probe {
   public:
    bool Gone() const { return life_.expired(); }

   private:
    friend class WeakReceiver;
    explicit Probe(std::weak_ptr<const int> life) : life_(std::move(life)) {}
    std::weak_ptr<const int> life_;
  };

  WeakReceiver() = default;
  // A copy or a move of the receiver is a new receiver; the probes stay with the old one.
  WeakReceiver(const WeakReceiver&) {}
  WeakReceiver& operator=(const WeakReceiver&) { return *this; }

  Probe Watch() const { return Probe(life_); }
  // Before the rest of the receiver goes, for a destructor that tears down in steps.
  void Revoke() { life_.reset(); }

 private:
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace engine
