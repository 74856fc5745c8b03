#!/usr/bin/env python3
"""A first start with fresh settings shows the default colours. Genarbo's folder is chosen
in the folder dialog of the "..." button, which leaves the colours as they were until
"Laad kleuren van actuele profiel" loads the current profile's. The window is moved and
the program closed: the settings file holds the window's place and the folder. A second
start stands at that place and shows the current profile's colours at once. Loading never
writes a profile or Genarbo's program file."""

from tintorel_e2e import FAMILIE_COLORS, ScenarioFailed, main

DEFAULT_COLORS = {
    "primary": "#FBFFFF", "secondary": "#FFFBF0", "selection": "#E8E8E8", "list": "#F0F0F0",
    "note": "#FFFBF0", "male": "#FFFFCC", "female": "#FFCCFF", "unknown": "#FFFFFF",
    "primary box": "#FBFFFF",
}


def expect_place(session, place):
    shown = session.locate()
    if shown != place:
        raise ScenarioFailed("the window stands at {}, not at {}".format(shown, place))


def scenario(s):
    originals = {f.name: f.read_bytes() for f in s.genarbo.iterdir()}

    s.start()
    expect_place(s, (35, 35))
    s.expect_colors(DEFAULT_COLORS, "the default colours at the first start")
    s.choose_genarbo_folder()
    s.expect_colors(DEFAULT_COLORS, "the colours kept when the folder is chosen")
    s.press_button("Laad kleuren van actuele profiel")
    s.expect_colors(FAMILIE_COLORS, "the current profile's colours after loading")
    s.move_window(120, 80)
    s.close()
    settings = s.expected("Tintorel-folder_and_restart.ini", genarbo=s.genarbo)
    s.expect_file(s.settings, settings, "the settings after the first run")

    s.start()
    expect_place(s, (120, 80))
    s.expect_colors(FAMILIE_COLORS, "the current profile's colours at the second start")
    s.close()
    s.expect_file(s.settings, settings, "the settings after the second run")

    for name, content in originals.items():
        s.expect_file(s.genarbo / name, content, "an untouched file of Genarbo's folder")


if __name__ == "__main__":
    main(scenario)
