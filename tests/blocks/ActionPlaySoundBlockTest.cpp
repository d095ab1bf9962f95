/*
 * Checks the sound block's index and what is derived from it: the caption, the preview file and
 * the saved number. The editions number their files differently: Tobo's file is the index less
 * one, while Bimlet's name comes from RobotSoundTable. Touching a row in the picker sets the sound
 * and plays it at once, with the picker still open, so the tests read the block and the audio
 * engine's record before closing it.
 */
#include "blocks/ActionPlaySoundBlock.h"
#include "blocks/ControlType.h"
#include "engine/scene/Label.h"
#include "engine/services/AudioEngine.h"
#include "engine/widgets/TableView.h"
#include "tests/blocks/ActionBlockHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/RobotSoundTable.h"
#include "ui/SelectSoundPopup.h"
#include "ui/UiConstants.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

class ActionPlaySoundBlockTest : public ActionBlockHarness {
protected:
    ActionPlaySoundBlock* soundBlock(int projectType) {
        return make<ActionPlaySoundBlock>(projectType, kControlTypeActionPlaySound);
    }
    // Looks up the row that holds the sound, scrolls it into view and taps its cell. The assertion
    // leaves only this helper, so a sound missing from the list fails the test, but the caller
    // carries on.
    void tapRow(SelectSoundPopup* picker, int soundIndex) {
        const std::vector<int>& indices = picker->getSoundIndices();
        auto found = std::find(indices.begin(), indices.end(), soundIndex);
        ASSERT_NE(found, indices.end());
        const auto row = static_cast<std::size_t>(found - indices.begin());
        // Scrolled as a finger would, so that the row stands at the top of the list or the list's end shows.
        TableView* table = picker->getTableView();
        // The smallest offset shows the top of the list, and each row further down adds one row
        // height. With a smallest offset of -1000 and rows 50 high, row 4 gives -800; row 30 would
        // give 500 and is held at 0, where the list ends.
        const float rowTop =
            table->minContainerOffset().y + static_cast<float>(row) * picker->cellSizeForTable(table).height;
        table->setContentOffset(Vec2(0.f, std::min(rowTop, 0.f)));
        tapNode(table->cellAtIndex(row));
    }
    // Gives the paths in the order played since the record was last cleared.
    static std::vector<std::string> playedPaths() {
        std::vector<std::string> paths;
        for (const AudioEngine::PlayedEffect& effect : AudioEngine::getInstance()->getPlayedEffects())
            paths.push_back(effect.path);
        return paths;
    }
};

TEST_F(ActionPlaySoundBlockTest, ANewBlockShowsItsEditionsDefaultSound) {
    ActionPlaySoundBlock* tobo = soundBlock(kProjectTypeTobo);
    EXPECT_EQ(tobo->getSoundIndex(), 11);
    EXPECT_EQ(tobo->getValueLabel()->getString(), text("sfx_tobo_1"));
    EXPECT_EQ(tobo->getCaptionLabel()->getString(), text("actions_sfx"));

    ActionPlaySoundBlock* bimlet = soundBlock(kProjectTypeBimlet);
    EXPECT_EQ(bimlet->getSoundIndex(), 16);
    EXPECT_EQ(bimlet->getValueLabel()->getString(), text(RobotSoundTable::getBimletCaptionKey(16).c_str()));
}

TEST_F(ActionPlaySoundBlockTest, EveryTouchedRowBecomesTheSoundAndIsPreviewedAtFullVolume) {
    struct PreviewCase {
        int projectType;
        int row;
        std::string preview;
    };
    // The row is a sound index, not a place in the list; tapRow finds the place. Tobo's 2 plays
    // 1.wav and 106 plays 105.wav.
    const PreviewCase cases[] = {
        {kProjectTypeTobo, 2, "sounds/1.wav"},
        {kProjectTypeTobo, 106, "sounds/105.wav"},
        {kProjectTypeBimlet, 141, "sounds/bimlet/" + RobotSoundTable::getBimletFileName(141)},
    };
    for (const PreviewCase& preview : cases) {
        SCOPED_TRACE(preview.preview);
        ActionPlaySoundBlock* block = soundBlock(preview.projectType);
        auto* picker = dynamic_cast<SelectSoundPopup*>(pressEditButton(block));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->getCurrentSound(), block->getSoundIndex());
        EXPECT_EQ(picker->getTitleLabel()->getString(), text("sfx_title"));
        // The audio engine is shared by the cases, so its record is emptied to leave only this
        // case's previews. The volume is lowered to 0.3 so that the later check for 1 proves that
        // the preview raises it.
        AudioEngine::getInstance()->clearRecord();
        AudioEngine::getInstance()->setEffectsVolume(0.3f);

        tapRow(picker, preview.row);
        // The second tap lands on the sound already chosen, which must play again; hence the two
        // equal paths below.
        tapRow(picker, preview.row);

        EXPECT_EQ(block->getSoundIndex(), preview.row);
        const std::string key = preview.projectType == kProjectTypeTobo
                                    ? RobotSoundTable::getToboCaptionKey(preview.row)
                                    : RobotSoundTable::getBimletCaptionKey(preview.row);
        EXPECT_EQ(block->getValueLabel()->getString(), text(key.c_str()));
        EXPECT_EQ(playedPaths(), (std::vector<std::string>{preview.preview, preview.preview}));
        EXPECT_FALSE(AudioEngine::getInstance()->getPlayedEffects().front().fullPath.empty()) << "the file exists";
        EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 1.f);
        EXPECT_EQ(host()->getOpenPopup(), picker) << "the picker stays open";
        closePicker(picker);
        block->removeFromParent();
    }
}

TEST_F(ActionPlaySoundBlockTest, StoredIndicesLoadAsTheyAreWithTheirCaptionsAndPreviews) {
    struct StoredCase {
        int projectType;
        const char* member;
        int index;
        std::string captionKey;
        std::string preview;
    };
    // A missing or non-numeric soundfile loads as 0, not as the edition's default of 11 or 16. For
    // Tobo, 0 has no caption and gives file -1. The lowest int gives -2147483649, which does not
    // fit in 32 bits, so the one has to be taken off in a wider type. Bimlet's 145 has neither
    // caption nor file name, which leaves the bare folder.
    const StoredCase cases[] = {
        {kProjectTypeBimlet, R"(,"soundfile":5)", 5, RobotSoundTable::getBimletCaptionKey(5),
         "sounds/bimlet/" + RobotSoundTable::getBimletFileName(5)},
        {kProjectTypeBimlet, "", 0, RobotSoundTable::getBimletCaptionKey(0),
         "sounds/bimlet/" + RobotSoundTable::getBimletFileName(0)},
        {kProjectTypeTobo, "", 0, "", "sounds/-1.wav"},
        {kProjectTypeTobo, R"(,"soundfile":"loud")", 0, "", "sounds/-1.wav"},
        {kProjectTypeTobo, R"(,"soundfile":-2147483648)", -2147483648, "", "sounds/-2147483649.wav"},
        {kProjectTypeBimlet, R"(,"soundfile":145)", 145, "", "sounds/bimlet/"},
    };
    for (const StoredCase& stored : cases) {
        SCOPED_TRACE(stored.member);
        const std::string chainText =
            std::string(R"({"type":2002,"actionDuration":1.0,"posX":0.0,"posY":0.0)") + stored.member + "}";
        auto* block = static_cast<ActionPlaySoundBlock*>(load(stored.projectType, chainText));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->getSoundIndex(), stored.index);
        // An empty key stands for an empty label, and no text is looked up for it.
        EXPECT_EQ(block->getValueLabel()->getString(),
                  stored.captionKey.empty() ? "" : text(stored.captionKey.c_str()));
        EXPECT_EQ(block->getPreviewPath(block->getSoundIndex()), stored.preview);
        EXPECT_NE(compactText(block).find(R"("soundfile":)" + std::to_string(stored.index) + "}"), std::string::npos);
    }
}
