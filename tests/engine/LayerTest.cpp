/*
 * Runs layers inside a real running scene and checks how they sit on screen and which touch and
 * key events reach them. Most tests give probe layers a shared string log, send input through the
 * harness, and compare the log with the exact order expected. A layer hears touches or keys when
 * that input is enabled on it and it is in the running scene, so the tests vary the order of those
 * two steps. The log is a local of each test and the probes keep a plain pointer to it, so it is
 * declared before them.
 */
#include "engine/scene/Layer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "tests/support/EngineHarness.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class LayerTest : public EngineHarness {};

// Claims touches inside its own rectangle, as a card or a dial does.
class ProbeLayer : public Layer {
public:
    // The log stays owned by the caller. The layer is autoreleased, so it lasts only if a parent
    // or a retain takes hold of it.
    static ProbeLayer* create(std::vector<std::string>* log, const std::string& name) {
        auto* layer = new ProbeLayer();
        layer->_log = log;
        layer->_name = name;
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Logs before it decides, so a refused touch still leaves a "began" entry. The answer compares
    // the touch with the layer's own rectangle, whose corner is (0, 0) in node space wherever the
    // layer stands.
    bool onTouchBegan(Touch* touch, Event*) override {
        _log->push_back(_name + ":began");
        Vec2 local = convertTouchToNodeSpace(touch);
        return Rect(0.f, 0.f, getContentSize().width, getContentSize().height).containsPoint(local);
    }
    void onTouchEnded(Touch*, Event*) override { _log->push_back(_name + ":ended"); }
    void onTouchCancelled(Touch*, Event*) override { _log->push_back(_name + ":cancelled"); }
    void onKeyReleased(EventKeyboard::KeyCode key, Event*) override {
        _log->push_back(_name + (key == EventKeyboard::KeyCode::KEY_BACK ? ":back" : ":menu"));
    }

private:
    std::vector<std::string>* _log = nullptr;
    std::string _name;
};

} // namespace

TEST_F(LayerTest, LayerFillsTheDesignSizeAndIsPlacedByItsLowerLeftCorner) {
    setFrameSize(Size(1080.f, 1920.f));
    Layer* layer = Layer::create();
    EXPECT_NEAR(layer->getContentSize().width, 768.f, 1e-3f);
    // The design width is 768 here and the height follows the frame's shape: 1920 * 768 / 1080 is
    // about 1365.33.
    EXPECT_NEAR(layer->getContentSize().height, 1920.f * 768.f / 1080.f, 1e-2f);
    layer->setPosition(10.f, 20.f);
    EXPECT_EQ(layer->convertToWorldSpace(Vec2::ZERO), Vec2(10.f, 20.f));
    EXPECT_EQ(Scene::create()->getContentSize(), layer->getContentSize());
}

TEST_F(LayerTest, TouchesReachTheFrontLayerFirstAndSwallowingKeepsThemFromTheBack) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    ProbeLayer* back = ProbeLayer::create(&log, "back");
    ProbeLayer* card = ProbeLayer::create(&log, "card");
    card->setContentSize(Size(100.f, 100.f));
    card->setPosition(50.f, 50.f);
    scene->addChild(back, 0);
    scene->addChild(card, 10);
    back->setTouchEnabled(true);
    card->setTouchEnabled(true);

    // The tap at (60, 60) is (10, 10) inside the card, which claims and swallows it. The tap at
    // (400, 400) is (350, 350) to the card, outside its 100 x 100, so the card logs "began",
    // refuses, and the back layer gets its turn.
    tap(Vec2(60.f, 60.f));
    tap(Vec2(400.f, 400.f));
    EXPECT_EQ(log, (std::vector<std::string>{"card:began", "card:ended", "card:began", "back:began", "back:ended"}));

    log.clear();
    // Without swallowing both layers claim the same touch, and both hear its end, front layer
    // first.
    card->setSwallowsTouches(false);
    tap(Vec2(60.f, 60.f));
    EXPECT_EQ(log, (std::vector<std::string>{"card:began", "back:began", "card:ended", "back:ended"}));
}

TEST_F(LayerTest, ListenersExistOnlyWhileTheLayerIsInTheRunningScene) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    ProbeLayer* layer = ProbeLayer::create(&log, "layer");
    // Enabled before the layer has a parent: the wish is remembered, but no input arrives until
    // addChild puts it in the running scene.
    layer->setTouchEnabled(true);
    layer->setKeyboardEnabled(true);
    tap(Vec2(1.f, 1.f));
    pressBack();
    EXPECT_TRUE(log.empty());

    scene->addChild(layer);
    tap(Vec2(1.f, 1.f));
    pressBack();
    pressMenu();
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:ended", "layer:back", "layer:menu"}));

    log.clear();
    // The retain carries the layer over the gap between leaving the scene and entering again. The
    // tap sent in that gap must leave no entry.
    layer->retain();
    layer->removeFromParentAndCleanup(false);
    tap(Vec2(1.f, 1.f));
    scene->addChild(layer);
    layer->release();
    pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"layer:back"})) << "re-registered when it entered again";

    log.clear();
    layer->setTouchEnabled(false);
    tap(Vec2(1.f, 1.f));
    EXPECT_TRUE(log.empty());
}

TEST_F(LayerTest, TouchEnabledWhileAFingerIsDownWaitsForTheNextFinger) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    ProbeLayer* layer = ProbeLayer::create(&log, "layer");
    scene->addChild(layer);
    // The finger goes down before the layer listens, so the layer never claimed this touch and
    // must not be told of its end.
    touchDown(Vec2(1.f, 1.f));
    layer->setTouchEnabled(true);
    touchUp(Vec2(1.f, 1.f));
    EXPECT_TRUE(log.empty());
    tap(Vec2(1.f, 1.f), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

// The layer drops out of the scene while its own handler is still running. The second tap then
// goes through dispatch with the layer gone.
TEST_F(LayerTest, LayerRemovingItselfFromItsTouchHandlerIsSafe) {
    struct SelfRemoving : Layer {
        bool onTouchBegan(Touch*, Event*) override { return true; }
        void onTouchEnded(Touch*, Event*) override { removeFromParent(); }
    };
    Scene* scene = runScene();
    auto* layer = new SelfRemoving();
    layer->init();
    layer->autorelease();
    scene->addChild(layer);
    layer->setTouchEnabled(true);
    step();
    tap(Vec2(1.f, 1.f));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(Vec2(1.f, 1.f));
}

TEST_F(LayerTest, BackAndMenuKeysActOnReleaseOnly) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    ProbeLayer* layer = ProbeLayer::create(&log, "layer");
    scene->addChild(layer);
    layer->setKeyboardEnabled(true);
    step();
    // Press and release are sent as separate calls so that the log can be checked while the keys
    // are still down.
    view()->handleKeyPressed(EventKeyboard::KeyCode::KEY_BACK);
    view()->handleKeyPressed(EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_TRUE(log.empty()) << "a key held down does nothing yet";
    view()->handleKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    view()->handleKeyReleased(EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_EQ(log, (std::vector<std::string>{"layer:back", "layer:menu"}));
}
