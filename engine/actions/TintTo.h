#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// Changes the target's tint from its colour when the action starts to the given colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(double duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    TintTo(double duration, const Color3B& color) : ActionInterval(duration), _end(color) {}

    Color3B _start;
    Color3B _end;
};

} // namespace engine
