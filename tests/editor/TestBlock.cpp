/*
 * Builds a block in fixed colours whose attach geometry follows from the given size; a failed init
 * ends the lambda with false before any of it is set.
 */
#include "tests/editor/TestBlock.h"

#include "engine/base/InitOrDelete.h"

using namespace engine;

TestBlock* TestBlock::create(float width, float height, bool withHead) {
    return initOrDelete(new TestBlock(), [&](TestBlock* block) {
        if (!block->init(Color3B(200, 120, 40), Color3B(250, 170, 90), Color4B::WHITE, Color3B::WHITE, Color4B::BLACK))
            return false;
        block->setContentSize(Size(width, height));
        AttachGeometry geometry;
        geometry.bodyRect = Rect(0.f, 0.f, width, height);
        geometry.headAttachOffset = Vec2(0.f, height);
        geometry.tailAttachOffset = Vec2::ZERO;
        // At height 40 the band spans y 34 to 40; without a head the rectangle keeps its default.
        if (withHead) geometry.headAttachDetectRect = Rect(0.f, height - kDetectBand, width, kDetectBand);
        geometry.tailAttachDetectRect = Rect(0.f, 0.f, width, kDetectBand);
        block->_setAttachGeometry(geometry);
        return true;
    });
}
