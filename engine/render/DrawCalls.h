#pragma once
// The SDL calls a canvas draws with, one function a kind, each setting the state it needs and
// putting back the state the others expect (blending on, no tint). While recording, each call
// is also kept, so replay() makes the same pixels again with nothing decided anew: the bare
// SDL work of a frame, which the renderer's benchmark compares a frame with. What is recorded
// names textures that live until the canvas's next draw. Main thread only.
//
//   calls.fill(rect, color);   // an opaque box: replaces what is under it
#include <SDL.h>

#include <vector>

namespace engine::render {

// Widens `into` to hold `r` too; a rectangle without area (w or h 0) holds nothing.
void unite(SDL_Rect& into, const SDL_Rect& r);

class DrawCalls {
 public:
  explicit DrawCalls(SDL_Renderer* renderer) : renderer_(renderer) {}

  // From now on each call is kept (what was kept before is let go), until stopRecording.
  void startRecording() {
    recording_ = true;
    recorded_.clear();
    vertices_.clear();
    indices_.clear();
  }
  void stopRecording() { recording_ = false; }
  // Runs what was kept again.
  void replay();

  // Where the calls since the last resetReach() may have set pixels, each cut to the clip it
  // was made under, as one box (w and h 0: nowhere). A clear is not counted.
  void resetReach() { reach_ = {}; }
  const SDL_Rect& reach() const { return reach_; }
  // While on, calls only widen reach(): nothing is drawn or kept.
  void measureOnly(bool on) { measuring_ = on; }

  void clear(SDL_Color color);
  void clip(const SDL_Rect* rect);
  // Sets the rectangle to the colour as it is (no blending).
  void fill(const SDL_Rect& rect, SDL_Color color);
  // Blended at the colour's alpha.
  void fill(const SDL_FRect& rect, SDL_Color color);
  void frame(const SDL_FRect& rect, SDL_Color color);
  // A part of the texture (all of it without `source`) tinted by `tint`, blended unless `opaque`.
  void copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target, SDL_Color tint, bool opaque,
            int flip = SDL_FLIP_NONE);
  void copy(SDL_Texture* texture, const SDL_FRect& target, SDL_Color tint);
  // A part of the texture stretched to `target`, mirrored by `flip`, then turned `angle` degrees
  // clockwise about the target's centre; tinted and blended.
  void turned(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, double angle, SDL_Color tint,
              int flip);
  void triangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

 private:
  struct Call {
    enum class Kind { Clear, Clip, NoClip, Fill, FillF, FrameF, Copy, CopyF, Turned, Triangles } kind;
    SDL_Rect rect{}, source{};
    SDL_FRect frect{};
    SDL_Color color{};
    SDL_Texture* texture = nullptr;
    bool hasSource = false, opaque = false;
    int flip = SDL_FLIP_NONE;
    double angle = 0;
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };
  void run(const Call& call);
  void keep(const Call& call) {
    if (recording_) recorded_.push_back(call);
  }
  void add(const Call& call) {
    widen(call);
    if (measuring_) return;
    keep(call);
    run(call);
  }
  void widen(const Call& call);
  void widen(SDL_Rect touched);

  SDL_Renderer* renderer_;
  bool recording_ = false, measuring_ = false;
  SDL_Rect reach_{};
  bool clipped_ = false;
  SDL_Rect clip_{};
  std::vector<Call> recorded_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine::render
