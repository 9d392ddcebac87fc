#pragma once
// The one instance of an app-wide manager, which a test may replace with its own.
//
// A manager that derives from Replaceable<Self> gets Instance(): the installed one when a
// test installed one (SetInstance); else the run's own, which the wiring step (app/Wiring)
// makes with a Replaceable<Self>::Made and destroys with it; else, where nothing made one (a
// unit test without the wiring), a built-in default made on first use and kept for the
// process. The manager's operations are virtual where a test needs to see or steer them.
//
//   class QBChatManager : public vintor::Replaceable<QBChatManager> { public: virtual void SetUp(); };
//   QBChatManager::Instance().SetUp();
//   RecordingChat chat;  QBChatManager::SetInstance(&chat);   // the test keeps it alive
//   QBChatManager::SetInstance(nullptr);                      // the default again
//   vintor::Replaceable<QBChatManager>::Made chat;            // the wiring's, while it lives
//
// Main thread only.
#include <memory>

#include "engine/Threads.h"

namespace vintor {

template <class Self>
class Replaceable {
 public:
  static Self& Instance() {
    engine::assertMainThread(__PRETTY_FUNCTION__);
    if (installed_) return *installed_;
    return made_ ? *made_ : builtIn();
  }
  static void SetInstance(Self* instance) { installed_ = instance; }

  // The run's own instance, for as long as this lives.
  class Made {
   public:
    Made() : own_(new Self()) { made_ = own_.get(); }
    ~Made() {
      if (made_ == own_.get()) made_ = nullptr;
    }
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;

   private:
    std::unique_ptr<Self> own_;
  };

 protected:
  Replaceable() = default;

 private:
  static Self& builtIn() {
    static Self instance;
    return instance;
  }
  static inline Self* installed_ = nullptr;
  static inline Self* made_ = nullptr;
};

}  // namespace vintor
