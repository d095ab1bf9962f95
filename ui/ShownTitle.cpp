#include "ui/ShownTitle.h"

#include "engine/scene/Label.h"

using namespace engine;

std::string shownTitle(const std::string& title) {
    // Characters are counted by their first bytes (continuation bytes are 10xxxxxx), so the cut never falls inside
    // one and a title of many megabytes costs no more than its first characters.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < title.size(); ++i) {
        if ((static_cast<unsigned char>(title[i]) & 0xC0) == 0x80) continue;
        if (characters == kShownTitleLength) return title.substr(0, i);
        ++characters;
    }
    return title;
}

void keepTitleOnOneLine(Label* label, float minimumScale) {
    if (!label) return;
    label->setMaxLineCount(1);
    label->setOverflow(Label::Overflow::SHRINK, minimumScale);
    label->setEllipsis(true);
}
