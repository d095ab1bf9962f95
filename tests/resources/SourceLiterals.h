#pragma once

#include <optional>
#include <regex>
#include <string>
#include <vector>

// A small C++ scanner for the resource checks: it finds the string literals of the system's code and what surrounds
// them, so the checks can tell which resource or text key each one names. It knows comments, raw strings, character
// literals and adjacent literals; it does not preprocess, so a name made by a macro is out of its sight.
namespace resources {

struct CodeLiteral {
    std::string file; // relative to the source root
    int line = 0;
    std::string text; // escapes decoded, adjacent literals joined
    // When the literal is one operand of a string built with '+', '<<', '+=' or append(), the whole expression with
    // "%d" for a number made text by to_string and '*' for any other operand that is not a literal (e.g.
    // "res/*.png", "sounds/%d.wav"); empty for a literal that stands alone.
    std::string pattern;
    // The function whose argument list holds the literal, qualified as written (e.g. "LocalizedString::create");
    // plain parentheses and string conversions around the literal are looked through.
    std::string call;

    // What the code names: the pattern when there is one, else the text.
    const std::string& name() const { return pattern.empty() ? text : pattern; }
};

std::vector<CodeLiteral> scanLiterals(const std::string& code, const std::string& file);

// The .cpp and .h files of the system's code folders, relative to the source root and sorted.
std::vector<std::string> systemSourceFiles();

// Every literal of every system source file.
std::vector<CodeLiteral> scanSystemCode();

// Names with printf directives ("%02d", "%lld", "%s") or '*' from a built expression.
bool hasFormatDirective(const std::string& name);
// A regex that matches every text the name can stand for: a directive or a '*' matches any run of characters
// (digits only for the integer directives).
std::regex namePattern(const std::string& name);
// The name with its one integer directive filled in; nothing when it has any other directive, or more than one.
std::optional<std::string> formatWithNumber(const std::string& name, long long number);
// The name with the length modifiers of its directives removed ("%02lld" becomes "%02d"), so that a table of
// patterns is looked up the same whatever integer type the code formats.
std::string withoutLengthModifiers(const std::string& name);

} // namespace resources
