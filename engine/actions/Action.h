#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action. An action acts on one target node (not owned; the action manager keeps it alive while the
// action runs).
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds of engine time.
    virtual void step(float dt);
    // Sets the state for a normalised time 0..1.
    virtual void update(float time);

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;         // not owned
    Node* _originalTarget = nullptr; // not owned
    int _tag = INVALID_TAG;
};

} // namespace engine
