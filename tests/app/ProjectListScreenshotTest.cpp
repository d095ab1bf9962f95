/*
 * Renders the project list and the project-creation popups at several frame sizes, keeps the
 * pictures under names made from the view and the layout, and checks pixels or positions that a
 * broken layout would change. Each round sets the frame first, then puts any stored data in place,
 * and only then builds the scene. Time is advanced by hand or a popup is opened through the
 * harness before the picture is taken, so the checks depend on that order.
 */
#include "app/AppConstants.h"
#include "app/CreateProjectPopup.h"
#include "app/ProjectManage.h"
#include "app/SelectProductPopup.h"
#include "blocks/SaveDataManager.h"
#include "engine/backend/Image.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/TextField.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/widgets/TableView.h"
#include "tests/app/ProjectListHarness.h"
#include "tests/support/DevicePresets.h"
#include "tests/support/HeadlessRenderer.h"
#include "ui/BaseBlockPopup.h"
#include "ui/TouchableLayerColor.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Two entries stand in the video cache file. The harness's server answers 404 here, so the media
// tab's rows have to come from this text.
const std::string kVideos =
    R"({"videos":[{"name":"Meet Tobo","desc":"What your robot can do","link":"https://v.example/1"},)"
    R"({"name":"Your first program","desc":"Three blocks and a start","link":"https://v.example/2"}]})";

class ProjectListScreenshotTest : public ProjectListHarness {
protected:
    struct Layout {
        const char* name;
        Size frame;
    };
    // The names end up in the names of the kept pictures, so two layouts with the same name would
    // share one picture name.
    static constexpr Layout kLayouts[] = {{"phone", Size(640.f, 960.f)}, {"tablet", Size(768.f, 1024.f)}};

    // Fixed clock times keep the date texts in the rows the same on each run. The second project
    // is 3600 seconds younger than the first, so it is listed above it. The empty function at the
    // end takes the fixed clock away again.
    void addProjects() {
        SaveDataManager* store = SaveDataManager::sharedInstance();
        store->reloadFromWritablePath();
        store->setClock([] { return 1798372800LL; });
        store->createProject("Dance party", "1", "res/2L.png", kProjectTypeTobo);
        store->setClock([] { return 1798376400LL; });
        store->createProject("Zorvo says hi", "2", "res/bimlet/zorvo_4L.png", kProjectTypeBimlet);
        store->setClock({});
    }
    // Light pixels of the table's area that are not the background: rows drew something.
    int inkInTable(const Image& frame) {
        TableView* table = projectList()->getTableView();
        const Vec2 origin = table->convertToWorldSpace(Vec2::ZERO);
        // The rectangle covers the table's view, not its whole content, so rows scrolled out of
        // sight add nothing to the count.
        return HeadlessRenderer::countInk(
            frame, Rect(origin.x, origin.y, table->getViewSize().width, table->getViewSize().height), Color4B::WHITE);
    }
};

} // namespace

TEST_F(ProjectListScreenshotTest, TheThreeTabsInBothLayouts) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        useFrame(layout.frame);
        addProjects();
        // The cache is filled before the list is shown, so it is in place by the time the media
        // tab is chosen.
        FileUtils::getInstance()->writeStringToFile(kVideos, videoCachePath());
        ProjectManage* list = showProjectList(ProjectManage::kTabMyProjects);
        const struct {
            const char* tab;
            MenuItemSprite* item;
        } tabs[] = {{"my-projects", list->getMyProjectsTabItem()},
                    {"examples", list->getExamplesTabItem()},
                    {"media", list->getMediaTabItem()}};
        for (const auto& tab : tabs) {
            tapNode(tab.item);
            // The tapped tab gets a moment to take over before its selection is checked and the
            // picture is taken.
            advance(0.2f);
            EXPECT_EQ(list->getSelectedTabItem(), tab.item);
            Image frame = render();
            HeadlessRenderer::keep(frame, std::string("project-list-") + tab.tab + "-" + layout.name);
            // More than 200 light pixels are asked for, so a table with a few stray ones does not
            // pass as filled.
            EXPECT_GT(inkInTable(frame), 200) << tab.tab;
        }
    }
}

TEST_F(ProjectListScreenshotTest, TheCreationPopupsInBothLayoutsAndEditions) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        useFrame(layout.frame);
        ProjectManage* list = showProjectList(ProjectManage::kTabMyProjects);
        // The callback is called without a sender, so it must not depend on one.
        list->menuAddCallback(nullptr);
        advance(0.6f);
        HeadlessRenderer::keep(render(), std::string("select-product-") + layout.name);
        for (int edition : {kProjectTypeTobo, kProjectTypeBimlet}) {
            // Each edition gets a new list, so the product popup or the card of the round before
            // is not in the picture.
            showProjectList(ProjectManage::kTabMyProjects);
            auto* card = CreateProjectPopup::create(edition, Color3B::WHITE, "Create project", "");
            PopupHarness::openPopup(card);
            Image frame = render();
            // The name is chosen by whether the edition is zero, so the pictures are named rightly
            // only while kProjectTypeTobo is 0 and kProjectTypeBimlet is not.
            HeadlessRenderer::keep(frame,
                                   std::string("create-project-") + (edition ? "bimlet-" : "tobo-") + layout.name);
            if (edition == kProjectTypeBimlet) {
                // The sample is taken half-way along the field and 4 units up from its lower edge,
                // in the field's own coordinates, and then turned into world coordinates for the
                // pixel lookup.
                const Vec2 fieldCentre = card->getNameField()->convertToWorldSpace(
                    Vec2(card->getNameField()->getContentSize().width / 2, 4.f));
                const Color4B field = HeadlessRenderer::pixelAt(frame, fieldCentre);
                EXPECT_GT(field.r, 230);
                EXPECT_GT(field.g, 190);
                // Red and green are high for white as well; the low blue is what tells yellow from
                // a plain white field.
                EXPECT_LT(field.b, 60) << "the licensed edition's name field is yellow";
            }
        }
    }
}

// With no projects the "+" pulses to twice its size; at the peak of the pulse it must still be whole on the screen,
// its ring clear of the screen's left and top edges.
TEST_F(ProjectListScreenshotTest, ThePulsingAddButtonStaysOnScreenAtItsPeak) {
    for (const DevicePreset& preset : kDevicePresets) {
        SCOPED_TRACE(preset.name);
        useFrame(preset.frame);
        ProjectManage* list = showProjectList(ProjectManage::kTabMyProjects);
        // A 1 s pause, then 0.3 s up to twice the size.
        advance(1.3f);
        // This has to stop the test: away from the peak the button is smaller, and the edge check
        // below would pass without proving anything.
        ASSERT_NEAR(list->getAddButton()->getScale(), 2.f, 0.01f);
        const Image frame = render();
        HeadlessRenderer::keep(frame, std::string("project-list-add-pulse-") + preset.name);
        // Picture pixels per unit of the visible size. A picture 640 wide over a visible width of
        // 320 gives 2, so the loops below read 200 pixels along the top and 126 down the left
        // side.
        const int scale = frame.getWidth() / static_cast<int>(Director::getInstance()->getVisibleSize().width);
        // All three channels must be above 150, so a strongly coloured pixel such as 255, 200, 60
        // does not count as part of the button.
        const auto isInk = [](const Color4B& c) { return c.r > 150 && c.g > 150 && c.b > 150; };
        int onEdges = 0;
        for (int x = 0; x < 100 * scale; ++x)
            onEdges += isInk(frame.getPixel(x, 0));
        for (int y = 0; y < 63 * scale; ++y)
            onEdges += isInk(frame.getPixel(0, y));
        EXPECT_EQ(onEdges, 0) << "the button is cut off at the screen's edge";
    }
}

// The licensed new-project card wears the yellow frame: its five icons, and the mark around the chosen one, lie
// inside the frame's band on every frame, and the frame's corners show no white of the card beneath.
TEST_F(ProjectListScreenshotTest, TheLicensedCreationCardKeepsItsIconsInsideItsFrame) {
    for (const DevicePreset& preset : kDevicePresets) {
        SCOPED_TRACE(preset.name);
        useFrame(preset.frame);
        showProjectList(ProjectManage::kTabMyProjects);
        auto* popup = CreateProjectPopup::create(kProjectTypeBimlet, Color3B::WHITE, "Create project", "");
        PopupHarness::openPopup(popup);
        const Rect card = popup->getCard()->getTouchRect();
        const float band = BaseBlockPopup::kCardFrameBand;
        // The band is taken off on both sides of each axis: a card of 300 by 200 with a band of 10
        // leaves 280 by 180, starting 10 in from the card's origin.
        const Rect inside(card.origin + Vec2(band, band),
                          Size(card.size.width - 2 * band, card.size.height - 2 * band));
        for (MenuItemSprite* item : popup->getIconItems()) {
            // The second picture is the first child of the selected image, so each icon's selected
            // image needs at least one child.
            for (Node* picture : {item->getNormalImage(), item->getSelectedImage()->getChildren().front()}) {
                const Vec2 low = picture->convertToWorldSpace(Vec2::ZERO);
                const Vec2 high = picture->convertToWorldSpace(
                    Vec2(picture->getContentSize().width, picture->getContentSize().height));
                // Both rectangles are upright, so two opposite corners inside are enough to place
                // the whole picture inside.
                EXPECT_TRUE(inside.containsPoint(low) && inside.containsPoint(high))
                    << "icon " << item->getTag() << " reaches over the frame, " << low.x << ".." << high.x;
            }
        }
        const Image frame = render();
        HeadlessRenderer::keep(frame, std::string("create-project-bimlet-frame-") + preset.name);
        // The points lie at the two corners on the card's lower edge, half a unit and 2 units in,
        // so both the outermost pixels and those just behind the rounding are looked at.
        for (const Vec2& corner :
             {card.origin + Vec2(0.5f, 0.5f), Vec2(card.getMaxX() - 0.5f, card.getMinY() + 0.5f),
              Vec2(card.getMinX() + 2.f, card.getMinY() + 2.f), Vec2(card.getMaxX() - 2.f, card.getMinY() + 2.f)}) {
            const Color4B pixel = HeadlessRenderer::pixelAt(frame, corner);
            // White has a blue of 255 and the yellow frame a low one, so this one channel is
            // enough to show the card beneath.
            EXPECT_LT(pixel.b, 100) << "a light nick at the frame's corner " << corner.x << ", " << corner.y;
        }
    }
}
