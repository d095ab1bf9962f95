/*
 * Renders a table of swipe rows with one of them open, keeps the picture for each layout and
 * checks a few of its pixels. A small data source builds rows that look like those of the project
 * list, the table shows them in the host scene, and row 1 is opened without a slide. The colours
 * at the right edge then tell whether the button covers the right quarter of the open row and
 * stays out of sight in a closed one.
 */
#include "app/SwipeDeleteTableCell.h"

#include "engine/backend/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewDataSource.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/LocalizedString.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

constexpr float kRowHeight = 72.f;
const Color4B kGrey(100, 100, 100, 255);

// Rows dressed as the project list dresses them: white face, icon, title, date and a separator.
class ProjectLikeRows : public TableViewDataSource {
public:
    std::size_t numberOfCellsInTableView(TableView*) override { return 4; }
    Size cellSizeForTable(TableView* table) override { return Size(table->getViewSize().width, kRowHeight); }
    // Builds a new row on each call instead of reusing one, which is enough for four rows that all
    // fit in the table.
    TableViewCell* tableCellAtIndex(TableView* table, std::size_t idx) override {
        Size size = cellSizeForTable(table);
        SwipeDeleteTableCell* row = SwipeDeleteTableCell::create(size);
        Node* content = row->getContentNode();
        content->addChild(LayerColor::create(Color4B::WHITE, size.width, size.height));
        Sprite* icon = Sprite::create("res/" + std::to_string(idx + 1) + "L.png");
        const float iconRight = 20.f + icon->getContentSize().width;
        // A sprite is placed by its centre, so half its width is taken off again: an icon 40 wide
        // has its right edge at 60 and its centre at 40.
        icon->setPosition(iconRight - icon->getContentSize().width / 2, size.height / 2);
        content->addChild(icon);
        // The text starts 20 after the icon and ends 20 before the row's right edge. In a row 320
        // wide with an icon 40 wide that gives 320 - 60 - 40 = 220, from 80 to 300.
        const Size box(size.width - iconRight - 40.f, 36.f);
        Label* title = Label::createWithSystemFont("Project " + std::to_string(idx + 1), "Arial", 20.f, box,
                                                   TextHAlignment::LEFT, TextVAlignment::BOTTOM);
        title->setTextColor(kGrey);
        // Title and date share the height 36, the middle of the 72 high row: the title's box
        // stands on it and fills 36 to 72, the date's box hangs from it and fills 0 to 36.
        title->setAnchorPoint(Vec2::ZERO);
        title->setPosition(iconRight + 20.f, 36.f);
        content->addChild(title);
        Label* date = Label::createWithSystemFont("2026-12-27.13:00:0" + std::to_string(idx), "Arial", 16.f, box,
                                                  TextHAlignment::LEFT, TextVAlignment::CENTER);
        date->setTextColor(kGrey);
        date->setAnchorPoint(Vec2(0.f, 1.f));
        date->setPosition(iconRight + 20.f, 36.f);
        content->addChild(date);
        LayerColor* separator = LayerColor::create(kGrey, size.width - 40.f, 1.f);
        separator->setPosition(20.f, 0.f);
        content->addChild(separator);
        return row;
    }
};

class SwipeDeleteTableCellScreenshotTest : public PopupHarness {
protected:
    void SetUp() override {
        PopupHarness::SetUp();
        LocalizedString::loadLocalizedContent(kLanguageEnglish);
    }
};

} // namespace

TEST_F(SwipeDeleteTableCellScreenshotTest, OpenRowInBothLayouts) {
    const struct {
        const char* name;
        Size frame;
    } layouts[] = {{"phone", kPhoneFrame * 2.f}, {"tablet", kTabletFrame}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        useFrame(layout.frame);
        const Size visible = Director::getInstance()->getVisibleSize();
        host()->addChild(LayerColor::create(Color4B(250, 250, 255, 255)));
        ProjectLikeRows rows;
        // The table is exactly as high as its four rows, so all of them show without scrolling.
        TableView* table = TableView::create(&rows, Size(visible.width, kRowHeight * 4));
        table->setPosition(0.f, visible.height - kRowHeight * 4 - 20.f);
        host()->addChild(table);
        step();
        auto* open = static_cast<SwipeDeleteTableCell*>(table->cellAtIndex(1));
        ASSERT_NE(open, nullptr);
        // With no slide, the next rendered picture already shows the button in its final place.
        open->setEnableDeleteMode(true, false);

        Image frame = render();
        HeadlessRenderer::keep(frame, std::string("swipe-row-") + layout.name);
        const float buttonWidth = visible.width / 4;
        const Vec2 rowOrigin = open->convertToWorldSpace(Vec2::ZERO);
        // Samples 4 in from the right edge at half the row's height, beside the caption, to get
        // the button's plain colour.
        Color4B button = HeadlessRenderer::pixelAt(frame, rowOrigin + Vec2(visible.width - 4.f, kRowHeight / 2));
        EXPECT_GT(button.r, 230);
        EXPECT_LT(button.g, 80) << "the red button shows over the right quarter";
        // The area leaves out 8 at each side of the button and 20 above and below, a band 32 high
        // in the middle, so that the button's borders cannot pass for its caption.
        EXPECT_GT(HeadlessRenderer::countInk(frame,
                                             Rect(rowOrigin.x + visible.width - buttonWidth + 8.f, rowOrigin.y + 20.f,
                                                  buttonWidth - 16.f, kRowHeight - 40.f),
                                             Color4B(255, 51, 51, 255)),
                  20)
            << "with its caption";
        // One and a half rows up from the open row's lower edge is the middle of the row above it,
        // which is closed.
        Color4B closedRight =
            HeadlessRenderer::pixelAt(frame, rowOrigin + Vec2(visible.width - 4.f, kRowHeight * 1.5f));
        EXPECT_EQ(closedRight, Color4B::WHITE) << "a closed row hides its button beyond the table's edge";
    }
}
