/*
 * Gives each test a freshly laid-out view with a running popup host, opens popups by posting them
 * and steps frames until their slides are over. Laying out a view changes settings that outlast
 * the test, so setup saves the picture search order and teardown puts it back along with a content
 * scale of 1. Switching frames midway rebuilds the view, the host scene and the offscreen renderer
 * together.
 */
#include "tests/support/PopupHarness.h"

#include "app/AppLifecycle.h"
#include "engine/scene/MenuItem.h"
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
    // Must come before useFrame(), whose layout may replace the order that teardown has to
    // restore.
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
    // The old display keeps the previous frame's size; without it, the next render() opens one
    // that fits the new view.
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
    // The centre is taken in the node's own space, (50, 20) for a 100 by 40 node, so its anchor
    // point does not matter.
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

Image PopupHarness::render() {
    if (!_renderer) _renderer = std::make_unique<HeadlessRenderer>();
    return _renderer->render();
}

void PopupHarness::forEveryPopupItsButtonsOpen(Node* node,
                                               const std::function<void(BaseControlPopup*, std::size_t)>& visit) {
    // Collected before anything opens, so buttons inside the popups are not pressed in turn. The
    // pointers are not retained: the buttons must outlive all the visits.
    std::vector<MenuItem*> buttons;
    std::function<void(Node*)> findButtons = [&](Node* parent) {
        for (Node* child : parent->getChildren()) {
            if (auto* item = dynamic_cast<MenuItem*>(child)) buttons.push_back(item);
            findButtons(child);
        }
    };
    findButtons(node);
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        buttons[b]->activate();
        advance(0.5f);
        BaseControlPopup* popup = _host->getOpenPopup();
        // A button that opens nothing still uses up its index: if the second of three does so,
        // `visit` gets 0 and 2.
        if (!popup) continue;
        visit(popup, b);
        // `visit` must leave the popup alive for this call. Settling lets it leave before the next
        // button is pressed.
        popup->hidePopup(true);
        settle();
    }
}

void PopupHarness::keepFrame(const std::string& name) {
    HeadlessRenderer::keep(render(), name);
}
