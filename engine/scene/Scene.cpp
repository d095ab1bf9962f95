/*
 * Sizes a scene to the director's window and answers where a node comes in the draw order, from a
 * map kept until it is marked dirty.
 */
#include "engine/scene/Scene.h"

#include "engine/base/InitOrDelete.h"
#include "engine/services/Director.h"

namespace engine {

Scene* Scene::create() {
    return initOrDelete(new Scene(), [](Scene* scene) { return scene->init(); });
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
        // Clearing first drops nodes that have left, so they give -1.
        _drawOrder.clear();
        int next = 0;
        _collectDrawOrder(_drawOrder, next);
        _drawOrderDirty = false;
    }
    auto found = _drawOrder.find(node);
    return found == _drawOrder.end() ? -1 : found->second;
}

} // namespace engine
