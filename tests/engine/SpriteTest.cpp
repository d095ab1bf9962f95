/*
 * Writes small pictures to disk, builds sprites from them and checks either the sizes they report
 * or the pixels of a rendered frame. The pixel tests share one path: write a picture, create the
 * sprite, place it, add it to the fixture's scene, then read the Image that target.render()
 * returns. A change made to a sprite shows in the next render, so a test may render more than
 * once.
 */
#include "engine/scene/Sprite.h"
#include "engine/backend/Image.h"
#include "engine/backend/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/TextureCache.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);

class SpriteTest : public RenderHarness {
protected:
    // Hides the base class's overload that takes an Image, so tests that paint their own picture
    // call RenderHarness::writePicture by its full name.
    std::string writePicture(const std::string& name, int w, int h, const Color4B& color) {
        return RenderHarness::writePicture(name, Image(w, h, color));
    }
};

} // namespace

TEST_F(SpriteTest, SizeIsPixelsOverTheContentScale) {
    std::string path = writePicture("wide.png", 48, 24, kRed);
    // The 48 x 24 file gives 20 x 10 points at 2.4 and 10 x 5 at 4.8. The scale is set before the
    // sprite is created, so each pass measures a new sprite.
    for (float scale : {1.f, 2.f, 2.4f, 4.8f}) {
        director()->setContentScaleFactor(scale);
        Sprite* sprite = Sprite::create(path);
        EXPECT_FLOAT_EQ(sprite->getContentSize().width, 48.f / scale) << scale;
        EXPECT_FLOAT_EQ(sprite->getContentSize().height, 24.f / scale) << scale;
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    }
}

TEST_F(SpriteTest, MissingPictureGivesAnEmptySpriteThatDrawsNothing) {
    Sprite* sprite = Sprite::create("res/no-such-picture.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    scene->addChild(sprite);
    EXPECT_EQ(HeadlessRenderer::countInk(target.render(), Rect(0.f, 0.f, 200.f, 200.f), Color4B::BLACK), 0);

    std::string broken = FileUtils::getInstance()->getWritablePath() + "broken.png";
    // This file exists and starts like a PNG but cannot be decoded, a different failure from the
    // missing path above. Were the write to fail unnoticed, the next check would pass for the
    // wrong reason.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("\x89PNG not really", broken));
    EXPECT_EQ(Sprite::create(broken)->getTexture(), nullptr);
}

TEST_F(SpriteTest, SetTextureResetsTheRectAndTheSize) {
    Sprite* sprite = Sprite::create(writePicture("small.png", 10, 10, kRed));
    sprite->setTextureRect(Rect(0.f, 0.f, 5.f, 5.f));
    sprite->setTexture(writePicture("large.png", 30, 20, kGreen));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0.f, 0.f, 30.f, 20.f));
    EXPECT_EQ(sprite->getContentSize(), Size(30.f, 20.f));
    sprite->setTexture("res/no-such-picture.png");
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
}

TEST_F(SpriteTest, CacheKeepsAPreloadedTextureAfterItsSpriteDies) {
    std::string path = writePicture("preload.png", 4, 4, kRed);
    Texture2D* loaded = Sprite::create(path)->getTexture();
    // The sprite was never given a parent, so emptying the pool drops the last hold on it. The
    // texture pointer is compared from here on, not followed.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(path), loaded);
    EXPECT_EQ(Sprite::create(path)->getTexture(), loaded);
}

TEST_F(SpriteTest, NineSlicePreferredSizeIsClampedToItsCaps) {
    // 30 x 30 with a 1 x 1 stretch area at (10, 10): the caps take 29 points on each axis.
    std::string path = writePicture("frame.png", 30, 30, kRed);
    NineSliceSprite* frame = NineSliceSprite::create(path, Rect(10.f, 10.f, 1.f, 1.f));
    EXPECT_EQ(frame->getContentSize(), Size(30.f, 30.f));
    struct Case {
        Size asked, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each axis is clamped by itself. The NaN row matters because comparisons with NaN are false:
    // std::max(29.f, nan) gives 29 but std::max(nan, 29.f) gives NaN, so operand order decides.
    const Case cases[] = {
        {Size(180.f, 60.f), Size(180.f, 60.f)},
        {Size(10.f, 100.f), Size(29.f, 100.f)},
        {Size(-50.f, -1.f), Size(29.f, 29.f)},
        {Size(nan, 40.f), Size(29.f, 40.f)},
    };
    for (const Case& c : cases) {
        frame->setPreferredSize(c.asked);
        EXPECT_EQ(frame->getPreferredSize(), c.expected) << c.asked.width << " x " << c.asked.height;
    }
    // 40 is more than the picture's whole 30, so wherever the insets end up, the caps fit and the
    // size must not move.
    frame->setPreferredSize(Size(40.f, 40.f));
    frame->setCapInsets(Rect(100.f, 100.f, 50.f, 50.f)); // outside the picture: kept inside it
    EXPECT_EQ(frame->getContentSize(), Size(40.f, 40.f));
    EXPECT_EQ(NineSliceSprite::create("res/none.png", Rect(5.f, 5.f, 1.f, 1.f))->getContentSize(), Size::ZERO);
}

TEST_F(SpriteTest, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    // Red border 4 pixels wide around a green middle.
    Image picture(12, 12, kRed);
    for (int y = 4; y < 8; ++y) {
        for (int x = 4; x < 8; ++x)
            picture.setPixel(x, y, kGreen);
    }
    std::string path = RenderHarness::writePicture("bordered.png", picture);
    NineSliceSprite* box = NineSliceSprite::create(path, Rect(4.f, 4.f, 4.f, 4.f));
    // Centred on (100, 100), the box covers x 50 to 150. With 4-point caps the middle starts at
    // 54, so the probe at 56 is green; scaling the whole picture would make the border about 33
    // wide and 56 red.
    box->setPreferredSize(Size(100.f, 60.f));
    // The tint multiplies each channel: red 255 becomes 128, while the green middle has no red to
    // lose.
    box->setColor(Color3B(128, 255, 255));
    box->setPosition(100.f, 100.f);
    scene->addChild(box);
    Image frame = target.render();
    HeadlessRenderer::keep(frame, "nine-slice");
    const Color4B tintedRed(128, 0, 0, 255);
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(52.f, 72.f)), tintedRed) << "corner";
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(100.f, 72.f)), tintedRed) << "bottom edge keeps its height";
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(56.f, 100.f)), kGreen) << "middle starts after the cap";
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(143.f, 126.f)), kGreen);
    EXPECT_EQ(HeadlessRenderer::countInkOutside(frame, Rect(50.f, 70.f, 100.f, 60.f), Color4B::BLACK), 0);
}

TEST_F(SpriteTest, NineSliceCascadesItsOpacityToItsLabel) {
    NineSliceSprite* box = NineSliceSprite::create(writePicture("box.png", 12, 12, kRed), Rect(5.f, 5.f, 2.f, 2.f));
    box->setPreferredSize(Size(180.f, 60.f));
    box->setPosition(100.f, 100.f);
    box->setCascadeOpacityEnabled(true);
    Label* text = Label::createWithSystemFont("Scanning", "Helvetica", 20.f);
    text->setPosition(90.f, 30.f);
    box->addChild(text);
    scene->addChild(box);
    box->setOpacity(0);
    EXPECT_EQ(HeadlessRenderer::countInk(target.render(), Rect(0.f, 0.f, 200.f, 200.f), Color4B::BLACK), 0);
    box->setOpacity(255);
    // Counted against red because this area lies inside the red box, so what differs is text. It
    // also shows that the label draws at all, without which the 0 above would say nothing about
    // it.
    EXPECT_GT(HeadlessRenderer::countInk(target.render(), Rect(60.f, 90.f, 80.f, 20.f), kRed), 0) << "white text";
}

TEST_F(SpriteTest, JpegPicturesLoadLikePngOnes) {
    // The licensed edition's backdrop is the app's one JPEG.
    const std::string path = std::string(PLINKIT_RESOURCE_DIR) + "/sd/res/bimlet/bg.jpg";
    Image picture = Image::loadFile(path);
    ASSERT_GT(picture.getWidth(), 0);
    Sprite* sprite = Sprite::create(path);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, static_cast<float>(picture.getWidth()));
    EXPECT_FLOAT_EQ(sprite->getContentSize().height, static_cast<float>(picture.getHeight()));
}

// A picture drawn larger is filtered: its edge blends with the transparent pixels around it, which must not pull
// a dark fringe in (an edge of red over white fades towards white, never towards grey).
TEST_F(SpriteTest, AScaledPictureHasNoDarkFringe) {
    Image picture(8, 8);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            picture.setPixel(x, y, kRed);
    Sprite* sprite = Sprite::create(RenderHarness::writePicture("square.png", picture));
    sprite->setPosition(100.f, 100.f);
    sprite->setScale(20.f);
    scene->addChild(sprite);
    // On white, the red channel stays 255 through a clean edge. Halfway across, premultiplied
    // colour gives 128 + 127 = 255; multiplying by alpha a second time gives 64 + 127 = 191, which
    // counts as fringe.
    director()->setClearColor(Color4B::WHITE);
    const Image frame = target.render();
    int fringe = 0;
    for (int x = 0; x < frame.getWidth(); ++x)
        fringe += frame.getPixel(x, 100).r < 250;
    EXPECT_EQ(fringe, 0);
    // A frame left all white would have no fringe either, so the middle must be red.
    EXPECT_EQ(frame.getPixel(100, 100), kRed);
}
