"""Gives the machine tests and the machine benchmarks their fixtures."""

pytest_plugins = ["tests.machine.harness"]
