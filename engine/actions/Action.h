#pragma once

#include "engine/base/Ref.h"

#include <limits>

namespace engine {

class Node;

// Base of every action. An action acts on one target node (not owned; the action manager keeps it alive while the
// action runs).
//
// Time is exact: an action is moved by spans of engine time through one call, `advance`, which reports what is left
// of the span once the action is done. Composites hand that leftover to their next step within the same call. Each
// action also says how far off its next discrete moment is (an instant firing, a step handing over), and the
// manager stops its clock at every such moment, so an instant fires at the exact time it is due and a chain of
// steps lands on the sum of its step times whatever the frame rate.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    static constexpr double kNoEvent = std::numeric_limits<double>::infinity();

    virtual void startWithTarget(Node* target);
    // Ends the action early or after it is done; it lets go of its target and does nothing more until restarted.
    virtual void stop();
    virtual bool isDone() const;
    // Sets the state for a normalised time 0..1 (eases may pass values just outside).
    virtual void update(float time);

    // Moves the action on by dt seconds of engine time; returns what is left of dt once the action is done (0 while
    // it runs on). A done action returns all of dt, and so does the base, which does nothing.
    virtual double advance(double dt);
    // Seconds from the action's present until it next does something discrete (an instant fires, a step ends and
    // the next begins). kNoEvent when nothing discrete is pending.
    virtual double getTimeToNextEvent() const;

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;         // not owned
    Node* _originalTarget = nullptr; // not owned
    int _tag = INVALID_TAG;
    // Counts starts, so a composite can tell that a callback restarted it while one of its steps ran.
    unsigned int _starts = 0;
};

} // namespace engine
