#pragma once

// The console reporter that also keeps each benchmark's time, so a program can print
// its ratio to the bare engine after the runs.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    // The time of the first benchmark whose name starts with `name`, 0 when none ran.
    double time(const std::string &name) const
    {
        for (const auto &[n, t] : times)
            if (n.rfind(name, 0) == 0)
                return t;
        return 0;
    }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
