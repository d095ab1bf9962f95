#include "app/ProjectManage.h"
#include "app/SwipeDeleteTableCell.h"
#include "blocks/SaveDataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "tests/app/ProjectListHarness.h"
#include "tests/support/TextFitChecks.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// The host's device presets: the phones in the small layout, the tablets in the large one.
struct Device {
    const char* name;
    Size frame;
};
constexpr Device kDevices[] = {
    {"phone", Size(640.f, 960.f)},   {"phone-small", Size(320.f, 480.f)}, {"phone-tall", Size(720.f, 1280.f)},
    {"tablet", Size(768.f, 1024.f)}, {"tablet-hd", Size(1536.f, 2048.f)},
};

} // namespace

class RowDescriptionFitTest : public ProjectListHarness {};

// Each example's and each video's description shows whole in its row (shrunk, when it must, no further than the
// row allows) and breaks no word, in every language on every device; a longer one would run into the separator or
// the title.
TEST_F(RowDescriptionFitTest, EveryDescriptionFitsItsRowInEveryLanguageOnEveryDevice) {
    for (const Device& device : kDevices) {
        useFrame(device.frame);
        for (int language : kInterfaceLanguages) {
            useInterfaceLanguage(language);
            ProjectManage* list = showProjectList(ProjectManage::kTabExamples);
            for (MenuItemSprite* tab : {list->getExamplesTabItem(), list->getMediaTabItem()}) {
                list->menuBottomCallback(tab);
                TableView* table = list->getTableView();
                const std::size_t rows = list->numberOfCellsInTableView(table);
                EXPECT_GE(rows, 5u) << device.name;
                for (std::size_t i = 0; i < rows; ++i) {
                    TableViewCell* row = list->tableCellAtIndex(table, i);
                    auto* description =
                        static_cast<Label*>(static_cast<SwipeDeleteTableCell*>(row)->getContentNode()->getChildByTag(
                            ProjectManage::kDescriptionTag));
                    expectTextShownWhole(description, std::string(device.name) + " " +
                                                          LocalizedString::getLanguageCode(language) + " row " +
                                                          std::to_string(i));
                }
            }
        }
    }
}

// The delete button behind a project's row, in every language on the narrowest phone, keeps its caption clear of
// both of its edges, so it still reads as a button.
TEST_F(RowDescriptionFitTest, TheDeleteButtonKeepsItsCaptionInsideItsEdgesInEveryLanguage) {
    useFrame(kPhoneFrame);
    SaveDataManager::sharedInstance()->createProject("Dance party", "1", "res/2L.png", kProjectTypeTobo);
    for (int language : kInterfaceLanguages) {
        useInterfaceLanguage(language);
        ProjectManage* list = showProjectList(ProjectManage::kTabMyProjects);
        TableView* table = list->getTableView();
        ASSERT_EQ(list->numberOfCellsInTableView(table), 1u);
        auto* row = static_cast<SwipeDeleteTableCell*>(list->tableCellAtIndex(table, 0));
        for (Node* image : {row->getDeleteButton()->getNormalImage(), row->getDeleteButton()->getSelectedImage()}) {
            int captions = 0;
            forEachLabel(image, [&](Label* caption) {
                ++captions;
                expectReadableOnButton(caption, image, row,
                                       std::string(LocalizedString::getLanguageCode(language)) + " delete button");
            });
            EXPECT_EQ(captions, 1);
        }
    }
}
