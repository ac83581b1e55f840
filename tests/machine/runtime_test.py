"""The firmware's C and C++ runtime."""

import pytest


def test_the_runtime_works_and_a_failed_assertion_says_where(boot):
    machine = boot(drivers=["runtime"])
    where = r"runtime_driver.cpp:\d+: assertion failed: Opaque\(1\) == 2"
    with pytest.raises(AssertionError, match=where):
        machine.log.expect("board: ready")
    assert "runtime: sound" in machine.log.text
