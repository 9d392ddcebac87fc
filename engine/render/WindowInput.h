#pragma once
// A window's events as the engine's input (Input.h): the mouse (its left button is button 0,
// which the event system takes as the mouse pointer), touch fingers as pointers with stable
// ids (the lowest free id from 0 while the finger is down), Escape and the Android back key
// as the back key, Return, Backspace, Tab and Space as themselves, typed text to the focused
// input, a resize as the new screen size, and closing the window as a quit. Positions become
// screen pixels from the bottom left. Main thread only; needs a running Engine.
//
//   SDL_Event e;
//   while (SDL_PollEvent(&e)) input.handle(e);
#include <SDL.h>

#include <map>

namespace engine::render {

class WindowInput {
 public:
  // Answers whether the screen size changed.
  bool handle(const SDL_Event& event);

 private:
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine::render
