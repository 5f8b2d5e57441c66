#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

// What every benchmark here measures with: wall time of one step, and the middle of several.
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

} // namespace benchtiming
