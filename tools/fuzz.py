"""Runs libFuzzer targets side by side, each on its own corpus, on its seeds in
tests/fuzz/seeds/<target>/ and on the inputs that once found a fault in tests/fuzz/findings/<target>/,
and can then minimise each corpus and its seeds together into those seeds.

Each target stops at the first of its limits: wall-clock seconds, seconds of its own processor
time (which is what counts on a busy machine), or a repeatable number of inputs. What each run
measured is added to build/fuzz/campaign.json, from which `--report` prints a table. With
`--top-up`, a target's processor time in that record counts towards `--cpu-seconds`, so that a
further campaign continues where the last one stopped: the corpora it starts from are the seeds.

The findings are never minimised away: they live apart from the seeds, every run replays them, and
so does the test of each target. Seeds with names of their own are real inputs, kept as they are;
those that libFuzzer named after their contents are what campaigns added, of which a minimisation
keeps the fewest that reach all that the corpus and the seeds reach."""

import argparse
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

SEEDS = Path(__file__).resolve().parent.parent / "tests" / "fuzz" / "seeds"
FINDINGS = SEEDS.parent / "findings"
ADDED = re.compile(r"^[0-9a-f]{40}$")  # The name that libFuzzer gives an input: its SHA-1.
TICKS = os.sysconf("SC_CLK_TCK")
STATUS = re.compile(r"^#(\d+)\s+(?:DONE|pulse|NEW|REDUCE|INITED)\s+cov: (\d+) ft: (\d+) corp: (\d+)")
EXECUTED = re.compile(r"^stat::number_of_executed_units:\s+(\d+)")
# AddressSanitizer records the call stack of every allocation and every release, which took a tenth
# of the time of the slowest target. Ten frames still show, in a report of a heap fault, the code
# that allocated and freed the memory and its callers; the input replayed without this option gives
# the whole stacks. Options already in the environment come after, and so win.
SANITIZER_OPTIONS = "malloc_context_size=10"
GRACE_SECONDS = 60  # For a target to finish its run after the signal, before it is killed.


def processor_seconds(pid):
    """The user and system time of a running process."""
    try:
        fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    return (int(fields[11]) + int(fields[12])) / TICKS


def run_within(command, log, cpu_seconds=None, seconds=None, poll=1.0):
    """Runs a target with the sanitizer options until it ends or has used `cpu_seconds` of
    processor time or `seconds` of the wall clock, and gives its exit code and the processor
    seconds that it used."""
    started = time.monotonic()
    with open(log, "w") as output:
        child = subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT,
                                 env=sanitizer_environment())
    used, stopped = 0.0, None
    while True:
        pid, status, usage = os.wait4(child.pid, os.WNOHANG)
        if pid:
            return os.waitstatus_to_exitcode(status), max(used, usage.ru_utime + usage.ru_stime)
        used = max(used, processor_seconds(child.pid))
        over = (cpu_seconds and used >= cpu_seconds) or \
            (seconds and time.monotonic() - started >= seconds)
        if over and stopped is None:
            # libFuzzer ends its run gracefully on this signal and prints its figures.
            child.send_signal(signal.SIGUSR1)
            stopped = time.monotonic()
        elif stopped is not None and time.monotonic() - stopped > GRACE_SECONDS:
            child.kill()
        time.sleep(poll)


def sanitizer_environment():
    options = [SANITIZER_OPTIONS, os.environ.get("ASAN_OPTIONS")]
    return {**os.environ, "ASAN_OPTIONS": ":".join(option for option in options if option)}


def seed_folders(program):
    return [folder for folder in [SEEDS / program.name, FINDINGS / program.name] if folder.is_dir()]


def recorded_cpu_seconds(path):
    """The processor seconds that each target has had in the campaigns recorded so far."""
    totals = {}
    for run in json.loads(path.read_text()) if path.exists() else []:
        totals[run["target"]] = totals.get(run["target"], 0) + run["cpu_seconds"]
    return totals


def fuzz(program, options, arguments, cpu_seconds):
    """Runs one target to its limits, or to its first finding, and returns what it measured."""
    if arguments.runs:
        # A repeatable run starts from the seeds and the findings alone, and keeps nothing it adds.
        with tempfile.TemporaryDirectory() as corpus:
            return fuzz_into(Path(corpus), program, options, arguments, cpu_seconds)
    corpus = program.parent / "corpus" / program.name
    corpus.mkdir(parents=True, exist_ok=True)
    return fuzz_into(corpus, program, options, arguments, cpu_seconds)


def fuzz_into(corpus, program, options, arguments, cpu_seconds):
    log = program.parent / "logs" / f"{program.name}.log"
    log.parent.mkdir(exist_ok=True)
    # The timeout is of the wall clock: at the lowest priority on a busy machine a process can wait
    # longer than half a minute for a processor, and inputs that replay in milliseconds were taken
    # for hangs. One that hangs still shows as one.
    folders = [corpus, *seed_folders(program)]
    if arguments.runs:
        # libFuzzer counts the replay of the inputs it is given among its runs.
        replayed = sum(1 for folder in folders for path in folder.iterdir() if path.is_file())
        options = [f"-runs={replayed + arguments.runs}", *options]
    command = [program, *options, "-timeout=600", "-print_final_stats=1",
               f"-artifact_prefix={program}-", *folders]
    print(f"Fuzzing {program.name}", flush=True)
    started = time.monotonic()
    code, used = run_within(command, log, cpu_seconds, arguments.seconds)
    text = log.read_text(errors="replace")
    finding = code != 0
    if finding:
        print(f"Finding in {program.name}; see {log}", flush=True)
        print("\n".join(text.splitlines()[-40:]), flush=True)
    runs = coverage = features = 0
    for line in text.splitlines():
        if status_line := STATUS.match(line):
            runs, coverage, features = map(int, status_line.groups()[:3])
        if executed := EXECUTED.match(line):
            runs = int(executed.group(1))
    # libFuzzer's own figure counts the wall clock, which a busy machine makes several times longer
    # than the processor time that the inputs took.
    speed = round(runs / used) if runs and used else None
    return {"target": program.name, "runs": runs, "coverage": coverage, "features": features,
            "inputs_per_second": speed, "cpu_seconds": round(used),
            "wall_seconds": round(time.monotonic() - started), "finding": finding}


def replayed(program, folders, times=3):
    """The edges and features that replaying these folders reaches, the fewest and the most of a
    few replays. Where the machine lasts from one input to the next, a replay of the same inputs
    can reach a few more or fewer than another."""
    reached = []
    for _ in range(times):
        output = subprocess.run([program, "-runs=0", *folders], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, errors="replace", check=True)
        replay = (0, 0)
        for line in output.stdout.splitlines():
            if status_line := STATUS.match(line):
                replay = tuple(map(int, status_line.groups()[1:3]))
        reached.append(replay)
    return tuple(map(min, zip(*reached))), tuple(map(max, zip(*reached)))


def reaches_as_much(new, old):
    """Whether the new inputs reach at best as many edges and features as the old at best."""
    return all(now >= then for now, then in zip(new[1], old[1]))


def size(paths):
    return f"{len(paths)} inputs, {sum(path.stat().st_size for path in paths):,} bytes"


def merged(program, kept, candidates):
    """The candidates that reach what the kept inputs and the candidates before them do not."""
    with tempfile.TemporaryDirectory() as scratch:
        # libFuzzer keeps every input of the first folder, and adds to it, under its SHA-1, each
        # input of the others that reaches something new.
        first, others = Path(scratch) / "kept", Path(scratch) / "candidates"
        first.mkdir()
        others.mkdir()
        for number, path in enumerate(kept):
            shutil.copy(path, first / f"kept-{number}")
        for path in candidates:
            shutil.copy(path, others / path.name)
        subprocess.run([program, "-merge=1", f"-merge_control_file={scratch}/control", first,
                        others], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        chosen = {path.name for path in first.iterdir() if ADDED.match(path.name)}
    return [path for path in candidates if path.name in chosen]


def span(reached, which):
    fewest, most = reached[0][which], reached[1][which]
    return f"{fewest}" if fewest == most else f"{fewest}-{most}"


def minimise(program, rounds=3):
    """Replaces the inputs that campaigns added to the seeds by the fewest of them and of the corpus
    that reach all that they, the named seeds and the findings reach.

    Where the machine lasts from one input to the next, what an input reaches depends on those
    before it, and a replay of the fewer inputs can reach less than one of them all. Then the
    inputs left out are merged again into those chosen, a few times; if the replay still reaches
    less, the corpus's inputs are only added to the seeds."""
    if "FLAVOUR:STRING=fuzz" not in (program.parent / "CMakeCache.txt").read_text():
        sys.exit(f"{program} has no coverage counters: build it with the fuzz preset")
    seeds = SEEDS / program.name
    seeds.mkdir(parents=True, exist_ok=True)
    findings = [folder for folder in seed_folders(program) if folder != seeds]
    corpus = program.parent / "corpus" / program.name
    old = sorted(seeds.iterdir())
    had = size(old)
    named = [path for path in old if not ADDED.match(path.name)]
    protected = [*named, *(path for folder in findings for path in folder.iterdir())]
    # A copy of a kept input under its SHA-1 can seem to reach more than the input itself.
    copies = {hashlib.sha1(path.read_bytes()).hexdigest() for path in protected}
    candidates = {path.name: path for path in [*old, *(corpus.iterdir() if corpus.is_dir() else [])]
                  if ADDED.match(path.name) and path.name not in copies}
    candidates = sorted(candidates.values())
    before = replayed(program, [seeds, *findings])
    chosen = merged(program, protected, candidates)
    with tempfile.TemporaryDirectory() as scratch:
        new = Path(scratch)
        for path in named:
            shutil.copy(path, new / path.name)
        for number in range(rounds):
            for path in chosen:
                shutil.copy(path, new / path.name)
            after = replayed(program, [new, *findings])
            if reaches_as_much(after, before) or number == rounds - 1:
                break
            left_out = [path for path in candidates if path not in chosen]
            chosen += merged(program, [*protected, *chosen], left_out)
        fewer = reaches_as_much(after, before)
        for path in new.iterdir():
            shutil.copy(path, seeds / path.name)
    if fewer:
        kept = {path.name for path in [*named, *chosen]}
        for path in old:
            if path.name not in kept:
                path.unlink()
    else:
        print(f"{program.name}: the fewer seeds reach less; adding to them", flush=True)
        after = replayed(program, [seeds, *findings])
    print(f"{program.name}: {had} to {size(sorted(seeds.iterdir()))}; cov {span(before, 0)} "
          f"ft {span(before, 1)} to cov {span(after, 0)} ft {span(after, 1)}", flush=True)


def record(results, path):
    runs = json.loads(path.read_text()) if path.exists() else []
    path.write_text(json.dumps(runs + results, indent=1) + "\n")


def report(path):
    """Sums the runs of each target: processor time, inputs, and the best coverage reached."""
    totals = {}
    for run in json.loads(path.read_text()):
        total = totals.setdefault(run["target"], {"cpu": 0, "runs": 0, "coverage": 0, "speeds": []})
        total["cpu"] += run["cpu_seconds"]
        total["runs"] += run["runs"]
        total["coverage"] = max(total["coverage"], run["coverage"])
        if run["inputs_per_second"]:
            total["speeds"].append(run["inputs_per_second"])
    print("| target | inputs a second | coverage (edges) | inputs | processor hours |")
    print("|---|---:|---:|---:|---:|")
    for name, total in sorted(totals.items()):
        speed = total["runs"] / total["cpu"] if total["cpu"] else 0
        print(f"| `{name}` | {speed:,.0f} | {total['coverage']:,} | {total['runs']:,} | "
              f"{total['cpu'] / 3600:.2f} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--seconds", type=int, help="wall-clock seconds for each target")
    parser.add_argument("--cpu-seconds", type=int, help="processor seconds for each target")
    parser.add_argument("--runs", type=int,
                        help="a repeatable run: the seeds, then this many mutations of them")
    parser.add_argument("--top-up", action="store_true",
                        help="count the processor time already recorded for each target")
    parser.add_argument("--jobs", type=int, default=1, help="targets that run side by side")
    parser.add_argument("--minimise", action="store_true",
                        help="then minimise each corpus and the target's seeds into its seeds")
    parser.add_argument("--report", type=Path, help="print the table of a campaign's record")
    parser.add_argument("programs", nargs="*", type=Path)
    arguments = parser.parse_args()
    if arguments.report:
        return report(arguments.report)
    fuzzing = arguments.seconds or arguments.cpu_seconds or arguments.runs
    if not (fuzzing or arguments.minimise):
        parser.error("give --seconds, --cpu-seconds, --runs or --minimise")

    options = ["-seed=1"] if arguments.runs else []
    programs = [program.resolve() for program in arguments.programs]
    fuzzed = programs if fuzzing else []
    budgets = {program: arguments.cpu_seconds for program in programs}
    if arguments.top_up and arguments.cpu_seconds and programs:
        had = recorded_cpu_seconds(programs[0].parent / "campaign.json")
        budgets = {program: arguments.cpu_seconds - had.get(program.name, 0) for program in programs}
        fuzzed = [program for program in programs if budgets[program] > 0]
        # The longest first, so that the side-by-side runs end close together.
        fuzzed.sort(key=budgets.get, reverse=True)
    with ThreadPoolExecutor(arguments.jobs) as pool:
        results = list(pool.map(lambda program: fuzz(program, options, arguments,
                                                     budgets[program]), fuzzed))
    failed = [result["target"] for result in results if result["finding"]]
    if not arguments.runs and results:
        record(results, programs[0].parent / "campaign.json")
    if arguments.minimise:
        for program in programs:
            if program.name not in failed:
                minimise(program)
    if failed:
        sys.exit("Findings in: " + ", ".join(failed))


if __name__ == "__main__":
    main()
