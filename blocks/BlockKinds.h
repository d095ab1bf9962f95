#pragma once

#include "blocks/BlockTable.h"
#include "blocks/ControlType.h"

#include <span>

class ControlBlockNode;

// Every kind of block, in palette order, with what the rest of the program knows of it: which editions make it and
// offer it, how it is created, the keys of its caption and of its hint. The block table, the palette, the hint box
// and the blocks' own captions all read this one list, so a kind or a key is added or changed in one row.
class BlockKinds {
public:
    // The standard edition makes and offers every kind; the licensed one lacks some, and makes one it does not offer
    // so that a program that holds it still loads.
    enum class Licensed { kOffered, kMadeNotOffered, kAbsent };

    struct Kind {
        ControlType type;
        Licensed licensed;
        // A new autoreleased block with the look; its project type is not set.
        ControlBlockNode* (*create)(const BlockTable::Look& look);
        // The standard edition's caption, which is also the hint box's title in both editions.
        const char* captionKey;
        const char* licensedCaptionKey;
        const char* hintKey;
    };

    static std::span<const Kind> getKinds();
    // The kind of the type, or null for a type that is none.
    static const Kind* find(int controlType);
    // Whether the edition makes the kind, and whether its palette offers it; neither for a project type that is not
    // one of the two editions.
    static bool isMadeIn(const Kind& kind, int projectType);
    static bool isOfferedIn(const Kind& kind, int projectType);
    // The caption key of the kind in the edition; empty for a type that is no kind or a project type that is no
    // edition.
    static const char* getCaptionKey(int controlType, int projectType);
    // Empty for a type that is no kind.
    static const char* getHintKey(int controlType);
};
