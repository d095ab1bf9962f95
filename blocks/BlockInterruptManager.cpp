/*
 * Starts and stops the event chains of a program and settles which chain may use a robot. When a
 * chain interrupts another, the stopped block is recorded under the interrupting head; the chain
 * end notification then looks that record up and resumes the block. The records are plain
 * pointers, which is why dying blocks must pass through forgetBlock.
 */
#include "blocks/BlockInterruptManager.h"

#include "blocks/BlockConstants.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/EventStartBlock.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "robot/ToboRobot.h"

#include <algorithm>

using namespace engine;

namespace {

BlockInterruptManager* sInstance = nullptr;

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

} // namespace

BlockInterruptManager* BlockInterruptManager::sharedInstance() {
    if (!sInstance) sInstance = new BlockInterruptManager();
    sInstance->_ensureListening();
    return sInstance;
}

void BlockInterruptManager::forgetBlock(ControlBlockNode* block) {
    if (!sInstance) return;
    // The base destructor calls this when the derived part of the block is already gone. So the
    // list's pointers are converted up to the base and only addresses are compared; a dynamic_cast
    // of the block would no longer find an EventStartBlock.
    std::erase_if(sInstance->startBlocks,
                  [block](EventStartBlock* start) { return static_cast<ControlBlockNode*>(start) == block; });
    std::erase_if(sInstance->interruptedBlocks, [block](const auto& record) {
        return static_cast<ControlBlockNode*>(record.first) == block || record.second == block;
    });
}

BlockInterruptManager::BlockInterruptManager() {
    runnerChainEndListener = EventListenerCustom::create(kControlBlockChainEndNotification,
                                                         [this](EventCustom* event) { listenBlockExecution(event); });
    // The manager's own reference keeps the listener alive when the dispatcher drops it, so it can
    // be asked for its state and registered again.
    runnerChainEndListener->retain();
    _ensureListening();
}

BlockInterruptManager::~BlockInterruptManager() {
    if (runnerChainEndListener->isRegistered()) dispatcher()->removeEventListener(runnerChainEndListener);
    runnerChainEndListener->release();
}

void BlockInterruptManager::_ensureListening() {
    if (!runnerChainEndListener->isRegistered())
        dispatcher()->addEventListenerWithFixedPriority(runnerChainEndListener, 1);
}

bool BlockInterruptManager::startProgram(std::vector<ControlBlockNode*> heads) {
    startBlocks.clear();
    interruptedBlocks.clear();
    int started = 0;
    for (ControlBlockNode* head : heads) {
        auto* eventBlock = dynamic_cast<EventStartBlock*>(head);
        if (!eventBlock) continue;
        startBlocks.push_back(eventBlock);
        // A head without a robot stays in the list, so stopProgram still reaches it, but it does
        // not count as started.
        if (eventBlock->getSelectedTobo()) {
            eventBlock->executeBlock(nullptr);
            ++started;
        }
    }
    isPlayer = started != 0;
    return isPlayer;
}

void BlockInterruptManager::stopProgram() {
    // Cleared first, so that startOrInterruptSequence refuses any chain that tries to start while
    // the others are being stopped.
    isPlayer = false;
    // A copy is walked because forgetBlock may shorten startBlocks during the loop.
    std::vector<EventStartBlock*> blocks = startBlocks;
    for (EventStartBlock* block : blocks)
        block->stopExecute();
    startBlocks.clear();
    interruptedBlocks.clear();
}

bool BlockInterruptManager::startOrInterruptSequence(EventStartBlock* block) {
    ToboRobot* robot = block->getSelectedTobo();
    if (!robot || !isPlayer) return false;
    // A chain that was stopped and waits to resume may not start afresh; its event is refused
    // until its record is gone.
    for (const auto& [interrupter, stopped] : interruptedBlocks) {
        if (stopped->getTopMostBlock() == block) return false;
    }
    for (EventStartBlock* other : startBlocks) {
        ToboRobot* otherRobot = other->getSelectedTobo();
        // Robots are matched by identifier, so two objects for the same robot count as one.
        if (!otherRobot || otherRobot->identifier != robot->identifier) continue;
        ControlBlockNode* running = other->getExecutingBlockInChain();
        if (!running) continue;
        running->stopExecute();
        // Records can stack up: if B stops A at block a2 and C then stops B at b1, the map holds B
        // to a2 and C to b1. The end of C resumes b1, and the end of B resumes a2.
        interruptedBlocks[block] = running;
        break;
    }
    return true;
}

void BlockInterruptManager::listenBlockExecution(EventCustom* event) {
    auto* lastBlock = static_cast<ControlBlockNode*>(event->getUserData());
    if (!lastBlock) return;
    auto* head = dynamic_cast<EventStartBlock*>(lastBlock->getFirstBlockFromChain());
    if (!head) return;
    auto record = interruptedBlocks.find(head);
    if (record == interruptedBlocks.end()) return;
    ControlBlockNode* stopped = record->second;
    // Erased before resuming, so the chain no longer counts as waiting once it runs again.
    interruptedBlocks.erase(record);
    stopped->executeBlock(head->getSelectedTobo());
}
