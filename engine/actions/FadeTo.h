#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Fades the target from its opacity when the fade starts to the given opacity. A zero-length fade sets it at once.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    FadeTo(double duration, uint8_t opacity) : ActionInterval(duration), _end(opacity) {}

    uint8_t _start = 255;
    uint8_t _end;
};

} // namespace engine
