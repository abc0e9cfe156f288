#pragma once

// The console reporter that also keeps each benchmark's time, so a program can print
// its ratio to the bare engine after the runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// A ratio stands only for two sides that came to the same results. Where a pair's sides
// differ, or a run stopped with an error, the program says which, prints no ratio and
// exits with 1: each check goes through sameWork::check (or SkipWithError inside the
// benchmark, before its counters are shown), each ratio is printed only while
// sameWork::failed() is false, and main returns sameWork::exitStatus().
namespace sameWork {
inline std::vector<std::string> &failures()
{
    static std::vector<std::string> f;
    return f;
}
inline void fail(const std::string &what)
{
    std::printf("THE TWO SIDES DIFFER (or a run failed): %s\n", what.c_str());
    failures().push_back(what);
}
// `same` as given; where false, `what` is said and the run fails.
inline bool check(bool same, const std::string &what)
{
    if (!same)
        fail(what);
    return same;
}
inline bool failed() { return !failures().empty(); }
inline int exitStatus()
{
    if (!failed())
        return 0;
    std::printf("\nFAILED, no ratio printed: %zu pair(s) whose sides differ or run(s) that failed\n", failures().size());
    for (const std::string &f : failures())
        std::printf("  %s\n", f.c_str());
    return 1;
}
} // namespace sameWork

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
    // The time of the benchmark `name` (its arguments and options after a "/" aside),
    // 0 when none ran.
    double time(const std::string &name) const { return first(times, name); }
    // The same in processor time, which a machine busy with other work disturbs less.
    double cpuTime(const std::string &name) const { return first(cpuTimes, name); }
    // A counter of the benchmark `name`, 0 when none.
    double counter(const std::string &name, const std::string &counterName) const
    {
        for (const auto &[n, c] : counters)
            if (named(n, name))
                return c.count(counterName) ? double(c.at(counterName)) : 0;
        return 0;
    }
    std::map<std::string, benchmark::UserCounters> counters;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.error_occurred) {
                sameWork::fail(r.benchmark_name() + ": " + r.error_message);
                continue;
            }
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
            cpuTimes[r.benchmark_name()] = r.GetAdjustedCPUTime();
            counters[r.benchmark_name()] = r.counters;
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    // A run's full name ("BM_X/min_time:2.000/manual_time") is of the benchmark "BM_X",
    // not of "BM_"; a name ending in "/" stands for its arguments' first run.
    static bool named(const std::string &run, const std::string &name)
    {
        if (run == name)
            return true;
        const std::string stem = !name.empty() && name.back() == '/' ? name : name + '/';
        return run.rfind(stem, 0) == 0;
    }
    static double first(const std::map<std::string, double> &m, const std::string &name)
    {
        for (const auto &[n, t] : m)
            if (named(n, name))
                return t;
        return 0;
    }
};

// The line of a benchmark that timed the program and the bare engine in turns
// (runInTurns): both medians and their ratio, beside the aim (none where `target` is 0);
// with processor times, a second line of those. Nothing once any pair's sides differed.
inline void PrintInTurns(const RatioReporter &reporter, const std::string &name, const char *what, double target)
{
    const double program = reporter.counter(name, "program_ms"), bare = reporter.counter(name, "bare_ms");
    if (bare <= 0 || sameWork::failed())
        return;
    char aim[32] = "";
    if (target > 0)
        std::snprintf(aim, sizeof aim, "; target %.1f x", target);
    std::printf("  %s, the program and the bare side timed in turns (%.0f pairs, the machine's speed alike for both): "
                "medians %.2f ms and %.2f ms, %.2f x (median of the pairs' ratios %.2f x%s)\n",
                what, reporter.counter(name, "pairs"), program, bare, program / bare, reporter.counter(name, "pair_ratio"), aim);
    const double programCpu = reporter.counter(name, "program_cpu_ms"), bareCpu = reporter.counter(name, "bare_cpu_ms");
    if (bareCpu > 0)
        std::printf("    processor time of every thread: medians %.2f ms and %.2f ms, %.2f x (median of the pairs' ratios "
                    "%.2f x%s)\n",
                    programCpu, bareCpu, programCpu / bareCpu, reporter.counter(name, "cpu_pair_ratio"), aim);
}

// The summary of a list overview's benchmark: BM_OpenOverview, BM_ColumnFilter and
// BM_WholeList of the overview against BM_BareQuery, once both are known to read the
// same rows and fields.
inline void PrintOverviewRatios(const RatioReporter &reporter, int count, const char *documents)
{
    const double gridRows = reporter.counter("BM_WholeList", "rows"), bareRows = reporter.counter("BM_BareQuery", "rows");
    const double gridFields = reporter.counter("BM_WholeList", "fields");
    const double bareFields = reporter.counter("BM_BareQuery", "fields");
    std::printf("\n%d %s:\n", count, documents);
    if (reporter.time("BM_WholeList") > 0 && reporter.time("BM_BareQuery") > 0)
        sameWork::check(gridRows == bareRows && gridFields == bareFields,
                        "the whole list: the grid " + std::to_string(long(gridRows)) + " rows of " +
                            std::to_string(long(gridFields)) + " fields, the bare loop " + std::to_string(long(bareRows)) +
                            " rows of " + std::to_string(long(bareFields)) + " fields");
    if (sameWork::failed())
        return;
    const double bare = reporter.time("BM_BareQuery");
    const double open = reporter.time("BM_OpenOverview");
    const double filter = reporter.time("BM_ColumnFilter");
    const double whole = reporter.time("BM_WholeList");
    std::printf("  overview opened, first page painted: %.1f ms (target 100 ms)\n", open);
    std::printf("  column filter (a fifth), page painted again: %.1f ms (target 100 ms)\n", filter);
    std::printf("  bare sqlite3 step loop over the grid's statement, every field read: %.1f ms\n", bare);
    if (bare > 0) {
        std::printf("  the whole list in the grid: %.1f ms, one after the other with the bare loop (the ratio in turns below)\n",
                    whole);
        std::printf("  both sides read the same %.0f rows of %.0f fields\n", gridRows, gridFields);
    }
}
