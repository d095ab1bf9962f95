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

// Stores the language and loads its texts, as the language list does; labels made from now on take its font.
void useInterfaceLanguage(int language);
// Every label below the node, front to back, the node itself left out.
void forEachLabel(engine::Node* node, const std::function<void(engine::Label*)>& visit);
// A boxed label shows all of its text and, unless it is a paragraph, breaks no word across lines (a label without a
// box passes). A paragraph of Japanese breaks inside runs of kana, as Japanese is set; a caption must not.
void expectTextShownWhole(engine::Label* label, const std::string& where, bool paragraph = false);
