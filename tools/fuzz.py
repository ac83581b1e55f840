"""Runs libFuzzer targets, each on its own corpus and on its seeds in tests/fuzz/seeds/<target>/."""

import argparse
import subprocess
import sys
from pathlib import Path

SEEDS = Path(__file__).resolve().parent.parent / "tests" / "fuzz" / "seeds"


def fuzz(program, limits):
    corpus = program.parent / "corpus" / program.name
    corpus.mkdir(parents=True, exist_ok=True)
    seeds = [folder for folder in [SEEDS / program.name] if folder.is_dir()]
    findings = f"-artifact_prefix={program}-"
    print(f"Fuzzing {program.name}", flush=True)
    return subprocess.call([program, *limits, "-timeout=30", findings, corpus, *seeds]) == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    limit = parser.add_mutually_exclusive_group(required=True)
    limit.add_argument("--seconds", type=int, help="how long to fuzz each target")
    limit.add_argument("--runs", type=int, help="a repeatable run of this many inputs")
    parser.add_argument("programs", nargs="+", type=Path)
    arguments = parser.parse_args()

    if arguments.seconds:
        limits = [f"-max_total_time={arguments.seconds}"]
    else:
        limits = [f"-runs={arguments.runs}", "-seed=1"]
    failed = [program.name for program in arguments.programs if not fuzz(program.resolve(), limits)]
    if failed:
        sys.exit("Findings in: " + ", ".join(failed))


if __name__ == "__main__":
    main()
