/*
 * Checks how a project's stored JSON text becomes an open editor and how the editor writes it
 * back. The tests store or pass a text, open it with openEditor, and compare the canvas, the title
 * and the store. Opening itself saves, so a stored text read after openEditor is already the
 * editor's own output, and what did not load survives only in a .bak file beside the project.
 */
#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "blocks/EventStartBlock.h"
#include "blocks/ProgramReader.h"
#include "blocks/SaveDataManager.h"
#include "editor/BlockScrollView.h"
#include "editor/ControlListView.h"
#include "editor/ControlViewCell.h"
#include "editor/Main.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextField.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "tests/editor/EditorSceneHarness.h"
#include "ui/UiConstants.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Two chains far apart, so the content outgrows the view and a stored offset can be kept.
const std::string kTwoChains =
    R"({"blocks":[{"type":0,"posX":100.0,"posY":300.0,"nextBlock":{"type":1000}},)"
    R"({"type":0,"posX":1500.0,"posY":1200.0}],"viewPosX":-300.0,"viewPosY":-400.0,"title":"Stored","filename":"x"})";

// A text that does not parse leaves a null document, on which IsObject is false; members may be
// read only after a good parse.
rapidjson::Document parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

// Gives the type of the first block of each chain in stored order. The document must have a blocks
// array whose entries carry integer types, since the rapidjson accessors assert on others.
std::vector<int> headTypes(const rapidjson::Document& document) {
    std::vector<int> types;
    for (const rapidjson::Value& chain : document["blocks"].GetArray())
        types.push_back(chain["type"].GetInt());
    return types;
}

} // namespace

class ProgramTextTest : public EditorSceneHarness {};

TEST_F(ProgramTextTest, ANewProjectIsSavedAtOnceAsTheCompactRootObject) {
    Main* main = openEditor(kProjectTypeTobo, "1700000000", "My Robot", "", kTabletFrame);
    EXPECT_EQ(main->getProjectTitle(), "My Robot");
    // The whole text is compared, so member order, the absence of spaces and the form 0.0 for a
    // zero offset are part of what is checked.
    EXPECT_EQ(storedText("1700000000"),
              R"({"blocks":[],"viewPosX":0.0,"viewPosY":0.0,"title":"My Robot","filename":"1700000000"})");
}

TEST_F(ProgramTextTest, ChainsTitleAndViewPositionComeBackInTheirOrder) {
    storeText("p", kTwoChains);
    Main* main = openEditor(kProjectTypeTobo, "p");
    EXPECT_EQ(main->getProjectTitle(), "Stored");
    EXPECT_EQ(main->getTitleField()->getString(), "Stored");
    ASSERT_EQ(main->getBlockScrollView()->getHeadNodes().size(), 2u);
    EXPECT_FALSE(main->getPlaceholder()->isVisible());
    EXPECT_EQ(main->getBlockScrollView()->getContentOffset(), Vec2(-300.f, -400.f));

    const std::string saved = storedText("p");
    rapidjson::Document document = parse(saved);
    ASSERT_TRUE(document.IsObject());
    std::vector<std::string> members;
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member)
        members.push_back(member->name.GetString());
    EXPECT_EQ(members, (std::vector<std::string>{"blocks", "viewPosX", "viewPosY", "title", "filename"}));
    EXPECT_EQ(document["filename"].GetString(), std::string("p"));
    EXPECT_DOUBLE_EQ(document["viewPosX"].GetDouble(), -300.0);
    ASSERT_EQ(headTypes(document), (std::vector<int>{0, 0}));
    // Both heads have type 0, so the types alone cannot show a swap; the next block marks the
    // chain that was stored first.
    EXPECT_TRUE(document["blocks"][0].HasMember("nextBlock")) << "the first chain stays first";
    EXPECT_EQ(saved.find_first_of(" \n\t"), std::string::npos);

    // Opening it again changes nothing in the text: the saved form is a fixed point.
    openEditor(kProjectTypeTobo, "p");
    EXPECT_EQ(storedText("p"), saved);
}

TEST_F(ProgramTextTest, AGivenTitleWinsOverTheStoredOneAndAnEmptyOneShowsThePlaceholder) {
    Main* copied = openEditor(kProjectTypeTobo, "copy", "Typed", kTwoChains);
    EXPECT_EQ(copied->getProjectTitle(), "Typed");
    EXPECT_EQ(parse(storedText("copy"))["title"].GetString(), std::string("Typed"));

    // A number as title is not taken as text, and with no title given either, the project is left
    // untitled.
    Main* untitled = openEditor(kProjectTypeTobo, "none", "", R"({"blocks":[],"title":7})");
    EXPECT_EQ(untitled->getProjectTitle(), "");
    EXPECT_EQ(untitled->getTitleField()->getString(), "");
    EXPECT_EQ(untitled->getTitleField()->getPlaceholder(), "Title");
}

TEST_F(ProgramTextTest, BrokenUtf8InAStoredTitleIsReplacedSoTheSaveIsValidText) {
    // 0xFF cannot occur in UTF-8, and 0xC3 needs a continuation byte, which the following bracket
    // is not. Each of the two bytes becomes U+FFFD, EF BF BD in UTF-8, while the bracket is kept
    // as a character of its own.
    storeText("p", "{\"blocks\":[],\"title\":\"A\xFF\xC3(B\"}");
    Main* editor = openEditor(kProjectTypeTobo, "p");
    const std::string mended = "A\xEF\xBF\xBD\xEF\xBF\xBD(B";
    EXPECT_EQ(editor->getProjectTitle(), mended);
    EXPECT_EQ(parse(storedText("p"))["title"].GetString(), mended);
}

// What a stored text that does not load completely leaves: the chains that loaded, and the whole original beside
// the project, since the opening save writes only what loaded.
TEST_F(ProgramTextTest, AStoredTextThatDoesNotLoadCompletelyIsKeptAsBak) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t chains;
        bool keptAside;
    };
    // A bad slot or unknown head costs its own chain only, so the start block after it still gives
    // 1. An unknown block further down is dropped while its head stays, which also gives 1. One
    // such loss is enough for the .bak even when a chain loaded; only the complete text goes
    // without.
    const std::vector<Case> cases = {
        {"not JSON", "{\"blocks\":[", 0, true},
        {"not an object", "[1,2,3]", 0, true},
        {"blocks not an array", R"({"blocks":{"type":0},"title":"T"})", 0, true},
        {"no blocks array", R"({"Blocks":[{"type":0}],"title":"T"})", 0, true},
        {"a slot that is no chain object", R"({"blocks":[5,{"type":0}],"title":"T"})", 1, true},
        {"unknown head", R"({"blocks":[{"type":99999},{"type":0}],"title":"T"})", 1, true},
        {"unknown block inside a chain", R"({"blocks":[{"type":0,"nextBlock":{"type":77777}}],"title":"T"})", 1, true},
        {"licensed-only pair missing", R"({"blocks":[{"type":0,"nextBlock":{"type":2003}}],"title":"T"})", 1, true},
        {"complete", R"({"blocks":[{"type":0,"nextBlock":{"type":1000}}],"title":"T"})", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index is the distance of the element from the start of the vector, which works
        // because c is a reference into it. Names f0 to f8 keep a .bak left by one case from being
        // found by the next.
        const std::string filename = std::string("f") + std::to_string(&c - cases.data());
        storeText(filename, c.text);
        // The character edition has no head-light block.
        Main* main = openEditor(kProjectTypeBimlet, filename);
        EXPECT_EQ(main->getBlockScrollView()->getHeadNodes().size(), c.chains);
        const std::string bak = SaveDataManager::sharedInstance()->getProjectsDir() + filename + ".bak";
        EXPECT_EQ(FileUtils::getInstance()->isFileExist(bak), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(bak), c.text);
        }
        EXPECT_TRUE(parse(storedText(filename)).IsObject()) << "the store holds a loadable program again";
    }
}

TEST_F(ProgramTextTest, AnOffsetIsKeptOnlyWhenBothMembersAreThereAndNeverBelowTheMinimum) {
    // viewPosY is absent, so the given -50 is ignored as well and the view is centred.
    Main* oneMember = openEditor(kProjectTypeTobo, "a", "",
                                 R"({"blocks":[{"type":0,"posX":0.0,"posY":0.0},{"type":0,"posX":1500.0,)"
                                 R"("posY":1500.0}],"viewPosX":-50.0})");
    BlockScrollView* canvas = oneMember->getBlockScrollView();
    const Size view = canvas->getViewSize();
    const Size content = canvas->getContentSize();
    EXPECT_GT(content.width, view.width);
    EXPECT_EQ(canvas->getContentOffset(), Vec2((view.width - content.width) / 2, (view.height - content.height) / 2));

    Main* belowMinimum = openEditor(kProjectTypeTobo, "b", "",
                                    R"({"blocks":[{"type":0,"posX":0.0,"posY":0.0},{"type":0,"posX":1500.0,)"
                                    R"("posY":1500.0}],"viewPosX":-99999.0,"viewPosY":-5.0})");
    // The axes are limited separately: x is raised to the minimum while -5 for y stays as stored.
    EXPECT_EQ(belowMinimum->getBlockScrollView()->getContentOffset(),
              Vec2(belowMinimum->getBlockScrollView()->minContainerOffset().x, -5.f));
}

TEST_F(ProgramTextTest, WithoutAnEventChainOnlyTheEventsAreOpenAndEnabled) {
    // A lone wait block is a chain, but not one headed by an event, so categories 1 to 3 stay
    // disabled.
    Main* waitsOnly = openEditor(kProjectTypeTobo, "w", "", R"({"blocks":[{"type":1000}]})", kTabletFrame);
    const auto& cells = waitsOnly->getControlListView()->getCells();
    EXPECT_TRUE(cells.at(0)->getIsExpanded());
    for (int i : {1, 2, 3})
        EXPECT_FALSE(cells.at(i)->getIsEnabled()) << i;

    Main* withStart = openEditor(kProjectTypeTobo, "s", "", R"({"blocks":[{"type":0}]})", kTabletFrame);
    for (int i : {1, 2, 3})
        EXPECT_TRUE(withStart->getControlListView()->getCells().at(i)->getIsEnabled()) << i;
}

TEST_F(ProgramTextTest, OpeningLeavingAndALanguageChangeSaveAndEditsDoNot) {
    storeText("p", R"({"blocks":[],"title":"Old"})");
    // The clock is moved past kOpenTime so that the record's time can be tied to this opening.
    now = kOpenTime + 100;
    Main* main = openEditor(kProjectTypeTobo, "p");
    EXPECT_EQ(recordTime("p"), static_cast<double>(kOpenTime + 100)) << "opening an unchanged project saves it";
    const std::string opened = storedText("p");

    ControlBlockNode* start = ControlBlockNode::createBlockWithType(kProjectTypeTobo, kControlTypeEventStart);
    main->getBlockScrollView()->getContainer()->addChild(start);
    advance(1.f);
    EXPECT_EQ(storedText("p"), opened) << "an edit alone writes nothing";

    bool listShown = false;
    Main::setProjectListSceneFactory([&] {
        listShown = true;
        return Scene::create();
    });
    main->menuHomeCallback(nullptr);
    EXPECT_TRUE(listShown);
    // The start block added above reaches the store only now, on leaving.
    EXPECT_EQ(headTypes(parse(storedText("p"))), std::vector<int>{0});

    // A language change saves first, then opens the same project again from what it saved.
    Main* second = openEditor(kProjectTypeTobo, "p");
    second->getBlockScrollView()->getContainer()->addChild(
        ControlBlockNode::createBlockWithType(kProjectTypeTobo, kControlTypeLogicWait));
    director()->getEventDispatcher()->dispatchCustomEvent(kChangeLanguageNotification);
    step();
    Main* rebuilt = runningEditor();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, second);
    EXPECT_EQ(rebuilt->getProjectFilename(), "p");
    EXPECT_EQ(rebuilt->getProjectTitle(), "Old");
    // One head is the start block from the earlier save, the other the wait block added just
    // before the change. That one was nowhere but on the canvas, so two heads show that the save
    // came before the reopening.
    EXPECT_EQ(rebuilt->getBlockScrollView()->getHeadNodes().size(), 2u);
}

// A program larger than a phone holds opens its first chains up to the block cap and keeps the whole text aside.
TEST_F(ProgramTextTest, AProgramPastTheBlockCapOpensItsFirstChainsAndIsKeptAsBak) {
    std::string text = R"({"blocks":[)";
    // The loop runs to the cap inclusive and so writes one chain more than fits, each a single
    // block whose posX is its index.
    for (std::size_t i = 0; i <= ProgramReader::kMaxBlocks; ++i) {
        if (i > 0) text += ",";
        text += R"({"type":1000,"posX":)" + std::to_string(i) + R"(.0,"posY":0.0})";
    }
    text += R"(],"title":"Big"})";
    storeText("big", text);

    Main* main = openEditor(kProjectTypeTobo, "big");

    const std::vector<ControlBlockNode*> heads = main->getBlockScrollView()->getHeadNodes();
    ASSERT_EQ(heads.size(), ProgramReader::kMaxBlocks);
    EXPECT_EQ(
        FileUtils::getInstance()->getStringFromFile(SaveDataManager::sharedInstance()->getProjectsDir() + "big.bak"),
        text);
    rapidjson::Document saved = parse(storedText("big"));
    ASSERT_TRUE(saved.IsObject());
    ASSERT_EQ(saved["blocks"].Size(), ProgramReader::kMaxBlocks);
    // The canvas moves the chains as one to centre them, so the first and last chain opened lie the cap apart.
    const double first = saved["blocks"][0]["posX"].GetDouble();
    EXPECT_EQ(saved["blocks"][ProgramReader::kMaxBlocks - 1]["posX"].GetDouble() - first,
              static_cast<double>(ProgramReader::kMaxBlocks - 1));
}

// The top bar has one line for the title: a long one shrinks to the field and then ends in an ellipsis, one longer
// than any field shows is laid out from its first 200 characters, and the program text keeps every character.
TEST_F(ProgramTextTest, ALongTitleStaysOnOneLineOfTheTopBarAndIsStoredWhole) {
    // Here shrinks means a font scale below 1 and cut a text ending in an ellipsis; field is what
    // the title field holds, which differs from title only for the very long one.
    struct Case {
        const char* what;
        std::string title;
        bool shrinks;
        bool cut;
        std::string field;
    };
    std::string huge;
    for (int i = 0; i < 20000; ++i)
        huge += "Tobo\xc3\xa9 "; // six characters in seven bytes
    // 33 repeats are 198 characters in 231 bytes, and the two bytes of "To" complete 200
    // characters at byte 233. Counting bytes instead would end the text sooner.
    const std::string first200 = huge.substr(0, 33 * 7 + 2);
    const Case cases[] = {
        {"short", "My Robot", false, false, "My Robot"},
        {"a little long", "Race round the kitchen", true, false, "Race round the kitchen"},
        {"42 characters", "The robot that drives round the whole room", true, true,
         "The robot that drives round the whole room"},
        {"very long", huge, true, true, first200},
    };
    for (const Case& c : cases) {
        Main* main = openEditor(kProjectTypeTobo, "long", c.title);
        Label* shown = main->getTitleField()->getLabel();
        EXPECT_EQ(shown->getStringNumLines(), 1) << c.what;
        EXPECT_EQ(shown->getShownFontScale() < 1.f, c.shrinks) << c.what;
        EXPECT_EQ(shown->isTextCut(), c.cut) << c.what;
        EXPECT_EQ(main->getProjectTitle(), c.title) << c.what;
        EXPECT_EQ(main->getTitleField()->getString(), c.field) << c.what;
        rapidjson::Document document = parse(storedText("long"));
        ASSERT_TRUE(document.IsObject()) << c.what;
        // The length is passed along so that the comparison covers the string as rapidjson holds
        // it, 140000 bytes for the very long title.
        EXPECT_EQ(std::string(document["title"].GetString(), document["title"].GetStringLength()), c.title) << c.what;
    }
}
