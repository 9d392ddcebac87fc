#pragma once
// The one instance of an app-wide manager, which a test may replace with its own.
//
// A manager that derives from Replaceable<Self> gets Instance(): the installed one when a
// test installed one (SetInstance); else the run's own, which the wiring step (app/Wiring)
// makes with a Replaceable<Self>::Made and destroys with it; else, where nothing made one (a
// unit test without the wiring), a built-in default made on first use and kept for the
// process. The manager's operations are virtual where a test needs to see or steer them.
//
// Made hands its arguments to the manager's constructor. Of several Made alive at once the
// last one made is the run's own until it goes; an earlier one does not come back. A manager
// that declares `static constexpr bool kOneAtATime = true;` refuses a second Made while one
// lives. A manager without a default constructor, or one at a time, has no built-in default:
// Instance() with none installed or made raises std::logic_error naming the type, and
// HasInstance() is for callers that must ask first. Such a manager keeps its constructors
// private and befriends its Made, so that making one is making the run's own; one whose
// built-in default is made through a private constructor befriends Replaceable<Self>.
//
//   class QBChatManager : public vintor::Replaceable<QBChatManager> { public: virtual void SetUp(); };
//   QBChatManager::Instance().SetUp();
//   RecordingChat chat;  QBChatManager::SetInstance(&chat);   // the test keeps it alive
//   QBChatManager::SetInstance(nullptr);                      // the default again
//   vintor::Replaceable<QBChatManager>::Made chat;            // the wiring's, while it lives
//   vintor::Replaceable<QBErrorPopupManager>::Made errors(popup, 40);   // constructor arguments
//
// Main thread only.
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "engine/Threads.h"
#include "engine/TypeName.h"
#include "engine/WeakReceiver.h"

namespace vintor {

template <class Self>
class Replaceable {
 public:
  static Self& Instance() {
    engine::assertMainThread(__PRETTY_FUNCTION__);
    if (installed_) return *installed_;
    if (made_) return *made_;
    if constexpr (hasBuiltIn()) {
      return builtIn();
    } else {
      throw std::logic_error(engine::typeName(typeid(Self)) + ": none has been made");
    }
  }
  static bool HasInstance() { return installed_ || made_ || hasBuiltIn(); }
  static void SetInstance(Self* instance) { installed_ = instance; }

  // For what may outlive this instance after hooking onto its events (a queue made on first
  // use, kept in a static): it unhooks only while the probe says the instance is there.
  engine::WeakReceiver::Probe Watch() const { return alive_.Watch(); }

  // The run's own instance, for as long as this lives.
  class Made {
   public:
    template <class... Args>
    explicit Made(Args&&... args) {
      if constexpr (oneAtATime())
        if (made_) throw std::logic_error(engine::typeName(typeid(Self)) + ": one at a time");
      own_.reset(new Self(std::forward<Args>(args)...));
      made_ = own_.get();
    }
    // The instance stops being the run's own before it is destroyed.
    ~Made() {
      if (made_ == own_.get()) made_ = nullptr;
    }
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;

    Self& operator*() const { return *own_; }
    Self* operator->() const { return own_.get(); }

   private:
    std::unique_ptr<Self> own_;
  };

 protected:
  Replaceable() = default;
  // For a manager whose own operation ends its turn as the run's own (a Dispose); it stays
  // alive with its Made.
  static void Unmake() { made_ = nullptr; }

 private:
  static constexpr bool oneAtATime() {
    if constexpr (requires { Self::kOneAtATime; })
      return Self::kOneAtATime;
    else
      return false;
  }
  // A private default constructor counts when the manager befriends its Replaceable.
  static constexpr bool hasBuiltIn() { return requires { new Self(); } && !oneAtATime(); }
  static Self& builtIn() {
    static Self instance;
    return instance;
  }
  static inline Self* installed_ = nullptr;
  static inline Self* made_ = nullptr;
  engine::WeakReceiver alive_;
};

}  // namespace vintor
