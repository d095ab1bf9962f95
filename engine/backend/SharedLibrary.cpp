/*
 * Wraps dlopen and dlsym: lookups succeed only after load has, and the first error text is kept
 * until the next load clears it.
 */
#include "engine/backend/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::load(const std::string& file) {
    _file = file;
    _error.clear();
    _handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (_handle) return true;
    const char* why = ::dlerror();
    _error = why ? why : "cannot load " + file;
    return false;
}

void* SharedLibrary::_find(const char* name) {
    void* symbol = _handle ? ::dlsym(_handle, name) : nullptr;
    if (!symbol && _error.empty()) _error = _file + " lacks " + name;
    return symbol;
}

} // namespace engine
