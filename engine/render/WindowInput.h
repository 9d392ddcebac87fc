#pragma once
// A window's events as the engine's input (Input.h): the mouse (its left button is button 0,
// which the event system takes as the mouse pointer), touch fingers as pointers with stable
// ids (the lowest free id from 0 while the finger is down), Escape and the Android back key
// as the back key, Return, Backspace, Tab and Space as themselves, typed text to the focused
// input, and closing the window as a quit. Positions become screen pixels from the bottom
// left through the window's fit (WindowFit.h): a tap lands on what is drawn under it, and a
// tap on a bar on the canvas's nearest edge. Main thread only; needs a running Engine.
//
//   SDL_Event e;
//   while (sdl().PollEvent(&e)) input.handle(e, renderer.fit());
#include <SDL.h>

#include <map>

#include "engine/render/WindowFit.h"

namespace engine::render {

class WindowInput {
 public:
  // Answers whether the window is to be drawn whole: its size changed (the screen's stays),
  // or the system lost what it showed (it was covered).
  bool handle(const SDL_Event& event, const WindowFit& fit);

 private:
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine::render
