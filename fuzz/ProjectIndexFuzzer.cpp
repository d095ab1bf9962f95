// The project index: any bytes stored as "filesDict.txt" are read without harm, the projects they list survive the
// next write of the index, and a new project's record reads back.

#include "blocks/SaveDataManager.h"
#include "engine/base/Value.h"
#include "engine/services/FileUtils.h"
#include "fuzz/FuzzHarness.h"
#include "ui/UiConstants.h"

#include <string>

using namespace engine;

namespace {

constexpr const char* kNewFilename = "fuzz-new";
constexpr const char* kNewTitle = "Fuzz";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::start();
    FuzzHarness::clearWritablePath();
    SaveDataManager* store = SaveDataManager::sharedInstance();
    FileUtils::getInstance()->writeStringToFile(FuzzHarness::toText(data, size), store->getFilesDictPath());

    // The store is one instance for the whole process, so it has to reread the file just written;
    // without this it would still list the previous input's projects.
    store->reloadFromWritablePath();
    // Held as a copy: createProject and the second reload change what the store holds, and the
    // last loop needs the list as it was before them.
    const ValueMap listed = store->getStoringProjectsDict();
    for (const auto& [filename, record] : listed) {
        FuzzHarness::check(SaveDataManager::isPlainFileName(filename), "only plain file names are listed");
        FuzzHarness::check(record.getType() == Value::Type::VECTOR &&
                               record.asValueVector().size() >= SaveDataManager::kRecordSize,
                           "every record has its four values");
        (void)store->loadProjectFromFilename(filename);
    }
    store->createProject(kNewTitle, kNewFilename, "", kProjectTypeBimlet);

    // Reads the index back from disk, so the checks below judge what was written and not what the
    // store still had in memory.
    store->reloadFromWritablePath();
    const ValueMap reread = store->getStoringProjectsDict();
    const auto created = reread.find(kNewFilename);
    FuzzHarness::check(created != reread.end(), "a new project's record reads back");
    FuzzHarness::check(created->second.asValueVector().at(SaveDataManager::kRecordTitle).asString() == kNewTitle,
                       "a new project keeps its title");
    // The input may list "fuzz-new" itself. That name was looked up above, so it is passed over
    // here: from "a" and "fuzz-new", only "a" is tested.
    for (const auto& entry : listed)
        FuzzHarness::check(entry.first == kNewFilename || reread.count(entry.first) == 1,
                           "no listed project is lost by writing the index");
    return 0;
}
