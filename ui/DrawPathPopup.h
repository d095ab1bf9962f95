#pragma once

#include "engine/base/Vec2.h"
#include "ui/BaseBlockPopup.h"
#include "ui/TouchDrawLayerDelegate.h"

#include <vector>

namespace engine {
class Label;
}

class DrawPathPopupDelegate;
class TouchDrawLayer;

// The follow-path block's picker: the whole card below the title bar is a drawing surface for the route, drawn in
// the bar colour. A hint invites the user to draw while there is no path. The stored path is shown again on
// opening and a new stroke replaces it; closing reports the current path to the delegate (not owned), once.
class DrawPathPopup : public BaseBlockPopup, public TouchDrawLayerDelegate {
public:
    static DrawPathPopup* create(int projectType, const std::vector<engine::Vec2>& path,
                                 const engine::Color3B& barColor, const engine::Color3B& titleColor,
                                 const std::string& title);

    void hidePopup(bool animated) override;
    using BaseBlockPopup::init;
    virtual bool init(int projectType, const std::vector<engine::Vec2>& path, const engine::Color3B& barColor,
                      const engine::Color3B& titleColor, const std::string& title);
    void drawLayerStartDrawing(TouchDrawLayer* layer) override;
    void drawLayerDidFinishDrawing(TouchDrawLayer* layer) override;
    virtual DrawPathPopupDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(DrawPathPopupDelegate* delegate) { _delegate = delegate; }

    // Shows the path as the current drawing; the hint shows while it has fewer than two points.
    void addPath(const std::vector<engine::Vec2>& path);
    engine::Label* getHintLabel() const { return _hintLabel; }
    TouchDrawLayer* getDrawLayer() const { return _drawLayer; }

private:
    DrawPathPopup() = default;
    void _showHintFor(std::size_t pointCount);

    DrawPathPopupDelegate* _delegate = nullptr; // not owned
    engine::Label* _hintLabel = nullptr;        // a child of the card
    TouchDrawLayer* _drawLayer = nullptr;       // a child of the card
};
