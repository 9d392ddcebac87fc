#pragma once
// One instance of a piece of a game's own state (its rules, its configuration, its event
// channel): made on first use, dropped through DestroyInstance when the game's scene ends, made
// afresh on the next use; Exists() asks without making one. `class Rules : public
// common::GameSingleton<Rules>`; a type with a private constructor befriends its
// GameSingleton. Main thread only.
#include <memory>

namespace jollivo::common {

template <class T>
class GameSingleton {
 public:
  static T& Instance() {
    if (!instance_) instance_.reset(new T());
    return *instance_;
  }
  static void DestroyInstance() { instance_.reset(); }
  static bool Exists() { return instance_ != nullptr; }

 protected:
  GameSingleton() = default;

 private:
  static inline std::unique_ptr<T> instance_;
};

}  // namespace jollivo::common
