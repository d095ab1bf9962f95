#include "tests/resources/ResourceTree.h"
#include "tests/resources/SourceLiterals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

// Every picture, sound, font, data file and text key that the system's code names must be in the built tree. The
// code is read at test time, so new code is checked the moment it lands, with no list to keep.
namespace {

using namespace resources;

const std::vector<std::string> kSizeFolders = {"sd", "hd", "hdr"};

// Every function through which the code turns a text key into the text shown.
const std::vector<std::string> kLookupFunctions = {"LocalizedString::create"};

// The numbers a formatted name is filled with; a formatted name missing here only has to match one file or key.
struct NumberRange {
    const char* name;
    int first, last;
};
const NumberRange kNumberRanges[] = {
    // A robot's mark in the licensed edition: its generated number mod 5, plus 1.
    {"res/bimlet/start_icon_%02d.png", 1, 5},
    // The five project icons of the new-project popup, and their large forms stored with a project.
    {"res/%d.png", 1, 5},
    {"res/%dL.png", 1, 5},
    {"res/bimlet/zorvo_%d.png", 1, 5},
    {"res/bimlet/zorvo_%dL.png", 1, 5},
    // The standard edition's sound previews: robot sound index minus 1, for the indices 2 to 106.
    {"sounds/%d.wav", 1, 105},
    // The eight pages of the start guide.
    {"res/guide_step_%d.png", 1, 8},
    {"guide_step_%d", 1, 8},
};

// Pictures the code names where no scan can see them whole. Checked whether or not that code is there yet.
// The canvas preloads each block picture of the edition together with its highlighted form, made by putting
// "_highlight" (standard) or "_h" (licensed) before ".png".
const char* const kBuiltPictures[] = {
    "res/ActionBlock_highlight.png", "res/LogicBase_highlight.png",   "res/LogicBaseExt_highlight.png",
    "res/LogicBlock_highlight.png",  "res/LogicNested_highlight.png", "res/MotionBlock_highlight.png",
    "res/EventBlock_highlight.png",  "res/bimlet/command_1_h.png",    "res/bimlet/command_2a_h.png",
    "res/bimlet/command_2b_h.png",   "res/bimlet/command_2c_h.png",   "res/bimlet/command_3_h.png",
    "res/bimlet/command_4_h.png",
};

// Folders that the code joins a bare file name onto, so a literal without a folder is looked for there as well.
struct BareNameFolder {
    const char* folder;
    const char* extension;
};
const BareNameFolder kBareNameFolders[] = {
    {"sounds/bimlet/", ".mp3"}, // the licensed sound table: a preview is "sounds/bimlet/" + the sound's name
};

// Literals that look like text keys (lower-case words joined by '_') but are something else.
const std::set<std::string> kNotTextKeys = {};

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isLookup(const CodeLiteral& literal) {
    for (const auto& function : kLookupFunctions)
        if (literal.call == function || endsWith(literal.call, "::" + function)) return true;
    return false;
}

// A key shape, with any directive or unknown part standing in for a word.
bool looksLikeKey(const std::string& name) {
    static const std::regex key("[a-z][a-z0-9]*(_[a-z0-9]+)+");
    static const std::regex unknown(R"(\*|%[-+ #0]*[0-9]*(hh|h|ll|l|j|z|t)?[diousx])");
    return std::regex_match(std::regex_replace(name, unknown, "0"), key);
}

// False for a bare extension such as ".png" or "*.png": it is only a piece of a name that is checked elsewhere.
bool namesSomething(const std::string& name) {
    std::string known = name;
    known.erase(std::remove(known.begin(), known.end(), '*'), known.end());
    return !known.empty() && known[0] != '.';
}

// The names a name stands for: itself, or its numbered forms when its range is known.
std::vector<std::string> expanded(const std::string& name) {
    if (!hasFormatDirective(name)) return {name};
    std::string plain = withoutLengthModifiers(name);
    for (const auto& range : kNumberRanges) {
        if (plain != range.name) continue;
        std::vector<std::string> names;
        for (int n = range.first; n <= range.last; ++n)
            names.push_back(*formatWithNumber(plain, n));
        return names;
    }
    return {};
}

std::string listed(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

// What the checks compare: the names of the code and what the built tree holds.
struct Scan {
    std::vector<CodeLiteral> literals;
    std::set<std::string> files;          // every file of the built tree, relative to it
    std::vector<std::string> dataFolders; // "samples/", "sounds/", ...: top folders of files the app reads
    std::set<std::string> keys;           // Resources/langs/keys.txt
    std::map<std::string, std::optional<TextTable>> tables; // by file name, as built
};

const Scan& scan() {
    static const Scan scan = [] {
        namespace fs = std::filesystem;
        Scan out;
        // The pieces of one built name are one name to check.
        std::set<std::tuple<std::string, int, std::string>> seen;
        for (auto& literal : scanSystemCode())
            if (seen.emplace(literal.file, literal.line, literal.name()).second) out.literals.push_back(literal);
        std::error_code error;
        const fs::path root(PLINKIT_RESOURCE_DIR);
        for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
             it.increment(error)) {
            if (it->path().filename() == "CMakeFiles") {
                it.disable_recursion_pending(); // the build's own files share the folder
                continue;
            }
            if (it->is_regular_file()) out.files.insert(it->path().lexically_relative(root).generic_string());
        }
        for (const auto& entry : fs::directory_iterator(fs::path(PLINKIT_SOURCE_DIR) / "Resources", error))
            if (entry.is_directory() && entry.path().filename() != "art")
                out.dataFolders.push_back(entry.path().filename().string() + "/");
        for (const auto& key : knownKeys())
            out.keys.insert(key);
        for (const auto& code : kLanguageCodes) {
            std::string file = "strings_" + code + ".plist";
            out.tables[file] = readTextTable(builtPath("langs/" + file));
        }
        return out;
    }();
    return scan;
}

std::string sourceFile(const CodeLiteral& literal) {
    return std::string(PLINKIT_SOURCE_DIR) + "/" + literal.file;
}

// Any file of the tree, under `folder`, that the name can stand for.
bool exists(const std::string& folder, const std::string& name) {
    const auto& files = scan().files;
    if (!hasFormatDirective(name)) return files.count(folder + name) > 0;
    std::regex pattern = namePattern(name);
    for (const auto& file : files)
        if (file.compare(0, folder.size(), folder) == 0 && std::regex_match(file.substr(folder.size()), pattern))
            return true;
    return false;
}

// What is wrong with a picture name; empty when every size folder has it.
std::string pictureProblem(const std::string& name) {
    auto names = expanded(name);
    std::vector<std::string> missing;
    for (const auto& folder : kSizeFolders) {
        if (names.empty() && !exists(folder + "/", name)) missing.push_back(folder + "/");
        for (const auto& one : names)
            if (!exists(folder + "/", one)) missing.push_back(folder + "/" + one);
    }
    if (missing.empty()) return "";
    return names.empty() ? "no picture of that form in " + listed(missing) : "missing " + listed(missing);
}

std::string fileProblem(const std::string& name) {
    // A folder is there when something is in it.
    std::vector<std::string> candidates = {endsWith(name, "/") ? name + "*" : name};
    if (name.find('/') == std::string::npos)
        for (const auto& bare : kBareNameFolders)
            if (endsWith(name, bare.extension)) candidates.push_back(bare.folder + name);
    for (const auto& candidate : candidates)
        if (exists("", candidate)) return "";
    return (hasFormatDirective(candidates[0]) ? "nothing of that form in the built tree (looked for "
                                              : "not in the built tree (looked for ") +
           listed(candidates) + ")";
}

std::string keyProblem(const std::string& name) {
    const Scan& s = scan();
    auto names = expanded(name);
    if (names.empty()) {
        std::regex pattern = namePattern(name);
        for (const auto& key : s.keys)
            if (std::regex_match(key, pattern)) return "";
        return "no key of Resources/langs/keys.txt has that form";
    }
    std::vector<std::string> problems;
    for (const auto& key : names) {
        std::string prefix = names.size() > 1 ? key + ": " : "";
        if (!s.keys.count(key)) problems.push_back(prefix + "not in Resources/langs/keys.txt");
        std::vector<std::string> missing, empty;
        for (const auto& [file, table] : s.tables) {
            if (!table || !table->texts.count(key)) {
                missing.push_back(file);
            } else if (table->texts.at(key).find_first_not_of(" \t\r\n") == std::string::npos) {
                empty.push_back(file);
            }
        }
        if (missing.size() == s.tables.size()) {
            problems.push_back(prefix + "missing from all " + std::to_string(missing.size()) + " text tables");
        } else if (!missing.empty()) {
            problems.push_back(prefix + "missing from " + listed(missing));
        }
        if (!empty.empty()) problems.push_back(prefix + "empty in " + listed(empty));
    }
    return listed(problems);
}

bool isPicture(const std::string& name) {
    std::string lower = lowered(name);
    return endsWith(lower, ".png") || endsWith(lower, ".jpg") || endsWith(lower, ".jpeg");
}

bool isFile(const std::string& name) {
    std::string lower = lowered(name);
    for (const char* extension : {".mp3", ".wav", ".ogg", ".ttf", ".otf"})
        if (endsWith(lower, extension)) return true;
    for (const auto& folder : scan().dataFolders)
        if (name.compare(0, folder.size(), folder) == 0 && name.size() > folder.size()) return true;
    return false;
}

// A scan that finds nothing would pass everything below.
TEST(CodeLiterals, ScanReadsTheSystemCode) {
    EXPECT_FALSE(systemSourceFiles().empty());
    const auto& literals = scan().literals;
    EXPECT_TRUE(std::any_of(literals.begin(), literals.end(),
                            [](const CodeLiteral& literal) { return isPicture(literal.name()); }));
    EXPECT_FALSE(scan().files.empty());
}

TEST(CodeLiterals, EveryPictureIsInEverySizeFolder) {
    for (const auto& literal : scan().literals) {
        const std::string& name = literal.name();
        if (!isPicture(name) || !namesSomething(name)) continue;
        std::string problem = pictureProblem(name);
        if (!problem.empty())
            ADD_FAILURE_AT(sourceFile(literal).c_str(), literal.line)
                << "picture \"" << name << "\": " << problem << " (drawn as Resources/art/<path>.svg)";
    }
}

TEST(CodeLiterals, EverySoundFontAndDataFileIsInTheTree) {
    for (const auto& literal : scan().literals) {
        const std::string& name = literal.name();
        if (isPicture(name) || !isFile(name) || !namesSomething(name)) continue;
        std::string problem = fileProblem(name);
        if (!problem.empty())
            ADD_FAILURE_AT(sourceFile(literal).c_str(), literal.line) << "\"" << name << "\": " << problem;
    }
}

TEST(CodeLiterals, EveryTextKeyIsKnownAndHasATextInEveryTable) {
    for (const auto& literal : scan().literals) {
        const std::string& name = literal.name();
        bool lookedUp = isLookup(literal);
        bool keyShaped = !kNotTextKeys.count(name) && looksLikeKey(name);
        if (!lookedUp && !keyShaped) continue;
        std::string problem = keyProblem(name);
        if (problem.empty()) continue;
        if (lookedUp) {
            ADD_FAILURE_AT(sourceFile(literal).c_str(), literal.line)
                << "text key \"" << name << "\" (looked up by " << literal.call << "): " << problem;
        } else {
            ADD_FAILURE_AT(sourceFile(literal).c_str(), literal.line)
                << "\"" << name << "\" looks like a text key: " << problem
                << ". If it is not one, add it to kNotTextKeys in tests/resources/CodeLiteralsTest.cpp.";
        }
    }
}

TEST(CodeLiterals, PicturesBuiltAtRunTimeAreInEverySizeFolder) {
    for (const char* name : kBuiltPictures)
        EXPECT_EQ(pictureProblem(name), "") << name;
}

// The scanner itself: each case is a fault that would let a broken name through or flag a sound one.
struct ScanCase {
    const char* what;
    const char* code;
    std::vector<CodeLiteral> expected; // file left empty
};

TEST(SourceLiterals, FindsLiteralsWithTheirLineBuiltFormAndCall) {
    const ScanCase cases[] = {
        {"comments and includes hold no names",
         "#include \"res/no.png\"\n// f(\"res/no.png\")\n/* \"res/no.png\"\n */ f(\"res/yes.png\");",
         {{"", 4, "res/yes.png", "", "f"}}},
        {"adjacent literals are one, on the first one's line",
         "g(\"res/\"\n  \"a.png\");",
         {{"", 1, "res/a.png", "", "g"}}},
        {"escapes and raw strings",
         "f(\"a\\\"b\"); f(R\"x(c \"d\" )x\");",
         {{"", 1, "a\"b", "", "f"}, {"", 1, "c \"d\" ", "", "f"}}},
        {"a quote in a character literal opens nothing",
         "x = c == '\"' ? \"a.png\" : \"b.png\"; n = 1'000;",
         {{"", 1, "a.png", "", ""}, {"", 1, "b.png", "", ""}}},
        {"a name built with +",
         "s = std::string(\"res/\") + names[i] + \".png\";",
         {{"", 1, "res/", "res/*.png", ""}, {"", 1, ".png", "res/*.png", ""}}},
        {"a number in the middle",
         "play(\"sounds/\" + std::to_string(i - 1) + \".wav\", 1);",
         {{"", 1, "sounds/", "sounds/%d.wav", "play"}, {"", 1, ".wav", "sounds/%d.wav", "play"}}},
        {"appending to an unknown text",
         "path += \"_h.png\"; path.append(\"L.png\");",
         {{"", 1, "_h.png", "*_h.png", ""}, {"", 1, "L.png", "*L.png", "append"}}},
        {"streamed pieces",
         "out << \"res/a_\" << n << \".png\";",
         {{"", 1, "res/a_", "*res/a_*.png", ""}, {"", 1, ".png", "*res/a_*.png", ""}}},
        {"arguments stay apart",
         "f(\"a_b\", \"c_d\"); return \"sfx_\" + name;",
         {{"", 1, "a_b", "", "f"}, {"", 1, "c_d", "", "f"}, {"", 1, "sfx_", "sfx_*", ""}}},
        {"the lookup seen through a choice, parentheses and a conversion",
         "LocalizedString::create(large ? \"a_b\" : \"c_d\");\n"
         "engine::LocalizedString::create((\"guide_step_\" + std::to_string(n + 1)).c_str());",
         {{"", 1, "a_b", "", "LocalizedString::create"},
          {"", 1, "c_d", "", "LocalizedString::create"},
          {"", 2, "guide_step_", "guide_step_%d", "engine::LocalizedString::create"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto found = scanLiterals(c.code, "");
        ASSERT_EQ(found.size(), c.expected.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].line, c.expected[i].line) << i;
            EXPECT_EQ(found[i].text, c.expected[i].text) << i;
            EXPECT_EQ(found[i].pattern, c.expected[i].pattern) << i;
            EXPECT_EQ(found[i].call, c.expected[i].call) << i;
        }
    }
}

TEST(SourceLiterals, FormattedNamesExpandAndMatch) {
    EXPECT_EQ(formatWithNumber("res/bimlet/start_icon_%02lld.png", 3), "res/bimlet/start_icon_03.png");
    EXPECT_EQ(withoutLengthModifiers("res/bimlet/start_icon_%02lld.png"), "res/bimlet/start_icon_%02d.png");
    EXPECT_EQ(formatWithNumber("res/%s.png", 1), std::nullopt);
    EXPECT_EQ(formatWithNumber("res/%d_%d.png", 1), std::nullopt);
    EXPECT_TRUE(std::regex_match("res/12L.png", namePattern("res/%dL.png")));
    EXPECT_FALSE(std::regex_match("res/xL.png", namePattern("res/%dL.png")));
    EXPECT_TRUE(std::regex_match("res/a/b_highlight.png", namePattern("res/*_highlight.png")));
    EXPECT_FALSE(std::regex_match("resXa.png", namePattern("res/*.png")));
    EXPECT_FALSE(hasFormatDirective("100%% sure"));
    EXPECT_TRUE(hasFormatDirective("sfx_%s"));
}

} // namespace
