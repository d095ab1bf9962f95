#pragma once

#include "engine/backend/Display.h"
#include "engine/backend/InputTranslator.h"
#include "engine/backend/SdlRenderer.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// A desktop window showing the frame. Drawing stays in frame pixels; when the frame is larger than the screen the
// window is shown smaller and SDL scales both the picture and the pointer positions.
class WindowDisplay : public Display {
public:
    // Null (and logged) when no window can be opened (no display, no video driver).
    static std::unique_ptr<WindowDisplay> create(const std::string& title, int width, int height);
    ~WindowDisplay() override;

    Renderer& getRenderer() override { return *_renderer; }
    Size getFrameSize() const override;
    bool pumpEvents(InputSink& view) override;
    Image captureFrame() override;
    void present() override;

private:
    WindowDisplay(SDL_Window* window, SDL_Renderer* renderer, int width, int height);

    SDL_Window* _window;        // owned
    SDL_Renderer* _sdlRenderer; // owned
    std::unique_ptr<SdlRenderer> _renderer;
    InputTranslator _input;
    int _width;
    int _height;
};

} // namespace engine
