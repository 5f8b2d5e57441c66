#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

// A broken property stops the run the way libFuzzer records a finding (and fails the replay).
#define FUZZ_CHECK(cond, what)                                                                     \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: property broken: %s\n  %s\n", __FILE__, __LINE__, #cond,  \
                         qUtf8Printable(QString(what)));                                           \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
