/*
 * Draws blocks, and the pickers they open, on the phone frame and checks their texts in each
 * interface language. forEveryBlock walks languages, editions and kinds, and hands each block it
 * makes to a check; the caption test and the picker test are such checks. The values test builds
 * its blocks from JSON instead, since it needs chosen values on the buttons. In all three the
 * language is switched before a block is created, and a string naming language, edition and block
 * goes with it into the failure messages.
 */
#include "blocks/BlockTable.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "engine/backend/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "engine/widgets/TableViewDataSource.h"
#include "tests/blocks/BlockHarness.h"
#include "tests/support/HeadlessRenderer.h"
#include "tests/support/PopupHostScene.h"
#include "tests/support/TextFitChecks.h"
#include "ui/BaseControlPopup.h"
#include "ui/LocalizedString.h"
#include "ui/PickerButton.h"
#include "ui/UiConstants.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The kinds forEveryBlock tries. A kind that is in the block table but not listed here goes
// unchecked, while a listed kind that an edition lacks is merely skipped.
constexpr ControlType kControlTypes[] = {
    kControlTypeEventStart,        kControlTypeEventPositionChange,
    kControlTypeEventSwipe,        kControlTypeEventWeight,
    kControlTypeEventClaps,        kControlTypeLogicWait,
    kControlTypeLogicRepeat,       kControlTypeActionChestLED,
    kControlTypeActionChestFlash,  kControlTypeActionPlaySound,
    kControlTypeActionHeadLight,   kControlTypeActionFallOver,
    kControlTypeActionSetVolume,   kControlTypeMotionForwardDistance,
    kControlTypeMotionForwardTime, kControlTypeMotionBackwardTime,
    kControlTypeMotionRotation,    kControlTypeMotionPath,
};
// A caption ends this far at least before the block's first button, clearly more than the 5 units that part two
// buttons, so that it does not read as running into the button.
constexpr float kCaptionClearance = 8.f;

} // namespace

// The blocks and the pickers they open, in every language on the narrowest phone: texts that do not fit show as
// cut words or captions too small to read.
class TextFitTest : public BlockHarness {
protected:
    Size getFramePreset() const override { return kPhoneFrame; }

    // Every block of both editions in every language, with where it is for the messages.
    void forEveryBlock(const std::function<void(ControlBlockNode*, const std::string&)>& check) {
        for (int language : kInterfaceLanguages) {
            useInterfaceLanguage(language);
            for (int edition : {kProjectTypeTobo, kProjectTypeBimlet}) {
                for (ControlType type : kControlTypes) {
                    // The editions hold different kinds, so an absent one is no failure. Past this
                    // line the table claims the kind, and a null block is an error.
                    if (!BlockTable::isInTable(edition, type)) continue;
                    ControlBlockNode* block = ControlBlockNode::createBlockWithType(edition, type);
                    // A failed ASSERT returns from this helper only: the remaining blocks,
                    // editions and languages go unchecked, and the calling test carries on after
                    // the call. It also requires the helper to return void.
                    ASSERT_NE(block, nullptr) << type;
                    check(block, std::string(LocalizedString::getLanguageCode(language)) + " edition " +
                                     std::to_string(edition) + " block " + std::to_string(type));
                }
            }
        }
    }

    // Where the ink of the label's text ends on the right, in world space: a copy of the label is drawn alone.
    float inkRightEdge(Label* label) {
        // The copy takes over text, font, size, box and alignment so that its lines break and
        // align as the label's do. The font name must go to the factory of the same font kind,
        // hence the two branches.
        Label* copy = label->isSystemFont()
                          ? Label::createWithSystemFont(label->getString(), label->getFontName(), label->getFontSize(),
                                                        label->getDimensions(), label->getHorizontalAlignment(),
                                                        label->getVerticalAlignment())
                          : Label::createWithTTF(label->getString(), label->getFontName(), label->getFontSize(),
                                                 label->getDimensions(), label->getHorizontalAlignment(),
                                                 label->getVerticalAlignment());
        // With its lower-left corner on the host's origin, the copy's own x can be used as an x in
        // the rendered frame.
        copy->setAnchorPoint(Vec2::ZERO);
        host()->addChild(copy);
        const Size size = copy->getContentSize();
        // The copy has to be attached while the frame is rendered, and gone before the next label
        // is measured, or its ink would be counted there too.
        const Image frame = render();
        copy->removeFromParent();
        // Sampled one unit outside the copy's upper right corner, where its box no longer reaches,
        // to learn what counts as no ink.
        const Color4B background = HeadlessRenderer::pixelAt(frame, Vec2(size.width + 1.f, size.height + 1.f));
        float inkWidth = 0.f;
        // Tests columns one unit wide from right to left and stops at the first with ink. A width
        // of 90.5 starts with the column 90 to 91; if the first ink lies in column 83 to 84,
        // inkWidth becomes 84. A text without ink leaves 0, the label's left edge.
        for (float x = std::ceil(size.width); x > 0.f && inkWidth == 0.f; x -= 1.f)
            if (HeadlessRenderer::countInk(frame, Rect(x - 1.f, 0.f, 1.f, size.height), background) > 0) inkWidth = x;
        // The width was measured on an unplaced copy; the original label's transform brings in the
        // block's position and scale.
        return label->convertToWorldSpace(Vec2(inkWidth, 0.f)).x;
    }

    void expectPopupTextsFit(BaseControlPopup* popup, const std::string& where) {
        forEachLabel(popup, [&](Label* label) {
            expectTextShownWhole(label, where);
            // The cast gives null for a label whose direct parent is not a menu item, so the
            // readability check is left to tagged captions sitting right on a button.
            auto* button = dynamic_cast<MenuItem*>(label->getParent());
            if (button && label->getTag() == PickerButton::kCaptionTag)
                expectReadableOnButton(label, button, popup, where);
        });
        // Rows of a list, every one of them, not only those in sight.
        std::function<void(Node*)> findTables = [&](Node* node) {
            // The walk calls itself by name, which is why it is a std::function captured by
            // reference and not an auto lambda.
            for (Node* child : node->getChildren()) {
                auto* table = dynamic_cast<TableView*>(child);
                // Without a data source there are no rows to ask for, but the table's children are
                // still searched below.
                if (table && table->getDataSource()) {
                    TableViewDataSource* rows = table->getDataSource();
                    for (std::size_t i = 0; i < rows->numberOfCellsInTableView(table); ++i) {
                        TableViewCell* row = rows->tableCellAtIndex(table, i);
                        forEachLabel(row, [&](Label* label) {
                            expectTextShownWhole(label, where);
                            // The position marks the anchor, so the part of the width right of it
                            // is added: x 100, anchor 0.5 and width 60 end at 130. The sum is in
                            // the coordinates of the label's parent, so it compares with the view
                            // width only if that parent starts at the row's left edge, unscaled.
                            float right = label->getPositionX() +
                                          (1.f - label->getAnchorPoint().x) * label->getContentSize().width;
                            EXPECT_LE(right, table->getViewSize().width)
                                << where << " row " << i << ": '" << label->getString() << "' runs off the row";
                        });
                    }
                }
                findTables(child);
            }
        };
        findTables(popup);
    }
};

TEST_F(TextFitTest, BlockCaptionsFitTheirBoxesWithoutBreakingAWordAndEndClearOfTheButton) {
    forEveryBlock([&](ControlBlockNode* block, const std::string& where) {
        // Starts far to the right, so that a block without buttons gives a huge gap and passes.
        float firstButton = 1e9f;
        std::function<void(Node*)> findButtons = [&](Node* node) {
            for (Node* child : node->getChildren()) {
                if (dynamic_cast<MenuItem*>(child))
                    firstButton = std::min(firstButton, child->convertToWorldSpace(Vec2::ZERO).x);
                findButtons(child);
            }
        };
        findButtons(block);
        forEachLabel(block, [&](Label* label) {
            expectTextShownWhole(label, where);
            // Labels without a fixed box width are only checked for being shown whole; the gap is
            // not measured for them.
            if (label->getDimensions().width <= 0.f) return;
            // The end of the drawn text counts, not that of its box. With the button at 120, ink
            // ending at 112 leaves 8 and passes, while 113 leaves 7 and fails.
            const float gap = firstButton - inkRightEdge(label);
            EXPECT_GE(gap, kCaptionClearance)
                << where << ": '" << label->getString() << "' ends " << gap << " before the block's button";
        });
    });
}

// The values a block shows on its buttons shrink to fit them; each value of the blocks whose values are words, and
// the head lights' two values side by side in every pairing, stays readable in every language on the narrowest phone.
TEST_F(TextFitTest, BlockValuesStayReadableOnTheirButtons) {
    // Holds 29 stored blocks in the end: 4 positions, 3 weights, 4 speeds, 2 directions and 16
    // pairings of left and right.
    std::vector<std::string> stored;
    for (int position = 0; position < 4; ++position)
        stored.push_back(R"({"type":1,"triggerPos":)" + std::to_string(position) + "}");
    for (int weight : {0, 86, 170})
        stored.push_back(R"({"type":3,"weight":)" + std::to_string(weight) + "}");
    for (int speed = 0; speed < 4; ++speed)
        stored.push_back(R"({"type":2001,"speed":)" + std::to_string(speed) + "}");
    for (int direction = 0; direction < 2; ++direction)
        stored.push_back(R"({"type":2004,"direction":)" + std::to_string(direction) + "}");
    for (int left = 0; left < 4; ++left)
        for (int right = 0; right < 4; ++right)
            stored.push_back(R"({"type":2003,"leftStatus":)" + std::to_string(left) + R"(,"rightStatus":)" +
                             std::to_string(right) + "}");
    for (int language : kInterfaceLanguages) {
        useInterfaceLanguage(language);
        for (int edition : {kProjectTypeTobo, kProjectTypeBimlet}) {
            for (const std::string& text : stored) {
                rapidjson::Document object;
                object.Parse(text.c_str());
                // One list serves both editions; the type is read back from the JSON to skip
                // blocks this edition does not have.
                if (!BlockTable::isInTable(edition, object["type"].GetInt())) continue;
                ControlBlockNode* block = ControlBlockNode::createBlockWithJson(edition, object);
                ASSERT_NE(block, nullptr) << text;
                const std::string where = std::string(LocalizedString::getLanguageCode(language)) + " edition " +
                                          std::to_string(edition) + " " + text;
                // Counts the checked values, because a block that showed none would otherwise pass
                // without a single check.
                int values = 0;
                forEachLabel(block, [&](Label* label) {
                    auto* button = dynamic_cast<MenuItem*>(label->getParent());
                    if (!button || label->getString().empty()) return;
                    ++values;
                    expectReadableOnButton(label, button, block, where);
                });
                EXPECT_GE(values, 1) << where;
            }
        }
    }
}

TEST_F(TextFitTest, EveryPickerABlockOpensShowsItsButtonsAndRowsWhole) {
    forEveryBlock([&](ControlBlockNode* block, const std::string& where) {
        // The block is put on the canvas before its buttons open anything, and taken off
        // afterwards so that the next one does not share the spot with it.
        chain(canvas, Vec2(160.f, 240.f), {block});
        forEveryPopupItsButtonsOpen(block, [&](BaseControlPopup* popup, std::size_t button) {
            expectPopupTextsFit(popup, where + " button " + std::to_string(button));
        });
        block->removeFromParent();
    });
}
