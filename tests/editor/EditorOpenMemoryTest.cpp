#include "editor/Main.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/LabelTextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/TextureCache.h"
#include "tests/editor/EditorSceneHarness.h"
#include "ui/UiConstants.h"

#include "tests/support/SanitizerBuild.h"

#include <malloc.h>
#ifdef PLINKIT_SANITIZER_BUILD
#include <sanitizer/allocator_interface.h>
#endif

#include <cstdio>
#include <string>

using namespace engine;

namespace {

// Bytes the program has allocated and not freed; under the sanitizer its allocator keeps the books instead.
std::size_t allocatedBytes() {
#ifdef PLINKIT_SANITIZER_BUILD
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The examples that come with the app, of both editions: every block kind between them.
constexpr const char* kExamples[] = {"tobo_dance.json",         "bimlet_hello.json", "tobo_first_steps.json",
                                     "bimlet_party.json",       "tobo_sensors.json", "bimlet_senses.json",
                                     "tobo_treasure_trail.json"};

} // namespace

class EditorOpenMemoryTest : public EditorSceneHarness {
protected:
    void SetUp() override {
        EditorSceneHarness::SetUp();
        Main::setProjectListSceneFactory([] { return Scene::create(); });
    }

    // A child opens a stored project, looks at it and goes back: opened from the store as the project list opens it,
    // under a title of its own (a new text each time, as a new project's would be), left with the back key.
    void openAndLeave(int n) {
        const char* example = kExamples[n % std::size(kExamples)];
        FileUtils* files = FileUtils::getInstance();
        storeText("p", files->getStringFromFile(files->fullPathForFilename(std::string("samples/") + example)));
        const int projectType = example[0] == 'b' ? kProjectTypeBimlet : kProjectTypeTobo;
        director()->replaceScene(Main::createScene(projectType, "p", "Opening " + std::to_string(n), ""));
        step();
        pressBack();
        advance(Main::kLeaveTransitionSeconds + 0.1f);
    }
};

// Opening a project and leaving it, 200 times in one process, leaves nothing behind: no node, texture, drawn text,
// listener or action of an editor that is gone. The bound is generous; an editor scene kept alive costs far more.
TEST_F(EditorOpenMemoryTest, OpeningAndLeavingTheEditor200TimesHoldsMemoryFlat) {
    useFrame(kPhoneFrame);
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    for (int n = 0; n < 20; ++n)
        openAndLeave(n);
    const std::size_t bytes = allocatedBytes();
    const std::size_t texts = LabelTextureCache::getInstance()->getEntryCount();
    const std::size_t pictures = TextureCache::getInstance()->getTextureCount();
    const std::size_t listeners = dispatcher->getCustomEventListenerCount(kShowPopupNotification);
    for (int n = 20; n < 220; ++n)
        openAndLeave(n);
    const long long grown = static_cast<long long>(allocatedBytes()) - static_cast<long long>(bytes);
    std::printf("memory after 200 more openings: %+lld bytes (%+.1f KB an opening)\n", grown, grown / 200.0 / 1024);
    EXPECT_LT(grown, 2ll * 1024 * 1024);
    EXPECT_EQ(LabelTextureCache::getInstance()->getEntryCount(), texts);
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), pictures);
    EXPECT_EQ(dispatcher->getCustomEventListenerCount(kShowPopupNotification), listeners);
}
