/*
 * Holds the latest reported change until the render stage of a later frame finds tweens at rest or
 * the wait used up, then builds the draw list, logs its text and raises the event.
 */
#include "engine/ui/ScreenChanges.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/TextRender.h"

namespace engine::ui {

ScreenChanges& ScreenChanges::get() {
  if (current_) return *current_;
  Engine* engine = Engine::current();
  if (!engine) throw std::logic_error("ScreenChanges::get needs a running Engine");
  std::shared_ptr<ScreenChanges> changes(new ScreenChanges);
  current_ = changes.get();
  // The engine's stage list owns it, so it goes with the engine.
  engine->addStageCallback(FrameStage::Render, [changes] { changes->render(); });
  return *changes;
}

ScreenChanges::~ScreenChanges() {
  // Once cleared, the next get() makes a new object instead of returning a dangling one.
  if (current_ == this) current_ = nullptr;
}

void ScreenChanges::screenChanged(std::string name) {
  pending_ = Pending{std::move(name), Time::frameCount(), Time::unscaledTime()};
}

void ScreenChanges::render() {
  if (!pending_ || Time::frameCount() <= pending_->frame) return;
  const bool waitedLongEnough = Time::unscaledTime() - pending_->time >= kMaxWait;
  if (tweensRunning_ && tweensRunning_() && !waitedLongEnough) return;
  const std::string name = std::move(pending_->name);
  // Cleared before the handlers run, so a change reported by one of them stays pending for a later
  // frame.
  pending_.reset();
  {
    std::optional<Atlases::KeepUndecoded> namesOnly;
    if (picturesWanted_ == 0) namesOnly.emplace();
    buildDrawList(list_);
  }
  const DrawList& list = list_;
  lastText_ = textRender(list);
  ++settled_;
  // The run's record of what the player saw: kept when the engine's own log is off.
  logApp(LogLevel::Info, "screen " + std::to_string(settled_) + " " + name + "\n" + lastText_);
  // List and text are references to members the next settled screen overwrites: a handler must
  // copy what it keeps.
  onSettled.raise(Settled{name, settled_, list, lastText_});
}

}  // namespace engine::ui
