#include "blocks/SaveDataManager.h"
#include "editor/BlockScrollView.h"
#include "editor/Main.h"
#include "engine/scene/TextField.h"
#include "engine/services/FileUtils.h"
#include "tests/editor/EditorSceneHarness.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Chains at places no whole number names, one reaching below the canvas: a head, a repeat holding a block, more after.
const std::string kProgram =
    R"({"blocks":[{"type":0,"posX":40.25,"posY":263.5,"nextBlock":{"type":1001,"repeatCount":2,)"
    R"("internalBlock":{"type":2000},"nextBlock":{"type":1000}}},)"
    R"({"type":3,"posX":-17.75,"posY":-120.5,"nextBlock":{"type":3003,"angle":90,"speed":7}}],)"
    R"("viewPosX":-12.5,"viewPosY":-33.25,"title":"Places","filename":"p"})";

const std::pair<const char*, Size> kDevicePresets[] = {
    {"phone", Size(640.f, 960.f)},   {"phone-small", Size(320.f, 480.f)}, {"phone-tall", Size(720.f, 1280.f)},
    {"tablet", Size(768.f, 1024.f)}, {"tablet-hd", Size(1536.f, 2048.f)},
};

std::string bakPath(const std::string& filename) {
    return SaveDataManager::sharedInstance()->getProjectsDir() + filename + ".bak";
}

rapidjson::Document parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    return document;
}

} // namespace

class StoredProgramOpeningTest : public EditorSceneHarness {};

// What the editor saved is what it opens: opening it again without an edit writes the same text, on every device.
TEST_F(StoredProgramOpeningTest, OpeningWithoutAnEditWritesTheSameTextOnEveryDevice) {
    for (const auto& [device, frame] : kDevicePresets) {
        SCOPED_TRACE(device);
        storeText("p", kProgram);
        openEditor(kProjectTypeTobo, "p", "", "", frame);
        const std::string saved = storedText("p");
        for (int opening = 0; opening < 3; ++opening) {
            openEditor(kProjectTypeTobo, "p", "", "", frame);
            EXPECT_EQ(storedText("p"), saved) << "opening " << opening + 2;
        }
    }
}

// A text holding what the editor does not write back did not load whole: it is kept as .bak before the opening save,
// while the blocks all open. One that holds only what the editor writes is simply saved again.
TEST_F(StoredProgramOpeningTest, ATextWithMembersTheEditorDoesNotWriteIsKeptAsBak) {
    const std::string bulky(1200 * 1024, 'x');
    struct Case {
        const char* what;
        std::string text;
        bool keptAside;
    };
    const std::vector<Case> cases = {
        {"a member at the top", R"({"blocks":[{"type":0}],"title":"T","author":"Mia"})", true},
        {"a member of a block", R"({"blocks":[{"type":0,"nextBlock":{"type":1000,"note":"slow"}}]})", true},
        {"1.2 MB under a member nobody knows",
         R"({"blocks":[{"type":0}],"extra":{"deep":[{"data":")" + bulky + R"("}]}})", true},
        {"more than a known member holds",
         R"({"blocks":[{"type":3004,"path":[{"x":1.0,"y":2.0,"z":3.0},{"x":5.0,"y":6.0}]}]})", true},
        {"a member twice", R"({"blocks":[{"type":0,"posX":1.0,"posX":2.0}]})", true},
        {"an inner chain where none goes", R"({"blocks":[{"type":1000,"internalBlock":{"type":1000}}]})", true},
        {"only what the editor writes",
         R"({"blocks":[{"type":0,"actionDuration":1.0,"posX":9.0,"posY":8.0,"nextBlock":{"type":1001,)"
         R"("repeatCount":2,"internalBlock":{"type":2002,"soundfile":12}}}],"viewPosX":0.0,"viewPosY":0.0,)"
         R"("title":"T","filename":"x"})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string filename = "f" + std::to_string(&c - cases.data());
        storeText(filename, c.text);
        Main* main = openEditor(kProjectTypeTobo, filename);
        EXPECT_EQ(main->getBlockScrollView()->getHeadNodes().size(), 1u) << "the blocks open all the same";
        EXPECT_EQ(FileUtils::getInstance()->isFileExist(bakPath(filename)), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(bakPath(filename)), c.text);
        }
        EXPECT_TRUE(parse(storedText(filename)).IsObject());
    }
}

// A text without a title, or one that did not load at all and was kept aside, opens and saves under the title the
// project list shows for it.
TEST_F(StoredProgramOpeningTest, ATextWithoutATitleTakesTheTitleOfItsRecord) {
    for (const std::string& text : {std::string(R"({"blocks":[{"type":0}]})"), std::string("{\"blocks\":[")}) {
        SCOPED_TRACE(text);
        storeText("p", text);
        SaveDataManager::sharedInstance()->createProject("From the list", "p", "", kProjectTypeTobo);
        Main* main = openEditor(kProjectTypeTobo, "p");
        EXPECT_EQ(main->getProjectTitle(), "From the list");
        EXPECT_EQ(main->getTitleField()->getString(), "From the list");
        EXPECT_EQ(std::string(parse(storedText("p"))["title"].GetString()), "From the list");
    }
}
