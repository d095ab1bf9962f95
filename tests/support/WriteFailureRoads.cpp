/*
 * Builds the list of failing writes, three set through the FileUtils singleton and one through a
 * real limit, each undone by its own stop.
 */
#include "tests/support/WriteFailureRoads.h"

#include "engine/services/FileUtils.h"
#include "tests/support/ScopedFileSizeLimit.h"

#include <cerrno>
#include <memory>

using engine::FileUtils;

std::vector<WriteFailureRoad> writeFailureRoads() {
    // Static, so the limit outlives this call: start and stop run later and share it without
    // capturing it, whichever list they came from.
    static std::unique_ptr<ScopedFileSizeLimit> limit;
    auto seam = [](const char* what, int error, const char* reasonKey) {
        return WriteFailureRoad{what, error, reasonKey, [error] { FileUtils::getInstance()->setWriteFault(error); },
                                [] { FileUtils::getInstance()->setWriteFault(0); }};
    };
    return {
        seam("no space", ENOSPC, "save_failed_no_space"),
        seam("read-only", EROFS, "save_failed_read_only"),
        seam("name too long", ENAMETOOLONG, "save_failed_name_too_long"),
        {"a file-size limit", EFBIG, "save_failed_no_space", [] { limit = std::make_unique<ScopedFileSizeLimit>(4); },
         [] { limit.reset(); }},
    };
}
