/*
 * Drives menus with simulated fingers and checks which item is selected, when its callback runs,
 * and which touches the menu leaves to the layer underneath. The logging items write to one global
 * log that the fixture clears before each test, and a touch-counting layer below the menu shows
 * whether a touch was claimed. Toggle and sprite items are checked through their state and their
 * visible pictures. The last two tests draw with a headless renderer, for tints and for the growth
 * of a pressed label.
 */
#include "tests/support/EngineHarness.h"
#include "tests/support/RenderHarness.h"
#include "tests/support/TouchCountingLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by the items of a test. It outlives each test, so SetUp must clear it.
std::vector<std::string> gLog;

// A plain 50 x 50 item that writes what happens to it: "A+" selected, "A-" unselected, "A!" called back.
class LoggingItem : public MenuItem {
public:
    // The position is the item's centre, so an item at (100, 100) covers 75 to 125 on both axes.
    // onTap may be left empty.
    static LoggingItem* create(const std::string& name, const Vec2& centre, std::function<void()> onTap = {}) {
        auto* item = new LoggingItem();
        // The callback keeps a plain pointer to the item. Retaining the item here would have it
        // hold itself alive through its own callback.
        item->initWithCallback([item, onTap](Ref* sender) {
            EXPECT_EQ(sender, item);
            // Logged before onTap, which may remove this very item from its menu; nothing after
            // onTap touches the item.
            gLog.push_back(item->_name + "!");
            if (onTap) onTap();
        });
        item->_name = name;
        item->setContentSize(Size(50.f, 50.f));
        item->setPosition(centre);
        item->autorelease();
        return item;
    }
    void selected() override {
        // The base class keeps the state that isSelected() reports, so it must be called as well
        // as logging.
        MenuItem::selected();
        gLog.push_back(_name + "+");
    }
    void unselected() override {
        MenuItem::unselected();
        gLog.push_back(_name + "-");
    }

private:
    std::string _name;
};

const Vec2 kA(100.f, 100.f);
const Vec2 kB(300.f, 100.f);
const Vec2 kNowhere(500.f, 500.f);

class MenuTest : public EngineHarness {
protected:
    // The base SetUp has to come first, since runScene() needs the engine it starts. The counting
    // layer goes in at z 0 and the holder at z 1, so menus under the holder are offered a touch
    // before the layer is.
    void SetUp() override {
        EngineHarness::SetUp();
        gLog.clear();
        scene = runScene();
        below = TouchCountingLayer::create();
        scene->addChild(below, 0);
        holder = Node::create();
        scene->addChild(holder, 1);
    }
    // Later items in the list lie in front of earlier ones, which the overlap test depends on.
    Menu* addMenu(Node* parent, std::vector<MenuItem*> items) {
        Menu* menu = Menu::createWithItems(items);
        parent->addChild(menu);
        return menu;
    }

    Scene* scene = nullptr;
    TouchCountingLayer* below = nullptr;
    Node* holder = nullptr;
};

using MenuPictureTest = RenderHarness;

} // namespace

// Moving from A to B gives "A-" and then "B+", leaving B for empty space gives "B-", and returning
// gives "A+". On release the item is unselected first and called second, so a selection made by
// the callback is not wiped out.
TEST_F(MenuTest, SelectionFollowsTheFingerAndReleaseUnselectsBeforeTheCallback) {
    LoggingItem* b = LoggingItem::create("B", kB);
    // B is created first because A's callback captures it.
    LoggingItem* a = LoggingItem::create("A", kA, [&] { b->selected(); });
    addMenu(holder, {a, b});

    touchDown(kA);
    touchMove(kB);
    touchMove(kNowhere);
    touchMove(kA);
    touchUp(kA);

    EXPECT_EQ(gLog, (std::vector<std::string>{"A+", "A-", "B+", "B-", "A+", "A-", "A!", "B+"}));
    // The mark set from the callback stays.
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(a->isSelected());
    // The menu keeps the touch it claimed even while the finger is off its items, so nothing
    // passes to the layer below.
    EXPECT_EQ(below->touches, 0);
}

// In the first gesture "A-" comes from the move off the item, and the release adds nothing. In the
// second it comes from the cancel. Neither leaves an "A!".
TEST_F(MenuTest, ReleaseOffEveryItemOrACancelCallsNothing) {
    addMenu(holder, {LoggingItem::create("A", kA)});
    touchDown(kA);
    touchMove(kNowhere);
    touchUp(kNowhere);
    touchDown(kA);
    touchCancel(kA);
    EXPECT_EQ(gLog, (std::vector<std::string>{"A+", "A-", "A+", "A-"}));
}

// The item sits three nodes below the holder, under outer, inner and the menu, so that hiding a
// distant ancestor can be told from hiding the menu itself.
TEST_F(MenuTest, ClaimsOnlyOnAnEnabledItemShownWithAllItsAncestors) {
    struct Case {
        const char* name;
        // Runs after the whole branch is in the scene, so each state is changed on a live menu.
        std::function<void(Menu*, MenuItem*)> arrange;
        Vec2 at;
        bool claimed;
    };
    const Case cases[] = {
        {"shown enabled item", [](Menu*, MenuItem*) {}, kA, true},
        {"beside the item", [](Menu*, MenuItem*) {}, kNowhere, false},
        {"disabled item", [](Menu*, MenuItem* item) { item->setEnabled(false); }, kA, false},
        {"hidden item", [](Menu*, MenuItem* item) { item->setVisible(false); }, kA, false},
        {"hidden menu", [](Menu* menu, MenuItem*) { menu->setVisible(false); }, kA, false},
        {"hidden ancestor", [](Menu* menu, MenuItem*) { menu->getParent()->getParent()->setVisible(false); }, kA,
         false},
        {"disabled menu", [](Menu* menu, MenuItem*) { menu->setEnabled(false); }, kA, false},
    };
    for (const Case& c : cases) {
        gLog.clear();
        below->touches = 0;
        Node* outer = Node::create();
        Node* inner = Node::create();
        holder->addChild(outer);
        outer->addChild(inner);
        MenuItem* item = LoggingItem::create("A", kA);
        Menu* menu = addMenu(inner, {item});
        c.arrange(menu, item);

        tap(c.at);

        // A claimed touch is swallowed and leaves the counter at 0; a refused one falls through
        // and makes it 1. The log must agree: it has entries exactly when the touch was claimed.
        EXPECT_EQ(below->touches, c.claimed ? 0 : 1) << c.name;
        EXPECT_EQ(gLog.empty(), !c.claimed) << c.name;
        // Takes the branch away so that this case's item cannot claim the tap of the next one.
        outer->removeFromParent();
    }
}

// The back item spans x 75 to 125 and the front one 95 to 145. The tap at 110 is inside both, and
// the back item must not even be selected.
TEST_F(MenuTest, FrontMostItemWinsWhereItemsOverlap) {
    LoggingItem* back = LoggingItem::create("back", kA);
    LoggingItem* front = LoggingItem::create("front", kA + Vec2(20.f, 0.f));
    addMenu(holder, {back, front});
    tap(kA + Vec2(10.f, 0.f));
    EXPECT_EQ(gLog, (std::vector<std::string>{"front+", "front-", "front!"}));
}

TEST_F(MenuTest, CallbackMayRebuildTheMenuAndItsItems) {
    int rebuilt = 0;
    // The lambda refers to itself by reference so that each new A can rebuild again. It and the
    // counter must therefore outlive the menus that are tapped.
    std::function<void()> rebuild = [&] {
        ++rebuilt;
        // Removing the menu that is handling this touch, with the item being called back.
        holder->removeAllChildren();
        addMenu(holder, {LoggingItem::create("A", kA, rebuild), LoggingItem::create("B", kB)});
    };
    addMenu(holder, {LoggingItem::create("A", kA, rebuild)});

    // This tap destroys the menu it landed on. The second tap must find the new A, and the third
    // the new B, which has no callback of its own beyond the log entry.
    tap(kA);
    step();
    tap(kA);
    step();
    tap(kB);

    EXPECT_EQ(rebuilt, 2);
    EXPECT_EQ(gLog, (std::vector<std::string>{"A+", "A-", "A!", "A+", "A-", "A!", "B+", "B-", "B!"}));
    EXPECT_EQ(holder->getChildrenCount(), 1u);
}

// The toggle starts on the first item. Each tap advances the index and then calls back, so the
// callback sees 1 and, after wrapping round, 0.
TEST_F(MenuTest, ToggleMovesItsIndexBeforeTheCallbackAndNotWhenSetByCode) {
    std::vector<unsigned int> indexSeen;
    MenuItem* play = MenuItem::create();
    MenuItem* stop = MenuItem::create();
    // The two sizes differ so that the toggle can be seen to take the size of the item it shows.
    play->setContentSize(Size(50.f, 50.f));
    stop->setContentSize(Size(60.f, 40.f));
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) { indexSeen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); }, play,
        stop);
    toggle->setPosition(kA);
    addMenu(holder, {toggle});

    tap(kA);
    EXPECT_EQ(toggle->getSelectedItem(), stop);
    EXPECT_EQ(toggle->getContentSize(), Size(60.f, 40.f));
    tap(kA);
    toggle->setSelectedIndex(1);
    // There are two items, so 7 is out of range and leaves the index at 1. Neither call here
    // reaches the callback.
    toggle->setSelectedIndex(7);

    EXPECT_EQ(indexSeen, (std::vector<unsigned int>{1, 0}));
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    // Only the item being shown is a child of the toggle; the other is held outside the child
    // list.
    ASSERT_EQ(toggle->getChildrenCount(), 1u);
    EXPECT_EQ(toggle->getChildren().at(0), stop);

    toggle->setEnabled(false);
    tap(kA);
    EXPECT_EQ(indexSeen.size(), 2u);
}

TEST_F(MenuTest, SpriteItemShowsThePictureOfItsState) {
    // The pressed and disabled pictures are just 10 wide, so an item that took its touch area from
    // the picture on show would miss the release 35 from its centre.
    auto picture = [](float w) {
        Node* node = Node::create();
        node->setContentSize(Size(w, 30.f));
        return node;
    };
    Node* normal = picture(80.f);
    Node* pressed = picture(10.f);
    Node* disabled = picture(10.f);
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled, [](Ref*) { gLog.push_back("!"); });
    item->setPosition(kA);
    addMenu(holder, {item});
    // Reads the three visibilities in the order normal, pressed, disabled; one of them is expected
    // to be true at a time.
    auto shown = [&] { return std::vector<bool>{normal->isVisible(), pressed->isVisible(), disabled->isVisible()}; };

    EXPECT_EQ(item->getContentSize(), Size(80.f, 30.f));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    touchDown(kA + Vec2(35.f, 0.f)); // inside the normal picture's width, outside the pressed one's
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    touchUp(kA + Vec2(35.f, 0.f));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(gLog, std::vector<std::string>{"!"});
}

// Both states use the same white file. White takes on a tint unchanged, so the pixel read back is
// the tint itself, and a tint leaking from one picture to the other or to the icon would show.
TEST_F(MenuPictureTest, ImageItemTintsEachPictureOnItsOwnAndNotTheItemsChildren) {
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255), white(255, 255, 255, 255);
    std::string button = writePicture("button.png", Image(40, 20, white));
    int taps = 0;
    MenuItemImage* item = MenuItemImage::create(button, button, [&](Ref*) { ++taps; });
    item->getNormalImage()->setColor(Color3B(255, 0, 0));
    item->getSelectedImage()->setColor(Color3B(0, 0, 255));
    Sprite* icon = Sprite::create(writePicture("icon.png", Image(8, 8, white)));
    icon->setPosition(20.f, 10.f);
    item->addChild(icon);
    item->setPosition(100.f, 100.f);
    scene->addChild(Menu::create(item));

    // The button covers x 80 to 120 and the icon 96 to 104, so 85 is on the button clear of the
    // icon and 100 is on the icon.
    const Vec2 onButton(85.f, 100.f), onIcon(100.f, 100.f);
    EXPECT_EQ(item->getContentSize(), Size(40.f, 20.f));
    EXPECT_EQ(HeadlessRenderer::pixelAt(target.render(), onButton), red);
    EXPECT_EQ(HeadlessRenderer::pixelAt(target.render(), onIcon), white);
    touchDown(onButton);
    Image pressed = target.render();
    HeadlessRenderer::keep(pressed, "menu-image-item-pressed");
    EXPECT_EQ(HeadlessRenderer::pixelAt(pressed, onButton), blue);
    EXPECT_EQ(HeadlessRenderer::pixelAt(pressed, onIcon), white);
    touchUp(onButton);
    EXPECT_EQ(HeadlessRenderer::pixelAt(target.render(), onButton), red);
    EXPECT_EQ(taps, 1);
}

TEST_F(MenuPictureTest, LabelItemTakesItsLabelsSizeAndGrowsWhilePressed) {
    int taps = 0;
    MenuItemLabel* item =
        MenuItemLabel::create(Label::createWithSystemFont("Grant", "Arial", 20.f), [&](Ref*) { ++taps; });
    item->setColor(Color3B(100, 100, 100));
    item->setPosition(100.f, 50.f);
    scene->addChild(Menu::create(item));
    // Kept for the comparison at the end, after the text has been replaced by a longer one.
    Size size = item->getContentSize();
    EXPECT_EQ(size, item->getLabel()->getContentSize());
    EXPECT_GT(size.width, 0.f);

    touchDown(Vec2(100.f, 50.f));
    EXPECT_FLOAT_EQ(item->getScale(), MenuItemLabel::kSelectedScale);
    HeadlessRenderer::keep(target.render(), "menu-label-item-pressed");
    // Release must bring the scale back to exactly its resting value as well as run the callback
    // once.
    touchUp(Vec2(100.f, 50.f));
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);
    EXPECT_EQ(taps, 1);

    // New text must resize the item along with its label, or the touch area would stay that of the
    // old word.
    item->setString("Cancel and go back");
    EXPECT_GT(item->getContentSize().width, size.width);
}
