#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// The name suffix of a benchmark run on `size` items, "_" and the size. Built by appending: GCC 12
// warns (-Wrestrict) on a literal put before a temporary string.
inline std::string SizeSuffix(int size)
{
    std::string suffix = "_";
    return suffix += std::to_string(size);
}

// Prints the runs as the console does and keeps each run's time per iteration by benchmark name,
// so that benchmarks run in several rounds can print the ratios of their medians at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            m_times[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    // The median time per iteration of the benchmark's rounds; 0 when it did not run.
    double median(const std::string& name) const
    {
        auto found = m_times.find(name);
        if (found == m_times.end() || found->second.empty())
            return 0;
        std::vector<double> t = found->second;
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    }
    // The median of the ratios of two benchmarks' times round by round (rounds in the order they
    // ran): the sides of one round ran close together, so load that comes and goes weighs on both.
    double medianRatio(const std::string& name, const std::string& to) const
    {
        auto a = m_times.find(name), b = m_times.find(to);
        if (a == m_times.end() || b == m_times.end() || a->second.empty() || a->second.size() != b->second.size())
            return 0;
        std::vector<double> ratios;
        for (std::size_t i = 0; i < a->second.size(); ++i)
            ratios.push_back(b->second[i] > 0 ? a->second[i] / b->second[i] : 0);
        std::sort(ratios.begin(), ratios.end());
        return ratios[ratios.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> m_times;
};

// Registers `rounds` rounds of the engine and raw SQLite in turn, one iteration each timed in real
// milliseconds, so that other work on the machine weighs on both sides alike.
inline void RegisterAlternatingRounds(int rounds, const char* engine, void (*engineRun)(benchmark::State&), const char* raw,
                                      void (*rawRun)(benchmark::State&))
{
    for (int round = 1; round <= rounds; ++round) {
        benchmark::RegisterBenchmark(engine, engineRun)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(raw, rawRun)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
}
