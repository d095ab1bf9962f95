/*
 * Compares the frame's width with its height: 768 by 1024 gives exactly 0.75 and counts as large.
 */
#include "ui/LargeLayout.h"

#include "engine/services/Director.h"
#include "engine/services/GLView.h"

using namespace engine;

bool isLargeLayout() {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return false;
    Size frame = view->getFrameSize();
    if (frame.height <= 0.f) return false;
    return frame.width / frame.height >= 0.75f;
}
