#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "ui/UiConstants.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <utility>

class ToboRobot;

// The base of every program block. A chain is a list of blocks linked by previousBlock and nextBlock, and the same
// list is a path in the scene graph: each next block is a child of its previous block, placed in that block's space,
// so the scene graph alone keeps a chain alive and the links are plain pointers. Blocks anchor at their lower-left
// corner. A block runs one step on a robot (highlight, its command, its step time, its end step, a pause) and then
// starts the next block with the same robot; the last one posts kControlBlockChainEndNotification.
class ControlBlockNode : public engine::Node {
public:
    // The gap opened below a block while a dragged chain would be inserted there.
    static constexpr float kInsertGap = 50.f;
    // The pause between a block's end step and the next block.
    static constexpr float kPauseSeconds = 0.6f;
    static constexpr float kAlignSeconds = 0.2f;
    static constexpr float kRemoveSeconds = 0.15f;
    static constexpr float kRemoveScale = 0.2f;

    // Where other blocks attach, as a kind's face lays it out in the kind's init.
    struct AttachGeometry {
        engine::Rect bodyRect;
        engine::Vec2 headAttachOffset;
        engine::Vec2 tailAttachOffset;
        engine::Rect headAttachDetectRect;
        engine::Rect tailAttachDetectRect;
    };

    // A new autoreleased block of the kind in the edition's pictures and colours, or null when the block table has
    // no such pair; the caller adds it to a parent or retains it.
    static ControlBlockNode* createBlockWithType(int projectType, int controlType);
    // A block, and the chain below it, from its chain object, read as one load of a ProgramReader; null (and nothing
    // made) when the object is not an object, has no "type" or names a pair outside the block table.
    static ControlBlockNode* createBlockWithJson(int projectType, const rapidjson::Value& object);

    ~ControlBlockNode() override;

    using engine::Node::init;
    virtual bool init(const engine::Color3B& blockColour, const engine::Color3B& executingColour,
                      const engine::Color4B& captionTextColour, const engine::Color3B& buttonColour,
                      const engine::Color4B& valueTextColour);
    // Starts this block's step on the robot; a null robot does nothing at all.
    virtual void executeBlock(ToboRobot* robot);
    // Stops this block and every block after it, each running its end step without a robot; posts nothing.
    virtual void stopExecute();
    // The drag tests, run on a chain head and passed down the chain. Each gives (found or added, whether an insert
    // highlight changed). The hit test shows where the dragged chain would go; the add test links it there.
    virtual std::pair<bool, bool> performHitTest(ControlBlockNode* draggedBlock, bool alreadyFound, bool changed);
    virtual std::pair<bool, bool> performAddTest(ControlBlockNode* draggedBlock, bool alreadyAdded, bool changed);
    // The first block from here down whose body holds the point (in this block's parent's space), or null.
    virtual ControlBlockNode* getTouchingBlock(const engine::Vec2& point);
    virtual void setIsShowHeadAttachPart(bool show);
    virtual void setIsShowTailAttachPart(bool show);
    // Places every block after this one at its attach point, leaving the insert gap below a highlighted block.
    virtual void alignNextBlock(bool animated, bool clearHighlight);
    // Both unlink only; the scene graph is left as it is (the caller moves the block). Both give this block.
    virtual ControlBlockNode* disconnectFromPreviousBlock();
    virtual ControlBlockNode* disconnectFromNextBlock();
    virtual float getChainHeight();
    // The running block from here down, or null.
    virtual ControlBlockNode* getExecutingBlockInChain();
    virtual engine::Rect getHeadAttachDetectRect() const { return headAttachDetectRect; }
    virtual void setHeadAttachDetectRect(engine::Rect rect) { headAttachDetectRect = rect; }
    virtual engine::Rect getTailAttachDetectRect() const { return tailAttachDetectRect; }
    virtual void setTailAttachDetectRect(engine::Rect rect) { tailAttachDetectRect = rect; }
    virtual void setProjectType(int type) { projectType = type; }
    virtual void setIsExecuting(bool executing) { isExecuting = executing; }
    // The chain object of this block and the blocks after it.
    virtual rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator);
    // Reads this block's own members; the blocks under it in the text are made and linked by the ProgramReader.
    virtual void loadJsonValue(int projectType, const rapidjson::Value& object);

    ControlBlockNode* getFirstBlockFromChain();
    ControlBlockNode* getLastBlockFromChain();
    // The head of the top-level chain, also from inside a repeat block's inner chain.
    ControlBlockNode* getTopMostBlock();
    engine::Vec2 getHeadAttachPoint() const { return getPosition() + headAttachOffset; }
    engine::Vec2 getTailAttachPoint() const { return getPosition() + tailAttachOffset; }

    // Link this block's whole chain below `target` or above `block`, then align the resulting chain.
    void addToBlockTail(ControlBlockNode* target, bool animated);
    void addToBlockHead(ControlBlockNode* block, bool animated);
    // The linking steps alone: this block's whole chain goes below `target` (whose old next block then follows the
    // chain's last block), or directly above `block`. Positions are not aligned.
    void _addToBlockTail(ControlBlockNode* target);
    void _addToBlockHead(ControlBlockNode* block);
    // Gives whether the value changed.
    bool setIsInsertHighlight(bool highlight);

    // Re-parents this block, and the chain below it, keeping its place on screen; running actions go on.
    void moveBlockToNodeWithChain(engine::Node* newParent);
    // Deletes the chain from this block on: unlinked, stopped and removed at once, or shrunk and moved to `target`
    // (in each block's parent's space) first.
    void removeBlock(bool animated, const engine::Vec2& target);

    ControlBlockNode* getPreviousBlock() const { return previousBlock; }
    ControlBlockNode* getNextBlock() const { return nextBlock; }
    const engine::Vec2& getHeadAttachOffset() const { return headAttachOffset; }
    const engine::Vec2& getTailAttachOffset() const { return tailAttachOffset; }
    const engine::Rect& getBodyRect() const { return bodyRect; }
    int32_t getControlType() const { return controlType; }
    float getActionDuration() const { return actionDuration; }
    void setActionDuration(float seconds) { actionDuration = seconds; }
    bool getIsExecuting() const { return isExecuting; }
    bool getIsInsertHighlight() const { return isInsertHighlight; }
    int getProjectType() const { return projectType; }
    const engine::Color3B& getBlockColour() const { return blockColour; }
    const engine::Color3B& getExecutingColour() const { return executingColour; }
    const engine::Color4B& getCaptionTextColour() const { return captionTextColour; }
    const engine::Color3B& getButtonColour() const { return buttonColour; }
    const engine::Color4B& getValueTextColour() const { return valueTextColour; }

protected:
    ControlBlockNode() = default;
    void _setAttachGeometry(const AttachGeometry& geometry);

    // Ends this block's turn: the next block starts with the robot, or the chain-end event is posted.
    virtual void _executeNextBlock(ToboRobot* robot);
    // The end step, with the chain's robot or, when the chain is stopped, none; empty here.
    virtual void _endExecuteBlock(ToboRobot* robot);

    // The step time as the execution sequence uses it: a stored time that is not finite or is negative runs as 0.
    float _getStepSeconds() const;
    // The text of the kind's caption in the edition, by default the standard one, which every face starts with and
    // most pickers take as their title; empty for a project type that is no edition.
    std::string _getCaptionText(int edition = kProjectTypeTobo) const;

    ControlBlockNode* previousBlock = nullptr; // not owned
    ControlBlockNode* nextBlock = nullptr;     // not owned: a child of this block
    engine::Rect headAttachDetectRect;
    engine::Rect tailAttachDetectRect;
    engine::Vec2 headAttachOffset;
    engine::Vec2 tailAttachOffset;
    engine::Rect bodyRect;
    int32_t controlType = 0;
    float actionDuration = 1.f;
    bool isExecuting = false;
    bool isInsertHighlight = false;
    int32_t projectType = 0;
    engine::Color3B blockColour{0, 0, 0};
    engine::Color3B executingColour{0, 0, 0};
    engine::Color4B captionTextColour{0, 0, 0, 255};
    engine::Color3B buttonColour{0, 0, 0};
    engine::Color4B valueTextColour{0, 0, 0, 255};

private:
    // Links the blocks it makes from a text.
    friend class ProgramReader;

    // The dragged block's body in this block's space.
    engine::Rect _getDraggedRect(ControlBlockNode* draggedBlock) const;
    bool _isTailMatch(ControlBlockNode* draggedBlock) const;
    bool _isHeadMatch(ControlBlockNode* draggedBlock) const;
};
