#pragma once

#include "blocks/ControlBlockNode.h"
#include "blocks/StandardBlockFace.h"
#include "ui/NumPadPopupDelegate.h"

#include <cstdint>
#include <string>

namespace engine {
class EventCustom;
class EventListenerCustom;
class LayerColor;
class Sprite;
} // namespace engine

// The one container block: it holds an inner chain between its top bar, a bar on the left and its bottom bar, runs
// that chain once and then once more for each count, and goes on after itself. Its body grows with the inner chain,
// and the drag tests look into it. A pass ends when the inner chain posts its chain end.
class LogicRepeatBlock : public ControlBlockNode, public NumPadPopupDelegate {
public:
    static constexpr int kDigitLimit = 5;
    // The space an empty repeat keeps open, and the room left below an inner chain.
    static constexpr int kEmptySpaceHeight = 50;
    static constexpr const char* kInternalAttachLinePicture = "res/BaseLine.png";

    static LogicRepeatBlock* create(const std::string& topPicture, const std::string& bottomPicture,
                                    const engine::Color3B& blockColour, const engine::Color3B& executingColour,
                                    const engine::Color4B& captionTextColour, const engine::Color3B& buttonColour,
                                    const engine::Color4B& valueTextColour);
    ~LogicRepeatBlock() override;

    void executeBlock(ToboRobot* robot) override;
    void stopExecute() override;
    std::pair<bool, bool> performHitTest(ControlBlockNode* draggedBlock, bool alreadyFound, bool changed) override;
    std::pair<bool, bool> performAddTest(ControlBlockNode* draggedBlock, bool alreadyAdded, bool changed) override;
    ControlBlockNode* getTouchingBlock(const engine::Vec2& point) override;
    void setIsShowHeadAttachPart(bool show) override { face.setIsShowHeadAttachLine(show); }
    void setIsShowTailAttachPart(bool show) override { face.setIsShowTailAttachLine(show); }
    void alignNextBlock(bool animated, bool clearHighlight) override;
    // With an inner chain the repeat itself never counts as running: its running inner block or a block after it.
    ControlBlockNode* getExecutingBlockInChain() override;
    void setIsExecuting(bool executing) override;
    rapidjson::Value convertToJsonValue(rapidjson::Document::AllocatorType& allocator) override;
    void loadJsonValue(int projectType, const rapidjson::Value& object) override;
    // Losing the inner chain's first block, by any removal, empties the repeat.
    void removeChild(engine::Node* child, bool cleanup = true) override;

    using ControlBlockNode::init;
    virtual bool init(const std::string& topPicture, const std::string& bottomPicture,
                      const engine::Color3B& blockColour, const engine::Color3B& executingColour,
                      const engine::Color4B& captionTextColour, const engine::Color3B& buttonColour,
                      const engine::Color4B& valueTextColour);
    virtual int getRepeatCount() const { return repeatCount; }
    // The pad gives at least 1.
    void popupDidEnterNumber(NumPadPopup* popup, int value) override;

    // Any count is taken; one of 0 or below runs the inner chain once.
    void setRepeatCount(int count);
    void setInternalSpaceHeight(int height, bool animated);
    void buttonAction(engine::Ref* sender);
    void listenBlockExecution(engine::EventCustom* event);

    ControlBlockNode* getInternalBlock() const { return internalBlock; }
    const engine::Vec2& getInternalAttachOffset() const { return internalAttachOffset; }
    const engine::Rect& getInternalAttachDetectRect() const { return internalAttachDetectRect; }
    bool isInternalAttachLineShown() const;
    engine::Sprite* getBottomSprite() const { return bottomSprite; }
    engine::LayerColor* getSpineLayer() const { return spineLayer; }
    const StandardBlockFace& getFace() const { return face; }

private:
    // Gives a loaded repeat block its inner chain.
    friend class ProgramReader;

    LogicRepeatBlock();
    // The dragged block's body in this block's space.
    engine::Rect _getDraggedRect(ControlBlockNode* draggedBlock) const;
    void _tintBody(const engine::Color3B& colour);

    int32_t repeatCount = 1;
    engine::EventListenerCustom* chainEndListener = nullptr; // retained
    engine::Sprite* bottomSprite = nullptr;
    engine::LayerColor* spineLayer = nullptr;
    ControlBlockNode* internalBlock = nullptr; // not owned: a child of this block
    engine::Vec2 internalAttachOffset;
    engine::Sprite* internalAttachLine = nullptr;
    engine::Rect internalAttachDetectRect;
    ToboRobot* runRobot = nullptr; // one reference held from the first run on
    int32_t remainingCount = 0;
    StandardBlockFace face;
};
