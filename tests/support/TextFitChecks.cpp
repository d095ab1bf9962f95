/*
 * Checks that translated texts can be read: one helper switches the language, one walks a node
 * tree to find its labels, and the others report a label that is cut, breaks a word, shrinks too
 * far or crowds its button.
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
        if (auto* label = dynamic_cast<Label*>(child)) visit(label);
        forEachLabel(child, visit);
    }
}

void expectTextShownWhole(Label* label, const std::string& where, bool paragraph) {
    if (label->getDimensions().width <= 0.f) return;
    EXPECT_FALSE(label->isTextCut()) << where << ": '" << label->getString() << "' does not fit its box";
    if (paragraph) return;
    EXPECT_FALSE(label->hasBrokenWord()) << where << ": '" << label->getString() << "' breaks inside a word";
}

float scaleWithin(const Node* node, const Node* upTo) {
    float scale = 1.f;
    // The walk includes the node's own scale and leaves out that of upTo: a label at 0.8 in a box
    // at 0.5 gives 0.4. If upTo is not an ancestor, it runs on to the root.
    for (const Node* n = node; n && n != upTo; n = n->getParent())
        scale *= n->getScaleX();
    return scale;
}

void expectReadableOnButton(Label* label, const Node* button, const Node* upTo, const std::string& where) {
    // Rounding of the fitting's own arithmetic, far below a pixel.
    constexpr float kSlack = 1e-3f;
    const float scale = scaleWithin(label, upTo);
    const float buttonWidth = button->getContentSize().width * scaleWithin(button, upTo);
    EXPECT_GE(scale, kSmallestTextScale - kSlack)
        << where << ": '" << label->getString() << "' shrinks to " << scale << " of its size";
    // Both widths are in units of upTo: a button 200 wide shown at 0.5 leaves the text 90.
    EXPECT_LE(label->getContentSize().width * scale, kTextWidthShareOfButton * buttonWidth + kSlack)
        << where << ": '" << label->getString() << "' is " << label->getContentSize().width * scale
        << " wide on a button of " << buttonWidth;
}
