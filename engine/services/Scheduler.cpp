/*
 * Runs per-frame node updates and keyed timers, and carries functions from other threads to the
 * thread that calls runFunctionsQueued. A tick walks copies of the two lists whose entries are
 * shared, so a callback may schedule or unschedule while the walk goes on. Unscheduling only marks
 * an entry as removed; _sweep erases marked entries once no tick is running. Pausing is kept apart
 * from the entries, in one set of target pointers that both walks consult. The function queue has
 * its own mutex, and the rest has no locking.
 */
#include "engine/services/Scheduler.h"

#include "engine/actions/ActionManager.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

Scheduler* Scheduler::create() {
    auto* scheduler = new Scheduler();
    scheduler->autorelease();
    return scheduler;
}

Scheduler::~Scheduler() = default;

void Scheduler::schedule(const Callback& cb, void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    if (!cb || !target) return;
    // During a tick the old timer is only marked, so it and its replacement share the list for a
    // while; lookups must keep testing `removed` to tell them apart.
    unschedule(key, target);
    auto timer = std::make_shared<Timer>();
    timer->callback = cb;
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.f, delay);
    // Without a delay the first call waits one interval: interval 2 and delay 0 fire at 2, 4 and
    // so on, while delay 1 fires at 1, 3, 5.
    timer->delayDone = timer->delay <= 0.f;
    _timers.push_back(std::move(timer));
    // Passing false does not resume a target that is already paused.
    if (paused) _pausedTargets.insert(target);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& timer : _timers) {
        if (!timer->removed && timer->target == target && timer->key == key) timer->removed = true;
    }
    _sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const std::shared_ptr<Timer>& timer) {
        return !timer->removed && timer->target == target && timer->key == key;
    });
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& timer : _timers)
        if (timer->target == target) timer->removed = true;
    for (auto& entry : _updates)
        if (entry->target == target) entry->removed = true;
    // The pause mark goes too, or a later object at the same address would start out paused.
    // Removing a single timer or update keeps the mark.
    _pausedTargets.erase(target);
    _sweep();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : _timers)
        timer->removed = true;
    for (auto& entry : _updates)
        entry->removed = true;
    _pausedTargets.clear();
    _sweep();
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    bool present = std::any_of(_updates.begin(), _updates.end(), [&](const std::shared_ptr<UpdateEntry>& entry) {
        return !entry->removed && entry->target == target;
    });
    // The pause applies even when the node is already scheduled; its existing entry then keeps the
    // old priority.
    if (paused) _pausedTargets.insert(target);
    if (present) return;
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry{target, priority});
    // Needs _updates sorted by priority. The slot is after equal ones: with 0, 0, 5 in the list, a
    // new 0 goes to index 2.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), priority,
                               [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    _updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& entry : _updates)
        if (entry->target == target) entry->removed = true;
    _sweep();
}

void Scheduler::pauseTarget(void* target) {
    if (target) _pausedTargets.insert(target);
}

void Scheduler::resumeTarget(void* target) {
    _pausedTargets.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return _pausedTargets.count(target) != 0;
}

void Scheduler::_sweep() {
    // Entries are only erased between ticks, so the lists a tick walks never shift under it.
    if (_updateDepth > 0) return;
    std::erase_if(_timers, [](const std::shared_ptr<Timer>& timer) { return timer->removed; });
    std::erase_if(_updates, [](const std::shared_ptr<UpdateEntry>& entry) { return entry->removed; });
}

void Scheduler::_tickTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    float due = timer.delayDone ? timer.interval : timer.delay;
    if (timer.elapsed < due) return;
    float sincePrevious = timer.elapsed;
    // The overshoot counts towards the next call, but a long frame never makes a timer fire twice to catch up.
    float overshoot = timer.elapsed - due;
    // With interval 1, reaching 1.3 carries 0.3 over, but reaching 2.5 leaves an overshoot of 1.5,
    // which is dropped. Interval 0 resets to 0 and is due again in the next tick.
    timer.elapsed = (timer.interval > 0.f && overshoot < timer.interval) ? overshoot : 0.f;
    timer.delayDone = true;
    ++timer.timesExecuted;
    // Marked before the callback runs, so a last call can schedule the same key afresh. Repeat 0
    // ends here after one call, since 1 > 0.
    if (timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat) timer.removed = true;
    // The callback may unschedule itself or its target; the caller's reference keeps the function alive meanwhile.
    timer.callback(sincePrevious);
}

void Scheduler::update(float dt) {
    // A counter rather than a flag, so a nested update cannot sweep while the outer one is still
    // walking.
    ++_updateDepth;
    if (_actionManager) _actionManager->update(dt);

    std::vector<std::shared_ptr<UpdateEntry>> updates = _updates;
    for (auto& entry : updates) {
        if (entry->removed || isTargetPaused(entry->target)) continue;
        Node* target = entry->target;
        // The node's own update may drop the last other reference to it; this one keeps it alive
        // until the call returns.
        target->retain();
        target->update(dt);
        target->release();
    }

    std::vector<std::shared_ptr<Timer>> timers = _timers;
    for (auto& timer : timers) {
        if (timer->removed || isTargetPaused(timer->target)) continue;
        _tickTimer(*timer, dt);
    }
    --_updateDepth;
    _sweep();
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.push_back(std::move(fn));
}

void Scheduler::runFunctionsQueued() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // Taken under the lock but run outside it: a function that queues another one would
        // otherwise lock the same mutex twice and hang.
        due.swap(_queue);
    }
    for (auto& fn : due)
        fn();
}

void Scheduler::removeAllFunctionsToBePerformedInMainThread() {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.clear();
}

} // namespace engine
