#include "tests/support/PopupHarness.h"

#include "engine/scene/Node.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"
#include "tests/support/PopupHostScene.h"
#include "ui/BaseControlPopup.h"
#include "ui/PopupHost.h"

using namespace engine;

namespace {

struct Layout {
    Size design;
    const char* folder;
    float contentScale;
};

// The launch rule: tall frames get the phone design, picture folders and content scale by the frame's width.
Layout layoutForFrame(const Size& frame) {
    const bool wide = frame.width / frame.height >= 0.75f;
    if (wide && frame.width > 768.f) return {Size(768.f, 1024.f), "hd", 2.0f};
    if (wide && frame.width > 320.f) return {Size(768.f, 1024.f), "sd", 1.0f};
    if (frame.width > 768.f) return {Size(320.f, 480.f), "hdr", 4.8f};
    if (frame.width > 320.f) return {Size(320.f, 480.f), "hd", 2.4f};
    return {Size(320.f, 480.f), "sd", 1.0f};
}

} // namespace

void PopupHarness::SetUp() {
    JvmHarness::SetUp();
    _savedSearchOrder = FileUtils::getInstance()->getSearchResolutionsOrder();
    useFrame(getFramePreset());
}

void PopupHarness::TearDown() {
    _renderer.reset();
    _host = nullptr;
    JvmHarness::TearDown();
    director()->setContentScaleFactor(1.0f);
    FileUtils::getInstance()->setSearchResolutionsOrder(_savedSearchOrder);
}

void PopupHarness::useFrame(const Size& framePixels) {
    director()->reset();
    _renderer.reset();
    Layout layout = layoutForFrame(framePixels);
    GLView* glView = GLView::createWithFrameSize("plinkit-test", framePixels);
    glView->setDesignResolutionSize(layout.design.width, layout.design.height, GLView::ResolutionPolicy::FIXED_WIDTH);
    director()->setOpenGLView(glView);
    director()->setContentScaleFactor(layout.contentScale);
    FileUtils::getInstance()->setSearchResolutionsOrder({layout.folder});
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
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

Image PopupHarness::render() {
    if (!_renderer) _renderer = std::make_unique<HeadlessRenderer>();
    return _renderer->render();
}

void PopupHarness::keepFrame(const std::string& name) {
    HeadlessRenderer::keep(render(), name);
}
