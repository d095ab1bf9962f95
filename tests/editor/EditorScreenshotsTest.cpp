/*
 * Draws the editor with sample chains for two frames and two project types, keeps two images of
 * each pairing and checks that there is ink where the palette lies. A pass builds its own fixture
 * layer, loads the chains, opens the palette, lets time run, renders, and removes the layer again
 * so that the next pass starts without it.
 */
#include "blocks/ControlBlockNode.h"
#include "editor/BlockScrollView.h"
#include "editor/ControlListView.h"
#include "editor/ControlViewCell.h"
#include "engine/scene/LayerColor.h"
#include "tests/editor/EditorFixtureLayer.h"
#include "tests/editor/EditorHarness.h"
#include "tests/support/HeadlessRenderer.h"
#include "tests/support/PopupHostScene.h"
#include "ui/UiConstants.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class EditorScreenshotsTest : public EditorHarness {};

// A chain of the kinds that the block table makes, headed by a start block, laid out at `at` in the container.
ControlBlockNode* loadChain(BlockScrollView* canvas, int projectType, const Vec2& at, const std::vector<int>& kinds) {
    ControlBlockNode* head = nullptr;
    ControlBlockNode* last = nullptr;
    for (int kind : kinds) {
        ControlBlockNode* block = ControlBlockNode::createBlockWithType(projectType, kind);
        // A kind that yields no block is passed over without breaking the chain: if 2001 gave
        // null, 1000 would attach to 2000. When no kind yields a block the result is null.
        if (!block) continue;
        if (!head) {
            head = block;
            head->setPosition(at);
            canvas->getContainer()->addChild(head);
        } else {
            block->addToBlockTail(last, false);
        }
        last = block;
    }
    return head;
}

TEST_F(EditorScreenshotsTest, PaletteAndCanvasInBothLayoutsAndEditions) {
    for (const Size& frame : {kPhoneFrame, kTabletFrame}) {
        for (int projectType : {kProjectTypeTobo, kProjectTypeBimlet}) {
            useFrame(frame);
            EditorFixtureLayer* editor = EditorFixtureLayer::create(projectType);
            host()->addChild(editor);
            BlockScrollView* canvas = editor->blockScrollView;
            loadChain(canvas, projectType, Vec2(20.f, 400.f), {0, 2000, 2001, 1000, 3000});
            loadChain(canvas, projectType, Vec2(360.f, 300.f), {0, 2002, 3003});
            canvas->clipEmptySpace();
            // Half the difference between view and content centres the canvas: a view 300 wide
            // over content 500 wide gives -100. It is taken after clipEmptySpace because it reads
            // the content size.
            canvas->setContentOffset(Vec2((canvas->getViewSize().width - canvas->getContentSize().width) / 2,
                                          (canvas->getViewSize().height - canvas->getContentSize().height) / 2));
            ControlListView* list = editor->controlListView;
            for (int i : {1, 3, 2})
                list->setCellEnableAtIndex(true, i);
            list->expandCellAtIndex(0);
            list->expandCellAtIndex(1);
            list->rearrangeListPosition();
            // The phone's palette slides in over the canvas when its menu button is pressed.
            if (!editor->isTablet) {
                editor->controlPanel->setVisible(true);
                editor->controlPanel->setPositionX(0.f);
            }
            advance(0.5f);
            const std::string name = std::string("editor_") + (editor->isTablet ? "tablet" : "phone") + "_" +
                                     (projectType == kProjectTypeBimlet ? "bimlet" : "tobo");
            // The four passes give four distinct stems, such as editor_phone_tobo, so their images
            // do not share a name.
            Image image = render();
            HeadlessRenderer::keep(image, name + "_palette");
            // The palette panel is drawn over its part of the screen.
            EXPECT_GT(HeadlessRenderer::countInk(image, Rect(0.f, 0.f, 220.f, 100.f), Color4B::WHITE), 0);
            // Hiding the panel leaves the phone's second image with the bare canvas; on a tablet
            // the palette stays in both.
            if (!editor->isTablet) editor->controlPanel->setVisible(false);
            keepFrame(name + "_canvas");
            editor->removeFromParent();
        }
    }
}

} // namespace
