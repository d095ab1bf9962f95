/*
 * Checks how a failed write becomes a notice: an errno value is mapped to a text key, and the
 * popup's labels are compared with that key's text in the loaded language. The error picks the
 * first line of the message, while the Road picks the title and the second line. One test also
 * opens a popup and taps its button to see it leave the host. The last test builds the notice in
 * many combinations and passes its labels to the text fit helper.
 */
#include "ui/SaveFailedPopup.h"

#include "engine/scene/Label.h"
#include "engine/scene/MenuItemLabel.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/PopupHostScene.h"
#include "tests/support/TextFitChecks.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>

using namespace engine;

class SaveFailedPopupTest : public PopupHarness {};

// Every reason a write can fail for reads as one a parent can act on; what is not one of them says only that the
// device refused.
TEST_F(SaveFailedPopupTest, EachFailureOfAWriteHasItsReason) {
    // Several errno values share one key, so the four keys cover nine rows; 0, which no failed
    // call reports, lands on the same fallback as EIO.
    const std::pair<int, const char*> cases[] = {
        {ENOSPC, "save_failed_no_space"},
        {EDQUOT, "save_failed_no_space"},
        {EFBIG, "save_failed_no_space"},
        {EROFS, "save_failed_read_only"},
        {EACCES, "save_failed_read_only"},
        {EPERM, "save_failed_read_only"},
        {ENAMETOOLONG, "save_failed_name_too_long"},
        {EIO, "save_failed_other"},
        {0, "save_failed_other"},
    };
    // Compares the characters of the keys, not their addresses, and prints the errno so that a
    // failing row can be told from its neighbours.
    for (const auto& [error, key] : cases)
        EXPECT_STREQ(SaveFailedPopup::getReasonKey(error), key) << error;
}

TEST_F(SaveFailedPopupTest, SaysWhyAndWhatBecameOfTheWorkAndOkCloses) {
    useInterfaceLanguage(kLanguageEnglish);
    SaveFailedPopup* editor = SaveFailedPopup::create(kProjectTypeTobo, SaveFailedPopup::Road::EDITOR, EROFS);
    EXPECT_EQ(editor->getTitleLabel()->getString(), LocalizedString::create("save_failed_title"));
    EXPECT_EQ(editor->getMessageLabel()->getString(),
              LocalizedString::create("save_failed_read_only") + "\n" + LocalizedString::create("save_failed_kept"));
    SaveFailedPopup* creation = SaveFailedPopup::create(kProjectTypeBimlet, SaveFailedPopup::Road::NEW_PROJECT, ENOSPC);
    EXPECT_EQ(creation->getTitleLabel()->getString(), LocalizedString::create("create_failed_title"));
    EXPECT_EQ(creation->getMessageLabel()->getString(), LocalizedString::create("save_failed_no_space") + "\n" +
                                                            LocalizedString::create("create_failed_made_nothing"));

    openPopup(creation);
    // Stops the test here if the popup is not up, since the tap below needs it on the host.
    ASSERT_EQ(host()->getChildByTag(kPopupTag), creation);
    tapNode(creation->getOkayItem());
    settle();
    EXPECT_EQ(host()->getChildByTag(kPopupTag), nullptr);
}

// Every reason with either road's sentence, in every language and both editions, shows whole on every device.
TEST_F(SaveFailedPopupTest, ShowsItsTextsWholeInEveryLanguageOnEveryDevice) {
    const std::pair<const char*, Size> devices[] = {
        {"phone", Size(640.f, 960.f)},   {"phone-small", Size(320.f, 480.f)}, {"phone-tall", Size(720.f, 1280.f)},
        {"tablet", Size(768.f, 1024.f)}, {"tablet-hd", Size(1536.f, 2048.f)},
    };
    for (const auto& [device, frame] : devices) {
        useFrame(frame);
        for (int language : kInterfaceLanguages) {
            useInterfaceLanguage(language);
            for (int edition : {kProjectTypeTobo, kProjectTypeBimlet}) {
                for (auto road : {SaveFailedPopup::Road::EDITOR, SaveFailedPopup::Road::NEW_PROJECT}) {
                    // One errno for each reason key in the mapping test above; ENOSPC stands for
                    // EDQUOT and EFBIG too, as they would only repeat its text.
                    for (int error : {ENOSPC, EROFS, ENAMETOOLONG, EIO}) {
                        SaveFailedPopup* notice = SaveFailedPopup::create(edition, road, error);
                        // A null notice would be dereferenced just below, so this ends the whole
                        // test, not just this round.
                        ASSERT_NE(notice, nullptr);
                        const std::string where = std::string(device) + " " +
                                                  LocalizedString::getLanguageCode(language) + " edition " +
                                                  std::to_string(edition) + " error " + std::to_string(error);
                        forEachLabel(notice, [&](Label* label) {
                            // The last argument is true for the message label alone, the text made
                            // of two sentences joined by a line break.
                            expectTextShownWhole(label, where, label == notice->getMessageLabel());
                        });
                    }
                }
            }
        }
    }
}
