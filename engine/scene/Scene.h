#pragma once

#include "engine/scene/Node.h"

#include <unordered_map>

namespace engine {

// The root of what the director runs. Its content size is the design size; it is placed by its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // Where the node comes in the order this scene is drawn (0 first; hidden nodes count), or -1 when the node is
    // not in the scene. Worked out again only after nodes were added, removed or re-ordered in the scene, so asking
    // for every listener of every touch costs a lookup.
    int getDrawOrderOf(const Node* node);

protected:
    Scene() = default;

private:
    friend class Node;

    std::unordered_map<const Node*, int> _drawOrder;
    bool _drawOrderDirty = true;
};

} // namespace engine
