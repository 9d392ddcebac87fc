/*
 * Translates one SDL event at a time into calls on Input or Application, passing positions through
 * the given fit. The state kept between events is the map from SDL's finger ids to small pointer
 * ids: a press adds an entry, motion looks it up and a release removes it.
 */
#include "engine/render/WindowInput.h"

#include "engine/Application.h"
#include "engine/Input.h"

namespace engine::render {
namespace {

// A finger's place comes as a fraction of the window.
Vector2 touchPoint(const WindowFit& fit, float x, float y) {
  // With a 1080 x 1920 canvas in a 1280 x 800 window, (0.5, 0.5) is window point (640, 400) and
  // canvas point (540, 960). Unlike the mouse's, the result is not floored to a whole pixel.
  return fit.toScreen(x * float(fit.windowWidth), y * float(fit.windowHeight));
}

KeyCode keyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    default: return KeyCode::None;
  }
}

}  // namespace

bool WindowInput::handle(const SDL_Event& event, const WindowFit& fit) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) Input::injectMouseMove(fit.pixelToScreen(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as made-up mouse events; the fingers below already count.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                         : event.button.button == SDL_BUTTON_RIGHT ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                     : -1;
      // Buttons other than these three, such as side buttons, are dropped before they can move the
      // pointer.
      if (button < 0) break;
      // Moved first, so the press or release counts at its own place even if no motion event led
      // there.
      Input::injectMouseMove(fit.pixelToScreen(event.button.x, event.button.y));
      Input::injectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_FINGERDOWN: {
      if (fingers_.contains(event.tfinger.fingerId)) break;
      int id = 0;
      // Tries 0, 1, 2 and so on against the ids in use: with 0 and 2 held, 0 is taken and 1 is
      // given out.
      for (bool taken = true; taken; ) {
        taken = false;
        for (const auto& [finger, used] : fingers_) taken = taken || used == id;
        if (taken) ++id;
      }
      fingers_[event.tfinger.fingerId] = id;
      Input::injectPointerDown(id, touchPoint(fit, event.tfinger.x, event.tfinger.y));
      break;
    }
    case SDL_FINGERMOTION:
      if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end())
        Input::injectPointerMove(it->second, touchPoint(fit, event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
        // Sent before the erase, which ends the entry's id and frees it for the next finger.
        Input::injectPointerUp(it->second, touchPoint(fit, event.tfinger.x, event.tfinger.y));
        fingers_.erase(it);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key sends repeated key-downs; only the first passes.
      if (event.key.repeat) break;
      if (KeyCode key = keyOf(event.key.keysym.sym); key != KeyCode::None)
        Input::injectKey(key, event.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT: Input::injectText(event.text.text); break;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED;
    case SDL_QUIT: Application::quit(); break;
    default: break;
  }
  return false;
}

}  // namespace engine::render
