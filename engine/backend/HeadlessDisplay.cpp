/*
 * Implements Display without a window: SDL's software renderer draws into a surface that the
 * display owns, and captureFrame copies that surface out as an Image. The factory starts SDL's
 * event subsystem, makes the surface and then the renderer on it, and the destructor undoes this
 * in reverse. Input still flows from SDL's queue through the InputTranslator to the view.
 */
#include "engine/backend/Display.h"
#include "engine/backend/InputTranslator.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

namespace {

// Frames drawn by SDL's software renderer into a surface in memory. Only SDL's event queue runs (no video driver is
// opened).
class HeadlessDisplay final : public Display {
public:
    HeadlessDisplay(SDL_Surface* surface, SDL_Renderer* renderer)
        : _surface(surface), _sdlRenderer(renderer), _renderer(std::make_unique<SdlRenderer>(renderer)),
          _input(Size(static_cast<float>(surface->w), static_cast<float>(surface->h)), *_renderer) {}
    ~HeadlessDisplay() override {
        // The order matters: the wrapper goes while the SDL renderer it uses still exists, and the
        // surface is freed only after the renderer that draws into it.
        _renderer.reset();
        SDL_DestroyRenderer(_sdlRenderer);
        SDL_FreeSurface(_surface);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    Renderer& getRenderer() override { return *_renderer; }
    Size getFrameSize() const override {
        return Size(static_cast<float>(_surface->w), static_cast<float>(_surface->h));
    }
    bool pumpEvents(InputSink& view) override { return _input.pump(view); }
    Image captureFrame() override;
    void present() override {}

private:
    SDL_Surface* _surface;      // owned
    SDL_Renderer* _sdlRenderer; // owned
    std::unique_ptr<SdlRenderer> _renderer;
    // Declared after `_renderer` because its constructor takes *_renderer, and members are
    // initialised in declaration order.
    InputTranslator _input;
};

Image HeadlessDisplay::captureFrame() {
    // SDL may batch draw calls; without the flush the surface could lack the latest ones.
    SDL_RenderFlush(_sdlRenderer);
    Image frame(_surface->w, _surface->h);
    if (frame.isEmpty()) return frame;
    SDL_LockSurface(_surface);
    SDL_ConvertPixels(_surface->w, _surface->h, _surface->format->format, _surface->pixels, _surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, frame.getData(), static_cast<int>(frame.getPitch()));
    SDL_UnlockSurface(_surface);
    return frame;
}

} // namespace

std::unique_ptr<Display> Display::createHeadless(int width, int height) {
    if (width <= 0 || height <= 0 || width > Image::kMaxSidePixels || height > Image::kMaxSidePixels) {
        Log::printf(LogPriority::Error, "Display", "no headless frame of %d x %d", width, height);
        return nullptr;
    }
    // SDL counts subsystem starts, so several displays can coexist as long as each start is
    // matched by one quit, here on failure or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::printf(LogPriority::Error, "Display", "SDL events do not start: %s", SDL_GetError());
        return nullptr;
    }
    // ARGB8888 is the format SDL's software blitters are fastest with; frames are converted when read back.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // Null covers both failures, so the surface is freed only if it was made.
    if (!renderer) {
        Log::printf(LogPriority::Error, "Display", "no software renderer: %s", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::make_unique<HeadlessDisplay>(surface, renderer);
}

} // namespace engine
