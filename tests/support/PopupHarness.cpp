/*
 * Builds a complete view, director state and host scene for a given frame, and replaces them all
 * whenever a test changes the frame. Popups go in through PopupHost, and time moves only as the
 * helpers advance it, so a popup is fully in place when openPopup returns. The renderer is made on
 * the first picture and dropped with the view it belongs to.
 */
#include "tests/support/PopupHarness.h"

#include "app/AppLifecycle.h"
#include "engine/scene/Node.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"
#include "tests/support/PopupHostScene.h"
#include "ui/BaseControlPopup.h"
#include "ui/PopupHost.h"

using namespace engine;

void PopupHarness::SetUp() {
    JvmHarness::SetUp();
    // Saved before useFrame, since laying out the view picks the picture folder for the frame.
    _savedSearchOrder = FileUtils::getInstance()->getSearchResolutionsOrder();
    useFrame(getFramePreset());
}

void PopupHarness::TearDown() {
    _renderer.reset();
    // Only a borrowed pointer to the running scene, cleared so that it cannot dangle after the
    // tear-down below.
    _host = nullptr;
    JvmHarness::TearDown();
    // The content scale and the search order belong to process-wide services; left as they are,
    // they would carry this frame's layout into the next test.
    director()->setContentScaleFactor(1.0f);
    FileUtils::getInstance()->setSearchResolutionsOrder(_savedSearchOrder);
}

void PopupHarness::useFrame(const Size& framePixels) {
    director()->reset();
    // A renderer made for the previous view must not draw the new one; render() makes another when
    // needed.
    _renderer.reset();
    GLView* glView = GLView::createWithFrameSize("plinkit-test", framePixels);
    director()->setOpenGLView(glView);
    // The frame is laid out exactly as launch lays out the device's view.
    AppLifecycle::layOutView(glView);
    _host = PopupHostScene::create();
    runScene(_host);
    step(0.f);
}

void PopupHarness::postPopup(BaseControlPopup* popup) {
    PopupHost::post(popup);
}

void PopupHarness::openPopup(BaseControlPopup* popup) {
    postPopup(popup);
    advance(0.5f);
}

Vec2 PopupHarness::worldCenterOf(const Node* node) {
    const Size& size = node->getContentSize();
    // The conversion starts from the node's own space, where the centre is half the content size
    // whatever the node's position or scale.
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

Image PopupHarness::render() {
    if (!_renderer) _renderer = std::make_unique<HeadlessRenderer>();
    return _renderer->render();
}

void PopupHarness::keepFrame(const std::string& name) {
    HeadlessRenderer::keep(render(), name);
}
