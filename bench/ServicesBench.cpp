#include "engine/services/FileUtils.h"
#include "engine/services/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

// Every label reads the language, so this lookup sits on the path of every screen build.
void BM_ReadLanguageDefault(benchmark::State& state) {
    UserDefaults::getInstance()->setIntegerForKey("selectedLang", 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(UserDefaults::getInstance()->getIntegerForKey("selectedLang", 0));
}
BENCHMARK(BM_ReadLanguageDefault);

// Every sprite resolves its file; after the first time the answer comes from the cache.
void BM_ResolveCachedResource(benchmark::State& state) {
    auto* files = FileUtils::getInstance();
    std::string root = files->getWritablePath() + "res/";
    files->createDirectory(root + "res");
    files->writeStringToFile("x", root + "res/x.png");
    files->setResourceRoot(root);
    files->setSearchResolutionsOrder({"hd"});
    for (auto _ : state)
        benchmark::DoNotOptimize(files->fullPathForFilename("res/x.png"));
}
BENCHMARK(BM_ResolveCachedResource);

} // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/plinkit-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    FileUtils::getInstance()->setWritablePath(pattern);
    UserDefaults::getInstance()->reloadFromWritablePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return 0;
}
