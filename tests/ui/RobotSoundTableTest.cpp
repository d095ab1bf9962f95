/*
 * Compares the robot sound tables with the files and texts they point to. The Bimlet file table is
 * held against names.txt in the source tree and against the files the engine can find. Caption
 * keys are then looked up by index at the ends of the tables and just beyond them. The last test
 * loads one language after another and looks for a text behind the keys of both tables.
 */
#include "tests/support/EngineHarness.h"

#include "engine/services/FileUtils.h"
#include "ui/LocalizedString.h"
#include "ui/RobotSoundTable.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

using RobotSoundTableTest = EngineHarness;

TEST_F(RobotSoundTableTest, LicensedNamesAreTheResourceListInItsOrder) {
    std::ifstream list(std::string(PLINKIT_SOURCE_DIR) + "/Resources/sounds/bimlet/names.txt");
    ASSERT_TRUE(list.good());
    std::vector<std::string> names;
    // Empty lines are skipped so that a position in the vector counts names, not lines.
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) names.push_back(line);
    // Fatal on a mismatch, because the loop below reads the table at every index up to
    // names.size().
    ASSERT_EQ(names.size(), RobotSoundTable::bimletSoundFileTable.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(RobotSoundTable::bimletSoundFileTable[i], names[i]) << i;
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist("sounds/bimlet/" + names[i])) << names[i];
    }
}

TEST_F(RobotSoundTableTest, KeysAndNamesByIndex) {
    EXPECT_EQ(RobotSoundTable::getToboCaptionKey(2), "sfx_burping");
    EXPECT_EQ(RobotSoundTable::getToboCaptionKey(106), "sfx_tracking_2");
    // 1 and 107 are the neighbours of the valid ends 2 and 106; an index out of range gives an
    // empty key.
    EXPECT_EQ(RobotSoundTable::getToboCaptionKey(1), "");
    EXPECT_EQ(RobotSoundTable::getToboCaptionKey(107), "");
    EXPECT_EQ(RobotSoundTable::getBimletFileName(0), "test_tone.mp3");
    EXPECT_EQ(RobotSoundTable::getBimletCaptionKey(0), "sfx_test_tone");
    EXPECT_EQ(RobotSoundTable::getBimletCaptionKey(145), "");
    EXPECT_EQ(RobotSoundTable::getBimletCaptionKey(-1), "");
    std::vector<int> offered = RobotSoundTable::getBimletPickerIndices();
    // 12 to 141 spans 130 indices; without the four checked below, 126 remain.
    EXPECT_EQ(offered.size(), 126u);
    EXPECT_EQ(offered.front(), 12);
    EXPECT_EQ(offered.back(), 141);
    for (int missing : {109, 134, 136, 139})
        EXPECT_EQ(std::count(offered.begin(), offered.end(), missing), 0) << missing;
}

TEST_F(RobotSoundTableTest, EveryCaptionKeyHasATextInEveryLanguage) {
    for (int language : {kLanguageEnglish, kLanguageChinese, kLanguageFrench, kLanguageItalian, kLanguageGerman,
                         kLanguageSpanish, kLanguageDutch, kLanguageJapanese, kLanguageSwedish}) {
        LocalizedString::loadLocalizedContent(language);
        std::set<std::string> keys;
        for (int i = RobotSoundTable::kToboFirstSoundIndex; i <= RobotSoundTable::kToboLastSoundIndex; ++i)
            keys.insert(RobotSoundTable::getToboCaptionKey(i));
        for (int i = 0; i < RobotSoundTable::kBimletSoundCount; ++i)
            keys.insert(RobotSoundTable::getBimletCaptionKey(i));
        // Getting the key itself back counts as a missing text.
        for (const std::string& key : keys)
            EXPECT_NE(LocalizedString::create(key.c_str()), key) << key << " in language " << language;
    }
    // The loaded texts outlive this test, so English is put back for whichever test runs next.
    LocalizedString::loadLocalizedContent(kLanguageEnglish);
}

} // namespace
