#pragma once

#include "engine/base/Vec2.h"

#include <vector>

class DrawPathPopup;

// Hears the drawn path once, when the drawing popup closes: points with their origin at the drawing area's centre.
class DrawPathPopupDelegate {
public:
    virtual ~DrawPathPopupDelegate() = default;
    virtual void popupDidFinishDrawPath(DrawPathPopup* popup, const std::vector<engine::Vec2>& points) = 0;
};
