#pragma once

// Whether this program is the sanitizer build's: its allocator keeps the books on memory, and its leak check at exit
// takes a while of its own.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLINKIT_SANITIZER_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(PLINKIT_SANITIZER_BUILD)
#define PLINKIT_SANITIZER_BUILD 1
#endif

#ifdef PLINKIT_SANITIZER_BUILD
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif
