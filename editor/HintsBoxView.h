#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Label;
} // namespace engine

// The small box beside a palette entry with the block kind's name and a sentence on what it does. Placed by its
// lower-left corner; its background and labels are its children.
class HintsBoxView : public engine::Node {
public:
    // The texts are already localised.
    static HintsBoxView* create(const engine::Size& size, const std::string& title, const std::string& text);
    using engine::Node::init;
    virtual bool init(const engine::Size& size, const std::string& title, const std::string& text);

    virtual int getType() const { return type; }
    virtual void setType(int controlType) { type = controlType; }

    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Label* getTextLabel() const { return textLabel; }

    // The text keys of a kind's title and hint, the same in both editions; empty for an unknown kind.
    static const char* getTitleKey(int controlType);
    static const char* getTextKey(int controlType);

private:
    HintsBoxView() = default;

    int type = 0;
    engine::Label* titleLabel = nullptr; // children of the background
    engine::Label* textLabel = nullptr;
};
