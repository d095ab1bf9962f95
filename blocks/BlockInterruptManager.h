#pragma once

#include <map>
#include <vector>

namespace engine {
class EventCustom;
class EventListenerCustom;
} // namespace engine

class ControlBlockNode;
class EventStartBlock;

// The program runner. Play hands it the canvas's chain heads; it starts the event chains that have a robot and then
// lets one chain run per robot at a time: a chain that starts on a robot stops the one running there, which resumes
// from the start of the block where it stopped once the interrupting chain ends. It holds plain pointers to blocks
// and forgets a block the moment the block goes.
class BlockInterruptManager {
public:
    // Made on first use and never destroyed; main thread only.
    static BlockInterruptManager* sharedInstance();
    // Drops every pointer to the block (a list entry, a record under it or of it); called as a block dies.
    static void forgetBlock(ControlBlockNode* block);

    virtual ~BlockInterruptManager();
    virtual bool getIsPlayer() const { return isPlayer; }

    // Forgets the previous run and starts every event head that has a robot; true when at least one started.
    bool startProgram(std::vector<ControlBlockNode*> heads);
    // Ends the run: every chain of it stops and nothing resumes.
    void stopProgram();
    // Whether the event block's chain may start now; when it may, the chain running on the same robot has been
    // stopped and is remembered for resumption.
    bool startOrInterruptSequence(EventStartBlock* block);
    void listenBlockExecution(engine::EventCustom* event);

private:
    BlockInterruptManager();
    // A director reset drops every listener; the runner must still hear every chain end.
    void _ensureListening();

    bool isPlayer = false;
    std::vector<EventStartBlock*> startBlocks;                       // not owned
    std::map<EventStartBlock*, ControlBlockNode*> interruptedBlocks; // not owned
    engine::EventListenerCustom* runnerChainEndListener = nullptr;   // retained
};
