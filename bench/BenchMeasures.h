#pragma once

// What the benches take of their samples and of the process.

#include <algorithm>
#include <cstddef>
#include <vector>

#include <time.h>

// The middle sample, the upper one of an even count.
inline double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A table's "met?" cell.
inline const char* Met(bool met) {
    return met ? "yes" : "**no**";
}

// A timer's elapsed time, ms (a QElapsedTimer).
template <class TTimer> double Ms(const TTimer& elapsed) {
    return double(elapsed.nsecsElapsed()) / 1e6;
}

// The process's processor time, ms: what a measure costs whatever else the machine runs.
inline double ProcessCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
