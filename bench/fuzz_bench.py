"""Inputs a second of `forms_package_fuzz`, once the slowest fuzz target, on the sandbox.

The target starts from its seeds and adds what it finds to a corpus of its own that is thrown away,
for a short share of processor time. The figure is the inputs that it ran, the seeds among them,
over the processor time that they took, as `tools/fuzz.py` gives a campaign's. `make bench` builds
the target with the fuzz preset first; where that cannot be done, the line says so.
"""

import tempfile
from pathlib import Path

from fuzz import EXECUTED, SEEDS, run_within

from tests.machine.harness import ROOT

TARGET = ROOT / "build" / "fuzz" / "forms_package_fuzz"
CPU_SECONDS = 25
AIM = 500


def test_inputs_a_second_of_the_forms_package_fuzzer():
    name = TARGET.name
    if not TARGET.exists():
        print(f"\n{name}: not measured, the fuzz preset could not be built here; aim {AIM} "
              "inputs a second")
        return
    with tempfile.TemporaryDirectory() as scratch:
        corpus = Path(scratch) / "corpus"
        corpus.mkdir()
        log = Path(scratch) / "log"
        command = [TARGET, "-timeout=600", "-print_final_stats=1",
                   f"-artifact_prefix={scratch}/", corpus, SEEDS / name]
        code, used = run_within(command, log, CPU_SECONDS, poll=0.5)
        text = log.read_text(errors="replace")
    runs = next((int(m.group(1)) for line in text.splitlines() if (m := EXECUTED.match(line))), 0)
    assert code == 0, f"{name} found a fault:\n" + "\n".join(text.splitlines()[-40:])
    print(f"\n{name}: {runs / used:.0f} inputs a second ({runs} in {used:.0f} s of processor "
          f"time), aim {AIM}")
