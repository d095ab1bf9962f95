#pragma once

#include "engine/backend/Display.h"
#include "engine/backend/InputTranslator.h"
#include "engine/backend/SdlRenderer.h"

#include <memory>

struct SDL_Surface;

namespace engine {

// Frames drawn by SDL's software renderer into a surface in memory: no window, no GPU, identical pixels on every
// machine, and any frame can be read back or saved. Only SDL's event queue runs (no video driver is opened).
class HeadlessDisplay : public Display {
public:
    // Null (and logged) when the surface cannot be made.
    static std::unique_ptr<HeadlessDisplay> create(int width, int height);
    ~HeadlessDisplay() override;

    Renderer& getRenderer() override { return *_renderer; }
    SdlRenderer& getSdlRenderer() { return *_renderer; }
    Size getFrameSize() const override;
    bool pumpEvents(InputSink& view) override;
    Image captureFrame() override;
    void present() override {}

private:
    HeadlessDisplay(SDL_Surface* surface, SDL_Renderer* renderer);

    SDL_Surface* _surface;      // owned
    SDL_Renderer* _sdlRenderer; // owned
    std::unique_ptr<SdlRenderer> _renderer;
    InputTranslator _input;
};

} // namespace engine
