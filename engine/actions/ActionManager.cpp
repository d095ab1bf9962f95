/*
 * Steps running actions along one clock. The update method works in two passes over one entry
 * list: it processes the discrete moments inside the frame one at a time, earliest first, then
 * moves each unpaused entry the rest of the way to the frame's end. Callbacks may add or remove
 * actions while this goes on, so a removal only flags its entry, and flagged entries are erased
 * once no update is running. References taken in addAction are given back last, when the list is
 * consistent again.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A chain that restarts itself without ever taking time would otherwise keep one frame busy for ever; past this
// many moments the rest of the frame's moments wait for the next frame.
constexpr std::size_t kMaxMomentsPerFrame = 100000;

} // namespace

ActionManager* ActionManager::create() {
    auto* manager = new ActionManager();
    manager->autorelease();
    return manager;
}

ActionManager::~ActionManager() {
    removeAllActions();
}

// Passing false for paused does not lift an existing paused mark; only resumeTarget or a removal
// of the target's actions does. The entry is in the list before startWithTarget runs, so code
// reached from there can already find or remove the action.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    for (const Entry& e : _entries) {
        if (!e.removed && e.action == action) {
            Log::write(LogPriority::Warn, "actions", "an action that is already running was started again");
            return;
        }
    }
    action->retain();
    target->retain();
    // Inside an update the current time is the moment being processed. In a frame from 2.0 to 2.5,
    // an action started by a callback due at 2.2 gets time 2.2, and the second pass moves it by
    // the remaining 0.3.
    _entries.push_back({action, target, getCurrentTime(), false});
    if (paused) _pausedTargets.insert(target);
    action->startWithTarget(target);
}

// Stops the action but keeps the entry in place, so indices held by a running update stay valid.
// The entry's two references pass to the released list, which the caller must hand to
// _finishRemoval. Call it once per entry, or the references would be released twice.
void ActionManager::_detach(Entry& entry, std::vector<Ref*>& released) {
    entry.removed = true;
    entry.action->stop();
    released.push_back(entry.action);
    released.push_back(entry.target);
}

// Releasing may destroy a node, whose destructor calls back into the manager; the list is consistent by then.
void ActionManager::_finishRemoval(std::vector<Ref*>& released) {
    // During an update the flagged entries stay, because erasing them would shift the indices that
    // the update loops use.
    if (!_updating) _sweep();
    for (Ref* object : released)
        object->release();
}

void ActionManager::_sweep() {
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
                   _entries.end());
}

void ActionManager::removeAllActions() {
    std::vector<Ref*> released;
    for (Entry& e : _entries) {
        if (!e.removed) _detach(e, released);
    }
    _pausedTargets.clear();
    _finishRemoval(released);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    std::vector<Ref*> released;
    for (Entry& e : _entries) {
        if (!e.removed && e.target == target) _detach(e, released);
    }
    // The set holds plain pointers without retaining them, so a mark left behind could match a
    // later node created at the same address.
    _pausedTargets.erase(target);
    _finishRemoval(released);
}

void ActionManager::removeAction(Action* action) {
    std::vector<Ref*> released;
    for (Entry& e : _entries) {
        if (!e.removed && e.action == action) {
            _detach(e, released);
            break;
        }
    }
    _finishRemoval(released);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    std::vector<Ref*> released;
    for (Entry& e : _entries) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            _detach(e, released);
            break;
        }
    }
    _finishRemoval(released);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    std::vector<Ref*> released;
    for (Entry& e : _entries) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) _detach(e, released);
    }
    _finishRemoval(released);
}

// Returns null when nothing matches. The pointer is not retained for the caller.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : _entries) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [&](const Entry& e) { return !e.removed && e.target == target; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (target) _pausedTargets.insert(target);
}

// A paused action's place on the clock follows the clock, so it resumes where it stopped.
void ActionManager::resumeTarget(Node* target) {
    if (!_pausedTargets.erase(target)) return;
    double now = getCurrentTime();
    for (Entry& e : _entries) {
        // Without this, an action paused at 3.0 and resumed at 5.0 would jump 2 seconds ahead. The
        // max keeps an entry from being moved back.
        if (e.target == target) e.time = std::max(e.time, now);
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return _pausedTargets.count(target) != 0;
}

void ActionManager::reset() {
    removeAllActions();
    _now = 0.0;
    _moment = 0.0;
}

void ActionManager::_advanceEntry(std::size_t index, double dt, double endTime, double moment) {
    Action* action = _entries[index].action;
    Node* target = _entries[index].target;
    // A callback may remove this very action, which drops the manager's references, so both
    // objects are held here until the step has returned.
    action->retain();
    target->retain();
    _moment = moment;
    action->advance(dt);
    // The callbacks may have added entries (the list may have moved) or removed this one.
    Entry& entry = _entries[index];
    // If a callback removed the entry, that removal has already stopped the action and handed over
    // its references, so nothing is left to do but drop the local ones.
    if (!entry.removed) {
        entry.time = endTime;
        if (action->isDone()) {
            std::vector<Ref*> released;
            _detach(entry, released);
            _finishRemoval(released);
        }
    }
    _moment = endTime;
    target->release();
    action->release();
}

// Finds the earliest due moment up to and including frameEnd and advances only that entry to it.
// The search starts afresh on each call because the last callback may have started, removed or
// paused actions. Returns false when no moment is left in the frame.
bool ActionManager::_processNextMoment(double frameEnd) {
    std::size_t best = _entries.size();
    double bestDue = 0.0;
    double bestDt = 0.0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (e.removed || (!_pausedTargets.empty() && _pausedTargets.count(e.target))) continue;
        double toNext = e.action->getTimeToNextEvent();
        if (toNext == Action::kNoEvent) continue;
        double due = e.time + toNext;
        if (due > frameEnd) continue;
        // The strict comparison lets the earlier entry win when two are due at the same time.
        if (best == _entries.size() || due < bestDue) {
            best = i;
            bestDue = due;
            bestDt = toNext;
        }
    }
    if (best == _entries.size()) return false;
    // The span ends on the moment, so whatever fires in it (and whatever that starts) does so at the due time.
    _advanceEntry(best, bestDt, bestDue, bestDue);
    return true;
}

void ActionManager::update(float dt) {
    // A negative, NaN or infinite dt counts as 0: the clock stands still, but moments already due
    // are still processed.
    double frameEnd = _now + (std::isfinite(dt) && dt > 0.f ? static_cast<double>(dt) : 0.0);
    // Keeps the manager alive if a callback drops the last outside reference to it.
    retain();
    // If a callback calls update again, the inner call leaves the flag set, so only the outermost
    // call sweeps.
    bool wasUpdating = _updating;
    _updating = true;
    _moment = _now;

    std::size_t moments = 0;
    while (moments < kMaxMomentsPerFrame && _processNextMoment(frameEnd))
        ++moments;
    if (moments == kMaxMomentsPerFrame) {
        Log::write(LogPriority::Warn, "actions", "too many action moments in one frame; the rest wait a frame");
    }

    // Actions started from here on start at the frame's end and first move in the next frame.
    std::size_t count = _entries.size();
    // The count stays valid because the list can grow during this pass but not shrink.
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].removed) continue;
        if (!_pausedTargets.empty() && _pausedTargets.count(_entries[i].target)) {
            // Keeps a paused entry level with the clock, so the paused time is not made up later.
            _entries[i].time = std::max(_entries[i].time, frameEnd);
            continue;
        }
        double remaining = frameEnd - _entries[i].time;
        if (remaining > 0.0) _advanceEntry(i, remaining, frameEnd, _entries[i].time);
    }

    _now = frameEnd;
    _moment = frameEnd;
    _updating = wasUpdating;
    if (!_updating) _sweep();
    release();
}

} // namespace engine
