// User defaults: any bytes stored as the defaults file are read without harm, and a value set afterwards is written
// and reads back.

#include "engine/services/FileUtils.h"
#include "engine/services/UserDefaults.h"
#include "fuzz/FuzzHarness.h"

#include <string>

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::start();
    FuzzHarness::clearWritablePath();
    UserDefaults* defaults = UserDefaults::getInstance();
    FileUtils::getInstance()->writeStringToFile(FuzzHarness::toText(data, size), defaults->getFilePath());

    defaults->reloadFromWritablePath();
    const int language = defaults->getIntegerForKey("selectedLang", -1);
    const bool guideShown = defaults->getBoolForKey("isstartGuideShown", false);
    defaults->setIntegerForKey("selectedLang", language == 7 ? 8 : 7);
    defaults->setBoolForKey("isstartGuideShown", !guideShown);
    defaults->flush();

    defaults->reloadFromWritablePath();
    FuzzHarness::check(defaults->getIntegerForKey("selectedLang", -1) == (language == 7 ? 8 : 7),
                       "a number set reads back");
    FuzzHarness::check(defaults->getBoolForKey("isstartGuideShown", guideShown) == !guideShown,
                       "a flag set reads back");
    return 0;
}
