#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director runs. Its content size is the design size; it is placed by its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
