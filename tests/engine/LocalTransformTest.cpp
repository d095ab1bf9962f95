/*
 * Checks the matrix that places a node in its parent, and its inverse, against values worked out
 * by hand. A placement is turned into a transform by one helper, and the parameterised cases
 * compare the forward matrix and then multiply it by the inverse. A second test looks for stale
 * results: it reads both matrices, changes one property, and compares with a transform that had
 * never been read before the change.
 */
#include "engine/base/LocalTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The cases fill these fields by position, so their order matters. A case may stop early and leave
// the rest at the defaults: {{10, 20}, {.5f, .5f}, {40, 20}, 2, 3} has no rotation.
struct Placement {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float degrees = 0.f;
    bool ignoreAnchor = false;
};

LocalTransform make(const Placement& p) {
    LocalTransform t;
    t.setPosition(p.position);
    t.setAnchorPoint(p.anchor);
    t.setContentSize(p.size);
    t.setScaleX(p.scaleX);
    t.setScaleY(p.scaleY);
    t.setRotation(p.degrees);
    t.setIgnoreAnchorPointForPosition(p.ignoreAnchor);
    return t;
}

// Compares entry by entry with a tolerance, since sines and cosines in float do not come out
// exact.
void expectMatrix(const AffineTransform& actual, const AffineTransform& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.a, expected.a, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.c, expected.c, tolerance);
    EXPECT_NEAR(actual.d, expected.d, tolerance);
    EXPECT_NEAR(actual.tx, expected.tx, tolerance);
    EXPECT_NEAR(actual.ty, expected.ty, tolerance);
}

struct MatrixCase {
    const char* name;
    Placement placement;
    AffineTransform expected; // worked out by hand: parent = position + R * S * (p - anchor)
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const MatrixCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalTransformMatrixTest : public ::testing::TestWithParam<MatrixCase> {};

} // namespace

// For "scaledAboutTheAnchor" the anchor is (20, 10), so the offset is 10 - 2 * 20 = -30 and 20 - 3
// * 10 = -10. For "cornerPlacedHalfTurn" the anchor stands at (30, 30), and half a turn carries
// the corner from (10, 20) to (50, 40).
TEST_P(LocalTransformMatrixTest, MatchesTheMatrixBuiltByHand) {
    const MatrixCase& c = GetParam();
    LocalTransform t = make(c.placement);
    expectMatrix(t.getToParent(), c.expected);
    // Going to the node's space and back must give the identity, which ties the inverse to the
    // matrix just checked.
    AffineTransform roundTrip = t.getFromParent().concat(t.getToParent());
    expectMatrix(roundTrip, AffineTransform::IDENTITY);
}

// Every case: content 40 x 20, so a middle anchor sits at (20, 10) in the node's own space.
INSTANTIATE_TEST_SUITE_P(
    Placements, LocalTransformMatrixTest,
    ::testing::Values(
        MatrixCase{"untouched", {}, {1, 0, 0, 1, 0, 0}},
        MatrixCase{"anchoredInTheMiddle", {{10, 20}, {.5f, .5f}, {40, 20}}, {1, 0, 0, 1, -10, 10}},
        MatrixCase{"scaledAboutTheAnchor", {{10, 20}, {.5f, .5f}, {40, 20}, 2, 3}, {2, 0, 0, 3, -30, -10}},
        // Clockwise: the node's x axis points down its parent's y.
        MatrixCase{"quarterTurnAtTheCorner", {{10, 20}, {0, 0}, {40, 20}, 1, 1, 90}, {0, -1, 1, 0, 10, 20}},
        MatrixCase{"quarterTurnAboutTheAnchor", {{10, 20}, {.5f, .5f}, {40, 20}, 1, 1, 90}, {0, -1, 1, 0, 0, 40}},
        MatrixCase{"thirtyDegrees", {{0, 0}, {0, 0}, {40, 20}, 1, 1, 30}, {0.8660254f, -0.5f, 0.5f, 0.8660254f, 0, 0}},
        MatrixCase{"mirroredAboutTheAnchor", {{0, 0}, {.5f, .5f}, {40, 20}, -1, 1}, {-1, 0, 0, 1, 20, -10}},
        MatrixCase{"cornerAtThePosition", {{10, 20}, {.5f, .5f}, {40, 20}, 1, 1, 0, true}, {1, 0, 0, 1, 10, 20}},
        // Still turns about the anchor, which stays where the corner would put it.
        MatrixCase{"cornerPlacedHalfTurn", {{10, 20}, {.5f, .5f}, {40, 20}, 1, 1, 180, true}, {-1, 0, 0, -1, 50, 40}}),
    [](const ::testing::TestParamInfo<MatrixCase>& info) { return std::string(info.param.name); });

TEST(LocalTransform, EveryChangeReachesBothKeptMatrices) {
    // Scale, turn and anchor are all set so that each change shows. With a zero anchor, for
    // example, a new size would alter nothing; here 8 x 90 moves the anchor from (20, 10) to (4,
    // 45).
    const Placement base{{10, 20}, {.5f, .5f}, {40, 20}, 2, 3, 30};
    struct Change {
        const char* name;
        std::function<void(LocalTransform&)> apply;
    };
    const std::vector<Change> changes{
        {"position", [](LocalTransform& t) { t.setPosition(Vec2(-5, 7)); }},
        {"anchor", [](LocalTransform& t) { t.setAnchorPoint(Vec2(0, 1)); }},
        {"size", [](LocalTransform& t) { t.setContentSize(Size(8, 90)); }},
        {"scaleX", [](LocalTransform& t) { t.setScaleX(-1); }},
        {"scaleY", [](LocalTransform& t) { t.setScaleY(0.25f); }},
        {"rotation", [](LocalTransform& t) { t.setRotation(270); }},
        {"ignoreAnchor", [](LocalTransform& t) { t.setIgnoreAnchorPointForPosition(true); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Both matrices are read before the change, so a setter that forgot to mark either one as
        // out of date would return the old values below.
        LocalTransform kept = make(base);
        (void)kept.getToParent();
        (void)kept.getFromParent();
        change.apply(kept);

        LocalTransform fresh = make(base);
        change.apply(fresh);
        expectMatrix(kept.getToParent(), fresh.getToParent());
        expectMatrix(kept.getFromParent(), fresh.getFromParent());
    }
}
