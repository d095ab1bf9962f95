#pragma once

#include "engine/base/Ref.h"

// The common base of the robot link's objects: a reference-counted engine object with nothing added.
class ToboObject : public engine::Ref {
public:
    ~ToboObject() override;
};
