#include "engine/render/DrawCalls.h"

#include "engine/render/SdlLibrary.h"

namespace engine::render {

void DrawCalls::clear(SDL_Color color) { add({.kind = Call::Kind::Clear, .color = color}); }

void DrawCalls::clip(const SDL_Rect* rect) {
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
  if (!recording_) {
    sdl().RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
    return;
  }
  call.firstVertex = vertices_.size(), call.vertexCount = vertices.size();
  call.firstIndex = indices_.size(), call.indexCount = indices.size();
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  add(call);
}

void DrawCalls::replay() {
  const bool was = recording_;
  recording_ = false;
  for (const Call& call : recorded_) run(call);
  recording_ = was;
}

void DrawCalls::run(const Call& call) {
  const SDL_Color c = call.color;
  switch (call.kind) {
    case Call::Kind::Clear:
      sdl().RenderSetClipRect(renderer_, nullptr);
      sdl().SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      sdl().SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      sdl().RenderClear(renderer_);
      sdl().SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      break;
    case Call::Kind::Clip: sdl().RenderSetClipRect(renderer_, &call.rect); break;
    case Call::Kind::NoClip: sdl().RenderSetClipRect(renderer_, nullptr); break;
    case Call::Kind::Fill:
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
