/*
 * Checks reference counting, Value conversions and affine transforms without a director or a
 * scene. The ownership tests create Counted objects, drain the autorelease pool by hand and read
 * from one shared counter how many destructors ran, setting it to zero first. The conversion and
 * transform tests share no state.
 */
#include "engine/base/AffineTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/base/Value.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

int gDestroyed = 0;

class Counted : public Ref {
public:
    static Counted* create() {
        auto* c = new Counted();
        c->autorelease();
        return c;
    }
    ~Counted() override { ++gDestroyed; }
};

} // namespace

TEST(RefOwnership, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    gDestroyed = 0;
    Counted* kept = Counted::create();
    // No one keeps this pointer, so the pool's reference is the object's last and the drain
    // destroys it; kept merely drops from two references to one.
    Counted::create();
    kept->retain();
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(gDestroyed, 2);
}

TEST(RefOwnership, RefVectorCopiesRetainAndMovesHandOver) {
    gDestroyed = 0;
    {
        RefVector<Counted*> list;
        list.pushBack(Counted::create());
        list.pushBack(Counted::create());
        AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(gDestroyed, 0);
        EXPECT_EQ(list.at(0)->getReferenceCount(), 1u);

        // Copying adds a reference, so the first object goes from 1 to 2; moving the copy leaves
        // it at 2. Erasing it from moved brings it back to 1, still held by list.
        RefVector<Counted*> copy = list;
        EXPECT_EQ(list.at(0)->getReferenceCount(), 2u);
        RefVector<Counted*> moved = std::move(copy);
        EXPECT_EQ(list.at(0)->getReferenceCount(), 2u);
        moved.erase(0);
        EXPECT_EQ(list.at(0)->getReferenceCount(), 1u);
        EXPECT_EQ(gDestroyed, 0);
    }
    EXPECT_EQ(gDestroyed, 2);
}

TEST(ValueConversions, NumbersTextAndBooleansConvertBothWays) {
    struct Case {
        Value value;
        std::string text;
        int asInt;
        double asDouble;
        bool asBool;
    };
    // Conversion to int drops the fraction, so 2.5 gives 2, and stops at the top of the range for
    // 1e300. Text without a number, such as "abc", gives 0 yet counts as true.
    const Case cases[] = {
        {Value(42), "42", 42, 42.0, true},   {Value(0), "0", 0, 0.0, false},
        {Value(2.5), "2.5", 2, 2.5, true},   {Value(true), "true", 1, 1.0, true},
        {Value("17"), "17", 17, 17.0, true}, {Value("3.75"), "3.75", 3, 3.75, true},
        {Value("abc"), "abc", 0, 0.0, true}, {Value(1e300), "1e+300", 2147483647, 1e300, true},
        {Value(), "", 0, 0.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asString(), c.text);
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble) << c.text;
        EXPECT_EQ(c.value.asBool(), c.asBool) << c.text;
    }
}

TEST(ValueConversions, NestedMapsCopyDeeply) {
    ValueMap inner{{"a", Value(1)}};
    Value outer(ValueMap{{"inner", Value(inner)}});
    Value copy = outer;
    copy.asValueMap()["inner"].asValueMap()["a"] = Value(2);
    EXPECT_EQ(outer.asValueMap().at("inner").asValueMap().at("a").asInt(), 1);
    EXPECT_EQ(copy.asValueMap().at("inner").asValueMap().at("a").asInt(), 2);
    // A Value that holds no map hands back an empty one.
    EXPECT_TRUE(Value(5).asValueMap().empty());
}

TEST(AffineTransformMath, ClockwiseRotationAndInverse) {
    AffineTransform r = AffineTransform::rotationClockwiseDegrees(90.f);
    Vec2 p = r.apply(Vec2(1.f, 0.f));
    // With y pointing up, a clockwise quarter turn takes (1, 0) to (0, -1).
    EXPECT_NEAR(p.x, 0.f, 1e-6);
    EXPECT_NEAR(p.y, -1.f, 1e-6);
    AffineTransform t = AffineTransform::translation(10.f, 5.f).concat(AffineTransform::scale(-2.f, 3.f)).concat(r);
    Vec2 back = t.inverse().apply(t.apply(Vec2(3.f, 4.f)));
    EXPECT_NEAR(back.x, 3.f, 1e-5);
    EXPECT_NEAR(back.y, 4.f, 1e-5);
}
