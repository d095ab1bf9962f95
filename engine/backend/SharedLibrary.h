#pragma once

#include <string>

namespace engine {

// A shared library loaded while the program runs, for what only some runs need (the sound mixer with the first
// sound, libcurl with the first request), so a launch does not wait for it and the libraries it brings. Once loaded
// it stays for the process: such libraries keep process-wide state, some of it torn down by their own exit handlers.
class SharedLibrary {
public:
    // Loads `file`, a name the dynamic loader looks up ("libcurl.so.4"); false, with why in getError(), when it
    // cannot be loaded.
    bool load(const std::string& file);
    // Sets `function` to the library's function `name`; false when the library lacks it, and getError() then names
    // the first function that was missing.
    template <typename Function> bool find(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(_find(name));
        return function != nullptr;
    }
    const std::string& getError() const { return _error; }

private:
    void* _find(const char* name);

    std::string _file;
    void* _handle = nullptr; // never closed
    std::string _error;
};

} // namespace engine
