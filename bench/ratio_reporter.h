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
    std::map<std::string, double> cpuTimes;
    // The time of the first benchmark whose name starts with `name`, 0 when none ran.
    double time(const std::string &name) const { return first(times, name); }
    // The same in processor time, which a machine busy with other work disturbs less.
    double cpuTime(const std::string &name) const { return first(cpuTimes, name); }
    // A counter of the first benchmark whose name starts with `name`, 0 when none.
    double counter(const std::string &name, const std::string &counterName) const
    {
        for (const auto &[n, c] : counters)
            if (n.rfind(name, 0) == 0)
                return c.count(counterName) ? double(c.at(counterName)) : 0;
        return 0;
    }
    std::map<std::string, benchmark::UserCounters> counters;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
            cpuTimes[r.benchmark_name()] = r.GetAdjustedCPUTime();
            counters[r.benchmark_name()] = r.counters;
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    static double first(const std::map<std::string, double> &m, const std::string &name)
    {
        for (const auto &[n, t] : m)
            if (n.rfind(name, 0) == 0)
                return t;
        return 0;
    }
};
