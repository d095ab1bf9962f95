#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every action of every node, in the order the actions were started. While an action runs, the manager holds a
// reference to it and to its target, so a node removed from inside its own action's callback lives until the step
// returns.
class ActionManager : public Ref {
public:
    static ActionManager* create();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first running action with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    ActionManager() = default;

    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };
    bool isPaused(const Node* target) const;

    std::vector<Entry> _entries;
    std::vector<Node*> _pausedTargets;
};

} // namespace engine
