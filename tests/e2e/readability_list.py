#!/usr/bin/env python3
"""The readability list as a screen reader reads it, through AT-SPI: with Genarbo's own
colours each weak pair's row says its pair, its two colours, its weakest value and vision,
and its proposal; "Maak leesbaar", pressed through AT-SPI, leaves "leesbaarheid: goed"."""

import os
import signal
import subprocess
from pathlib import Path

from tintorel_e2e import ScenarioFailed, main, poll

READER = Path(__file__).resolve().parent / "atspi_readability.py"
STATUS_PANEL = (345, 565)  # "leesbaarheid: ...", status panel 2
GREEN_ROW = [
    "nageslacht referentie op lichtgrijze lijstachtergrond",
    "#008000, #F0F0F0",
    "4,1 : 1 (protanopie)",
    "protanopie",
    "nageslacht referentie: #0F7500 (ΔE 3,7)",
]


def accessibility_bus(s):
    """A session bus of the scenario's own, the accessibility bus on it, and Qt told to
    speak to it."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           env=s.env, stdout=subprocess.PIPE, text=True)
    s.helpers.append(bus)  # ended with the session
    address = bus.stdout.readline().strip()
    if not address:
        raise ScenarioFailed("the session bus did not start")
    s.env["DBUS_SESSION_BUS_ADDRESS"] = address
    s.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    s.helpers.append(ProcessGroup(subprocess.Popen(
        ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=s.env,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)))


class ProcessGroup:
    """A helper whose children go with it: the launcher starts the accessibility bus as a
    process of its own, which would outlive it."""

    def __init__(self, process):
        self.process = process

    def poll(self):
        return self.process.poll()

    def kill(self):
        os.killpg(self.process.pid, signal.SIGKILL)

    def wait(self):
        self.process.wait()


def read(s, *arguments):
    return s.run(["/usr/bin/python3", str(READER)] + list(arguments)).splitlines()


def scenario(s):
    accessibility_bus(s)
    s.start()
    s.click(*STATUS_PANEL)

    def green_row():
        try:
            cells = read(s)
        except subprocess.CalledProcessError:
            return False
        start = cells.index(GREEN_ROW[0]) if GREEN_ROW[0] in cells else -1
        return start >= 0 and cells[start:start + len(GREEN_ROW)] == GREEN_ROW
    poll("the list to read the green descendants' row with its proposal", green_row)

    read(s, "Maak leesbaar")
    poll("the status to read \"leesbaarheid: goed\"",
         lambda: "leesbaarheid: goed" in read(s, "status"))
    if "gewijzigd" not in read(s, "status"):
        raise ScenarioFailed("the scheme does not show as changed")


if __name__ == "__main__":
    main(scenario)
