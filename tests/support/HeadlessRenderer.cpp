/*
 * Draws the director's running scene into an offscreen display and reads the pixels back as an
 * image, with helpers that look up or count pixels of such an image by design coordinates. The
 * display is opened once, at construction when a size is given and otherwise at first use, and
 * keeps that size from then on. The helpers convert through the director's current design-to-pixel
 * transform, so a frame has to be examined while the view it was rendered under is still set.
 */
#include "tests/support/HeadlessRenderer.h"

#include "engine/backend/Display.h"
#include "engine/backend/Renderer.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

Size viewFrameSize() {
    GLView* view = Director::getInstance()->getOpenGLView();
    return view ? view->getFrameSize() : Size(768.f, 1024.f);
}

// The frame pixel rectangle covered by a design rectangle.
void pixelBounds(const Rect& designRect, int& x0, int& y0, int& x1, int& y1) {
    Rect pixels = Director::getInstance()->getDesignToPixelTransform().apply(designRect);
    // Rounds outward to take in partly covered pixels, with x1 and y1 exclusive: a span from 10.4
    // to 12.2 gives 10 and 13, so pixels 10, 11 and 12.
    x0 = static_cast<int>(std::floor(pixels.getMinX()));
    y0 = static_cast<int>(std::floor(pixels.getMinY()));
    x1 = static_cast<int>(std::ceil(pixels.getMaxX()));
    y1 = static_cast<int>(std::ceil(pixels.getMaxY()));
}

bool isInk(const Color4B& pixel, const Color4B& background) {
    return pixel != background;
}

} // namespace

HeadlessRenderer::HeadlessRenderer() = default;

HeadlessRenderer::HeadlessRenderer(const Size& framePixels) {
    _open(framePixels);
}

HeadlessRenderer::~HeadlessRenderer() {
    // Another renderer may have been installed since, and that one is left in place. Our own must
    // be withdrawn here, before _display is destroyed and leaves the director a dangling pointer.
    if (_display && Director::getInstance()->getRenderer() == &_display->getRenderer()) {
        Director::getInstance()->setRenderer(nullptr);
    }
}

void HeadlessRenderer::_open(const Size& framePixels) {
    _display = Display::createHeadless(static_cast<int>(framePixels.width), static_cast<int>(framePixels.height));
    // ADD_FAILURE fails the test but lets it run on, so render() checks _display again and returns
    // an empty image.
    if (!_display) ADD_FAILURE() << "no headless display";
}

Image HeadlessRenderer::render() {
    if (!_display) _open(viewFrameSize());
    if (!_display) return Image();
    // Set on every render, since another HeadlessRenderer may have taken over the director in
    // between.
    Director::getInstance()->setRenderer(&_display->getRenderer());
    Director::getInstance()->drawScene();
    return _display->captureFrame();
}

Renderer& HeadlessRenderer::getRenderer() {
    if (!_display) _open(viewFrameSize());
    return _display->getRenderer();
}

Color4B HeadlessRenderer::pixelAt(const Image& frame, const Vec2& designPoint) {
    Vec2 pixel = Director::getInstance()->getDesignToPixelTransform().apply(designPoint);
    // Floor, not a bare cast, which would turn -0.3 into pixel 0 instead of -1.
    return frame.getPixel(static_cast<int>(std::floor(pixel.x)), static_cast<int>(std::floor(pixel.y)));
}

int HeadlessRenderer::countInk(const Image& frame, const Rect& designRect, const Color4B& background) {
    int x0, y0, x1, y1;
    pixelBounds(designRect, x0, y0, x1, y1);
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(frame.getHeight(), y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(frame.getWidth(), x1); ++x) {
            if (isInk(frame.getPixel(x, y), background)) ++count;
        }
    }
    return count;
}

int HeadlessRenderer::countInkOutside(const Image& frame, const Rect& designRect, const Color4B& background) {
    int x0, y0, x1, y1;
    pixelBounds(designRect, x0, y0, x1, y1);
    int count = 0;
    for (int y = 0; y < frame.getHeight(); ++y) {
        for (int x = 0; x < frame.getWidth(); ++x) {
            // The bounds need no clamping here, as the loops stay within the frame; a rectangle
            // wholly off the frame leaves every pixel outside.
            bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (!inside && isInk(frame.getPixel(x, y), background)) ++count;
        }
    }
    return count;
}

void HeadlessRenderer::keep(const Image& frame, const std::string& name) {
    std::string folder = std::string(PLINKIT_BUILD_DIR) + "/test-frames/";
    FileUtils::getInstance()->createDirectory(folder);
    frame.savePng(folder + name + ".png");
}
