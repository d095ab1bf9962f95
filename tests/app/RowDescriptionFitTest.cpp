#include "app/ProjectManage.h"
#include "app/SwipeDeleteTableCell.h"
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
