#include "engine/backend/Display.h"
#include "engine/backend/InputTranslator.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// The share of the usable screen a frame larger than the screen may take.
constexpr float kScreenShare = 0.9f;

// A desktop window showing the frame; SDL scales a window shown smaller than the frame.
class WindowDisplay final : public Display {
public:
    WindowDisplay(SDL_Window* window, SDL_Renderer* renderer, int width, int height)
        : _window(window), _sdlRenderer(renderer), _renderer(std::make_unique<SdlRenderer>(renderer)),
          _input(Size(static_cast<float>(width), static_cast<float>(height)), *_renderer), _width(width),
          _height(height) {}
    ~WindowDisplay() override {
        _renderer.reset();
        SDL_DestroyRenderer(_sdlRenderer);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Renderer& getRenderer() override { return *_renderer; }
    Size getFrameSize() const override { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    bool pumpEvents(InputSink& view) override { return _input.pump(view); }
    Image captureFrame() override;
    void present() override { SDL_RenderPresent(_sdlRenderer); }

private:
    SDL_Window* _window;        // owned
    SDL_Renderer* _sdlRenderer; // owned
    std::unique_ptr<SdlRenderer> _renderer;
    InputTranslator _input;
    int _width;
    int _height;
};

Image WindowDisplay::captureFrame() {
    // Read the whole output at its real resolution, then restore the frame-pixel mapping.
    SDL_RenderFlush(_sdlRenderer);
    SDL_RenderSetLogicalSize(_sdlRenderer, 0, 0);
    int width = 0, height = 0;
    // The output can differ from _width x _height when the window was shrunk, so the captured
    // image may be smaller than the frame.
    SDL_GetRendererOutputSize(_sdlRenderer, &width, &height);
    Image frame(width, height);
    if (!frame.isEmpty()) {
        SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.getData(),
                             static_cast<int>(frame.getPitch()));
    }
    SDL_RenderSetLogicalSize(_sdlRenderer, _width, _height);
    return frame;
}

} // namespace

std::unique_ptr<Display> Display::createWindow(const std::string& title, int width, int height) {
    if (width <= 0 || height <= 0 || width > Image::kMaxSidePixels || height > Image::kMaxSidePixels) {
        Log::printf(LogPriority::Error, "Display", "no window of %d x %d", width, height);
        return nullptr;
    }
    // Fingers and the mouse are translated separately, so neither may be echoed as the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::printf(LogPriority::Error, "Display", "no video: %s", SDL_GetError());
        return nullptr;
    }
    float scale = 1.f;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        scale = std::min({1.f, kScreenShare * usable.w / width, kScreenShare * usable.h / height});
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, static_cast<int>(width * scale)),
                                          std::max(1, static_cast<int>(height * scale)), SDL_WINDOW_SHOWN);
    if (!window) {
        Log::printf(LogPriority::Error, "Display", "no window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::printf(LogPriority::Error, "Display", "no renderer: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RenderSetLogicalSize(renderer, width, height);
    return std::make_unique<WindowDisplay>(window, renderer, width, height);
}

} // namespace engine
