#pragma once

#include "ui/LocalizedString.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Node;
} // namespace engine

// The nine languages the language list offers, each with a text table of its own.
inline constexpr int kInterfaceLanguages[] = {kLanguageEnglish, kLanguageChinese,  kLanguageFrench,
                                              kLanguageItalian, kLanguageGerman,   kLanguageSpanish,
                                              kLanguageDutch,   kLanguageJapanese, kLanguageSwedish};

// A text on a button may shrink to fit, but not below three quarters of its size: a 16-point picker caption then
// reads as 12 points and a 14-point block value as 10.5 on the narrowest phone, about the smallest a child reads at
// arm's length. Below it the text sits at half the size of its neighbours.
inline constexpr float kSmallestTextScale = 0.75f;
// The share of its button's width a text may take, so that it keeps clear of the button's rounded ends.
inline constexpr float kTextWidthShareOfButton = 0.9f;

// Stores the language and loads its texts, as the language list does; labels made from now on take its font.
void useInterfaceLanguage(int language);
// Every label below the node, front to back, the node itself left out.
void forEachLabel(engine::Node* node, const std::function<void(engine::Label*)>& visit);
// A boxed label shows all of its text and, unless it is a paragraph, breaks no word across lines (a label without a
// box passes). A paragraph of Japanese breaks inside runs of kana, as Japanese is set; a caption must not.
void expectTextShownWhole(engine::Label* label, const std::string& where, bool paragraph = false);
// The scale the node is drawn at within `upTo`, one of its ancestors: its own and every ancestor's below `upTo`.
float scaleWithin(const engine::Node* node, const engine::Node* upTo);
// The label on its button, both drawn within `upTo`, is shown at no less than kSmallestTextScale of its size and
// takes no more than kTextWidthShareOfButton of the button's width as the button is shown.
void expectReadableOnButton(engine::Label* label, const engine::Node* button, const engine::Node* upTo,
                            const std::string& where);
