/*
 * Bounds a title's text for display and fits its label to one line.
 */
#include "ui/ShownTitle.h"

#include "engine/base/Utf8.h"
#include "engine/scene/Label.h"

using namespace engine;

std::string shownTitle(const std::string& title) {
    // substr counts bytes, so the limit of 200 characters is first turned into a byte length.
    return title.substr(0, Utf8::clusterPrefixLength(title, kShownTitleLength, kShownTitleMaxCodepoints));
}

void keepTitleOnOneLine(Label* label, float minimumScale) {
    if (!label) return;
    label->setMaxLineCount(1);
    label->setOverflow(Label::Overflow::SHRINK, minimumScale);
    label->setEllipsis(true);
}
