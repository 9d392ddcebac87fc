/*
 * Queues injected events and turns them, once per apply, into the pointers, buttons, keys and text
 * that the queries read. The inject calls only append to pending, so their effect shows after the
 * next apply. Apply first clears what lasted one frame, then plays the queue in order and holds
 * back events that would change one channel twice. All of this state belongs to the running
 * engine's World and is reached through state().
 */
#include "engine/Input.h"

#include <algorithm>
#include <stdexcept>

#include "engine/detail/World.h"

namespace engine {

using detail::InputState;

namespace {

InputState& state() { return detail::World::get().input; }

void post(InputState::Kind kind, int code, Vector2 position = {}, bool down = false, std::string text = {}) {
  state().pending.push_back({kind, code, position, down, std::move(text)});
}

Pointer* findPointer(std::vector<Pointer>& pointers, int id) {
  for (Pointer& p : pointers)
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace

namespace detail {

// Searches linearly and adds a default Switch for a code not seen before, so even a query such as
// getKey can grow the list.
InputState::Switch& InputState::key(KeyCode code) {
  for (auto& [k, s] : keys)
    if (k == code) return s;
  return keys.emplace_back(code, Switch{}).second;
}

void InputState::apply() {
  // Must come before the phases are reset: Ended and Canceled are the only marks of a finished
  // pointer, and as Stationary it would stay listed.
  std::erase_if(pointers, [](const Pointer& p) { return p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled; });
  for (Pointer& p : pointers) {
    p.phase = PointerPhase::Stationary;
    p.deltaPosition = {};
  }
  // Only the one-frame edges are cleared; held lasts until an opposite event.
  for (Switch& s : buttons) s.down = s.up = false;
  for (auto& entry : keys) entry.second.down = entry.second.up = false;
  typed.clear();

  // A channel (one pointer, button or key) changes its pressed state at most once per frame;
  // its events from the second change on wait, in order, for the next frame. A frame has a
  // few channels at most: they are kept in lists the input keeps for their capacity, so a
  // frame of input allocates nothing.
  static std::vector<std::pair<int, int>> changed, waiting;
  static std::vector<Pending> later;
  changed.clear();
  waiting.clear();
  later.clear();
  auto has = [](const std::vector<std::pair<int, int>>& channels, std::pair<int, int> channel) {
    return std::find(channels.begin(), channels.end(), channel) != channels.end();
  };
  for (Pending& e : pending) {
    // Relies on the order of Kind: the pointer kinds come first, with PointerCancel the last of
    // them.
    const bool isPointer = e.kind <= Kind::PointerCancel;
    // The first number keeps pointer 1, key 1 and mouse button 1 apart.
    const std::pair<int, int> channel{isPointer ? 0 : e.kind == Kind::Key ? 1 : 2, e.code};
    const bool isChange = e.kind == Kind::PointerDown || e.kind == Kind::PointerUp || e.kind == Kind::PointerCancel ||
                          e.kind == Kind::MouseButton || e.kind == Kind::Key;
    // Once a channel waits, its moves wait too, or they would overtake the change before them.
    // Down, up, down of pointer 7 in one queue gives Began in this frame, Ended in the next, and
    // Began again in the third, after the ended entry was erased.
    if (e.kind != Kind::Text && e.kind != Kind::MouseMove &&
        (has(waiting, channel) || (isChange && has(changed, channel)))) {
      if (!has(waiting, channel)) waiting.push_back(channel);
      later.push_back(std::move(e));
      continue;
    }
    Pointer* p = isPointer ? findPointer(pointers, e.code) : nullptr;
    switch (e.kind) {
      case Kind::PointerDown:
        // Leaving by continue skips the marking after the switch, so a dropped event doesn't use
        // up the channel's one change for this frame.
        if (p) continue;  // already down
        pointers.push_back({e.code, PointerPhase::Began, e.position, e.position, {}});
        break;
      case Kind::PointerMove:
        if (!p) continue;
        // Moves within a frame add up: x from 100 to 104 to 110 gives a delta of 4 + 6 = 10.
        p->deltaPosition += e.position - p->position;
        p->position = e.position;
        // Began and Ended are kept, so a down followed by a move in the same frame still reads as
        // Began.
        if (p->phase == PointerPhase::Stationary) p->phase = PointerPhase::Moved;
        break;
      case Kind::PointerUp:
      case Kind::PointerCancel:
        if (!p) continue;
        // A cancel is posted without a position, so the pointer stays where it last was.
        if (e.kind == Kind::PointerUp) {
          p->deltaPosition += e.position - p->position;
          p->position = e.position;
        }
        p->phase = e.kind == Kind::PointerUp ? PointerPhase::Ended : PointerPhase::Canceled;
        break;
      case Kind::MouseMove: mouse = e.position; break;
      case Kind::MouseButton: {
        Switch& s = buttons[e.code];
        if (s.held == e.down) continue;
        s.held = e.down;
        (e.down ? s.down : s.up) = true;
        break;
      }
      case Kind::Key: {
        Switch& s = key(KeyCode(e.code));
        // A repeated down of a held key raises no second edge.
        if (s.held == e.down) continue;
        s.held = e.down;
        (e.down ? s.down : s.up) = true;
        break;
      }
      case Kind::Text: typed += e.text; break;
    }
    if (isChange && !has(changed, channel)) changed.push_back(channel);
  }
  // Held-back events become the front of the next queue, ahead of anything injected later.
  pending.swap(later);
  later.clear();
}

}  // namespace detail

int Input::pointerCount() { return int(state().pointers.size()); }

// The reference points into the list that apply erases from and appends to, so don't keep it past
// the frame; pointerById returns a copy.
const Pointer& Input::pointer(int index) {
  auto& pointers = state().pointers;
  if (index < 0 || index >= int(pointers.size())) throw std::out_of_range("Input::pointer: no pointer at that index");
  return pointers[size_t(index)];
}

std::optional<Pointer> Input::pointerById(int id) {
  if (Pointer* p = findPointer(state().pointers, id)) return *p;
  return std::nullopt;
}

Vector2 Input::mousePosition() { return state().mouse; }

namespace {
// Queries read false for a button out of range, whereas injectMouseButton throws, which keeps the
// index in apply within bounds.
const InputState::Switch* button(int index) {
  return index >= 0 && index < Input::kMouseButtons ? &state().buttons[index] : nullptr;
}
}  // namespace

bool Input::getMouseButton(int b) { return button(b) && button(b)->held; }
bool Input::getMouseButtonDown(int b) { return button(b) && button(b)->down; }
bool Input::getMouseButtonUp(int b) { return button(b) && button(b)->up; }

bool Input::getKey(KeyCode key) { return state().key(key).held; }
bool Input::getKeyDown(KeyCode key) { return state().key(key).down; }
bool Input::getKeyUp(KeyCode key) { return state().key(key).up; }

const std::string& Input::inputString() { return state().typed; }

bool Input::multiTouchEnabled() { return state().multiTouch; }
void Input::setMultiTouchEnabled(bool enabled) { state().multiTouch = enabled; }

void Input::injectPointerDown(int id, Vector2 position) { post(InputState::Kind::PointerDown, id, position); }
void Input::injectPointerMove(int id, Vector2 position) { post(InputState::Kind::PointerMove, id, position); }
void Input::injectPointerUp(int id, Vector2 position) { post(InputState::Kind::PointerUp, id, position); }
void Input::injectPointerCancel(int id) { post(InputState::Kind::PointerCancel, id); }
void Input::injectMouseMove(Vector2 position) { post(InputState::Kind::MouseMove, 0, position); }

void Input::injectMouseButton(int b, bool down) {
  if (b < 0 || b >= kMouseButtons) throw std::out_of_range("Input::injectMouseButton: no such button");
  post(InputState::Kind::MouseButton, b, {}, down);
}

void Input::injectKey(KeyCode key, bool down) { post(InputState::Kind::Key, int(key), {}, down); }

void Input::injectText(std::string_view text) { post(InputState::Kind::Text, 0, {}, false, std::string(text)); }

}  // namespace engine
