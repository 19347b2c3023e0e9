#pragma once

// How the Google Benchmark programs register their measures.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

// Every measure is repeated and reported by its aggregates only: the script reads medians. The
// benchmark is returned for what one measure adds (its own timing).
template <class... TArgs>
auto* Register(const std::string& name, benchmark::TimeUnit unit, int repetitions,
               TArgs&&... args) {
    return benchmark::RegisterBenchmark(name.c_str(), std::forward<TArgs>(args)...)
        ->Unit(unit)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}
