#pragma once

#include "platform/db/errors.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

// What every benchmark here measures with, and how it reports a failure.
namespace benchtiming {

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F> double millis(F&& step) {
    QElapsedTimer t;
    t.start();
    step();
    return double(t.nsecsElapsed()) / 1e6;
}

// Runs a benchmark; a failure is printed with the server's details and exits with 1.
template <typename F> int runReporting(F&& bench) {
    try {
        return bench();
    } catch (const kolva::db::DatabaseError& e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.technicalText()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
    }
    return 1;
}

} // namespace benchtiming
