#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every action of every node on one engine clock.
//
// Each running action keeps its own position on the clock. A frame first processes, in due-time order (ties in the
// order the actions were started), every discrete moment that falls inside it: an instant firing or a step handing
// over to the next. Then every action is brought to the end of the frame, in the order they were started, so that of
// two actions on one property the later one wins. An action started while a moment is processed starts at that
// moment, so it inherits the frame's overshoot and no chain drifts from the sum of its step times.
//
// The manager retains each action and its target while the action runs, and holds both through the action's step,
// so a node removed (even destroyed by its parent) from inside its own action's callback lives until the step
// returns. Removing a target's actions stops them at once: they get no further callbacks.
class ActionManager : public Ref {
public:
    static ActionManager* create();
    ~ActionManager() override;

    // Starts the action on the target. A paused target's actions wait until it is resumed. An action that is
    // already running is left as it is.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    // Also forgets the target's paused mark.
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first running action with the tag, in the order they were started.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);
    // Engine time: the sum of every dt passed to update. While an action is being moved, the exact due time of
    // the moment it is processing (a call due at 1.0 s reads 1.0 even in a frame that ends at 1.0167 s).
    double getCurrentTime() const { return _updating ? _moment : _now; }
    // Drops every action and paused mark and sets the clock back to 0.
    void reset();

private:
    ActionManager() = default;

    struct Entry {
        Action* action;
        Node* target;
        double time; // how far along the clock this action has been brought
        bool removed;
    };

    // Moves the entry by dt to endTime with the clock showing `moment` meanwhile.
    void _advanceEntry(std::size_t index, double dt, double endTime, double moment);
    bool _processNextMoment(double frameEnd);
    void _detach(Entry& entry, std::vector<Ref*>& released);
    void _finishRemoval(std::vector<Ref*>& released);
    void _sweep();

    std::vector<Entry> _entries;
    std::unordered_set<const Node*> _pausedTargets;
    double _now = 0.0;
    double _moment = 0.0;
    bool _updating = false;
};

} // namespace engine
