#pragma once

#include "engine/backend/InputSink.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine {

class Touch;

// Bit depths the app asks for before its view is made. The desktop renderer does not read them: SDL picks its own.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The frame in pixels and the design resolution laid over it. With the fixed-width policy the design width is kept
// and the height follows the frame's shape: scale = frame width / design width on both axes. Backends feed input in
// frame pixels, y down; the view turns it into design units, y up, and hands it to the director's dispatcher.
class GLView : public Ref, public InputSink {
public:
    enum class ResolutionPolicy { FIXED_WIDTH };
    static constexpr int kMaxTouches = 10;

    static GLView* createWithFrameSize(const std::string& name, const Size& framePixels);
    // Default frame 768 x 1024.
    static GLView* create(const std::string& name);
    ~GLView() override;

    const std::string& getViewName() const { return _viewName; }
    Size getFrameSize() const { return _frameSize; }
    void setFrameSize(const Size& pixels);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy (width as asked, height from the frame).
    Size getDesignResolutionSize() const { return _designSize; }
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    float getScaleX() const { return _scale; }
    float getScaleY() const { return _scale; }

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Each finger is one id; a begin for an id already down, or beyond kMaxTouches fingers, is ignored, and so are
    // moves and ends of ids that are not down.
    void handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]) override;
    void handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]) override;
    void handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]) override;
    void handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]);
    // Cancels every finger still down (focus lost, app sent to the background).
    void cancelAllTouches() override;
    std::size_t getTouchCount() const { return _touches.size(); }
    void handleKeyPressed(KeyCode key) override;
    // KEY_BACK, KEY_MENU (the app acts on release).
    void handleKeyReleased(KeyCode key) override;
    void handleMouseScroll(float x, float y, float scrollX, float scrollY, bool ctrl) override;
    // Tell the application object.
    void handleEnterBackground() override;
    void handleEnterForeground() override;
    void handleWindowExposed() override;

    Vec2 convertFramePointToDesign(float x, float y) const;
    Vec2 convertDesignPointToFrame(const Vec2& designPoint) const;

    // Asks the host to close the window.
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }

private:
    GLView(const std::string& name, const Size& framePixels);
    void _updateDesignSize();
    void _handleTouchesEnd(bool cancelled, int count, const intptr_t ids[], const float xs[], const float ys[]);

    std::string _viewName;
    Size _frameSize;
    Size _requestedDesignSize;
    Size _designSize;
    float _scale = 1.f;
    bool _ended = false;
    std::map<intptr_t, Touch*> _touches; // retained, one per finger down
};

} // namespace engine
