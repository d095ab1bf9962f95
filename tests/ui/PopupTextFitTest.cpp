/*
 * Builds popups in each interface language and checks every label they hold for text that is cut
 * or broken. The popups are never posted: their labels are read from the node tree right after
 * creation. Table rows are asked from the data source, because those out of sight may not be in
 * the tree. The language has to be set before a popup is created, and the start guide is checked
 * again after each change of page.
 */
#include "engine/scene/Label.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "engine/widgets/TableViewDataSource.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/TextFitChecks.h"
#include "ui/BaseControlPopup.h"
#include "ui/DetailSettingsPopup.h"
#include "ui/NoToboConnectedPopup.h"
#include "ui/PermissionPopup.h"
#include "ui/SelectLanguagePopup.h"
#include "ui/SettingsPopup.h"
#include "ui/StartGuidePopup.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

// Every row a table inside the node hands out, not only those in sight.
void forEachTableRow(Node* node, const std::function<void(TableViewCell*)>& visit) {
    // Looks at the descendants only, so a table passed in as the node itself is not visited.
    for (Node* child : node->getChildren()) {
        auto* table = dynamic_cast<TableView*>(child);
        if (table && table->getDataSource()) {
            for (std::size_t i = 0; i < table->getDataSource()->numberOfCellsInTableView(table); ++i)
                visit(table->getDataSource()->tableCellAtIndex(table, i));
        }
        // Goes on below a table as well, so a table nested in another one is found too.
        forEachTableRow(child, visit);
    }
}

// For popups made by a plain constructor and init. A failed init marks the test as failed but
// still returns the pointer. Ownership goes to the autorelease pool, so the caller must not delete
// the popup, and must retain it to keep it beyond the pool's next clearing.
template <class Popup> Popup* constructed() {
    auto* popup = new Popup();
    EXPECT_TRUE(popup->init());
    popup->autorelease();
    return popup;
}

} // namespace

class PopupTextFitTest : public PopupHarness {};

// The settings with their rows, every page of the start guide, the language list, the no-robot notice and the two
// permission prompts, in every language on the narrowest phone: every boxed text shows whole, no word broken.
TEST_F(PopupTextFitTest, TheOtherPopupsShowTheirTextsWholeInEveryLanguage) {
    for (int language : kInterfaceLanguages) {
        useInterfaceLanguage(language);
        for (int edition : {kProjectTypeTobo, kProjectTypeBimlet}) {
            const std::string where =
                std::string(LocalizedString::getLanguageCode(language)) + " edition " + std::to_string(edition);
            std::vector<BaseControlPopup*> popups = {SettingsPopup::create(edition),
                                                     NoToboConnectedPopup::create(edition)};
            // These three take no edition, so one pass for each language is enough.
            if (edition == kProjectTypeTobo) {
                popups.push_back(constructed<SelectLanguagePopup>());
                popups.push_back(PermissionPopup::create());
                popups.push_back(DetailSettingsPopup::create());
            }
            for (BaseControlPopup* popup : popups) {
                ASSERT_NE(popup, nullptr) << where;
                // Null for the other popups, which is why it is tested before the label is
                // compared; only the notice's message label passes true.
                auto* notice = dynamic_cast<NoToboConnectedPopup*>(popup);
                forEachLabel(popup, [&](Label* label) {
                    expectTextShownWhole(label, where, notice && label == notice->getMessageLabel());
                });
                forEachTableRow(popup, [&](TableViewCell* row) {
                    forEachLabel(row, [&](Label* label) { expectTextShownWhole(label, where + " row"); });
                });
            }
        }
        // One guide serves all pages, so its labels are walked again after every showTutorialDesc.
        // Pages count from 0 here and from 1 in the failure text.
        auto* guide = constructed<StartGuidePopup>();
        for (int page = 0; page < StartGuidePopup::kPageCount; ++page) {
            guide->showTutorialDesc(page);
            forEachLabel(guide, [&](Label* label) {
                expectTextShownWhole(label,
                                     std::string(LocalizedString::getLanguageCode(language)) + " guide page " +
                                         std::to_string(page + 1),
                                     label == guide->getDescriptionLabel());
            });
        }
    }
}
