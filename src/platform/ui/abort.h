#pragma once

#include <exception>
#include <utility>

namespace kolva::ui {

// Ends an event handler after a check has already told the user what is wrong: the guard
// around every handler swallows it and shows nothing more.
class Abort final : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void abort() {
    throw Abort();
}

// Runs a check whose rejection has already been told, and goes on after it.
template <class Check> void tolerateAbort(Check&& check) {
    try {
        std::forward<Check>(check)();
    } catch (const Abort&) {
    }
}

} // namespace kolva::ui
