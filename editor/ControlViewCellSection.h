#pragma once

#include "blocks/ControlType.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

// One entry of a palette category: a small picture of a block kind with its caption, placed by its lower-left
// corner and as high as its picture needs. The picture and caption are its children.
class ControlViewCellSection : public engine::Node {
public:
    static ControlViewCellSection* create();

    // Builds the entry's look for the edition at the entry's current width; sets the entry's height.
    void setControlType(ControlType type, int projectType);
    ControlType getControlType() const { return controlType; }
    engine::Sprite* getPicture() const { return picture; }
    engine::Label* getCaption() const { return caption; }

private:
    ControlViewCellSection() = default;

    ControlType controlType = kControlTypeEventStart;
    engine::Sprite* picture = nullptr; // a child
    engine::Label* caption = nullptr;  // a child of the picture
};
