#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager* ActionManager::create() {
    auto* manager = new ActionManager();
    manager->autorelease();
    return manager;
}

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    _entries.push_back({action, target, false});
    if (paused && !isPaused(target)) _pausedTargets.push_back(target);
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    std::vector<Entry> entries;
    entries.swap(_entries);
    for (Entry& e : entries) {
        if (!e.removed) {
            e.action->release();
            e.target->release();
        }
    }
    _pausedTargets.clear();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& e : _entries) {
        if (!e.removed && e.target == target) {
            e.removed = true;
            e.action->stop();
            e.action->release();
            e.target->release();
        }
    }
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : _entries) {
        if (!e.removed && e.action == action) {
            e.removed = true;
            e.action->stop();
            e.action->release();
            e.target->release();
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : _entries) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            removeAction(e.action);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    for (Entry& e : _entries) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) removeAction(e.action);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : _entries) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return !e.removed && e.target == target; }));
}

bool ActionManager::isPaused(const Node* target) const {
    return std::find(_pausedTargets.begin(), _pausedTargets.end(), target) != _pausedTargets.end();
}

void ActionManager::pauseTarget(Node* target) {
    if (!isPaused(target)) _pausedTargets.push_back(target);
}

void ActionManager::resumeTarget(Node* target) {
    _pausedTargets.erase(std::remove(_pausedTargets.begin(), _pausedTargets.end(), target), _pausedTargets.end());
}

// Interim stepping: the exact-time version replaces it.
void ActionManager::update(float dt) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry e = _entries[i];
        if (e.removed || isPaused(e.target)) continue;
        e.action->step(dt);
        if (!_entries[i].removed && e.action->isDone()) removeAction(e.action);
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
                   _entries.end());
}

} // namespace engine
