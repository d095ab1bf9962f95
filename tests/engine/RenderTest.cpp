/*
 * Renders small scenes of colour layers, sprites and custom nodes, then checks colours, placement,
 * clipping, batching and texture lifetime in the resulting Image. Three helper nodes reach the
 * renderer directly: one brackets its children with a clip, one gives up its texture in the middle
 * of a frame, and one submits raw triangles. The fixture fixes the scale at two pixels a design
 * unit, and the expected numbers depend on it. Probes through HeadlessRenderer take design units
 * with y upwards, while Image::getPixel takes pixels with row 0 at the top.
 */
#include "engine/backend/Image.h"
#include "engine/backend/Quad.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

const Color4B kClear = Color4B::BLACK;
const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlue(0, 0, 255, 255);

// A frame of 200 x 300 pixels over a design of 100 x 150: two pixels a design unit, which catches any mix-up of
// design units and pixels.
class RenderTest : public RenderHarness {
protected:
    Size getFramePreset() const override { return Size(200.f, 300.f); }
    float getDesignWidth() const override { return 100.f; }

    void SetUp() override {
        RenderHarness::SetUp();
        // With a factor of 2 a picture's pixels map one to one onto frame pixels: 40 x 20 pixels
        // make a sprite of 20 x 10 units, which the frame shows as 40 x 20 again.
        director()->setContentScaleFactor(2.f);
    }

    // A picture whose left half is white and right half blue, `w` x `h` pixels, written for this test.
    std::string writeHalvesPicture(int w, int h) {
        Image picture(w, h, kWhite);
        for (int y = 0; y < h; ++y) {
            for (int x = w / 2; x < w; ++x)
                picture.setPixel(x, y, kBlue);
        }
        return writePicture("halves.png", picture);
    }
};

// Pushes a clip rectangle (its own rectangle in world space) around its children.
class ClipNode : public Node {
public:
    static ClipNode* create(const Rect& rect) {
        auto* node = new ClipNode();
        node->init();
        node->setContentSize(rect.size);
        node->setPosition(rect.origin);
        node->autorelease();
        return node;
    }
    // The clip must be pushed before the children are visited and popped after them. Without the
    // pop, nodes drawn later in the frame would still be cut by this rectangle.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override {
        AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
        renderer.pushClip(toWorld.apply(Rect(Vec2::ZERO, getContentSize())));
        // Passes on parentToWorld as it was received; toWorld already contains this node's own
        // transform and serves only to place the clip.
        Node::visit(renderer, parentToWorld);
        renderer.popClip();
    }
};

// Draws its picture once and lets go of it straight away, so the picture dies while the renderer still holds the
// triangles it was drawn with.
class OneShotPicture : public Node {
public:
    static OneShotPicture* create(Texture2D* picture) {
        auto* node = new OneShotPicture();
        node->init();
        node->_picture = picture;
        // The node takes a reference of its own, which draw gives back; until then the picture
        // outlives the release of its other references.
        picture->retain();
        node->setContentSize(Size(20.f, 20.f));
        node->autorelease();
        return node;
    }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
        if (!_picture) return;
        Quad::draw(renderer, nodeToWorld, Rect(Vec2::ZERO, getContentSize()), _picture, Rect(0.f, 0.f, 1.f, 1.f),
                   Color4B(255, 255, 255, 255));
        // The triangles were submitted just above, but the frame is not finished. Clearing the
        // pointer makes a later draw return early instead of using or releasing the picture again.
        _picture->release();
        _picture = nullptr;
    }

private:
    Texture2D* _picture = nullptr;
};

// Draws its triangles as they are given, in world design units, with no texture.
class PlainTriangles : public Node {
public:
    // Both vectors are taken by value and moved into the node, so the data passed to the renderer
    // belongs to the node and the caller's copies stay independent.
    static PlainTriangles* create(std::vector<Vertex2D> vertices, std::vector<int> indices) {
        auto* node = new PlainTriangles();
        node->init();
        node->_vertices = std::move(vertices);
        node->_indices = std::move(indices);
        node->autorelease();
        return node;
    }
    // The node's transform is ignored on purpose: moving this node or its parent does not move the
    // triangles.
    void draw(Renderer& renderer, const AffineTransform&) override {
        renderer.drawTriangles(nullptr, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                               static_cast<int>(_indices.size()));
    }

private:
    std::vector<Vertex2D> _vertices;
    std::vector<int> _indices;
};

} // namespace

TEST_F(RenderTest, ColourLayerFillsItsRectangleFromTheLowerLeftCorner) {
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 30.f, 40.f);
    layer->setPosition(10.f, 20.f);
    scene->addChild(layer);
    Image frame = target.render();
    // The layer spans x 10 to 40 and y 20 to 60. The probes sit half a unit, one pixel, on either
    // side of its edges, so a shift of one unit would show.
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(10.5f, 20.5f)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(39.5f, 59.5f)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(9.5f, 20.5f)), kClear);
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(40.5f, 30.f)), kClear);
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(20.f, 60.5f)), kClear);
    EXPECT_EQ(HeadlessRenderer::countInkOutside(frame, Rect(10.f, 20.f, 30.f, 40.f), kClear), 0);
}

TEST_F(RenderTest, ColourLayerDefaultsToTheVisibleSizeAndBlendsByItsOpacity) {
    LayerColor* full = LayerColor::create(Color4B(0, 255, 0, 255));
    // This layer is only measured and does not join the scene; the black one below serves as the
    // background.
    EXPECT_EQ(full->getContentSize(), director()->getVisibleSize());
    LayerColor* half = LayerColor::create(Color4B(255, 255, 255, 128), 50.f, 50.f);
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    scene->addChild(half);
    // White at opacity 128 over black gives about 255 * 128 / 255 = 128 in each channel; the
    // tolerance of 2 leaves room for rounding.
    Color4B blended = HeadlessRenderer::pixelAt(target.render(), Vec2(25.f, 25.f));
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.g, 128, 2);
}

TEST_F(RenderTest, TintedSpriteMultipliesItsPicture) {
    Sprite* sprite = Sprite::create(writeHalvesPicture(40, 20));
    ASSERT_EQ(sprite->getContentSize(), Size(20.f, 10.f));
    sprite->setColor(Color3B(255, 128, 0));
    sprite->setPosition(50.f, 75.f);
    scene->addChild(sprite);
    Image frame = target.render();
    HeadlessRenderer::keep(frame, "tinted-sprite");
    // The sprite spans x 40 to 60, so 45 and 55 are the middles of its white and blue halves, away
    // from the seam.
    Color4B left = HeadlessRenderer::pixelAt(frame, Vec2(45.f, 75.f));
    Color4B right = HeadlessRenderer::pixelAt(frame, Vec2(55.f, 75.f));
    EXPECT_EQ(left.r, 255);
    EXPECT_NEAR(left.g, 128, 1);
    EXPECT_EQ(left.b, 0);
    EXPECT_EQ(right, kClear) << "blue times (255, 128, 0) is black";
    EXPECT_EQ(HeadlessRenderer::countInkOutside(frame, Rect(40.f, 70.f, 20.f, 10.f), kClear), 0);
}

TEST_F(RenderTest, TransformedSpriteLandsWhereItsTransformSays) {
    struct Case {
        const char* name;
        float scaleX, scaleY, rotation;
        bool flippedX;
        // Where the middles of the white and blue halves should land. Unturned, white is 5 units
        // left of the centre. A clockwise quarter turn takes it 5 up, to (50, 80); doubling and a
        // half turn take it 10 to the right, to (60, 75). Flip and negative scale cancel out.
        Vec2 whiteAt, blueAt;
    };
    // The sprite is 20 x 10 at (50, 75); white is its left half.
    const Case cases[] = {
        {"plain", 1.f, 1.f, 0.f, false, Vec2(45.f, 75.f), Vec2(55.f, 75.f)},
        {"mirrored", -1.f, 1.f, 0.f, false, Vec2(55.f, 75.f), Vec2(45.f, 75.f)},
        {"flipped", 1.f, 1.f, 0.f, true, Vec2(55.f, 75.f), Vec2(45.f, 75.f)},
        {"flipped and mirrored", -1.f, 1.f, 0.f, true, Vec2(45.f, 75.f), Vec2(55.f, 75.f)},
        {"quarter turn clockwise", 1.f, 1.f, 90.f, false, Vec2(50.f, 80.f), Vec2(50.f, 70.f)},
        {"doubled and turned back", 2.f, 2.f, 180.f, false, Vec2(60.f, 75.f), Vec2(40.f, 75.f)},
    };
    std::string path = writeHalvesPicture(40, 20);
    for (const Case& c : cases) {
        // Removes the previous case's sprite, which would otherwise show at the same place.
        scene->removeAllChildren();
        Sprite* sprite = Sprite::create(path);
        sprite->setPosition(50.f, 75.f);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flippedX);
        scene->addChild(sprite);
        Image frame = target.render();
        EXPECT_EQ(HeadlessRenderer::pixelAt(frame, c.whiteAt), kWhite) << c.name;
        EXPECT_EQ(HeadlessRenderer::pixelAt(frame, c.blueAt), kBlue) << c.name;
    }
}

TEST_F(RenderTest, NestedClipsIntersectAndEndWithTheirNode) {
    ClipNode* outer = ClipNode::create(Rect(10.f, 10.f, 50.f, 50.f));
    ClipNode* inner = ClipNode::create(Rect(20.f, 20.f, 60.f, 10.f)); // in the outer clip's space
    // The layer takes the visible size, 100 x 150, so it overflows both clips and the visible red
    // is bounded by them alone.
    inner->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    outer->addChild(inner);
    scene->addChild(outer);
    LayerColor* after = LayerColor::create(Color4B(0, 255, 0, 255), 10.f, 10.f);
    after->setPosition(80.f, 130.f);
    scene->addChild(after);

    // The count outside the intersection must equal the count inside the green square, so no red
    // leaks out and no green is lost elsewhere.
    Image frame = target.render();
    // The inner clip is (30, 30) to (90, 40) in world space; the outer one ends at x = 60.
    EXPECT_EQ(HeadlessRenderer::countInkOutside(frame, Rect(30.f, 30.f, 30.f, 10.f), kClear),
              HeadlessRenderer::countInk(frame, Rect(80.f, 130.f, 10.f, 10.f), kClear));
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(45.f, 35.f)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(65.f, 35.f)), kClear);
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(85.f, 135.f)), Color4B(0, 255, 0, 255));
}

TEST_F(RenderTest, SteadyFrameBatchesByTextureAndSavesAsPng) {
    std::string path = writeHalvesPicture(8, 8);
    for (int i = 0; i < 10; ++i) {
        Sprite* sprite = Sprite::create(path);
        sprite->setPosition(10.f + 8.f * i, 20.f);
        scene->addChild(sprite);
    }
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 5.f, 5.f));
    Image frame = target.render();
    // Ten sprites in a row share one texture and form one batch; the untextured layer needs the
    // second. Drawing the layer between sprites could split the run.
    EXPECT_EQ(target.getRenderer().getStats().batches, 2);
    // Two triangles for each of the ten sprites and two for the layer make 22.
    EXPECT_EQ(target.getRenderer().getStats().triangles, 22);

    std::string saved = FileUtils::getInstance()->getWritablePath() + "frame.png";
    ASSERT_TRUE(frame.savePng(saved));
    Image reread = Image::loadFile(saved);
    ASSERT_EQ(reread.getWidth(), 200);
    // Row 298 of 300 is next to the bottom, inside the layer, which covers the lowest 10 x 10
    // pixels.
    EXPECT_EQ(reread.getPixel(2, 298), Color4B(255, 0, 0, 255));
}

TEST_F(RenderTest, APictureThatDiesBeforeTheFrameEndsIsStillDrawn) {
    Texture2D* picture = Texture2D::createWithImage(Image(4, 4, kBlue));
    OneShotPicture* node = OneShotPicture::create(picture);
    node->setPosition(10.f, 10.f);
    scene->addChild(node);
    // Must come after addChild, which keeps the node alive. Once the pool has let go, the picture
    // depends on the node's own reference, and draw drops that during the frame.
    AutoreleasePool::getInstance()->clear();

    Image frame = target.render();
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(20.f, 20.f)), kBlue);
    // Pixel (40, 260) is the same spot: x is 20 * 2 and y is 300 - 20 * 2.
    EXPECT_EQ(target.render().getPixel(40, 260), kClear) << "nothing is left of it in the next frame";
}

// Two triangles that make a plain opaque rectangle are filled as a rectangle, which is much faster; the pixels are
// those the triangles cover, to the last one. Each shape is drawn once as a quad (four corners, six indices) and once
// as six loose corners, which is always rasterised as triangles, and the frames must match.
TEST_F(RenderTest, APlainOpaqueRectangleCoversExactlyThePixelsOfItsTriangles) {
    const Color4B orange(250, 140, 20, 255);
    struct Case {
        const char* name;
        std::vector<Vec2> corners; // design units
        std::vector<int> indices;
        Rect clip; // empty: none
    };
    // At two pixels a unit these edges fall inside pixels, for example 10.3 at 20.6, so the
    // rounding of edges is tested too.
    const std::vector<Vec2> fractional = {{10.3f, 20.6f}, {40.45f, 20.6f}, {40.45f, 31.2f}, {10.3f, 31.2f}};
    // The last two cases also have four corners and six indices but are no plain rectangle. A fill
    // that trusted the counts alone would ink the missing half or square off the slope, and the
    // frames would differ.
    const Case cases[] = {
        {"whole units", {{10, 20}, {40, 20}, {40, 50}, {10, 50}}, {0, 1, 2, 2, 3, 0}, Rect()},
        {"fractional edges", fractional, {0, 1, 2, 2, 3, 0}, Rect()},
        {"the other diagonal", fractional, {0, 1, 3, 1, 2, 3}, Rect()},
        {"corners in another order", {{40, 50}, {10, 20}, {10, 50}, {40, 20}}, {0, 2, 1, 1, 3, 0}, Rect()},
        {"partly off the frame", {{-10, 140}, {30, 140}, {30, 170}, {-10, 170}}, {0, 1, 2, 2, 3, 0}, Rect()},
        {"inside a clip", fractional, {0, 1, 2, 2, 3, 0}, Rect(20.f, 15.f, 10.f, 10.f)},
        {"the same triangle twice", fractional, {0, 1, 2, 0, 1, 2}, Rect()},
        {"a slanted quad", {{10, 20}, {40, 22}, {40, 50}, {10, 50}}, {0, 1, 2, 2, 3, 0}, Rect()},
    };
    auto frameOf = [&](const Case& c, bool asQuad) {
        scene->removeAllChildren();
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
        if (asQuad) {
            for (const Vec2& corner : c.corners)
                vertices.push_back({corner, orange, Vec2::ZERO});
            indices = c.indices;
        } else {
            // Each index gets a vertex of its own, so {0, 1, 2, 2, 3, 0} becomes six vertices
            // numbered 0 to 5 that cover the same triangles.
            for (int index : c.indices) {
                indices.push_back(static_cast<int>(vertices.size()));
                vertices.push_back({c.corners[index], orange, Vec2::ZERO});
            }
        }
        Node* shape = PlainTriangles::create(vertices, indices);
        if (c.clip.size.width > 0.f) {
            Node* clip = ClipNode::create(c.clip);
            clip->addChild(shape);
            // The clip node places its children in its own space; the shape draws in world units all the same.
            scene->addChild(clip);
        } else {
            scene->addChild(shape);
        }
        return target.render();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image quad = frameOf(c, true);
        const Image loose = frameOf(c, false);
        ASSERT_EQ(quad.getWidth(), loose.getWidth());
        int differing = 0, inked = 0;
        for (int y = 0; y < quad.getHeight(); ++y) {
            for (int x = 0; x < quad.getWidth(); ++x) {
                differing += quad.getPixel(x, y) != loose.getPixel(x, y);
                inked += quad.getPixel(x, y) == orange;
            }
        }
        EXPECT_EQ(differing, 0);
        // Two empty frames would match as well, so the shape must have left some ink.
        EXPECT_GT(inked, 0);
    }
}
