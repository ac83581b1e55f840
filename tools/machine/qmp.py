"""A client of the QEMU Machine Protocol."""

import json


class QmpError(Exception):
    pass


class Qmp:
    """Runs commands over a connected socket, and keeps the events that arrive meanwhile."""

    def __init__(self, connection):
        self._stream = connection.makefile("rw")
        self.events = []
        self._receive()  # The greeting.
        self.execute("qmp_capabilities")

    def execute(self, command, **arguments):
        self._stream.write(json.dumps({"execute": command, "arguments": arguments}) + "\n")
        self._stream.flush()
        while "event" in (message := self._receive()):
            self.events.append(message["event"])
        if "error" in message:
            raise QmpError(f"{command}: {message['error']['desc']}")
        return message["return"]

    def monitor(self, command):
        """Runs a command of the human monitor and returns what it prints."""
        return self.execute("human-monitor-command", **{"command-line": command})

    def _receive(self):
        line = self._stream.readline()
        if not line:
            raise QmpError("QEMU has gone")
        return json.loads(line)
