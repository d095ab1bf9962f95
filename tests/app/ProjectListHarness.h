#pragma once

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/PopupHarness.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class ProjectManage;

// The popup fixture with the app shell's state made fresh: an empty project store, the start guide already seen
// (unless a test says otherwise), English texts, and the video list requested from a loopback server that answers
// 404 until a test scripts it.
class ProjectListHarness : public PopupHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the running scene by a new project list on the tab and lets it take over.
    ProjectManage* showProjectList(int tab);
    ProjectManage* projectList() const;
    // Frames until the condition holds or the time is up; false on time-out.
    bool pumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
    // Taps the row of the list's table (scrolled into sight first).
    void tapRow(std::size_t row);
    std::string videoCachePath() const;

    std::unique_ptr<LoopbackHttpServer> server;
};
