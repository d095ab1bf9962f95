/*
 * Checks how labels measure, wrap, align, shrink and find fonts. Most tests build a label and read
 * its size, line count or font scale straight away, with no frame in between, so layout has to be
 * current whenever it is asked for. Tests about where text shows add the label to the scene,
 * render a frame and count the pixels that differ from the background within a rectangle. The font
 * tests go through SystemFontResolver to a FontFace and through FontCache to a Font, and ask that
 * font for its glyphs. One test runs in a separate process, because it depends on what has been
 * loaded so far.
 */
#include "engine/scene/Label.h"
#include "engine/backend/Font.h"
#include "engine/backend/FontCache.h"
#include "engine/backend/SystemFontResolver.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "tests/engine/FreshProcess.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace engine;

namespace {

// Background that the ink counts compare against: a pixel of another colour is ink.
const Color4B kClear = Color4B::BLACK;

class LabelTest : public RenderHarness {
protected:
    // Frame width and design width are both 400, so one design unit is one frame pixel and label
    // boxes can be used as pixel areas.
    Size getFramePreset() const override { return Size(400.f, 300.f); }
    float getDesignWidth() const override { return 400.f; }

    // Size::ZERO means no box, and the label then takes the size of its text. A box with a width
    // but no height, as in Size(40, 0), wraps at that width.
    Label* helvetica(const std::string& text, const Size& box = Size::ZERO, TextHAlignment h = TextHAlignment::LEFT,
                     TextVAlignment v = TextVAlignment::TOP) {
        return Label::createWithSystemFont(text, "Helvetica", 20.f, box, h, v);
    }
};

// Moves the origin to world space but takes the size as it is, so the result is right only for a
// node that is neither scaled nor rotated, itself or through its parents. The labels rendered here
// meet that.
Rect worldBox(const Node* node) {
    return Rect(node->convertToWorldSpace(Vec2::ZERO), node->getContentSize());
}

} // namespace

TEST_F(LabelTest, SizeFollowsTheTextAtOnce) {
    Label* label = helvetica("Go");
    Size two = label->getContentSize();
    EXPECT_GT(two.width, 0.f);
    EXPECT_GT(two.height, 0.f);
    label->setString("Go forward");
    EXPECT_GT(label->getContentSize().width, two.width);
    // Same single line, so only the width may change.
    EXPECT_EQ(label->getContentSize().height, two.height);
    label->setString("Go\nforward");
    EXPECT_EQ(label->getStringNumLines(), 2);
    // Slightly under twice the height is accepted, so the test does not depend on the exact
    // spacing between lines.
    EXPECT_GT(label->getContentSize().height, 1.8f * two.height);
}

// A blank is laid out as a real line with a width, whereas an empty string has no line at all and
// measures zero both ways.
TEST_F(LabelTest, OneBlankHasTheLineHeight) {
    Label* blank = helvetica(" ");
    Label* letter = helvetica("A");
    EXPECT_EQ(blank->getContentSize().height, letter->getContentSize().height);
    EXPECT_GT(blank->getContentSize().width, 0.f);
    EXPECT_EQ(helvetica("")->getContentSize(), Size::ZERO);
}

TEST_F(LabelTest, BoxedLabelIsExactlyTheBoxAndWrapsInsideIt) {
    Label* label = helvetica("turn left then drive forward until the wall", Size(120.f, 90.f));
    EXPECT_EQ(label->getContentSize(), Size(120.f, 90.f));
    EXPECT_GE(label->getStringNumLines(), 3);
    // A short text must not make the box collapse around it: the size stays 120 x 90 while the
    // line count drops to 1.
    label->setString("ok");
    EXPECT_EQ(label->getContentSize(), Size(120.f, 90.f));
    EXPECT_EQ(label->getStringNumLines(), 1);

    Label* narrowWord = helvetica("unbreakablewordthatiswide", Size(40.f, 0.f));
    EXPECT_EQ(narrowWord->getContentSize().width, 40.f);
    EXPECT_GE(narrowWord->getStringNumLines(), 3) << "a word wider than the box breaks inside";
}

// Checks both sides of the alignment: the expected quarter holds ink, and nothing is drawn
// anywhere else in the frame.
TEST_F(LabelTest, InkStaysInsideTheLabelAndFollowsTheAlignment) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Vec2 inkedCorner; // a quarter of the box, as a fraction of its size, that holds the short text
    };
    // World y points up, so a y fraction of 0.5 picks the upper half. For LEFT and TOP in the 200
    // x 100 box, the quarter is 100 x 50 units, starting at the left edge and halfway up.
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, Vec2(0.f, 0.5f)},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, Vec2(0.5f, 0.f)},
    };
    for (const Case& c : cases) {
        // The label of the previous case has to go, or its ink would count as lying outside this
        // case's quarter.
        scene->removeAllChildren();
        Label* label = helvetica("Hi", Size(200.f, 100.f), c.h, c.v);
        label->setPosition(200.f, 150.f);
        scene->addChild(label);
        Image frame = target.render();
        Rect box = worldBox(label);
        Rect quarter(box.getMinX() + c.inkedCorner.x * box.size.width,
                     box.getMinY() + c.inkedCorner.y * box.size.height, box.size.width / 2, box.size.height / 2);
        EXPECT_GT(HeadlessRenderer::countInk(frame, quarter, kClear), 20);
        EXPECT_EQ(HeadlessRenderer::countInkOutside(frame, quarter, kClear), 0);
    }
}

TEST_F(LabelTest, TextColourAndTintMultiply) {
    // Solid blocks cover the sampled pixel completely, so the colour read back is not a blend of
    // text and background at a glyph's edge.
    Label* label = Label::createWithSystemFont("\xe2\x96\x88\xe2\x96\x88", "Helvetica", 40.f); // full blocks
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setColor(Color3B(255, 0, 255));
    label->setPosition(200.f, 150.f);
    scene->addChild(label);
    Color4B centre = HeadlessRenderer::pixelAt(target.render(), Vec2(200.f, 150.f));
    // Channel by channel: red 255 x 255 stays 255, green 255 x 0 and blue 0 x 255 both give 0.
    EXPECT_EQ(centre, Color4B(255, 0, 0, 255));
}

TEST_F(LabelTest, TextIsDrawnAtTheContentScaleWithTheSameDesignSize) {
    // Has to be measured before the scale factor changes. The second label is created after the
    // change, so that it is laid out at scale 2.
    Size atOne = helvetica("Speed 90\xc2\xb0")->getContentSize();
    director()->setContentScaleFactor(2.f);
    Size atTwo = helvetica("Speed 90\xc2\xb0")->getContentSize();
    // Glyph metrics at two pixel sizes need not scale exactly, hence the tolerance of 2 units.
    EXPECT_NEAR(atTwo.width, atOne.width, 2.f);
    EXPECT_NEAR(atTwo.height, atOne.height, 2.f);
}

TEST_F(LabelTest, DegreeSignHasAGlyph) {
    // A wider text shows only that something was laid out for the sign, which a placeholder glyph
    // would do as well. The check on the font below settles that the glyph itself is there.
    EXPECT_GT(helvetica("90\xc2\xb0")->getContentSize().width, helvetica("90")->getContentSize().width);
    FontFace face = SystemFontResolver::getInstance()->resolve("Helvetica", "");
    Font* font = FontCache::getInstance()->getFont(face, 20);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->hasGlyph(0xB0));
}

// fontconfig reads its configuration and every font cache when it starts, which a text in one of the app's own font
// files never needs: it starts with the first system font asked for, or, when the host asks for it, on a thread of
// its own, and the first question waits for it. Checked in a fresh process (the test binary run again), where
// nothing has started it yet; once started, fontconfig keeps its font caches mapped.
TEST_F(LabelTest, FontconfigStartsOnlyForASystemFont) {
    // In this style googletest starts the test binary again for the statement instead of only
    // forking. A plain fork would inherit whatever earlier tests had already mapped into this
    // process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 0 when both checks held, 1 or 2 for the step that
    // failed. The empty pattern accepts whatever it writes to stderr, where the failing step
    // leaves its message.
    EXPECT_EXIT(
        {
            // The harness's per-program set-up does not reach the re-run.
            FileUtils::getInstance()->setResourceRoot(PLINKIT_RESOURCE_DIR);
            Label* own = Label::createWithTTF("Go", "fonts/Effra_Lt.ttf", 20.f);
            if (isMapped("/fontconfig/") || !(own->getContentSize().width > 0.f)) {
                std::fprintf(stderr, "fontconfig started for a font file of the app's\n");
                // Reached as well when the label in the app's own font has no width, since a font
                // that did not load would prove nothing about fontconfig.
                endFreshProcess(1);
            }
            SystemFontResolver::startInBackground();
            Label* system = helvetica("Go");
            if (!isMapped("/fontconfig/") || !(system->getContentSize().width > 0.f)) {
                std::fprintf(stderr, "the system font was not found once fontconfig had started\n");
                // The system label is asked for right after the background start, so its width
                // also shows that the question waited for fontconfig to be ready.
                endFreshProcess(2);
            }
            endFreshProcess(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Follows the chain a label needs for such text: the language is told from the characters, the
// language picks the face, and the face must have a glyph for each character. The label at the end
// is given no language, so it has to find a fitting face from its text.
TEST_F(LabelTest, EastAsianTextGetsAFaceWithItsGlyphs) {
    struct Case {
        const char* name;
        const char* font;
        const char* text;
        const char* language;
    };
    const Case cases[] = {
        {"Chinese", "Helvetica", "\xe4\xb8\xad\xe6\x96\x87", "zh-cn"},
        {"Japanese", "Helvetica-Bold", "\xe3\x81\xb2\xe3\x82\x89\xe3\x81\x8c\xe3\x81\xaa", "ja"},
        {"Korean", "Arial", "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4", "ko"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemFontResolver::languageTagForText(c.text), c.language) << c.name;
        FontFace face = SystemFontResolver::getInstance()->resolve(c.font, c.language);
        Font* font = FontCache::getInstance()->getFont(face, 20);
        ASSERT_NE(font, nullptr) << c.name;
        for (char32_t cp : Utf8::decode(c.text))
            EXPECT_TRUE(font->hasGlyph(cp)) << c.name << " in " << face.path;
        float width = Label::createWithSystemFont(c.text, c.font, 20.f)->getContentSize().width;
        // At font size 20 each character must be at least 16 units wide on average. Two characters
        // need 32, three 48 and four 64.
        EXPECT_GE(width, 16.f * static_cast<float>(Utf8::decode(c.text).size())) << c.name << ": full-width glyphs";
    }
}

TEST_F(LabelTest, FontFileWithoutEastAsianGlyphsFallsBackForThem) {
    FontFace latin = SystemFontResolver::getInstance()->resolve("DejaVu Sans", "");
    ASSERT_TRUE(latin.isValid());
    Font* font = FontCache::getInstance()->getFont(latin, 30);
    ASSERT_NE(font, nullptr);
    // Checks the premise: with a face that had this glyph, the label would have no need to fall
    // back and the test would show nothing.
    ASSERT_FALSE(font->hasGlyph(0x4E2D)) << "the test wants a face without Han";
    // Passes the resolved path as a font file, so the label starts from exactly the face just
    // checked.
    Label* label = Label::createWithTTF("\xe4\xb8\xad", latin.path, 30.f);
    label->setPosition(200.f, 150.f);
    scene->addChild(label);
    Image frame = target.render();
    HeadlessRenderer::keep(frame, "label-fallback");
    EXPECT_GT(HeadlessRenderer::countInk(frame, worldBox(label), kClear), 50);
}

TEST_F(LabelTest, MissingFontFileStillGivesReadableText) {
    // A font file that does not exist must still give a label with measurable text, not null and
    // not an empty size.
    Label* label = Label::createWithTTF("Hello", "fonts/no-such-font.ttf", 20.f);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getContentSize().width, 20.f);
}

TEST_F(LabelTest, LinesWithoutABoxAreCentred) {
    // The helper asks for LEFT, but with no box there is no width to align to, and the short line
    // is centred over the long one.
    Label* label = helvetica("I\nWWWWWWWW");
    label->setPosition(200.f, 150.f);
    scene->addChild(label);
    Image frame = target.render();
    Rect box = worldBox(label);
    Rect topLine(box.getMinX(), box.getMidY(), box.size.width, box.size.height / 2);
    // A strip 8 units wide around the centre of the upper line. Its ink must equal the ink of the
    // whole upper line, so the entire "I" lies in it; aligned left, the "I" would stand at the
    // edge and the strip would be empty.
    Rect middle(box.getMidX() - 4.f, box.getMidY(), 8.f, box.size.height / 2);
    int topInk = HeadlessRenderer::countInk(frame, topLine, kClear);
    EXPECT_GT(topInk, 0);
    EXPECT_EQ(HeadlessRenderer::countInk(frame, middle, kClear), topInk);
}

TEST_F(LabelTest, ShrinkingLabelTakesTheLargestSizeAtWhichTheTextFitsItsBox) {
    const Size box(150.f, 50.f);
    Label* label = helvetica("Tobo dances four times", box);
    // The second argument is the smallest font scale allowed: 0.5 of size 20 lets the text go down
    // to 10.
    label->setOverflow(Label::Overflow::SHRINK, 0.5f);
    EXPECT_EQ(label->getShownFontScale(), 1.f) << "two lines fit at full size";
    EXPECT_FALSE(label->isTextCut());

    label->setString("Tobo dances four times with lights and music");
    EXPECT_LT(label->getShownFontScale(), 1.f);
    EXPECT_GE(label->getShownFontScale(), 0.5f);
    EXPECT_FALSE(label->isTextCut());
    EXPECT_FALSE(label->hasBrokenWord());
    EXPECT_EQ(label->getContentSize(), box) << "the box stays; the text shrinks inside it";
    float fitted = label->getShownFontScale();
    // With the font size doubled, a limit of 0.25 still means 10 units (0.25 x 40), as 0.5 did at
    // size 20. A fitted scale of 0.8 at size 20, for example, should become about 0.4 at size 40.
    label->setOverflow(Label::Overflow::SHRINK, 0.25f);
    label->setFontSize(40.f);
    EXPECT_NEAR(label->getShownFontScale() * 40.f, fitted * 20.f, 1.f) << "the same text fits at the same size";

    label->setFontSize(20.f);
    label->setOverflow(Label::Overflow::SHRINK, 0.5f);
    // Too long even at half size, so the scale stops at its limit and the text is cut instead of
    // shrinking further.
    label->setString("Tobo dances four times with lights and music, then bows, waves and dances all over again, "
                     "and once more when the music stops");
    EXPECT_EQ(label->getShownFontScale(), 0.5f);
    EXPECT_TRUE(label->isTextCut());

    Label* clipping = helvetica("Tobo dances four times with lights and music", box);
    EXPECT_EQ(clipping->getShownFontScale(), 1.f);
    EXPECT_TRUE(clipping->isTextCut()) << "by default the box clips";
}

// A margin keeps a shrunk text's ink off what borders its box, where the text can keep it; a text that shows whole
// only in the full box still does.
TEST_F(LabelTest, ShrinkMarginIsKeptWhereTheTextCanKeepIt) {
    const std::string text = "Tobo dances four times with lights and music";
    // Two labels with the same text and box, differing in the margin alone, so a smaller scale can
    // come only from the margin.
    Label* plain = helvetica(text, Size(150.f, 34.f));
    plain->setOverflow(Label::Overflow::SHRINK, 0.5f);
    Label* margined = helvetica(text, Size(150.f, 34.f));
    margined->setOverflow(Label::Overflow::SHRINK, 0.5f);
    margined->setShrinkMargin(4.f);
    EXPECT_LT(margined->getShownFontScale(), plain->getShownFontScale());
    EXPECT_FALSE(margined->isTextCut());
    EXPECT_EQ(margined->getContentSize(), Size(150.f, 34.f)) << "the box stays";

    // At its smallest size the text fills the box: there is no room for the margin, so it is given up.
    Label* tight = helvetica(text, Size(150.f, 34.f));
    // The limit is the very scale the plain label settled on, the largest at which this text fits
    // the full box. Keeping the margin would need a smaller scale, which is not allowed, and the
    // text must not be cut for the margin's sake.
    tight->setOverflow(Label::Overflow::SHRINK, plain->getShownFontScale());
    tight->setShrinkMargin(4.f);
    EXPECT_EQ(tight->getShownFontScale(), plain->getShownFontScale());
    EXPECT_FALSE(tight->isTextCut());
    EXPECT_FALSE(tight->hasBrokenWord());
}

TEST_F(LabelTest, ShrinkingKeepsAKanaWordWholeWhereABreakWouldSplitIt) {
    // About six kana fit the box at full size; the caption is one seven-kana word.
    const char* caption = "\xe3\x81\x82\xe3\x81\x9f\xe3\x81\xbe\xe3\x81\xae\xe3\x81\xa6\xe3\x82\x93\xe3\x81\x8d";
    // 6.5 times the font size is 130 units. Seven kana of about 20 units need 140, just too wide
    // at full size, but they fit at a scale of about 130 / 140 = 0.93, above the 0.8 used below.
    const Size box(6.5f * 20.f, 50.f);
    Label* breaking = helvetica(caption, box);
    EXPECT_EQ(breaking->getStringNumLines(), 2);
    EXPECT_TRUE(breaking->hasBrokenWord());

    Label* shrinking = helvetica(caption, box);
    shrinking->setOverflow(Label::Overflow::SHRINK, 0.8f);
    EXPECT_EQ(shrinking->getStringNumLines(), 1);
    EXPECT_FALSE(shrinking->hasBrokenWord());
    EXPECT_LT(shrinking->getShownFontScale(), 1.f);

    // Past the smallest size the word breaks after all, at the largest size that then fits.
    Label* tooLong = helvetica(std::string(caption) + caption, box);
    // Fourteen kana need about 280 units, and still 224 at scale 0.8, so no allowed scale puts
    // them on one line.
    tooLong->setOverflow(Label::Overflow::SHRINK, 0.8f);
    EXPECT_TRUE(tooLong->hasBrokenWord());
    EXPECT_FALSE(tooLong->isTextCut());
    EXPECT_GE(tooLong->getShownFontScale(), 0.8f);
}

TEST_F(LabelTest, OneLineLabelShrinksThenEndsInAnEllipsis) {
    const Size box(200.f, 40.f);
    Label* label = helvetica("My robot", box, TextHAlignment::CENTER, TextVAlignment::CENTER);
    // With one line allowed, wrapping is no way out: a long text must shrink first, down to 0.6 x
    // 20 = 12 units, and is cut only after that.
    label->setMaxLineCount(1);
    label->setOverflow(Label::Overflow::SHRINK, 0.6f);
    label->setEllipsis(true);
    EXPECT_EQ(label->getShownFontScale(), 1.f);

    label->setString("My robot goes round the kitchen");
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_LT(label->getShownFontScale(), 1.f);
    EXPECT_FALSE(label->isTextCut());

    std::string longTitle = "My robot goes round the kitchen, the garden and the whole street twice";
    // Third stage of the same label: the first title fits at full size, the second after
    // shrinking, and this one not even at the limit.
    label->setString(longTitle);
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_EQ(label->getShownFontScale(), 0.6f);
    EXPECT_TRUE(label->isTextCut());
    EXPECT_EQ(label->getString(), longTitle) << "the label keeps its whole text";

    label->setPosition(200.f, 150.f);
    scene->addChild(label);
    Image frame = target.render();
    HeadlessRenderer::keep(frame, "label-one-line-ellipsis");
    Rect inside = worldBox(label);
    EXPECT_GT(HeadlessRenderer::countInk(frame, inside, kClear), 100);
    // The strip from the left edge of the frame up to the box, at the height of the box.
    Rect outside(0.f, inside.getMinY(), inside.getMinX(), inside.size.height);
    EXPECT_EQ(HeadlessRenderer::countInk(frame, outside, kClear), 0) << "nothing is drawn beside the box";
}
