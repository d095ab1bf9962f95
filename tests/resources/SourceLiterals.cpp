/*
 * Turns C++ source text into a flat list of tokens and derives, for each string literal in it, the
 * whole built expression and the call around it. The lexer must finish first, because a bracket
 * learns the index of its partner only when the closing one is read, and the context step jumps
 * over whole groups by those indices. Scanning a folder tree is the same work repeated per file.
 * The functions at the end take the resulting names, with their printf directives and '*', and
 * share one directive regex whose group numbers they rely on.
 */
#include "tests/resources/SourceLiterals.h"

#include "tests/resources/ResourceTree.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>

namespace resources {

namespace {

// Word is wider than it sounds: it also holds numbers, character literals and whole qualified
// names. Open and Close cover round, square and curly brackets alike.
enum class Kind { Literal, Word, Punct, Open, Close };

// Links between tokens are indices into the token vector, not pointers, so they stay valid while
// the vector grows. In f("a") the tokens are 0 to 3: brackets 1 and 3 match each other, and
// literal 2 has enclosing 1.
struct Token {
    Kind kind;
    std::string text;
    int line = 0;
    int enclosing = -1; // the innermost open bracket around the token
    int match = -1;     // for brackets: the index of the other one
};

bool isIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

class Lexer {
public:
    // Only a reference to the text is kept, so the string must outlive the lexer.
    explicit Lexer(const std::string& code) : _code(code) {}

    // A single pass that hands its tokens out by move, so a Lexer is good for one run. The newline
    // test comes before the general white space test, because isspace() accepts a newline too and
    // the line count would be lost.
    std::vector<Token> run() {
        while (_at < _code.size()) {
            char c = _code[_at];
            if (c == '\n') {
                ++_line;
                ++_at;
                _lineStart = true;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++_at;
            } else if (startsWith("//")) {
                // Stops at the newline without taking it, so that the main loop counts the line
                // and sets _lineStart.
                while (_at < _code.size() && _code[_at] != '\n')
                    ++_at;
            } else if (startsWith("/*")) {
                size_t end = _code.find("*/", _at + 2);
                end = end == std::string::npos ? _code.size() : end + 2;
                _line += static_cast<int>(
                    std::count(_code.begin() + static_cast<long>(_at), _code.begin() + static_cast<long>(end), '\n'));
                _at = end;
            } else {
                bool lineStart = _lineStart;
                _lineStart = false;
                // Include lines are dropped whole, or a quoted header name would be reported as a
                // literal. Other directives are read as ordinary tokens, so a literal inside a
                // #define is still found.
                if (c == '#' && lineStart && directiveIs("include")) {
                    while (_at < _code.size() && _code[_at] != '\n')
                        ++_at;
                } else if (c == '"' || (isIdentStart(c) && literalPrefixLength() > 0)) {
                    // Tested before word(), which would otherwise take the prefix of L"x" as a
                    // name of its own.
                    stringLiteral();
                } else if (c == '\'') {
                    charLiteral();
                } else if (isIdentStart(c) || std::isdigit(static_cast<unsigned char>(c))) {
                    word();
                } else {
                    punct();
                }
            }
        }
        return std::move(_tokens);
    }

private:
    bool startsWith(const char* text) const {
        return _code.compare(_at, std::char_traits<char>::length(text), text) == 0;
    }

    // Blanks between '#' and the name are allowed, as in "#  include". Only the beginning of the
    // name is compared, so a longer directive that starts with it matches as well.
    bool directiveIs(const char* name) const {
        size_t p = _at + 1;
        while (p < _code.size() && (_code[p] == ' ' || _code[p] == '\t'))
            ++p;
        return _code.compare(p, std::char_traits<char>::length(name), name) == 0;
    }

    // The length of an encoding or raw prefix directly before a quote (u8, u, U, L, R and their raw forms).
    size_t literalPrefixLength() const {
        // The quote has to follow directly, so u8"x" gives 2 while a variable named u8 gives 0.
        // The check of the character before keeps the tail of a longer identifier from passing as
        // a prefix.
        for (const char* prefix : {"u8R", "uR", "UR", "LR", "u8", "R", "u", "U", "L"}) {
            size_t n = std::char_traits<char>::length(prefix);
            if (_code.compare(_at, n, prefix) == 0 && _at + n < _code.size() && _code[_at + n] == '"' &&
                (_at == 0 || !isIdentChar(_code[_at - 1])))
                return n;
        }
        return 0;
    }

    void stringLiteral() {
        // Taken before the text is read, since a raw string can move _line on by several lines.
        int line = _line;
        size_t prefix = _code[_at] == '"' ? 0 : literalPrefixLength();
        bool raw = prefix > 0 && _code[_at + prefix - 1] == 'R';
        _at += prefix + 1;
        std::string text;
        if (raw) {
            size_t open = _code.find('(', _at);
            // The closing mark includes the delimiter: for R"re(a)b)re" it is )re", so the first
            // ')' stays in the text. Without an opening parenthesis the text is empty and the rest
            // of the code is consumed.
            std::string close = ")" + _code.substr(_at, open == std::string::npos ? 0 : open - _at) + "\"";
            size_t start = open == std::string::npos ? _code.size() : open + 1;
            size_t end = _code.find(close, start);
            if (end == std::string::npos) end = _code.size();
            text = _code.substr(start, end - start);
            _line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
            // The clamp matters when the closing mark was not found: end is then already the size
            // of the code.
            _at = std::min(_code.size(), end + close.size());
        } else {
            // Stopping at a newline limits an unclosed quote to the rest of its line.
            while (_at < _code.size() && _code[_at] != '"' && _code[_at] != '\n') {
                // The backslash and its character are taken together, so an escaped quote does not
                // end the literal.
                if (_code[_at] == '\\' && _at + 1 < _code.size()) {
                    text += escaped(_code[_at + 1]);
                    _at += 2;
                } else {
                    text += _code[_at++];
                }
            }
            if (_at < _code.size() && _code[_at] == '"') ++_at;
        }
        while (_at < _code.size() && isIdentChar(_code[_at]))
            ++_at; // a user-defined suffix, as in "x"s
        // Comments and white space leave no token, so literals separated by them or by line breaks
        // are joined too. The joined token keeps the line of its first part.
        if (!_tokens.empty() && _tokens.back().kind == Kind::Literal) {
            _tokens.back().text += text; // "a" "b" is one literal
        } else {
            push(Kind::Literal, text, line);
        }
    }

    static std::string escaped(char c) {
        switch (c) {
        case 'n':
            return "\n";
        case 't':
            return "\t";
        case 'r':
            return "\r";
        case '0':
            // Built with a length, because the plain literal "\0" would convert to an empty
            // string.
            return std::string(1, '\0');
        default:
            return std::string(1, c); // \\ \" \' and anything rarer kept as its character
        }
    }

    // Read as a unit so that '"' does not start a string. A backslash at the very end can carry
    // _at one past the text, which the '<' comparisons and substr() tolerate.
    void charLiteral() {
        size_t start = _at++;
        while (_at < _code.size() && _code[_at] != '\'' && _code[_at] != '\n')
            _at += _code[_at] == '\\' ? 2 : 1;
        if (_at < _code.size() && _code[_at] == '\'') ++_at;
        push(Kind::Word, _code.substr(start, _at - start), _line);
    }

    // Together with punct() this builds qualified names: for LocalizedString::create a word is
    // pushed, punct() appends "::" to it, and the next word is appended in turn, leaving one
    // token.
    void word() {
        size_t start = _at;
        if (std::isdigit(static_cast<unsigned char>(_code[_at]))) {
            // Digit separators and exponents belong to the number: 1'000, 1.5e3f.
            while (_at < _code.size() && (isIdentChar(_code[_at]) || _code[_at] == '.' || _code[_at] == '\''))
                ++_at;
            push(Kind::Word, _code.substr(start, _at - start), _line);
            return;
        }
        while (_at < _code.size() && isIdentChar(_code[_at]))
            ++_at;
        std::string name = _code.substr(start, _at - start);
        if (!_tokens.empty() && _tokens.back().kind == Kind::Word && _tokens.back().text.ends_with("::")) {
            _tokens.back().text += name; // a qualified name is one word: LocalizedString::create
        } else {
            push(Kind::Word, name, _line);
        }
    }

    void punct() {
        // Three-character operators stand before the two-character ones, so the first hit is the
        // longest: "<<=" must not be read as "<<", which walk() takes for a join.
        static const std::vector<std::string> longest = {
            "<<=", ">>=", "->*", "...", "<=>", "::", "<<", ">>", "+=", "-=", "*=", "/=", "%=",
            "&=",  "|=",  "^=",  "==",  "!=",  "<=", ">=", "&&", "||", "++", "--", "->"};
        std::string op(1, _code[_at]);
        for (const auto& candidate : longest) {
            if (startsWith(candidate.c_str())) {
                op = candidate;
                break;
            }
        }
        _at += op.size();
        // A leading "::" becomes a Word of its own, and the name after it is appended, giving
        // "::name".
        if (op == "::") {
            if (!_tokens.empty() && _tokens.back().kind == Kind::Word) {
                _tokens.back().text += "::";
            } else {
                push(Kind::Word, "::", _line);
            }
            return;
        }
        char c = op[0];
        if (op.size() == 1 && (c == '(' || c == '[' || c == '{')) {
            // Pushed before its index goes onto _open, so the bracket's own enclosing is the one
            // outside it.
            push(Kind::Open, op, _line);
            _open.push_back(static_cast<int>(_tokens.size()) - 1);
        } else if (op.size() == 1 && (c == ')' || c == ']' || c == '}')) {
            // An unbalanced close (a macro's half, say) is kept as a token but matches nothing.
            int opener = _open.empty() ? -1 : _open.back();
            // Popped before the push, so a closing bracket has the same enclosing as its opener.
            // Pairing goes by nesting alone and does not compare the kinds of bracket. An opener
            // that is never closed keeps match -1.
            if (!_open.empty()) _open.pop_back();
            push(Kind::Close, op, _line);
            _tokens.back().match = opener;
            if (opener >= 0) _tokens[static_cast<size_t>(opener)].match = static_cast<int>(_tokens.size()) - 1;
        } else {
            push(Kind::Punct, op, _line);
        }
    }

    void push(Kind kind, std::string text, int line) {
        Token token{kind, std::move(text), line};
        token.enclosing = _open.empty() ? -1 : _open.back();
        _tokens.push_back(std::move(token));
    }

    const std::string& _code;
    size_t _at = 0;
    int _line = 1;
    bool _lineStart = true;
    std::vector<Token> _tokens;
    // Indices of the brackets still open, innermost last.
    std::vector<int> _open;
};

bool isStringConversion(const std::string& word) {
    static const std::set<std::string> conversions = {"std::string", "string", "std::string_view", "string_view"};
    return conversions.count(word) > 0;
}

// Punctuation that keeps an operand going ("*it", "a.b", "p->name"); every other operator ends the expression.
bool isOperandPunct(const std::string& op) {
    // "+" and "<<" are absent because walk() has to stop there to begin the next operand.
    static const std::set<std::string> inside = {".", "->", "*", "&", "!", "~", "-", "/", "%"};
    return inside.count(op) > 0;
}

// Keywords are Word tokens like any name, so walking left through return name + ".png" would
// otherwise take "return" into the operand.
bool endsExpression(const Token& token) {
    static const std::set<std::string> keywords = {"return", "case", "throw", "else", "do", "co_return", "co_yield"};
    return token.kind == Kind::Word && keywords.count(token.text) > 0;
}

// Looks outward from one literal in the finished token list. The range _lo to _hi, both inclusive,
// is what counts as the literal: one token, or the four of a string conversion around it. The
// token vector is held by reference and must outlive the object.
class LiteralContext {
public:
    LiteralContext(const std::vector<Token>& tokens, size_t at) : _tokens(tokens), _lo(at), _hi(at) {
        // std::string("res/") counts as the literal itself.
        if (at >= 2 && at + 1 < tokens.size() && tokens[at - 1].kind == Kind::Open && tokens[at - 1].text != "[" &&
            tokens[at - 1].match == static_cast<int>(at + 1) && tokens[at - 2].kind == Kind::Word &&
            isStringConversion(tokens[at - 2].text)) {
            // For std::string("res/") at tokens 0 to 3, at is 2, _lo becomes 0 and _hi 3. That is
            // why pattern() finds the text at _lo + 2.
            _lo = at - 2;
            _hi = at + 1;
        }
    }

    // Climbs from bracket to enclosing bracket until one has a name in front that is not a string
    // conversion. A nameless '(' is passed through, but a nameless '{' or '[' ends the climb with
    // an empty result, as in f({"a"}).
    std::string call() const {
        int open = _tokens[_lo].enclosing;
        while (open >= 0) {
            const Token& bracket = _tokens[static_cast<size_t>(open)];
            std::string name = open > 0 && _tokens[static_cast<size_t>(open) - 1].kind == Kind::Word
                                   ? _tokens[static_cast<size_t>(open) - 1].text
                                   : "";
            // Braces after a name open a class or namespace body far more often than they call anything.
            bool lookThrough = name.empty() ? bracket.text == "(" : isStringConversion(name);
            if (!lookThrough) return bracket.text == "(" ? name : "";
            open = bracket.enclosing;
        }
        return "";
    }

    std::string pattern() const {
        std::vector<std::string> before, after;
        bool unknownStart = walk(-1, before);
        walk(+1, after);
        std::string callName = call();
        // The string being appended to has unknown content, just like the left side of a '+='.
        if (callName == "append" || callName.ends_with(".append") || callName.ends_with("::append"))
            unknownStart = true;
        if (before.empty() && after.empty() && !unknownStart) return "";
        std::string out = unknownStart ? "*" : "";
        for (auto it = before.rbegin(); it != before.rend(); ++it)
            out += *it;
        out += _tokens[_hi == _lo ? _lo : _lo + 2].text;
        for (const auto& piece : after)
            out += piece;
        // One '*' for a run of unknown operands.
        out.erase(std::unique(out.begin(), out.end(), [](char a, char b) { return a == '*' && b == '*'; }), out.end());
        return out;
    }

private:
    // Collects the operands joined to the literal on one side, nearest first; true when the expression goes on to
    // the left with a '+=', which means an unknown text comes before everything collected.
    bool walk(int step, std::vector<std::string>& pieces) const {
        // Signed, so that a walk to the left can reach -1 and end the loop.
        const long end = static_cast<long>(_tokens.size());
        long at = static_cast<long>(step < 0 ? _lo : _hi) + step;
        auto isJoin = [](const Token& token) {
            return token.kind == Kind::Punct && (token.text == "+" || token.text == "<<");
        };
        while (at >= 0 && at < end) {
            const Token& join = _tokens[static_cast<size_t>(at)];
            if (!isJoin(join)) return step < 0 && join.kind == Kind::Punct && join.text == "+=";
            at += step;
            std::vector<size_t> operand;
            while (at >= 0 && at < end) {
                const Token& token = _tokens[static_cast<size_t>(at)];
                bool intoGroup = step < 0 ? token.kind == Kind::Close : token.kind == Kind::Open;
                bool outOfGroup = step < 0 ? token.kind == Kind::Open : token.kind == Kind::Close;
                // A bracketed group is taken whole by jumping to its partner, so the comma in f(a,
                // b) + "x" does not end the operand.
                if (intoGroup && token.match >= 0) {
                    for (long k = std::min<long>(at, token.match); k <= std::max<long>(at, token.match); ++k)
                        operand.push_back(static_cast<size_t>(k));
                    at = token.match + step;
                    continue;
                }
                // A bracket that leads out of the group encloses the literal itself, so the
                // expression ends there.
                if (intoGroup || outOfGroup || endsExpression(token)) break;
                if (token.kind == Kind::Punct && !isOperandPunct(token.text)) break;
                operand.push_back(static_cast<size_t>(at));
                at += step;
            }
            if (operand.empty()) break;
            // A walk to the left gathers tokens backwards but groups forwards, while pieceText()
            // expects source order.
            std::sort(operand.begin(), operand.end());
            pieces.push_back(pieceText(operand));
        }
        return false;
    }

    // Needs a non-empty operand in source order. The to_string call must span the whole operand to
    // become "%d"; with anything after its closing bracket the piece is "*".
    std::string pieceText(const std::vector<size_t>& operand) const {
        if (operand.size() == 1 && _tokens[operand[0]].kind == Kind::Literal) return _tokens[operand[0]].text;
        const Token& first = _tokens[operand[0]];
        if (operand.size() > 1 && first.kind == Kind::Word &&
            (first.text == "std::to_string" || first.text == "to_string") && _tokens[operand[1]].kind == Kind::Open &&
            _tokens[operand[1]].match == static_cast<int>(operand.back()))
            return "%d";
        if (operand.size() == 4 && _tokens[operand[0]].kind == Kind::Word &&
            isStringConversion(_tokens[operand[0]].text) && _tokens[operand[1]].kind == Kind::Open &&
            _tokens[operand[2]].kind == Kind::Literal)
            return _tokens[operand[2]].text;
        return "*";
    }

    const std::vector<Token>& _tokens;
    size_t _lo, _hi;
};

// Groups are 1 flags, 2 width, 3 precision, 4 length and 5 conversion: "%02lld" splits into "0",
// "2", nothing, "ll" and "d". The regex is static because the iterators below keep a pointer to
// it.
const std::regex& directive() {
    static const std::regex re(R"(%([-+ #0]*)([0-9]*)(\.[0-9]+)?(hh|h|ll|l|j|z|t|L)?([diouxXeEfgGcsp%]))");
    return re;
}

} // namespace

std::vector<CodeLiteral> scanLiterals(const std::string& code, const std::string& file) {
    std::vector<Token> tokens = Lexer(code).run();
    std::vector<CodeLiteral> out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Kind::Literal) continue;
        LiteralContext context(tokens, i);
        // The order must follow the fields of CodeLiteral. Pattern and call are both strings, so
        // swapping them would still compile.
        out.push_back({file, tokens[i].line, tokens[i].text, context.pattern(), context.call()});
    }
    return out;
}

std::vector<std::string> systemSourceFiles() {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    const fs::path root(PLINKIT_SOURCE_DIR);
    for (const char* folder : {"robot", "ui", "blocks", "editor", "app"}) {
        std::error_code error;
        // The error_code overload reports a missing folder as false instead of throwing, and that
        // folder is skipped.
        if (!fs::is_directory(root / folder, error)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, error)) {
            auto extension = entry.path().extension();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                files.push_back(entry.path().lexically_relative(root).generic_string());
        }
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<CodeLiteral> scanSystemCode() {
    std::vector<CodeLiteral> all;
    for (const auto& file : systemSourceFiles()) {
        auto code = readFile(std::string(PLINKIT_SOURCE_DIR) + "/" + file);
        // A file that cannot be read adds no literals and stops nothing.
        if (!code) continue;
        auto literals = scanLiterals(*code, file);
        all.insert(all.end(), literals.begin(), literals.end());
    }
    return all;
}

bool hasFormatDirective(const std::string& name) {
    if (name.find('*') != std::string::npos) return true;
    for (std::sregex_iterator it(name.begin(), name.end(), directive()), end; it != end; ++it)
        if ((*it)[5] != "%") return true;
    return false;
}

// Alternates escaped plain text with one expression per directive: "a_%02d.wav" becomes
// "a_-?[0-9]+\.wav". The width is not enforced, so "a_7.wav" matches too. A '*' may stand for
// nothing, whereas a text directive needs at least one character.
std::regex namePattern(const std::string& name) {
    std::string re;
    size_t last = 0;
    auto literal = [&](size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) {
            char c = name[k];
            if (c == '*') {
                re += ".*";
            } else {
                if (std::string("\\^$.|?+()[]{}").find(c) != std::string::npos) re += '\\';
                re += c;
            }
        }
    };
    for (std::sregex_iterator it(name.begin(), name.end(), directive()), end; it != end; ++it) {
        literal(last, static_cast<size_t>(it->position()));
        char conversion = (*it)[5].str()[0];
        if (conversion == '%') {
            re += "%";
        } else if (conversion == 'x' || conversion == 'X') {
            re += "[0-9a-fA-F]+";
        } else if (std::string("diou").find(conversion) != std::string::npos) {
            re += "-?[0-9]+";
        } else {
            re += ".+";
        }
        last = static_cast<size_t>(it->position() + it->length());
    }
    literal(last, name.size());
    return std::regex(re);
}

// Rebuilds the name as a format for a long long, since the argument and its length modifier must
// agree: "icon_%02d.png" turns into "icon_%02lld.png" and with 7 gives "icon_07.png".
std::optional<std::string> formatWithNumber(const std::string& name, long long number) {
    std::string format;
    int integers = 0;
    size_t last = 0;
    for (std::sregex_iterator it(name.begin(), name.end(), directive()), end; it != end; ++it) {
        format += name.substr(last, static_cast<size_t>(it->position()) - last);
        last = static_cast<size_t>(it->position() + it->length());
        char conversion = (*it)[5].str()[0];
        if (conversion == '%') {
            // Stays doubled, because snprintf() makes a single percent sign of it.
            format += "%%";
            continue;
        }
        if (conversion != 'd' && conversion != 'i' && conversion != 'u') return std::nullopt;
        ++integers;
        format += "%" + (*it)[1].str() + (*it)[2].str() + "lld";
    }
    format += name.substr(last);
    // Checked after the loop, so a name without any integer directive is turned away as well.
    if (integers != 1 || name.find('*') != std::string::npos) return std::nullopt;
    // A result longer than 511 characters is cut there.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format.c_str(), number);
    return std::string(buffer);
}

// Leaves out group 4 only, so "%-5.2Lf" becomes "%-5.2f" and "%%" stays as it is.
std::string withoutLengthModifiers(const std::string& name) {
    return std::regex_replace(name, directive(), "%$1$2$3$5");
}

} // namespace resources
