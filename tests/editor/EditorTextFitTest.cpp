#include "editor/ControlListView.h"
#include "editor/Main.h"
#include "engine/scene/Label.h"
#include "tests/editor/EditorSceneHarness.h"
#include "tests/support/TextFitChecks.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <functional>
#include <string>

using namespace engine;

class EditorTextFitTest : public EditorSceneHarness {};

// The palette's entries and headers, the placeholder and the toggle on the narrowest phone in every language: a
// boxed text that does not fit shows cut, or with a word broken across two lines.
TEST_F(EditorTextFitTest, EveryBoxedTextOfTheEditorShowsWholeInEveryLanguage) {
    for (int language : kInterfaceLanguages) {
        useInterfaceLanguage(language);
        for (int edition : {kProjectTypeTobo, kProjectTypeBimlet}) {
            Main* main = openEditor(edition, "fit", "Robot");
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
        }
    }
}
