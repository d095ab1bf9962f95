/*
 * Draws sample programs at a phone and a tablet frame size and keeps the pictures under names made
 * from the program and the shot. Each round sets the frame, adds a background and a fresh canvas,
 * reads blocks from JSON, places and aligns them, then renders. The tests compare no pixels; they
 * fail only when a block can't be loaded.
 */
#include "blocks/ControlType.h"
#include "engine/backend/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/services/Director.h"
#include "tests/blocks/KindHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/UiConstants.h"

#include <string>

using namespace engine;

namespace {

struct Shot {
    const char* name;
    Size frame;
    int projectType;
};

const Shot kShots[] = {
    {"phone-tobo", Size(640.f, 960.f), kProjectTypeTobo},
    {"tablet-bimlet", Size(768.f, 1024.f), kProjectTypeBimlet},
};

} // namespace

// Programs built of the motion, repeat and sensor kinds as they stand on the canvas, kept as frames for looking at.
using KindScreenshotsTest = KindHarness;

TEST_F(KindScreenshotsTest, AStartBlockAndARepeatOfDrivesAndTurns) {
    // The outer chain is start, drive, repeat, turn, and the repeat holds three blocks of its own,
    // so the picture shows both a grown body and a block hanging below it.
    const std::string program =
        R"({"type":0,"posX":20,"posY":700,"nextBlock":{"type":3000,"distanceCM":25,"nextBlock":)"
        R"({"type":1001,"repeatCount":3,"internalBlock":{"type":3001,"speed":12,"timeSec":3,"nextBlock":)"
        R"({"type":3003,"angle":-90,"speed":10,"nextBlock":{"type":3002,"speed":5,"timeSec":2}}},)"
        R"("nextBlock":{"type":3003,"angle":180,"speed":20}}}})";
    for (const Shot& shot : kShots) {
        SCOPED_TRACE(shot.name);
        useFrame(shot.frame);
        host()->addChild(LayerColor::create(Color4B(250, 246, 236, 255)));
        // Must be replaced before fromText, which adds the new block to whatever `canvas` points
        // at.
        canvas = Node::create();
        host()->addChild(canvas);
        ControlBlockNode* head = fromText(program, shot.projectType);
        ASSERT_NE(head, nullptr);
        // Overrides the position in the JSON, because the visible height differs from shot to
        // shot.
        head->setPosition(20.f, director()->getVisibleSize().height - 60.f);
        // Blocks below the head are laid out relative to it here, so this has to come before the
        // render.
        head->alignNextBlock(false, false);
        HeadlessRenderer::keep(render(), std::string("motion-kinds-") + shot.name);
    }
}

TEST_F(KindScreenshotsTest, TheFourSensorBlocksWithTheirValues) {
    // Only the first head carries a following block; the other three stand alone.
    const char* const heads[] = {
        R"({"type":1,"triggerPos":3,"nextBlock":{"type":3004,"path":[{"x":0,"y":0},{"x":50,"y":0},{"x":50,"y":50}]}})",
        R"({"type":2,"gestureVal":15})", R"({"type":3,"weight":120})", R"({"type":4,"numOfClaps":2})"};
    for (const Shot& shot : kShots) {
        SCOPED_TRACE(shot.name);
        useFrame(shot.frame);
        host()->addChild(LayerColor::create(Color4B(250, 246, 236, 255)));
        canvas = Node::create();
        host()->addChild(canvas);
        float y = director()->getVisibleSize().height - 60.f;
        for (const char* text : heads) {
            ControlBlockNode* head = fromText(text, shot.projectType);
            ASSERT_NE(head, nullptr);
            head->setPosition(20.f, y);
            head->alignNextBlock(false, false);
            // A head with a block below it needs more room. Measured from the top of the visible
            // area, the four heads stand at 60, 190, 260 and 330 units.
            y -= head->getNextBlock() ? 130.f : 70.f;
        }
        HeadlessRenderer::keep(render(), std::string("sensor-kinds-") + shot.name);
    }
}
