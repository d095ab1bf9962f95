#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function once, at the instant its turn comes. What the function captures lives as long as the action;
// a function that must keep something alive (a robot, a popup) captures a strong reference to it.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    void update(float time) override;

private:
    explicit CallFunc(std::function<void()> function) : _function(std::move(function)) {}

    std::function<void()> _function;
};

} // namespace engine
