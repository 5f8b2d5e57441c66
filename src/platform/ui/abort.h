#pragma once

#include <exception>

namespace kolva::ui {

// Ends an event handler after a check has already told the user what is wrong: the guard
// around every handler swallows it and shows nothing more.
class Abort final : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void abort() { throw Abort(); }

} // namespace kolva::ui
