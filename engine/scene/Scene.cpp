/*
 * Sets a scene up at the director's window size and answers draw order queries from a map that is
 * refilled only while _drawOrderDirty is set.
 */
#include "engine/scene/Scene.h"

#include "engine/services/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

int Scene::getDrawOrderOf(const Node* node) {
    if (_drawOrderDirty) {
        // Emptied first so that nodes no longer in the scene lose their old number.
        _drawOrder.clear();
        int next = 0;
        _collectDrawOrder(_drawOrder, next);
        _drawOrderDirty = false;
    }
    auto found = _drawOrder.find(node);
    return found == _drawOrder.end() ? -1 : found->second;
}

} // namespace engine
