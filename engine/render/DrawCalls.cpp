/*
 * Turns drawing requests into Call records, runs them on an SDL renderer, and gathers in reach_
 * the rectangle of pixels they may touch. Triangles take a path of their own, because their
 * vertices and indices live in shared arrays and the record holds only where its part begins.
 * Order matters throughout: a clip holds for the calls after it, both in SDL and in the clipped_
 * and clip_ used for measuring. run() puts blend modes and texture tints back after use, as later
 * calls count on them.
 */
#include "engine/render/DrawCalls.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SdlLibrary.h"

namespace engine::render {
namespace {

// Every pixel a rectangle of fractional bounds may reach once SDL rounds and filters it.
SDL_Rect around(float x0, float y0, float x1, float y1) {
  // One pixel is added on each side: 10.2 to 20.5 gives left 9 and right 22, so a width of 13.
  const int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
  return {left, top, int(std::ceil(x1)) + 1 - left, int(std::ceil(y1)) + 1 - top};
}

SDL_Rect around(const SDL_FRect& r) { return around(r.x, r.y, r.x + r.w, r.y + r.h); }

}  // namespace

void DrawCalls::clear(SDL_Color color) { add({.kind = Call::Kind::Clear, .color = color}); }

void DrawCalls::clip(const SDL_Rect* rect) {
  // The rectangle is copied into the record, so the caller's pointer need not outlive the call.
  add({.kind = rect ? Call::Kind::Clip : Call::Kind::NoClip, .rect = rect ? *rect : SDL_Rect{}});
}

void DrawCalls::fill(const SDL_Rect& rect, SDL_Color color) { add({.kind = Call::Kind::Fill, .rect = rect, .color = color}); }

void DrawCalls::fill(const SDL_FRect& rect, SDL_Color color) {
  add({.kind = Call::Kind::FillF, .frect = rect, .color = color});
}

void DrawCalls::frame(const SDL_FRect& rect, SDL_Color color) {
  add({.kind = Call::Kind::FrameF, .frect = rect, .color = color});
}

void DrawCalls::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target, SDL_Color tint, bool opaque,
                     int flip) {
  // hasSource keeps a null source, meaning the whole texture, apart from a rectangle that happens
  // to be empty.
  add({.kind = Call::Kind::Copy, .rect = target, .source = source ? *source : SDL_Rect{}, .color = tint,
       .texture = texture, .hasSource = source != nullptr, .opaque = opaque, .flip = flip});
}

void DrawCalls::copy(SDL_Texture* texture, const SDL_FRect& target, SDL_Color tint) {
  add({.kind = Call::Kind::CopyF, .frect = target, .color = tint, .texture = texture});
}

void DrawCalls::turned(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, double angle,
                       SDL_Color tint, int flip) {
  add({.kind = Call::Kind::Turned, .source = source, .frect = target, .color = tint, .texture = texture,
       .hasSource = true, .flip = flip, .angle = angle});
}

void DrawCalls::triangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
  Call call{.kind = Call::Kind::Triangles, .texture = texture};
  // Without vertices there is no first point to start the box from, and nothing to add to the
  // reach.
  if (!vertices.empty()) {
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    widen(around(x0, y0, x1, y1));
  }
  // Measuring stops here, with the reach widened and nothing drawn or stored.
  if (measuring_) return;
  // Draws straight from the caller's arrays, with no copy, when nothing has to be replayed.
  if (!recording_) {
    sdl().RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
    return;
  }
  // Offsets, not pointers, because the arrays may move as they grow. Indices stay relative to
  // their own call: if six vertices are stored already, firstVertex is 6 and index 0 means vertex
  // 6 of the array.
  call.firstVertex = vertices_.size(), call.vertexCount = vertices.size();
  call.firstIndex = indices_.size(), call.indexCount = indices.size();
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  keep(call);
  // Comes after the inserts, since run() reads triangles from the stored arrays.
  run(call);
}

void DrawCalls::widen(const Call& call) {
  switch (call.kind) {
    case Call::Kind::Clear: return;
    // Touches no pixels itself, but limits the reach of the calls that follow until the next Clip
    // or NoClip.
    case Call::Kind::Clip:
      clipped_ = true;
      clip_ = call.rect;
      return;
    case Call::Kind::NoClip: clipped_ = false; return;
    case Call::Kind::Fill:
    case Call::Kind::Copy: widen(call.rect); return;
    case Call::Kind::FillF:
    case Call::Kind::FrameF:
    case Call::Kind::CopyF: widen(around(call.frect)); return;
    case Call::Kind::Turned: {
      // The target turned about its centre: the box of its turned corners.
      const double turn = call.angle * M_PI / 180;
      const float c = float(std::abs(std::cos(turn))), s = float(std::abs(std::sin(turn)));
      // Absolute sine and cosine give the same box for turns either way. A 100x20 target turned by
      // 90 degrees has halfW 10 and halfH 50.
      const float halfW = (call.frect.w * c + call.frect.h * s) / 2, halfH = (call.frect.w * s + call.frect.h * c) / 2;
      const float cx = call.frect.x + call.frect.w / 2, cy = call.frect.y + call.frect.h / 2;
      widen(around(cx - halfW, cy - halfH, cx + halfW, cy + halfH));
      return;
    }
    case Call::Kind::Triangles: return;  // widened where its vertices are at hand
  }
}

void DrawCalls::widen(SDL_Rect touched) {
  // Nothing is added when the rectangle lies wholly outside the clip, as none of it can show.
  if (clipped_ && !sdl().IntersectRect(&touched, &clip_, &touched)) return;
  unite(reach_, touched);
}

void unite(SDL_Rect& into, const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  // An empty `into` is replaced, not joined, or the result would stretch to its meaningless
  // corner.
  if (into.w <= 0 || into.h <= 0) {
    into = r;
    return;
  }
  // The far edges are taken before x and y move, as they depend on the old ones. Joining {0, 0,
  // 10, 10} and {20, 5, 10, 10} gives {0, 0, 30, 15}.
  const int x1 = std::max(into.x + into.w, r.x + r.w), y1 = std::max(into.y + into.h, r.y + r.h);
  into.x = std::min(into.x, r.x), into.y = std::min(into.y, r.y);
  into.w = x1 - into.x, into.h = y1 - into.y;
}

void DrawCalls::replay() {
  const bool was = recording_;
  recording_ = false;
  // Runs in the recorded order, so each clip applies to the same calls as before. The records
  // stay, ready for another replay, and hold plain texture pointers, so those textures must still
  // exist.
  for (const Call& call : recorded_) run(call);
  recording_ = was;
}

void DrawCalls::run(const Call& call) {
  const SDL_Color c = call.color;
  switch (call.kind) {
    case Call::Kind::Clear:
      // Drops the clip in SDL as well, so what follows a clear is unclipped until the next Clip.
      sdl().RenderSetClipRect(renderer_, nullptr);
      sdl().SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      sdl().SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      sdl().RenderClear(renderer_);
      sdl().SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      break;
    case Call::Kind::Clip: sdl().RenderSetClipRect(renderer_, &call.rect); break;
    case Call::Kind::NoClip: sdl().RenderSetClipRect(renderer_, nullptr); break;
    case Call::Kind::Fill:
      // Replaces the pixels, alpha included, where FillF blends over them. Blending is switched
      // back on afterwards because FillF and FrameF do not set it themselves.
      sdl().SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      sdl().SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      sdl().RenderFillRect(renderer_, &call.rect);
      sdl().SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      break;
    case Call::Kind::FillF:
      sdl().SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      sdl().RenderFillRectF(renderer_, &call.frect);
      break;
    case Call::Kind::FrameF:
      sdl().SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      sdl().RenderDrawRectF(renderer_, &call.frect);
      break;
    case Call::Kind::Copy:
    case Call::Kind::CopyF:
    case Call::Kind::Turned:
      sdl().SetTextureColorMod(call.texture, c.r, c.g, c.b);
      sdl().SetTextureAlphaMod(call.texture, c.a);
      if (call.opaque) sdl().SetTextureBlendMode(call.texture, SDL_BLENDMODE_NONE);
      // CopyF takes the whole texture. Turned passes no centre, so SDL turns about the middle of
      // the target, as widen() assumes. An unturned copy needs the Ex call only for a flip.
      if (call.kind == Call::Kind::CopyF)
        sdl().RenderCopyF(renderer_, call.texture, nullptr, &call.frect);
      else if (call.kind == Call::Kind::Turned)
        sdl().RenderCopyExF(renderer_, call.texture, &call.source, &call.frect, call.angle, nullptr,
                          SDL_RendererFlip(call.flip));
      else if (call.flip != SDL_FLIP_NONE)
        sdl().RenderCopyEx(renderer_, call.texture, call.hasSource ? &call.source : nullptr, &call.rect, 0, nullptr,
                         SDL_RendererFlip(call.flip));
      else
        sdl().RenderCopy(renderer_, call.texture, call.hasSource ? &call.source : nullptr, &call.rect);
      // Tint, alpha and blend mode belong to the texture and would last beyond this call. The
      // blend mode matters most here: a copy that is not opaque never sets it, so it relies on
      // this reset.
      sdl().SetTextureColorMod(call.texture, 255, 255, 255);
      sdl().SetTextureAlphaMod(call.texture, 255);
      sdl().SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
      break;
    case Call::Kind::Triangles:
      sdl().RenderGeometry(renderer_, call.texture, vertices_.data() + call.firstVertex, int(call.vertexCount),
                         indices_.data() + call.firstIndex, int(call.indexCount));
      break;
  }
}

}  // namespace engine::render
