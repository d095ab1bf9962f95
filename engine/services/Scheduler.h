#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class ActionManager;
class Node;

// Ticks the frame: the action manager first, then every node's update (by priority, lowest first, ties by
// scheduling order), then the keyed callbacks in the order they were scheduled. Targets are not owned; a target's
// destructor or cleanup must unschedule it. Something scheduled during a tick first runs in the next one.
class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = ~0u;

    static Scheduler* create();
    ~Scheduler() override;

    // Not owned; stepped at the start of every update.
    void setActionManager(ActionManager* actionManager) { _actionManager = actionManager; }

    // Calls `cb` after `delay`, then every `interval` seconds (0 = every frame), repeat + 1 times in all (repeat =
    // kRepeatForever for ever). The callback gets the time since its previous call. Scheduling the same key and
    // target again replaces the old one. `paused` pauses the whole target.
    void schedule(const Callback& cb, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    // Calls target->update(dt) every frame.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    void update(float dt);

    // Thread-safe; runs on the main thread at the start of the next frame (Director::step), in order.
    void performFunctionInMainThread(std::function<void()> fn);
    // Runs what was queued before the call; whatever those functions queue waits for the next call.
    void runFunctionsQueued();
    void removeAllFunctionsToBePerformedInMainThread();

private:
    Scheduler() = default;

    struct Timer {
        Callback callback;
        void* target;
        std::string key;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed = 0.f;
        unsigned timesExecuted = 0;
        bool delayDone = false;
        bool removed = false;
    };
    struct UpdateEntry {
        Node* target;
        int priority;
        bool removed = false;
    };
    void _tickTimer(Timer& timer, float dt);
    void _sweep();

    ActionManager* _actionManager = nullptr; // not owned
    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::shared_ptr<UpdateEntry>> _updates;
    std::unordered_set<const void*> _pausedTargets;
    int _updateDepth = 0;

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queue;
};

} // namespace engine
