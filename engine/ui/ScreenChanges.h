#pragma once
// Screen changes: the screen and popup managers say when what is shown changes, and the
// settled screen is then logged as its text render and handed to whoever draws it (the
// renderer writes a numbered capture with --capture).
//
// Guarantees:
// - A change settles in the render stage (frame phase 11) of the first later frame in which
//   no tween of the tree runs, or, when tweens keep running, of the first frame at least
//   kMaxWait seconds of unscaled time after the change. A change made before an earlier one
//   settled replaces it: only what the player got to see is recorded.
// - Settled screens are numbered 1, 2, ... for the engine's life. Each is logged as
//   "screen <number> <name>" and its text render, then onSettled is raised with it.
// - Whether tweens run is asked of the one predicate set with setTweensRunning; until one is
//   set, of the toolkit's tweeners (Tweener::anyOnItsWay), so a popup that slides in is
//   recorded where it comes to stand, not where it set out from.
// Main thread only; needs a running Engine.
//
//   engine::ui::ScreenChanges::get().screenChanged("Lobby");
#include <functional>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/WeakReceiver.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Tweener.h"

namespace engine::ui {

class ScreenChanges {
 public:
  static constexpr double kMaxWait = 1.0;

  struct Settled {
    std::string name;
    int number = 0;
    const DrawList& list;
    const std::string& text;
  };

  // The running engine's, made (and joined to its render stage) on first use.
  static ScreenChanges& get();
  static ScreenChanges* current() { return current_; }
  ~ScreenChanges();
  // Asked by whoever joined this one before it undoes what it did here: a later engine's is
  // another.
  WeakReceiver::Probe watch() const { return alive_.Watch(); }

  void screenChanged(std::string name);
  void setTweensRunning(std::function<bool()> running) { tweensRunning_ = std::move(running); }

  // Raised with the settled screen's list: its pictures are there only while someone that draws
  // it has asked for them (wantPictures); without, none is decoded for it (Atlases.h).
  Event<const Settled&> onSettled;
  void wantPictures(bool want) { picturesWanted_ += want ? 1 : -1; }
  int settledCount() const { return settled_; }
  bool pending() const { return pending_.has_value(); }
  // The text render of the last settled screen.
  const std::string& lastTextRender() const { return lastText_; }

 private:
  ScreenChanges() = default;
  void render();

  struct Pending {
    std::string name;
    int64_t frame;
    double time;
  };
  static inline ScreenChanges* current_ = nullptr;
  std::optional<Pending> pending_;
  std::function<bool()> tweensRunning_ = Tweener::anyOnItsWay;
  int settled_ = 0;
  int picturesWanted_ = 0;
  std::string lastText_;
  DrawList list_;  // each settled screen is built into the last one's storage
  WeakReceiver alive_;
};

}  // namespace engine::ui
