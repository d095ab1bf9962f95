#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Hides the target.
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float time) override;

private:
    Hide() = default;
};

} // namespace engine
