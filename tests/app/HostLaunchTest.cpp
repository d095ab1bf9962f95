#include "tests/app/HostProcess.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The source each class of the list was loaded from, as the VM's class-loading log names it; empty when it was not
// loaded.
std::map<std::string, std::string> sourcesOf(const std::string& log, const std::vector<std::string>& classes) {
    std::map<std::string, std::string> sources;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        for (const std::string& name : classes) {
            const std::size_t at = line.find(" " + name + " source: ");
            if (at != std::string::npos) sources[name] = line.substr(line.find("source: ", at) + 8);
        }
    }
    return sources;
}

} // namespace

// The host's VM maps the build's class-data archive and takes from it the JDK's start-up classes and the platform
// jar's: an archive the VM refuses (made for another jar, or another build of the VM) would leave every one of them
// to be read, parsed and verified again at each launch.
TEST(HostLaunchTest, TheVmTakesItsClassesFromTheBuildsArchive) {
    if (!HostProcess::isBuilt()) GTEST_SKIP() << "the desktop host is not built";
    TempDataDir run;
    const std::string log = run.getPath() + "classes.log";
    const HostProcess::Result result =
        HostProcess::run({"--headless", "--device", "phone", "--frames", "1", "--data", run.getPath() + "data"},
                         run.getPath(), {{"JAVA_TOOL_OPTIONS", "-Xlog:class+load=info:file=" + log}}, 60);
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::vector<std::string> classes = {"java.lang.Object", "org.plinkit.app.AppActivity",
                                              "org.plinkit.app.ToboRobotHelper", "org.plinkit.app.SimulatedRobot"};
    const std::map<std::string, std::string> sources = sourcesOf(log, classes);
    for (const std::string& name : classes) {
        ASSERT_TRUE(sources.count(name)) << name << " was not loaded";
        EXPECT_EQ(sources.at(name), "shared objects file") << name;
    }
}
