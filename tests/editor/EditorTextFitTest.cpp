#include "editor/ControlListView.h"
#include "editor/ControlViewCell.h"
#include "editor/ControlViewCellSection.h"
#include "editor/HintsBoxView.h"
#include "editor/Main.h"
#include "engine/scene/Label.h"
#include "tests/editor/EditorSceneHarness.h"
#include "tests/support/TextFitChecks.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <functional>
#include <string>
#include <utility>

using namespace engine;

class EditorTextFitTest : public EditorSceneHarness {};

// The palette's entries and headers, their hint boxes, the placeholder and the toggle on the narrowest phone (and a
// tablet) in every language: a boxed text that does not fit shows cut, or with a word broken across two lines.
TEST_F(EditorTextFitTest, EveryBoxedTextOfTheEditorShowsWholeInEveryLanguage) {
    for (int language : kInterfaceLanguages) {
        useInterfaceLanguage(language);
        for (auto [type, frame] :
             {std::pair(kProjectTypeTobo, kPhoneFrame), std::pair(kProjectTypeBimlet, kPhoneFrame),
              std::pair(kProjectTypeTobo, kTabletFrame)}) {
            // A copy the lambdas below can capture: clang 14, which builds the sanitizer build, captures no
            // structured binding.
            const int edition = type;
            Main* main = openEditor(edition, "fit", "Robot", "", frame);
            // Every category open, as once an event block is on the canvas.
            for (int category = 0; category < 4; ++category) {
                main->getControlListView()->setCellEnableAtIndex(true, category);
                main->getControlListView()->expandCellAtIndex(category);
            }
            int boxed = 0;
            forEachLabel(main, [&](Label* label) {
                if (label->getDimensions().width <= 0.f) return;
                ++boxed;
                expectTextShownWhole(label, std::string(LocalizedString::getLanguageCode(language)) + " edition " +
                                                std::to_string(edition));
            });
            EXPECT_GE(boxed, 17) << "every palette entry has a boxed caption";

            // The hint box of every entry: a title and a paragraph.
            for (ControlViewCell* category : main->getControlListView()->getCells()) {
                for (ControlViewCellSection* entry : category->getSections()) {
                    main->cellSectionDidTouched(main->getControlListView(), entry);
                    ASSERT_NE(main->getHintsBoxView(), nullptr);
                    forEachLabel(main->getHintsBoxView(), [&](Label* label) {
                        expectTextShownWhole(label,
                                             std::string(LocalizedString::getLanguageCode(language)) + " hint of " +
                                                 std::to_string(entry->getControlType()),
                                             true);
                    });
                    main->removeHintView();
                }
            }
        }
    }
}
