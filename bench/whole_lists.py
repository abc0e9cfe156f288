#!/usr/bin/env python3
"""Runs the whole-list benchmark programs three times on all processors and three times
confined to two (taskset -c 0,1), one program at a time, and prints each pair's median of
the runs with the machine's load and the processors each run had.

  bench/whole_lists.py [--build DIR] [--runs N] [--cpus LIST] [--filter REGEX] [--keep DIR]
                       [--summarize] [program ...]

The programs are built beforehand (scripts/build). Each run's output is kept in --keep
(a temporary folder by default, named at the end), with runs.tsv listing each run, its exit
and the load; --summarize prints the figures of the runs kept there without running anything.
A run that fails (its sides differ, a benchmark stops) is said and its figures are left out; the script then exits with 1.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

PROGRAMS = [
    "bench_pricelist",
    "bench_history",
    "bench_moneypre",
    "bench_orderpre",
    "bench_organpre",
    "bench_invoicepre",
    "bench_cashpre",
    "bench_stock_overviews",
    "bench_joboverview",
]

PAIR = re.compile(
    r"^\s*(?P<what>.*), the program and the bare side timed in turns \((?P<pairs>\d+) pairs[^)]*\): "
    r"medians (?P<program>[\d.]+) ms and (?P<bare>[\d.]+) ms, (?P<ratio>[\d.]+) x "
    r"\(median of the pairs' ratios (?P<pair_ratio>[\d.]+) x(?:; target (?P<aim>[\d.]+) x)?\)"
)
CPU = re.compile(
    r"^\s*processor time of every thread: medians (?P<program>[\d.]+) ms and (?P<bare>[\d.]+) ms, "
    r"(?P<ratio>[\d.]+) x \(median of the pairs' ratios (?P<pair_ratio>[\d.]+) x"
)
PAGE = re.compile(r"^\s*(?P<what>[^:]*?first page[^:]*|[^:]*page painted[^:]*): (?:first page painted )?(?P<ms>[\d.]+) ms \(target 100 ms")


def load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def parse(text):
    """The pairs (what -> figures) and the first pages (what -> ms) of a run's output. A
    line a program prints for more than one list is told apart by the heading above it
    (the last line that is not indented, up to its first comma)."""
    pairs, pages = [], []
    heading, last = "", None
    for line in text.splitlines():
        if line.strip() and not line[0].isspace():
            heading = line.strip().split(",")[0].rstrip(":")
        m = PAIR.match(line)
        if m:
            last = {k: m.group(k) for k in ("pairs", "program", "bare", "ratio", "pair_ratio", "aim")}
            pairs.append((m.group("what").strip(), heading, last))
            continue
        m = CPU.match(line)
        if m and last is not None:
            last["cpu_ratio"] = m.group("ratio")
            last["cpu_pair_ratio"] = m.group("pair_ratio")
            last = None
            continue
        last = None
        m = PAGE.match(line)
        if m and float(m.group("ms")) > 0:  # 0.0: its benchmark was not run (--filter)
            pages.append((m.group("what").strip(), heading, float(m.group("ms"))))

    def named(entries):
        count = {}
        for what, _, _ in entries:
            count[what] = count.get(what, 0) + 1
        return {(what if count[what] == 1 else "%s (%s)" % (what, heading)): value for what, heading, value in entries}

    return named(pairs), named(pages)


def cpu_list(cpus):
    """The processors of a taskset list ("0,1", "0-3,8")."""
    out = set()
    for part in cpus.split(","):
        first, _, last = part.partition("-")
        out.update(range(int(first), int(last or first) + 1))
    return out


def median(values):
    return statistics.median(values) if values else None


def fmt(values, digits=2):
    if not values:
        return ""
    return "**%.*f** (%s)" % (digits, median(values), ", ".join("%.*f" % (digits, v) for v in values))


def collect(results, failed, keep, program, way, run, rc, load_from, load_to, processors):
    out_path = os.path.join(keep, "%s.%s.%d.txt" % (program, way, run))
    if rc != 0:
        failed.append("%s (%s, run %d): exit %d, see %s" % (program, way, run, rc, out_path))
        return
    with open(out_path) as f:
        pairs, pages = parse(f.read())
    results.setdefault((program, way), []).append((pairs, pages, load_from, load_to, processors))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build"))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--cpus", default="0,1", help="the processors of the confined runs (taskset -c)")
    ap.add_argument("--filter", default="", help="--benchmark_filter= for every program")
    ap.add_argument("--keep", default="", help="folder for each run's output")
    ap.add_argument("--summarize", action="store_true", help="run nothing: the figures of the runs in --keep")
    ap.add_argument("programs", nargs="*", default=PROGRAMS)
    args = ap.parse_args()
    keep = args.keep or tempfile.mkdtemp(prefix="whole_lists.")
    os.makedirs(keep, exist_ok=True)
    ways = [("all", None), ("confined", args.cpus)]
    # results[(program, way)] = list of (pairs, pages, load_from, load_to, processors)
    results = {}
    failed = []
    started = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
    if args.summarize:
        # Runs made before, as their runs.tsv lists them (a run cut off is not listed).
        with open(os.path.join(keep, "runs.tsv")) as f:
            done = [line.rstrip("\n").split("\t") for line in f if line.strip()]
        for program, way, run, rc, load_from, load_to, processors in done:
            if program in args.programs:
                collect(results, failed, keep, program, way, int(run), int(rc), float(load_from), float(load_to),
                        int(processors))
    for run in range(1, 0 if args.summarize else args.runs + 1):
        for program in args.programs:
            # Both ways of a program one after the other, so that both meet the machine alike.
            for way, cpus in ways:
                exe = os.path.join(args.build, "bench", program)
                cmd = (["taskset", "-c", cpus] if cpus else []) + [exe]
                if args.filter:
                    cmd.append("--benchmark_filter=" + args.filter)
                processors = len(os.sched_getaffinity(0)) if not cpus else len(cpu_list(cpus))
                out_path = os.path.join(keep, "%s.%s.%d.txt" % (program, way, run))
                load_from = load()
                sys.stderr.write("run %d, %s, %s processors, load %.2f ...\n" % (run, program, processors, load_from))
                with open(out_path, "w") as out:
                    rc = subprocess.call(cmd, stdout=out, stderr=subprocess.STDOUT)
                load_to = load()
                with open(os.path.join(keep, "runs.tsv"), "a") as f:
                    f.write("\t".join(map(str, (program, way, run, rc, load_from, load_to, processors))) + "\n")
                collect(results, failed, keep, program, way, run, rc, load_from, load_to, processors)
    finished = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())

    commit = subprocess.run(["git", "-C", os.path.dirname(os.path.abspath(__file__)), "log", "-1", "--format=%h %cs"],
                            capture_output=True, text=True).stdout.strip()
    if args.summarize:
        print("Commit %s; the runs kept in %s; %d processors online\n" % (commit, keep, os.cpu_count()))
    else:
        print("Commit %s; runs from %s to %s; %d processors online; outputs in %s\n" % (commit, started, finished,
                                                                                    os.cpu_count(), keep))
    for way, cpus in ways:
        loads = [l for runs in (v for (p, w), v in results.items() if w == way) for r in runs for l in (r[2], r[3])]
        procs = sorted({r[4] for (p, w), v in results.items() if w == way for r in v})
        if loads:
            print("%s: %s processor(s), load average over one minute at the start and end of the runs %.1f to %.1f "
                  "(median %.1f)" % (way if not cpus else "taskset -c " + cpus, "/".join(map(str, procs)),
                                     min(loads), max(loads), statistics.median(loads)))
    print()
    print("| program | pair | aim | processors | program ms | bare ms | ratio | pairs' median ratio | processor ratio |")
    print("|---|---|---|---|---|---|---|---|---|")
    for program in args.programs:
        names = []
        for way, _ in ways:
            for r in results.get((program, way), []):
                for what in r[0]:
                    if what not in names:
                        names.append(what)
        for what in names:
            for way, cpus in ways:
                runs = [r[0][what] for r in results.get((program, way), []) if what in r[0]]
                if not runs:
                    continue
                aim = runs[0]["aim"]
                col = lambda k: [float(x[k]) for x in runs if x.get(k)]
                print("| `%s` | %s | %s | %s | %.1f | %.1f | %s | %s | %s |" % (
                    program, what, (aim + " x") if aim else "", "all" if not cpus else cpus,
                    median(col("program")), median(col("bare")), fmt(col("ratio")), fmt(col("pair_ratio")),
                    fmt(col("cpu_ratio"))))
    print()
    print("| program | first page (target 100 ms) | processors | ms |")
    print("|---|---|---|---|")
    for program in args.programs:
        for way, cpus in ways:
            runs = results.get((program, way), [])
            names = []
            for r in runs:
                for what in r[1]:
                    if what not in names:
                        names.append(what)
            for what in names:
                print("| `%s` | %s | %s | %s |" % (program, what, "all" if not cpus else cpus,
                                                  fmt([r[1][what] for r in runs if what in r[1]], 1)))
    if failed:
        print("\nFAILED runs, their figures left out:")
        for f in failed:
            print("  " + f)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
