/*
 * Finds the folder's single project through its index file, parses the program and follows each
 * head's nested blocks to list their types.
 */
#include "tests/app/StoredChains.h"

#include "engine/services/FileUtils.h"

#include <rapidjson/document.h>

using namespace engine;

std::vector<std::vector<int>> readStoredChains(const std::string& dataDir) {
    FileUtils* files = FileUtils::getInstance();
    // The folder name must not be empty, since back() needs a last character.
    const std::string folder = dataDir.back() == '/' ? dataDir : dataDir + "/";
    const ValueMap index = files->getValueMapFromFile(folder + "filesDict.txt");
    if (index.size() != 1) return {};
    rapidjson::Document program;
    program.Parse(files->getStringFromFile(folder + "projects/" + index.begin()->first).c_str());
    if (!program.IsObject() || !program.HasMember("blocks") || !program["blocks"].IsArray()) return {};
    std::vector<std::vector<int>> chains;
    for (const rapidjson::Value& head : program["blocks"].GetArray()) {
        std::vector<int>& types = chains.emplace_back();
        // A head of type 0 whose nextBlock has type 5 gives 0, 5. A type that is not an integer is
        // kept as -1, while a block without a type ends the chain.
        for (const rapidjson::Value* block = &head; block && block->IsObject() && block->HasMember("type");
             block = block->HasMember("nextBlock") ? &(*block)["nextBlock"] : nullptr)
            types.push_back((*block)["type"].IsInt() ? (*block)["type"].GetInt() : -1);
    }
    return chains;
}
