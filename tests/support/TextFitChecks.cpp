/*
 * Switches the interface language and checks that labels show their texts whole, so a test can
 * walk a node tree once per language. Failures are reported as expectations, so one run lists all
 * the labels that do not fit.
 */
#include "tests/support/TextFitChecks.h"

#include "engine/scene/Label.h"
#include "engine/services/UserDefaults.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

using namespace engine;

void useInterfaceLanguage(int language) {
    UserDefaults::getInstance()->setIntegerForKey(kSelectedLangKey, language);
    LocalizedString::loadLocalizedContent(language);
}

void forEachLabel(Node* node, const std::function<void(Label*)>& visit) {
    for (Node* child : node->getChildren()) {
        // A label is visited before the labels below it, and the walk goes on into its children
        // too.
        if (auto* label = dynamic_cast<Label*>(child)) visit(label);
        forEachLabel(child, visit);
    }
}

void expectTextShownWhole(Label* label, const std::string& where, bool paragraph) {
    // Without a set width there is no box to overflow.
    if (label->getDimensions().width <= 0.f) return;
    EXPECT_FALSE(label->isTextCut()) << where << ": '" << label->getString() << "' does not fit its box";
    if (paragraph) return;
    EXPECT_FALSE(label->hasBrokenWord()) << where << ": '" << label->getString() << "' breaks inside a word";
}
