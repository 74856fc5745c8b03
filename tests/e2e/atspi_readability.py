#!/usr/bin/python3
"""What a screen reader is told of Tintorel, through AT-SPI: with no argument, the names
of the cells of the readability list, one a line; with a button's name, presses that
button of the list; with "status", the texts of the main window's labels. Run with
Debian's own Python, which has pyatspi."""

import sys

import pyatspi


def descendants(accessible):
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def tintorel():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and "tintorel" in (application.name or "").lower():
            return application
    sys.exit("Tintorel is not on the accessibility bus")


def readability_list():
    for accessible in descendants(tintorel()):
        if accessible.getRoleName() == "dialog" and accessible.name == "Leesbaarheid":
            return accessible
    sys.exit("no list \"Leesbaarheid\"")


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else "cells"
    if command == "cells":
        for accessible in descendants(readability_list()):
            if accessible.getRoleName() == "table cell":
                print(accessible.name)
    elif command == "status":
        for accessible in descendants(tintorel()):
            if accessible.getRoleName() == "label":
                print(accessible.name)
    else:
        for accessible in descendants(readability_list()):
            if accessible.getRoleName() == "push button" and accessible.name == command:
                accessible.queryAction().doAction(0)
                return
        sys.exit("no button " + command)


if __name__ == "__main__":
    main()
