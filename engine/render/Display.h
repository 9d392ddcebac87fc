#pragma once
// The display: joins a renderer to the running engine's render stage (frame phase 11), so
// logic never waits on drawing and nothing in it reads pixels.
//
// Guarantees:
// - Each frame, before anything is drawn, the screen takes the shape the app's orientation
//   asks for (Application::orientation(): landscape wider than high, portrait higher than
//   wide; auto-rotation leaves it), as a device turns; the renderer's canvas follows it.
// - In a window: each frame takes the window's events as input (WindowInput.h), and draws and
//   shows the screen only when its draw list changed since the last frame drawn (or the window
//   was resized: the screen keeps its size, the window shows it scaled to fit); a list of as
//   many items as the last is drawn again only where its changed items were or are. The list is
//   not even built while the draw clock (engine/DrawChanges.h) stands still: world renderers
//   and canvas images move it as what they draw changes, as widgets do.
// - Offscreen: draws nothing per frame; only a settled screen change (ScreenChanges.h) is
//   drawn, when there is a capture folder.
// - With a capture folder, each settled screen is written as "<folder>/NNNN-<name>.png",
//   numbered from 0001 as the screens settle; characters of the name other than letters,
//   digits, "-", "_" and "." become "_", so a name can never leave the folder. A file that
//   cannot be written is logged; the app goes on.
// Main thread only; the renderer outlives the display.
//
//   engine::render::Display display(engine, renderer, "shots");
#include <filesystem>
#include <vector>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowInput.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScreenChanges.h"

namespace engine::render {

class Display {
 public:
  Display(Engine& engine, Renderer& renderer, std::filesystem::path captureDir = {});
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Frames the window was drawn in, frames that built the draw list to look at it, and the
  // captures written, in order.
  int framesDrawn() const { return framesDrawn_; }
  int listsBuilt() const { return listsBuilt_; }
  const std::vector<std::filesystem::path>& captures() const { return captures_; }

 private:
  void frame();
  void settled(const ui::ScreenChanges::Settled& screen);

  Engine& engine_;
  Renderer& renderer_;
  std::filesystem::path captureDir_;
  ui::ScreenChanges& changes_;  // the one joined
  WeakReceiver::Probe changesAlive_;
  Engine::StageId stage_ = 0;
  uint64_t settledHandler_ = 0;
  WindowInput input_;
  uint64_t lastSignature_ = 0;
  std::vector<uint64_t> itemSignatures_, lastItemSignatures_;  // each item's, this frame's and the last drawn
  std::vector<bool> changed_;
  uint64_t drawnAt_ = 0;  // the draw clock when the list was last built
  ui::DrawList list_;     // built again into its own storage
  bool drawnOnce_ = false;
  int framesDrawn_ = 0;
  int listsBuilt_ = 0;
  std::vector<std::filesystem::path> captures_;
};

// A fingerprint of everything a draw list would put on the screen: equal lists give equal
// fingerprints, and a change of order, place, clip, colour, text or picture gives another.
uint64_t signatureOf(const ui::DrawList& list);
// The same, with each item's own fingerprint in `items`, in order.
uint64_t signatureOf(const ui::DrawList& list, std::vector<uint64_t>& items);
uint64_t signatureOf(const ui::DrawItem& item);

}  // namespace engine::render
