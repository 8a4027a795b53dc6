#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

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
    double median(const std::string& name)
    {
        std::vector<double>& t = m_times[name];
        if (t.empty())
            return 0;
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> m_times;
};
