/*
 * Sets up an SDL software renderer over a surface in memory and hands it to an SdlRenderer, which
 * does the drawing. Events take a separate path, from SDL's queue through the InputTranslator to
 * the view. A finished frame is read back from the surface as an Image.
 */
#include "engine/backend/HeadlessDisplay.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<HeadlessDisplay> HeadlessDisplay::create(int width, int height) {
    if (width <= 0 || height <= 0 || width > Image::kMaxSidePixels || height > Image::kMaxSidePixels) {
        Log::printf(LogPriority::Error, "Display", "no headless frame of %d x %d", width, height);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::printf(LogPriority::Error, "Display", "SDL events do not start: %s", SDL_GetError());
        return nullptr;
    }
    // ARGB8888 is the format SDL's software blitters are fastest with; frames are converted when read back.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::printf(LogPriority::Error, "Display", "no software renderer: %s", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        // SDL counts subsystem starts, so each failure after the start above has to give its count
        // back.
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<HeadlessDisplay>(new HeadlessDisplay(surface, renderer));
}

HeadlessDisplay::HeadlessDisplay(SDL_Surface* surface, SDL_Renderer* renderer)
    : _surface(surface), _sdlRenderer(renderer), _renderer(std::make_unique<SdlRenderer>(renderer)),
      _input(Size(static_cast<float>(surface->w), static_cast<float>(surface->h))) {}

HeadlessDisplay::~HeadlessDisplay() {
    // The SdlRenderer destroys its textures through SDL, so it must go while the SDL renderer is
    // alive; the surface goes after the renderer that draws into it.
    _renderer.reset();
    SDL_DestroyRenderer(_sdlRenderer);
    SDL_FreeSurface(_surface);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

Size HeadlessDisplay::getFrameSize() const {
    return Size(static_cast<float>(_surface->w), static_cast<float>(_surface->h));
}

bool HeadlessDisplay::pumpEvents(InputSink& view) {
    return _input.pump(view);
}

Image HeadlessDisplay::captureFrame() {
    // SDL queues draw commands, so without this flush the surface could lack the latest ones.
    SDL_RenderFlush(_sdlRenderer);
    Image frame(_surface->w, _surface->h);
    if (frame.isEmpty()) return frame;
    SDL_LockSurface(_surface);
    // Both pitches are passed because surface rows may be padded, while Image rows are packed.
    SDL_ConvertPixels(_surface->w, _surface->h, _surface->format->format, _surface->pixels, _surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, frame.getData(), static_cast<int>(frame.getPitch()));
    SDL_UnlockSurface(_surface);
    return frame;
}

} // namespace engine
