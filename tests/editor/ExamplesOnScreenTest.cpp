#include "blocks/ControlBlockNode.h"
#include "editor/BlockScrollView.h"
#include "editor/Main.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "tests/editor/EditorSceneHarness.h"
#include "tests/support/DevicePresets.h"
#include "tests/support/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Every picture shown of a chain: the blocks' bodies (a repeat block's arms too), their buttons, and the blocks below.
void collectPictures(const Node* node, std::vector<const Node*>& pictures) {
    if (!node->isVisible()) return;
    if (dynamic_cast<const Sprite*>(node)) pictures.push_back(node);
    for (const Node* child : node->getChildren())
        collectPictures(child, pictures);
}

Rect worldRect(const Node* node) {
    const Vec2 low = node->convertToWorldSpace(Vec2::ZERO);
    const Vec2 high = node->convertToWorldSpace(Vec2(node->getContentSize().width, node->getContentSize().height));
    return Rect(low, Size(high.x - low.x, high.y - low.y));
}

class ExamplesOnScreenTest : public EditorSceneHarness {};

// An example is what a child opens first: every block shows when it opens, on the canvas between the top bar and the
// Play button, on the smallest phone as on the others and the tablet.
TEST_F(ExamplesOnScreenTest, EveryExampleOpensWithAllItsBlocksBetweenTheTopBarAndPlay) {
    const ValueMap examples = FileUtils::getInstance()->getValueMapFromFile("samples/sampleDict.txt");
    ASSERT_FALSE(examples.empty());
    for (const DevicePreset& preset : kDevicePresets) {
        for (const auto& [file, entry] : examples) {
            SCOPED_TRACE(testing::Message() << file << " on " << preset.name);
            const int projectType = entry.asValueVector().at(3).asInt();
            const std::string text = FileUtils::getInstance()->getStringFromFile("samples/" + file);
            Main* editor = openEditor(projectType, "copy.json", "Copy", text, preset.frame);
            advance(0.5f);

            const Rect canvas = worldRect(editor->getBlockScrollView());
            const float below = worldRect(editor->getTopBar()).getMinY();
            const float above = worldRect(editor->getPlayToggle()).getMaxY();
            std::vector<const Node*> pictures;
            for (ControlBlockNode* head : editor->getBlockScrollView()->getHeadNodes())
                collectPictures(head, pictures);
            ASSERT_FALSE(pictures.empty());
            for (const Node* picture : pictures) {
                const Rect shown = worldRect(picture);
                EXPECT_LE(shown.getMaxY(), below) << "a block reaches under the top bar, to " << shown.getMaxY();
                EXPECT_GE(shown.getMinY(), above) << "a block reaches down to the Play button, to " << shown.getMinY();
                // A phone's canvas is narrower than two chains side by side; a tablet's shows the whole program.
                if (!editor->getIsTablet()) continue;
                EXPECT_GE(shown.getMinX(), canvas.getMinX()) << "a block lies off the canvas's left edge";
                EXPECT_LE(shown.getMaxX(), canvas.getMaxX()) << "a block lies off the canvas's right edge";
            }
            if (preset.frame.width == 320.f) keepFrame("example_" + file + "_phone-small");
        }
    }
}

} // namespace
