/*
 * Counts the entries of the label texture cache while labels are made, changed and released, to
 * pin down which labels share a text and when an unused one is removed. The cache is a single
 * shared instance, so the tests compare with a count taken beforehand instead of a fixed number.
 * Labels are retained while they are counted, and step() runs between changes because unused
 * entries go at the end of a frame. The last test renders two sharing labels to show that they
 * stay independent.
 */
#include "engine/scene/LabelTextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

const Color4B kClear = Color4B::BLACK;

class LabelTextureCacheTest : public RenderHarness {
protected:
    Size getFramePreset() const override { return Size(400.f, 300.f); }
    float getDesignWidth() const override { return 400.f; }

    static std::size_t texts() { return LabelTextureCache::getInstance()->getEntryCount(); }

    // A label that lives until the test releases it.
    static Label* held(Label* label) {
        label->retain();
        return label;
    }
    static Label* wait(float size = 20.f) { return Label::createWithSystemFont("Wait", "Helvetica", size); }
};

Rect worldBox(const Node* node) {
    return Rect(node->convertToWorldSpace(Vec2::ZERO), node->getContentSize());
}

} // namespace

TEST_F(LabelTextureCacheTest, OnlyLabelsThatLayOutTheTextAlikeShareIt) {
    struct Case {
        const char* what;
        std::function<Label*()> make;
        bool shares;
    };
    const Case cases[] = {
        {"same text, another colour",
         [] {
             Label* label = wait();
             label->setTextColor(Color4B(255, 0, 0, 255));
             label->setColor(Color3B(0, 0, 255));
             return label;
         },
         true},
        {"same text made by setString",
         [] {
             Label* label = Label::createWithSystemFont("Drive", "Helvetica", 20.f);
             label->setString("Wait");
             return label;
         },
         true},
        {"another text", [] { return Label::createWithSystemFont("Wait!", "Helvetica", 20.f); }, false},
        {"another size", [] { return wait(21.f); }, false},
        {"another face", [] { return Label::createWithSystemFont("Wait", "Helvetica-Bold", 20.f); }, false},
        {"another box", [] { return Label::createWithSystemFont("Wait", "Helvetica", 20.f, Size(120.f, 40.f)); },
         false},
        {"another alignment in the box",
         [] {
             return Label::createWithSystemFont("Wait", "Helvetica", 20.f, Size(100.f, 40.f), TextHAlignment::RIGHT);
         },
         false},
        {"a line limit in the box",
         [] {
             Label* label = Label::createWithSystemFont("Wait", "Helvetica", 20.f, Size(100.f, 40.f));
             label->setMaxLineCount(1);
             return label;
         },
         false},
        {"an ellipsis in the box",
         [] {
             Label* label = Label::createWithSystemFont("Wait", "Helvetica", 20.f, Size(100.f, 40.f));
             label->setEllipsis(true);
             return label;
         },
         false},
    };
    Label* first = held(wait());
    // The later box cases differ from this 100 x 40 label in one setting, so a new entry shows
    // that the setting matters to the cache. Without this label, the box alone would explain the
    // new entry.
    Label* boxed = held(Label::createWithSystemFont("Wait", "Helvetica", 20.f, Size(100.f, 40.f)));
    step();
    const std::size_t before = texts();
    for (const Case& c : cases) {
        Label* label = held(c.make());
        // Ending the frame removes what the label used on the way: the setString case starts as
        // "Drive", whose entry would otherwise still be counted.
        step();
        EXPECT_EQ(texts(), c.shares ? before : before + 1) << c.what;
        if (c.shares) {
            EXPECT_EQ(label->getContentSize(), first->getContentSize()) << c.what;
        }
        // Release and step together bring the count back to before, which the next case relies on.
        label->release();
        step();
    }
    first->release();
    boxed->release();
}

TEST_F(LabelTextureCacheTest, ATextGoesAtTheEndOfTheFrameInWhichItsLastUserLetItGo) {
    // Ends a frame first, so that leftovers can't drop out of the cache after the count is taken.
    step();
    const std::size_t before = texts();
    Label* a = held(wait());
    Label* b = held(wait());
    step();
    EXPECT_EQ(texts(), before + 1);

    a->setString("Stop");
    step();
    EXPECT_EQ(texts(), before + 2) << "b still shows the old text";
    // The last user of "Wait" leaves here, yet its entry stays until step(), so that a label could
    // still take it again within the frame.
    b->setString("Stop");
    EXPECT_EQ(texts(), before + 2) << "until the frame ends";
    step();
    EXPECT_EQ(texts(), before + 1) << "nobody shows \"Wait\" any more";

    // "Go" comes and goes within one frame, and a gives up "Stop" after b has taken it back, so
    // one entry remains.
    b->setString("Go");
    b->setString("Stop");
    a->release();
    step();
    EXPECT_EQ(texts(), before + 1) << "\"Stop\", taken again within the frame, stays";
    b->release();
    step();
    EXPECT_EQ(texts(), before);
}

TEST_F(LabelTextureCacheTest, LabelsSharingATextKeepTheirOwnLookAndText) {
    const char* full = "\xe2\x96\x88\xe2\x96\x88"; // full blocks: solid ink at the centre
    Label* red = Label::createWithSystemFont(full, "Helvetica", 40.f);
    red->setTextColor(Color4B(255, 0, 0, 255));
    red->setPosition(100.f, 150.f);
    Label* green = Label::createWithSystemFont(full, "Helvetica", 40.f);
    green->setTextColor(Color4B(0, 255, 0, 255));
    green->setPosition(300.f, 150.f);
    scene->addChild(red);
    scene->addChild(green);
    Image frame = target.render();
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(100.f, 150.f)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(300.f, 150.f)), Color4B(0, 255, 0, 255));

    const int inkBefore = HeadlessRenderer::countInk(frame, worldBox(green), kClear);
    // Emptying one sharer must not take the texture from the other. The rectangle from x 0 to 200
    // is the red label's half of the frame, so it should now be blank.
    red->setString("");
    frame = target.render();
    EXPECT_EQ(HeadlessRenderer::countInk(frame, worldBox(green), kClear), inkBefore);
    EXPECT_EQ(HeadlessRenderer::countInk(frame, Rect(0.f, 0.f, 200.f, 300.f), kClear), 0);
}
