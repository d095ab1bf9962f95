#include "blocks/BlockTable.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "engine/widgets/TableViewDataSource.h"
#include "tests/blocks/BlockHarness.h"
#include "tests/support/PopupHostScene.h"
#include "tests/support/TextFitChecks.h"
#include "ui/BaseControlPopup.h"
#include "ui/LocalizedString.h"
#include "ui/PickerButton.h"
#include "ui/UiConstants.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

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
// A button caption may shrink to fit, but below three quarters a 16-point caption reads as 12 points on a phone,
// about the smallest a child reads at arm's length.
constexpr float kSmallestCaptionScale = 0.75f;

float scaleOnScreen(const Node* node, const Node* upTo) {
    float scale = 1.f;
    for (const Node* n = node; n && n != upTo; n = n->getParent())
        scale *= n->getScaleX();
    return scale;
}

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
                    if (!BlockTable::isInTable(edition, type)) continue;
                    ControlBlockNode* block = ControlBlockNode::createBlockWithType(edition, type);
                    ASSERT_NE(block, nullptr) << type;
                    check(block, std::string(LocalizedString::getLanguageCode(language)) + " edition " +
                                     std::to_string(edition) + " block " + std::to_string(type));
                }
            }
        }
    }

    // The caption of a picker button (or a list row) stays readable and inside its button.
    static void expectReadableOn(Label* label, Node* button, const std::string& where) {
        float scale = scaleOnScreen(label, button);
        EXPECT_GE(scale, kSmallestCaptionScale) << where << ": '" << label->getString() << "' shrinks to " << scale;
        EXPECT_LE(label->getContentSize().width * scale, button->getContentSize().width)
            << where << ": '" << label->getString() << "' runs off its button";
    }

    void expectPopupTextsFit(BaseControlPopup* popup, const std::string& where) {
        forEachLabel(popup, [&](Label* label) {
            expectTextShownWhole(label, where);
            auto* button = dynamic_cast<MenuItem*>(label->getParent());
            if (button && label->getTag() == PickerButton::kCaptionTag) expectReadableOn(label, button, where);
        });
        // Rows of a list, every one of them, not only those in sight.
        std::function<void(Node*)> findTables = [&](Node* node) {
            for (Node* child : node->getChildren()) {
                auto* table = dynamic_cast<TableView*>(child);
                if (table && table->getDataSource()) {
                    TableViewDataSource* rows = table->getDataSource();
                    for (std::size_t i = 0; i < rows->numberOfCellsInTableView(table); ++i) {
                        TableViewCell* row = rows->tableCellAtIndex(table, i);
                        forEachLabel(row, [&](Label* label) {
                            expectTextShownWhole(label, where);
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

TEST_F(TextFitTest, BlockCaptionsFitTheirBoxesWithoutBreakingAWord) {
    forEveryBlock([&](ControlBlockNode* block, const std::string& where) {
        forEachLabel(block, [&](Label* label) { expectTextShownWhole(label, where); });
    });
}

TEST_F(TextFitTest, EveryPickerABlockOpensShowsItsButtonsAndRowsWhole) {
    forEveryBlock([&](ControlBlockNode* block, const std::string& where) {
        chain(canvas, Vec2(160.f, 240.f), {block});
        forEveryPopupItsButtonsOpen(block, [&](BaseControlPopup* popup, std::size_t button) {
            expectPopupTextsFit(popup, where + " button " + std::to_string(button));
        });
        block->removeFromParent();
    });
}
