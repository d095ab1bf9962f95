#pragma once

#include "engine/backend/Image.h"
#include "tests/support/HeadlessRenderer.h"
#include "tests/support/JvmHarness.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
} // namespace engine

class BaseControlPopup;
class PopupHostScene;

// Fixture for popups: the view laid out as the app's launch lays out a frame (design size, picture folder and
// content scale by the frame's shape), the simulated robot helper, and a running PopupHostScene that shows popups by
// the show-popup protocol. Frames can be rendered and kept as PNGs for a person to look at.
class PopupHarness : public JvmHarness {
public:
    // The frames of the two layouts: a phone in the small layout and a tablet in the large one.
    static constexpr engine::Size kPhoneFrame{320.f, 480.f};
    static constexpr engine::Size kTabletFrame{768.f, 1024.f};

protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the view with one of this frame, laid out as launch would, and runs a fresh host scene.
    void useFrame(const engine::Size& framePixels);

    PopupHostScene* host() const { return _host; }
    // Posts the show-popup event with the popup (the opener's part of the protocol).
    void postPopup(BaseControlPopup* popup);
    // Posts the popup and lets its entry run to the end.
    void openPopup(BaseControlPopup* popup);
    // Lets the exit run to the end (and a little more).
    void settle() { advance(0.5f); }
    // Presses every button below the node in turn, as a finger would, and hands each popup that opens to `visit`
    // (with the button's index) before closing it again.
    void forEveryPopupItsButtonsOpen(engine::Node* node,
                                     const std::function<void(BaseControlPopup*, std::size_t)>& visit);

    // The node's centre in world space.
    static engine::Vec2 worldCenterOf(const engine::Node* node);
    void tapNode(const engine::Node* node) { tap(worldCenterOf(node)); }

    engine::Image render();
    // Renders and keeps the frame as <build>/test-frames/<name>.png.
    void keepFrame(const std::string& name);

private:
    PopupHostScene* _host = nullptr; // the running scene
    std::unique_ptr<HeadlessRenderer> _renderer;
    std::vector<std::string> _savedSearchOrder;
};
