/*
 * Checks what the popups share: the size and frame of the card, its slide in and out, who gets a
 * tap or the back key, and which scene takes a posted popup. A popup is created, given to the
 * host, used and hidden; it leaves the scene when its exit of 0.3 seconds ends, or at once when
 * hidden without animation. CardPopup serves where only the shared behaviour matters, and the real
 * pickers where layout and reporting do. A counting layer under the popup shows the touches that
 * nothing above it took.
 */
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFlipX.h"
#include "engine/services/Director.h"
#include "tests/support/DevicePresets.h"
#include "tests/support/PickerRecorder.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/PopupHostScene.h"
#include "tests/support/TouchCountingLayer.h"
#include "ui/BaseBlockPopup.h"
#include "ui/DrawPathPopup.h"
#include "ui/GeneralSelectPopup.h"
#include "ui/LargeLayout.h"
#include "ui/NumPadPopup.h"
#include "ui/PopupHost.h"
#include "ui/SelectChestFlashPopup.h"
#include "ui/SelectDistancePopup.h"
#include "ui/SelectHeadLEDPopup.h"
#include "ui/SelectLEDColorPopup.h"
#include "ui/SelectRotationPopup.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {

// The smallest card popup: it counts its hides and says when it dies.
class CardPopup : public BaseBlockPopup {
public:
    // A size of zero, the default, leaves the card's size to the shape of the frame; a size such
    // as 300 x 200 is kept as given.
    static CardPopup* create(int projectType = kProjectTypeTobo, const Size& size = Size::ZERO) {
        return initOrDelete(new CardPopup(), [&](CardPopup* popup) {
            return popup->init(projectType, Color3B(192, 57, 42), Color3B::WHITE, "Title", size);
        });
    }
    // The flag belongs to the test and has to outlive the popup, so that it can still be read once
    // the popup itself is gone.
    ~CardPopup() override {
        if (destroyed) *destroyed = true;
    }
    // A tap on the close item and the back key both end up in this override, which is why the
    // tests can count closes here. The call must go on to the base class, which does the actual
    // hiding.
    void hidePopup(bool animated) override {
        ++hideCalls;
        BaseBlockPopup::hidePopup(animated);
    }

    int hideCalls = 0;
    bool* destroyed = nullptr;

private:
    CardPopup() = default;
};

class PopupFrameworkTest : public PopupHarness {
protected:
    // A finger counter under the popup, to see which touches get through.
    TouchCountingLayer* addFloor() {
        TouchCountingLayer* floor = TouchCountingLayer::create();
        // Order 0 keeps the floor behind the popup, which the host adds at kPopupTag, so the floor
        // is offered a finger only after the popup has let it pass.
        host()->addChild(floor, 0);
        step(0.f);
        return floor;
    }
    Vec2 visibleCenter() const {
        Size visible = Director::getInstance()->getVisibleSize();
        return Vec2(visible.width / 2, visible.height / 2);
    }
};

struct CardSizeCase {
    Size frame;
    bool large;
    Size card;
};

TEST_F(PopupFrameworkTest, CardSizeFollowsTheFrameShape) {
    // Width over height is measured against 3:4. 600 / 800 is exactly 0.75 and counts as large,
    // while 599 / 800 is about 0.749 and does not. For 640 x 360 the view is 432 high, so the card
    // gets 388.8 instead of 520.
    const CardSizeCase cases[] = {
        {Size(320.f, 480.f), false, Size(260.f, 320.f)},       {Size(768.f, 1024.f), true, Size(460.f, 520.f)},
        {Size(600.f, 800.f), true, Size(460.f, 520.f)},        // exactly 3:4
        {Size(599.f, 800.f), false, Size(260.f, 320.f)},       // just under 3:4
        {Size(640.f, 360.f), true, Size(460.f, 0.9f * 432.f)}, // a short view caps the card at 0.9 of its height
    };
    for (const CardSizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << " x " << c.frame.height);
        // The frame is set before the popup is made, because the card takes its size in create;
        // none of these popups is ever shown.
        useFrame(c.frame);
        EXPECT_EQ(isLargeLayout(), c.large);
        CardPopup* popup = CardPopup::create();
        EXPECT_FLOAT_EQ(popup->getCard()->getContentSize().width, c.card.width);
        EXPECT_FLOAT_EQ(popup->getCard()->getContentSize().height, c.card.height);
        EXPECT_EQ(popup->getBarHeight(), c.large ? 65 : 50);
        EXPECT_EQ(popup->getTitleLabel()->getFontSize(), c.large ? 30.f : 20.f);
    }
}

TEST_F(PopupFrameworkTest, GivenSizeIsKeptAndTheLicensedCardWearsItsFrame) {
    CardPopup* plain = CardPopup::create(kProjectTypeTobo, Size(300.f, 200.f));
    EXPECT_EQ(plain->getCard()->getContentSize(), Size(300.f, 200.f));
    // The plain card must have no nine-slice child at all. This also makes the search on the
    // licensed card meaningful, since the one found there can only come from the edition.
    int frames = 0;
    for (Node* child : plain->getCard()->getChildren())
        frames += dynamic_cast<NineSliceSprite*>(child) ? 1 : 0;
    EXPECT_EQ(frames, 0);

    CardPopup* licensed = CardPopup::create(kProjectTypeBimlet, Size(300.f, 200.f));
    NineSliceSprite* frame = nullptr;
    for (Node* child : licensed->getCard()->getChildren()) {
        if (auto* sprite = dynamic_cast<NineSliceSprite*>(child)) frame = sprite;
    }
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getPreferredSize(), Size(300.f, 200.f));
    EXPECT_EQ(frame->getColor(), Color3B(192, 57, 42));
    // The frame is placed by its middle, so half of 300 x 200 centres it on the card.
    EXPECT_EQ(frame->getPosition(), Vec2(150.f, 100.f));
}

TEST_F(PopupFrameworkTest, ShowAddsThePopupOnTopAndSlidesTheCardToTheCentre) {
    CardPopup* popup = CardPopup::create();
    postPopup(popup);
    ASSERT_EQ(host()->getOpenPopup(), popup);
    EXPECT_EQ(popup->getLocalZOrder(), kPopupTag);

    Size visible = Director::getInstance()->getVisibleSize();
    Size card = popup->getCard()->getContentSize();
    // The card is placed by its lower-left corner, so it rests at half the view less half the
    // card: a card 460 wide in a view 768 wide rests at x = 154.
    const Vec2 rest(0.5f * visible.width - 0.5f * card.width, 0.5f * visible.height - 0.5f * card.height);
    // Right after the post the card waits one whole view width to the right of its resting place,
    // and the dimming is still clear.
    EXPECT_EQ(popup->getCard()->getPosition(), Vec2(rest.x + visible.width, rest.y));
    EXPECT_EQ(popup->getDimmingLayer()->getOpacity(), 0);

    // The smallest x is tracked over every step, because the overshoot is already over when the
    // card comes to rest.
    float leftmost = popup->getCard()->getPositionX();
    for (int i = 0; i < 24; ++i) {
        step();
        leftmost = std::min(leftmost, popup->getCard()->getPositionX());
    }
    EXPECT_LT(leftmost, rest.x - 1.f) << "the entry overshoots the centre before it settles";
    // Equality is exact: the entry has to end on the resting place itself, so that no offset is
    // left behind by the overshoot.
    EXPECT_EQ(popup->getCard()->getPosition(), rest);
    EXPECT_EQ(popup->getDimmingLayer()->getOpacity(), 160);
}

TEST_F(PopupFrameworkTest, LeftShowTypeEntersAndLeavesOnTheLeft) {
    CardPopup* popup = CardPopup::create();
    // The show type is set before the post, because the post already puts the card on the side it
    // enters from.
    popup->setShowType(kPopupSlideFromLeft);
    Size visible = Director::getInstance()->getVisibleSize();
    const float restX = 0.5f * visible.width - 0.5f * popup->getCard()->getContentSize().width;
    postPopup(popup);
    EXPECT_FLOAT_EQ(popup->getCard()->getPositionX(), restX - visible.width);
    advance(0.5f);
    popup->hidePopup(true);
    // The exit lasts 0.3 seconds. At 0.29 the popup is still there to be asked for its position,
    // and 0.02 more takes it to 0.31, when it must be gone.
    advance(0.29f);
    EXPECT_LT(popup->getCard()->getPositionX(), restX);
    advance(0.02f);
    EXPECT_EQ(host()->getOpenPopup(), nullptr);
}

TEST_F(PopupFrameworkTest, TapInsideTheCardKeepsThePopupAndOutsideClosesIt) {
    TouchCountingLayer* floor = addFloor();
    CardPopup* popup = CardPopup::create();
    openPopup(popup);

    tap(visibleCenter());
    tapNode(popup->getTitleLabel());
    // Settling gives an exit started by mistake the time to finish, so the checks below would see
    // the popup gone.
    settle();
    EXPECT_EQ(popup->hideCalls, 0);
    EXPECT_EQ(host()->getOpenPopup(), popup);

    // This corner lies outside the card on the frames used here, where the close item covers the
    // screen.
    tap(Vec2(5.f, 5.f));
    EXPECT_EQ(popup->hideCalls, 1);
    EXPECT_EQ(floor->touches, 0) << "the close item takes the tap outside the card";
}

TEST_F(PopupFrameworkTest, PopupLeavesTheSceneThreeTenthsOfASecondAfterTheHide) {
    bool destroyed = false;
    CardPopup* popup = CardPopup::create();
    popup->destroyed = &destroyed;
    openPopup(popup);

    popup->hidePopup(true);
    EXPECT_TRUE(popup->isHiding());
    // The close item is off for the whole exit, so a further tap outside cannot start the hide
    // again.
    EXPECT_FALSE(popup->getCloseItem()->isEnabled());
    advance(0.29f);
    EXPECT_EQ(host()->getOpenPopup(), popup);
    advance(0.02f);
    EXPECT_EQ(host()->getOpenPopup(), nullptr);
    // The host lets go of the popup first, and its destruction is checked one step later. The
    // popup pointer must not be used from here on, so the test reads its own flag.
    step();
    EXPECT_TRUE(destroyed);
}

// A 320 x 480 phone shows the pictures at their full size: the pickers' columns and previews must still lie inside the
// card, clear of the licensed frame's band (8 units of the card's edge).
TEST_F(PopupFrameworkTest, OnTheSmallestPhoneThePickersKeepTheirButtonsAndPreviewsInsideTheCardFrame) {
    useFrame(Size(320.f, 480.f));
    const Color3B bar(255, 220, 0);
    struct Case {
        const char* name;
        std::function<BaseBlockPopup*(int projectType)> make;
        // The parts are asked for once the popup is open. They are bare pointers into its tree and
        // hold only until it is closed.
        std::function<std::vector<Node*>(BaseBlockPopup*)> parts;
    };
    const auto children = [](Node* parent) {
        std::vector<Node*> nodes;
        for (Node* child : parent->getChildren())
            nodes.push_back(child);
        return nodes;
    };
    const Case cases[] = {
        {"chest colour", [&](int type) { return SelectLEDColorPopup::create(type, Color3B::RED, bar, "C"); },
         [&](BaseBlockPopup* p) { return children(static_cast<SelectLEDColorPopup*>(p)->getMenu()); }},
        {"head lights", [&](int type) { return SelectHeadLEDPopup::create(type, 0, 1, bar, Color3B::BLACK, "H"); },
         [&](BaseBlockPopup* p) {
             auto* popup = static_cast<SelectHeadLEDPopup*>(p);
             std::vector<Node*> nodes = children(popup->getLeftMenu());
             for (Node* node : children(popup->getRightMenu()))
                 nodes.push_back(node);
             return nodes;
         }},
        {"number pad", [&](int type) { return NumPadPopup::create(type, 3, 5, "N"); },
         [&](BaseBlockPopup* p) { return children(static_cast<NumPadPopup*>(p)->getKeys()); }},
        {"chest colour preview", [&](int type) { return SelectLEDColorPopup::create(type, Color3B::RED, bar, "C"); },
         [&](BaseBlockPopup* p) {
             return std::vector<Node*>{static_cast<SelectLEDColorPopup*>(p)->getLight()->getParent()};
         }},
        {"chest flash preview",
         [&](int type) { return SelectChestFlashPopup::create(type, 1, bar, Color3B::BLACK, "F"); },
         [&](BaseBlockPopup* p) { return std::vector<Node*>{static_cast<GeneralSelectPopup*>(p)->getPreview()}; }},
        {"fall-over preview",
         [&](int type) {
             // The two editions have pictures of their own, so each is measured with the ones it
             // really shows.
             const bool licensed = type == kProjectTypeBimlet;
             std::vector<GeneralSelectableItem> items(2);
             items[0].imageFile = licensed ? "res/bimlet/bimletFallBackYellow.png" : "res/ToboFallBackIcon.png";
             items[1].imageFile = licensed ? "res/bimlet/bimletFallYellow.png" : "res/ToboFallIcon.png";
             return GeneralSelectPopup::create(type, 0, bar, Color3B::BLACK, "O", items);
         },
         [&](BaseBlockPopup* p) { return std::vector<Node*>{static_cast<GeneralSelectPopup*>(p)->getPreview()}; }},
    };
    for (const Case& c : cases) {
        for (int type : {kProjectTypeTobo, kProjectTypeBimlet}) {
            SCOPED_TRACE(testing::Message() << c.name << ", edition " << type);
            BaseBlockPopup* popup = c.make(type);
            openPopup(popup);
            // The room left for content is the card less 8 units at the left, right and bottom,
            // and less the title bar at the top. A card of 260 x 320 with a bar of 50 leaves 244 x
            // 262.
            Rect inside = popup->getCard()->getTouchRect();
            inside.origin += Vec2(8.f, 8.f);
            inside.size.width -= 16.f;
            inside.size.height -= 8.f + static_cast<float>(popup->getBarHeight());
            for (Node* part : c.parts(popup)) {
                const Rect box = part->getBoundingBox();
                // A bounding box is given in the coordinates of the parent, so its corners go
                // through the parent to world space, where they can be compared with the card's
                // touch rectangle.
                const Vec2 low = part->getParent()->convertToWorldSpace(box.origin);
                const Vec2 high = part->getParent()->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()));
                EXPECT_TRUE(inside.containsPoint(low) && inside.containsPoint(high)) << "button " << part->getTag();
            }
            // The popup is closed and settled before the next case, so that the host has one popup
            // at a time.
            popup->hidePopup(true);
            settle();
        }
    }
}

// The robot previews of the list and light pickers show at their own size wherever that lies inside the card's
// frame (the plain card's edge, the licensed frame's band); only where a preview would cross the frame does it
// shrink, and then it keeps inside the band.
TEST_F(PopupFrameworkTest, PickerPreviewsKeepTheirSizeWhereverTheyFitInsideTheCardFrame) {
    const Color3B bar(255, 220, 0);
    const auto list = [](int type, const char* standard, const char* licensed) {
        std::vector<GeneralSelectableItem> items(2);
        for (GeneralSelectableItem& item : items)
            item.imageFile = type == kProjectTypeBimlet ? licensed : standard;
        return GeneralSelectPopup::create(type, 0, Color3B(255, 220, 0), Color3B::BLACK, "P", items);
    };
    const auto preview = [](BaseBlockPopup* p) -> Node* { return static_cast<GeneralSelectPopup*>(p)->getPreview(); };
    // The pickers keep their preview in different places, so each case brings its own way to reach
    // the picture; the chest colour picker is reached through the parent of its light.
    const struct {
        const char* name;
        std::function<BaseBlockPopup*(int)> make;
        std::function<Node*(BaseBlockPopup*)> picture;
    } pickers[] = {
        {"chest colour", [&](int type) { return SelectLEDColorPopup::create(type, Color3B::RED, bar, "C"); },
         [](BaseBlockPopup* p) -> Node* { return static_cast<SelectLEDColorPopup*>(p)->getLight()->getParent(); }},
        {"chest flash", [&](int type) { return SelectChestFlashPopup::create(type, 1, bar, Color3B::BLACK, "F"); },
         preview},
        {"fall-over",
         [&](int type) { return list(type, "res/ToboFallBackIcon.png", "res/bimlet/bimletFallBackYellow.png"); },
         preview},
        {"position", [&](int type) { return list(type, "res/ToboPickupIcon.png", "res/bimlet/bimletPickup.png"); },
         preview},
        {"gesture", [&](int type) { return list(type, "res/HandGesture_left.png", "res/bimlet/handgesture_left.png"); },
         preview},
    };
    for (const DevicePreset& preset : kDevicePresets) {
        for (const auto& picker : pickers) {
            for (int type : {kProjectTypeTobo, kProjectTypeBimlet}) {
                SCOPED_TRACE(testing::Message() << picker.name << " on " << preset.name << ", edition " << type);
                // The frame comes first in every round, since the popup made next is laid out for
                // it.
                useFrame(preset.frame);
                BaseBlockPopup* popup = picker.make(type);
                openPopup(popup);
                Node* picture = picker.picture(popup);
                // The plain card has no band, so its content may reach the card's very edge,
                // though not the title bar.
                const float band = type == kProjectTypeBimlet ? BaseBlockPopup::kCardFrameBand : 0.f;
                Rect frame = popup->getCard()->getTouchRect();
                frame.origin += Vec2(band, band);
                frame.size.width -= 2.f * band;
                frame.size.height -= band + static_cast<float>(popup->getBarHeight());
                // Works out the rectangle the picture would cover at a given scale, so the test
                // can ask about full size even when the picker has shrunk it. It takes the
                // picture's position as its middle: a picture of 100 x 80 centred at (200, 300)
                // covers x 150 to 250 and y 260 to 340, and at half size x 175 to 225.
                const auto shownAt = [&](float scale) {
                    const Vec2 centre = picture->getParent()->convertToWorldSpace(picture->getPosition());
                    const Size size = picture->getContentSize() * scale;
                    return Rect(centre - Vec2(size.width / 2.f, size.height / 2.f), size);
                };
                const auto inside = [&](const Rect& box) {
                    return frame.containsPoint(box.origin) && frame.containsPoint(Vec2(box.getMaxX(), box.getMaxY()));
                };
                // The fit at full size decides which rule applies. A preview that fits must not be
                // shrunk at all, and one that does not must be both smaller and inside the frame;
                // checking only the second would let needless shrinking pass.
                if (inside(shownAt(1.f))) {
                    EXPECT_FLOAT_EQ(picture->getScale(), 1.f) << "shrunk though it fits";
                } else {
                    EXPECT_LT(picture->getScale(), 1.f);
                    EXPECT_TRUE(inside(shownAt(picture->getScale()))) << "crosses the frame";
                }
                // The standard card has no frame: on the phones whose pictures show at 1/1.2 of their size, and on
                // the tablet, the robot keeps its size.
                if (type == kProjectTypeTobo && preset.frame.width > 320.f) {
                    EXPECT_FLOAT_EQ(picture->getScale(), 1.f);
                }
                popup->hidePopup(true);
                settle();
            }
        }
    }
}

// A popup hosted for a frame is held by its parent alone; a hide without animation takes it out of the scene at once,
// and each picker reads its delegate and value after the base hide returns.
TEST_F(PopupFrameworkTest, AnInstantHideAFrameAfterTheShowReportsOnceAndLeavesTheScene) {
    PickerRecorder recorder;
    const Color3B bar(0, 150, 200);
    struct Case {
        const char* name;
        std::function<BaseControlPopup*()> make;
    };
    const Case cases[] = {
        {"distance",
         [&] {
             SelectDistancePopup* popup = SelectDistancePopup::create(kProjectTypeTobo, 30, 0, 100, bar, Color3B::WHITE,
                                                                      "D", "%d", "res/DriveIcon.png", Color4B::BLACK);
             popup->setDelegate(&recorder);
             return popup;
         }},
        {"rotation",
         [&] {
             SelectRotationPopup* popup = SelectRotationPopup::create(
                 kProjectTypeTobo, 90, -360, 360, bar, Color3B::WHITE, "R", "res/RotateLeftIcon.png",
                 "res/RotateRightIcon.png", Color3B::RED, Color3B::BLUE, Color3B::BLACK);
             popup->setDelegate(&recorder);
             return popup;
         }},
        {"number pad",
         [&] {
             NumPadPopup* popup = NumPadPopup::create(kProjectTypeTobo, 42, 5, "N");
             popup->setDelegate(&recorder);
             return popup;
         }},
        {"chest colour",
         [&] {
             SelectLEDColorPopup* popup = SelectLEDColorPopup::create(kProjectTypeTobo, Color3B::RED, bar, "C");
             popup->setDelegate(&recorder);
             return popup;
         }},
        {"head lights",
         [&] {
             SelectHeadLEDPopup* popup = SelectHeadLEDPopup::create(kProjectTypeTobo, 1, 2, bar, Color3B::WHITE, "H");
             popup->setDelegate(&recorder);
             return popup;
         }},
        {"list",
         [&] {
             GeneralSelectableItem item;
             item.title = "A";
             GeneralSelectPopup* popup =
                 GeneralSelectPopup::create(kProjectTypeTobo, 0, bar, Color3B::WHITE, "L", {item, item});
             popup->setDelegate(&recorder);
             return popup;
         }},
        {"path",
         [&] {
             // An empty path counts as a value too: closing the picker without drawing still has
             // to report once.
             DrawPathPopup* popup = DrawPathPopup::create(kProjectTypeTobo, {}, bar, Color3B::WHITE, "P");
             popup->setDelegate(&recorder);
             return popup;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The delegates point at this one recorder, so it is emptied by assignment and stays at
        // the same address for every case.
        recorder = PickerRecorder();
        BaseControlPopup* popup = c.make();
        openPopup(popup);
        // The hide takes effect within the call, and the popup may not outlive it, so the pointer
        // is not used afterwards.
        popup->hidePopup(false);
        EXPECT_EQ(host()->getOpenPopup(), nullptr);
        // The pickers report into different lists, so the sizes are added up. A sum of 0 would
        // mean a lost report, and 2 a repeated one.
        const std::size_t reports = recorder.items.size() + recorder.values.size() + recorder.colors.size() +
                                    recorder.lightStates.size() + recorder.paths.size();
        EXPECT_EQ(reports, 1u);
        step();
    }
}

TEST_F(PopupFrameworkTest, BackKeyClosesThePopupAndAgainDuringTheExitRestartsIt) {
    CardPopup* popup = CardPopup::create();
    openPopup(popup);

    pressBack();
    EXPECT_EQ(popup->hideCalls, 1);
    // The open popup takes the key, so the host's own back action is not run. It runs only at the
    // last press, when no popup is left.
    EXPECT_EQ(host()->getBackActionCount(), 0);
    // 0.2 seconds is well into the exit but short of its end, so the second press meets a card
    // that is already moving.
    advance(0.2f);
    const float midway = popup->getCard()->getPositionX();

    pressBack();
    EXPECT_EQ(popup->hideCalls, 2);
    EXPECT_EQ(host()->getBackActionCount(), 0);
    step();
    // The exit goes to the right, so an x smaller than the one noted would mean that the card had
    // jumped back before leaving again.
    EXPECT_GE(popup->getCard()->getPositionX(), midway) << "the second exit starts where the card is";
    // Together with the single step before it, this has to stay under 0.3 seconds counted from the
    // second press, though it is far beyond 0.3 from the first. The next 0.03 seconds take it past
    // the end.
    advance(0.28f);
    EXPECT_EQ(host()->getOpenPopup(), popup) << "the exit starts over from the second press";
    advance(0.03f);
    EXPECT_EQ(host()->getOpenPopup(), nullptr);

    pressBack();
    EXPECT_EQ(host()->getBackActionCount(), 1);
}

TEST_F(PopupFrameworkTest, DisabledCloseItemLetsATapOutsidePassDuringTheExit) {
    TouchCountingLayer* floor = addFloor();
    CardPopup* popup = CardPopup::create();
    openPopup(popup);
    popup->hidePopup(true);
    step();

    // With the close item off and the card elsewhere, nothing in the popup takes this finger: the
    // hide count stays at 1 and the floor below gets the touch.
    tap(Vec2(5.f, 5.f));
    EXPECT_EQ(popup->hideCalls, 1);
    EXPECT_EQ(floor->touches, 1);
}

TEST_F(PopupFrameworkTest, ShowEventWithoutAPopupOrForAPopupAlreadyShownIsIgnored) {
    postPopup(nullptr);
    EXPECT_EQ(host()->getOpenPopup(), nullptr);

    CardPopup* popup = CardPopup::create();
    openPopup(popup);
    postPopup(popup);
    // This test adds no floor, so the popup is the only child the host should have; a second entry
    // would make it two.
    EXPECT_EQ(host()->getChildrenCount(), 1u);
    // A new show starts with the dimming clear, so an opacity still at 160 means that the entry
    // was not run again.
    EXPECT_EQ(popup->getDimmingLayer()->getOpacity(), 160) << "not shown a second time";
}

// A popup posted while scenes change hands must go to the scene that stays, or it dies with the one leaving.
TEST_F(PopupFrameworkTest, OnlyTheSceneOnScreenOrTakingOverHostsAPopup) {
    Scene* first = Scene::create();
    Scene* second = Scene::create();
    Scene* third = Scene::create();
    // Each scene owns its host in the app; here the test holds the scenes for as long as the hosts listen.
    for (Scene* scene : {first, second, third})
        scene->retain();
    // Each host is bound to one scene and listens from start to stop. All three listen at once
    // here, so the test shows that only one of them answers a post.
    PopupHost firstHost(first), secondHost(second), thirdHost(third);
    for (PopupHost* popups : {&firstHost, &secondHost, &thirdHost})
        popups->start();
    director()->replaceScene(first);
    step();

    CardPopup* onScreen = CardPopup::create();
    // The post names no scene; the parent the popup ends up with tells which host took it.
    PopupHost::post(onScreen);
    EXPECT_EQ(onScreen->getParent(), first);

    director()->replaceScene(second);
    // No step has run since replaceScene, so the first scene is still on screen while the second
    // is waiting to take over. The popup has to go to the waiting one.
    CardPopup* whileReplaced = CardPopup::create();
    PopupHost::post(whileReplaced);
    EXPECT_EQ(whileReplaced->getParent(), second) << "the scene about to run takes it";
    step();

    director()->replaceScene(TransitionFlipX::create(0.3f, third));
    // After this step the transition itself is the running scene, and it is neither of the hosts'
    // scenes. The host has to look at the scene the transition leads to.
    step();
    CardPopup* duringTransition = CardPopup::create();
    PopupHost::post(duringTransition);
    EXPECT_EQ(duringTransition->getParent(), third) << "the scene the transition leads to takes it";
    // Half a second lets the transition of 0.3 seconds end before anything is taken down.
    advance(0.5f);
    // The hosts stop listening before the scenes are released, so that no host can answer a post
    // for a scene that is gone.
    for (PopupHost* popups : {&firstHost, &secondHost, &thirdHost})
        popups->stop();
    for (Scene* scene : {first, second, third})
        scene->release();
}

struct Ancestor {
    Vec2 position;
    Vec2 scale;
};

struct ClaimCase {
    const char* name;
    std::vector<Ancestor> ancestors; // outermost first
    Vec2 layerScale;
    Vec2 point;
    bool claimed;
};

// The layer is 100 x 50 at (200, 300) in its parent.
TEST_F(PopupFrameworkTest, CardClaimsOnlyInsideItsScaledRectangle) {
    // The sums behind the points: under a parent twice as big the layer covers x 400 to 600 and y
    // 600 to 700. Scales of 0.5 and 3 multiply to 1.5, which gives x 300 to 450 and y 450 to 525,
    // so 440 is inside and 460 is not. A parent at x = 700 mirrored in x turns 200 to 300 into 400
    // to 500.
    const ClaimCase cases[] = {
        {"plain, inside", {}, Vec2(1, 1), Vec2(250, 320), true},
        {"plain, right of it", {}, Vec2(1, 1), Vec2(301, 320), false},
        {"plain, on its lower-left corner", {}, Vec2(1, 1), Vec2(200, 300), true},
        {"parent twice as big, far corner", {{Vec2::ZERO, Vec2(2, 2)}}, Vec2(1, 1), Vec2(595, 695), true},
        {"parent twice as big, unscaled spot", {{Vec2::ZERO, Vec2(2, 2)}}, Vec2(1, 1), Vec2(250, 320), false},
        {"scales of two ancestors multiply",
         {{Vec2::ZERO, Vec2(0.5f, 0.5f)}, {Vec2::ZERO, Vec2(3, 3)}},
         Vec2(1, 1),
         Vec2(440, 520),
         true},
        {"two ancestors, beyond the product",
         {{Vec2::ZERO, Vec2(0.5f, 0.5f)}, {Vec2::ZERO, Vec2(3, 3)}},
         Vec2(1, 1),
         Vec2(460, 520),
         false},
        // A layer scales about its centre: twice as wide, it spans 150..350.
        {"own scale counts", {}, Vec2(2, 1), Vec2(155, 320), true},
        {"own scale, beyond it", {}, Vec2(2, 1), Vec2(355, 320), false},
        {"parent mirrored in x", {{Vec2(700, 0), Vec2(-1, 1)}}, Vec2(1, 1), Vec2(450, 320), true},
        {"parent mirrored in x, unmirrored spot", {{Vec2(700, 0), Vec2(-1, 1)}}, Vec2(1, 1), Vec2(550, 320), false},
        // Mirrored about its centre, it covers the same place.
        {"layer mirrored in y", {}, Vec2(1, -1), Vec2(250, 320), true},
        {"layer mirrored in y, below it", {}, Vec2(1, -1), Vec2(250, 295), false},
    };
    TouchCountingLayer* floor = addFloor();
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = host();
        // Stays null when a case has no ancestors. The node removed at the end is then the layer
        // itself; otherwise it is the outermost ancestor, which takes the whole chain with it.
        Node* outermost = nullptr;
        for (const Ancestor& a : c.ancestors) {
            Node* ancestor = Node::create();
            ancestor->setPosition(a.position);
            ancestor->setScale(a.scale.x, a.scale.y);
            // Order 5 puts the chain in front of the floor at order 0, so the layer is offered the
            // finger first.
            parent->addChild(ancestor, 5);
            if (!outermost) outermost = ancestor;
            parent = ancestor;
        }
        TouchableLayerColor* layer = TouchableLayerColor::create(Color4B(255, 255, 255, 255), 100.f, 50.f);
        layer->setPosition(200.f, 300.f);
        layer->setScale(c.layerScale.x, c.layerScale.y);
        parent->addChild(layer);
        step(0.f);

        // The floor is shared by all the cases and its count is never reset, so each case looks at
        // the difference.
        const int before = floor->touches;
        tap(c.point);
        // The floor gets only what the layer lets through: a claimed tap adds nothing to the
        // count, and a missed one adds exactly 1.
        EXPECT_EQ(floor->touches - before, c.claimed ? 0 : 1);
        (outermost ? outermost : static_cast<Node*>(layer))->removeFromParent();
    }
}

TEST_F(PopupFrameworkTest, HiddenCardStopsSwallowingAtOnce) {
    TouchCountingLayer* floor = addFloor();
    CardPopup* popup = CardPopup::create();
    openPopup(popup);
    // No step runs between hiding the card and the tap, so the card must check its visibility when
    // the finger comes down. One that still swallowed the tap would leave an invisible area that
    // does not respond.
    popup->getCard()->setVisible(false);
    tap(visibleCenter());
    EXPECT_EQ(popup->hideCalls, 1) << "the tap reaches the close item behind the hidden card";
    EXPECT_EQ(floor->touches, 0);
}

} // namespace
