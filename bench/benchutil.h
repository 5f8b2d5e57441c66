#pragma once

#include "platform/db/errors.h"

#include <QElapsedTimer>
#include <QString>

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

// One line of the summary table ./kolva bench prints: what was measured, its figure, the
// ratio to its reference (0 when it has none), the target and whether it was met.
inline void row(const char* measure, double figure, const char* unit, double ratio,
                const char* target, bool met) {
    std::printf("KOLVA-BENCH|%s|%.1f %s|%s|%s|%s\n", measure, figure, unit,
                ratio > 0 ? qPrintable(QString::number(ratio, 'f', 2) + "x") : "-", target,
                met ? "met" : "NOT MET");
    std::fflush(stdout);
}

// A figure without a target of its own.
inline void info(const char* measure, double figure, const char* unit, double ratio) {
    std::printf("KOLVA-BENCH|%s|%.1f %s|%s|-|-\n", measure, figure, unit,
                ratio > 0 ? qPrintable(QString::number(ratio, 'f', 2) + "x") : "-");
    std::fflush(stdout);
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
