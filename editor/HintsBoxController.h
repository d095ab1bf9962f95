#pragma once

namespace engine {
class Node;
} // namespace engine

class ControlViewCellSection;
class HintsBoxView;

// The editor scene's rules for the hint box: at most one at a time, beside the tapped palette entry; a second tap
// on the same entry closes it, and it closes itself after 5 s. The box is a child of the scene's layer; the auto-close
// runs on that layer, so it dies with it.
class HintsBoxController {
public:
    static constexpr float kAutoCloseSeconds = 5.f;

    // `host` is the editor's layer (not owned); `isTablet` picks the box's size and where it opens.
    HintsBoxController(engine::Node* host, bool isTablet) : host(host), isTablet(isTablet) {}

    // A tap on an entry: shows its box, or closes it when it is the one open.
    void cellSectionDidTouched(ControlViewCellSection* section);
    void removeHintView();

    HintsBoxView* getHintsBoxView() const { return hintsBoxView; }

private:
    engine::Node* host;
    bool isTablet;
    HintsBoxView* hintsBoxView = nullptr; // a child of host while shown
};
