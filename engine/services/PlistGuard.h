#pragma once

#include <cstddef>

namespace engine {

// Decides, before libplist sees a document, whether libplist can take it. libplist aborts on a NUL inside a string,
// recurses once per nesting level while parsing and freeing (a deep document overflows the stack), expands shared
// binary objects into copies (a small file can stand for billions of nodes), and slows down quadratically with the
// keys of one dictionary. A stored file that crashed the app would crash it at every start, so whatever this refuses
// is treated as an unreadable file. Works on bytes in memory and never recurses.
class PlistGuard {
public:
    // Containers (dict, array) nested below the top one; deeper documents are refused.
    static constexpr int kMaxDepth = 256;
    // Elements or objects in the whole document, each shared binary object counted once per reference.
    static constexpr std::size_t kMaxNodes = 200000;
    static constexpr std::size_t kMaxBytes = 32u << 20;

    // Null when the document may be handed to libplist; else a short reason for the log.
    static const char* check(const char* data, std::size_t size);

private:
    static const char* _checkXml(const char* data, std::size_t size);
    static const char* _checkBinary(const unsigned char* data, std::size_t size);
};

} // namespace engine
