// The video list: any downloaded or cached text is read without harm, and what it gives are whole entries.

#include "app/VideoEntity.h"
#include "fuzz/FuzzHarness.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<VideoEntity> videos;
    const bool parsed = VideoEntity::parseVideoList(FuzzHarness::toText(data, size), videos);
    FuzzHarness::check(parsed || videos.empty(), "a list that does not parse adds nothing");
    return 0;
}
