// Preloaded into the host by the tests (LD_PRELOAD): the name lookup of PLINKIT_TEST_HANGING_NAME, and of every
// name under it, never answers, as when no name server replies; the lookup notes that it began by creating the file
// PLINKIT_TEST_LOOKUP_STARTED. Every other name is looked up as usual.

#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

bool isUnder(const char* name, const char* domain) {
    const std::size_t n = std::strlen(name);
    const std::size_t d = std::strlen(domain);
    if (d == 0 || n < d || std::strcmp(name + n - d, domain) != 0) return false;
    return n == d || name[n - d - 1] == '.';
}

} // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** results) {
    const char* hanging = std::getenv("PLINKIT_TEST_HANGING_NAME");
    if (node && hanging && isUnder(node, hanging)) {
        if (const char* started = std::getenv("PLINKIT_TEST_LOOKUP_STARTED")) {
            const int fd = ::open(started, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd >= 0) ::close(fd);
        }
        for (;;)
            ::pause();
    }
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto real = reinterpret_cast<Lookup>(::dlsym(RTLD_NEXT, "getaddrinfo"));
    return real ? real(node, service, hints, results) : EAI_SYSTEM;
}
