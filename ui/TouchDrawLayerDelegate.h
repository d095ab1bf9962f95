#pragma once

class TouchDrawLayer;

// Hears a drawing layer's strokes begin and end.
class TouchDrawLayerDelegate {
public:
    virtual ~TouchDrawLayerDelegate() = default;
    virtual void drawLayerStartDrawing(TouchDrawLayer* layer) = 0;
    // A stroke ended inside the layer or was cancelled.
    virtual void drawLayerDidFinishDrawing(TouchDrawLayer* layer) = 0;
};
