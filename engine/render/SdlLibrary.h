#pragma once
// SDL2 and SDL2_ttf, loaded the first time something is drawn, a window opened, a sound
// played or a font opened. The two libraries bring some sixty more with them (their window,
// sound and font back ends), which the loader would otherwise map and link at every start: a
// run offscreen that never captures a screen loads none of them.
//
// Guarantees: each library is loaded once, on the first call of sdl() or ttf() (from any
// thread), and stays loaded for the process; every function the renderer uses is found then,
// or the call throws RenderError naming the library and what is missing, and throws so again
// at every later call. The functions are SDL's own, with SDL's own types (its headers only).
//
//   SDL_Surface* surface = sdl().CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
#include <SDL.h>
#include <SDL_ttf.h>

namespace engine::render {

struct SdlFunctions {
  decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&::SDL_ConvertPixels) ConvertPixels;
  decltype(&::SDL_CreateRGBSurfaceWithFormat) CreateRGBSurfaceWithFormat;
  decltype(&::SDL_CreateSoftwareRenderer) CreateSoftwareRenderer;
  decltype(&::SDL_CreateTexture) CreateTexture;
  decltype(&::SDL_CreateTextureFromSurface) CreateTextureFromSurface;
  decltype(&::SDL_CreateWindow) CreateWindow;
  decltype(&::SDL_DestroyRenderer) DestroyRenderer;
  decltype(&::SDL_DestroyTexture) DestroyTexture;
  decltype(&::SDL_DestroyWindow) DestroyWindow;
  decltype(&::SDL_FillRect) FillRect;
  decltype(&::SDL_FreeSurface) FreeSurface;
  decltype(&::SDL_GetCurrentVideoDriver) GetCurrentVideoDriver;
  decltype(&::SDL_GetDisplayBounds) GetDisplayBounds;
  decltype(&::SDL_GetDisplayUsableBounds) GetDisplayUsableBounds;
  decltype(&::SDL_GetError) GetError;
  decltype(&::SDL_GetWindowSize) GetWindowSize;
  decltype(&::SDL_GetWindowSurface) GetWindowSurface;
  decltype(&::SDL_InitSubSystem) InitSubSystem;
  decltype(&::SDL_IntersectRect) IntersectRect;
  decltype(&::SDL_LockAudioDevice) LockAudioDevice;
  decltype(&::SDL_MapRGB) MapRGB;
  decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&::SDL_PollEvent) PollEvent;
  decltype(&::SDL_Quit) Quit;
  decltype(&::SDL_QuitSubSystem) QuitSubSystem;
  decltype(&::SDL_RenderClear) RenderClear;
  decltype(&::SDL_RenderCopy) RenderCopy;
  decltype(&::SDL_RenderCopyEx) RenderCopyEx;
  decltype(&::SDL_RenderCopyExF) RenderCopyExF;
  decltype(&::SDL_RenderCopyF) RenderCopyF;
  decltype(&::SDL_RenderDrawRectF) RenderDrawRectF;
  decltype(&::SDL_RenderFillRect) RenderFillRect;
  decltype(&::SDL_RenderFillRectF) RenderFillRectF;
  decltype(&::SDL_RenderFlush) RenderFlush;
  decltype(&::SDL_RenderGeometry) RenderGeometry;
  decltype(&::SDL_RenderReadPixels) RenderReadPixels;
  decltype(&::SDL_RenderSetClipRect) RenderSetClipRect;
  decltype(&::SDL_SetHint) SetHint;
  decltype(&::SDL_SetRenderDrawBlendMode) SetRenderDrawBlendMode;
  decltype(&::SDL_SetRenderDrawColor) SetRenderDrawColor;
  decltype(&::SDL_SetTextureAlphaMod) SetTextureAlphaMod;
  decltype(&::SDL_SetTextureBlendMode) SetTextureBlendMode;
  decltype(&::SDL_SetTextureColorMod) SetTextureColorMod;
  decltype(&::SDL_SetTextureScaleMode) SetTextureScaleMode;
  decltype(&::SDL_SetWindowSize) SetWindowSize;
  decltype(&::SDL_SoftStretch) SoftStretch;
  decltype(&::SDL_SoftStretchLinear) SoftStretchLinear;
  decltype(&::SDL_StartTextInput) StartTextInput;
  decltype(&::SDL_UnlockAudioDevice) UnlockAudioDevice;
  decltype(&::SDL_UpdateTexture) UpdateTexture;
  decltype(&::SDL_UpdateWindowSurface) UpdateWindowSurface;
  decltype(&::SDL_UpdateWindowSurfaceRects) UpdateWindowSurfaceRects;
  decltype(&::SDL_UpperBlit) UpperBlit;
  decltype(&::SDL_WasInit) WasInit;
};

struct TtfFunctions {
  decltype(&::TTF_CloseFont) CloseFont;
  decltype(&::TTF_Init) Init;
  decltype(&::TTF_OpenFont) OpenFont;
  decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended;
  decltype(&::TTF_WasInit) WasInit;
};

const SdlFunctions& sdl();
// Loads SDL2 first, which SDL2_ttf draws with.
const TtfFunctions& ttf();

}  // namespace engine::render
