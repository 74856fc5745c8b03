#!/usr/bin/env python3
"""Colours changed as a person changes them reach Genarbo's profiles. With the current
profile loaded, the primary input colour is picked from its box's list ("Yellow") and the
selection colour is pasted from a colour text that another program put on the clipboard;
the model shows both at once. "Bewaar kleuren in actuele profiel" writes the current
profile alone; "Bewaar kleuren in alle profielen" then writes every profile of the folder.
Each file holds exactly what it must: the twelve values changed, every other byte kept
(line ends, comments, spacing, Genarbo's own settings), missing keys added in their
sections; Genarbo's program file is never written."""

from tintorel_e2e import FAMILIE_COLORS, main

YELLOW = 11  # entries below the first ("Black") in a colour box's list
PASTED = "#FF8040"


def scenario(s):
    originals = {f.name: f.read_bytes() for f in s.genarbo.iterdir()}

    s.start()
    s.choose_genarbo_folder()
    s.press_button("Laad kleuren van actuele profiel")
    s.expect_colors(FAMILIE_COLORS, "the current profile's colours")

    s.choose_color(6, YELLOW)
    s.expect_colors({"primary": "#FFFF00", "primary box": "#FFFF00"},
                    "the primary input colour picked from the list")
    s.put_on_clipboard(PASTED)
    s.paste_color(4)
    s.expect_colors({"selection": PASTED, "primary": "#FFFF00"},
                    "the selection colour pasted from the clipboard")

    s.press_button("Bewaar kleuren in actuele profiel")
    s.expect_file(s.genarbo / "Familie.ini", s.expected("Familie.ini"),
                  "the current profile after saving into it")
    for name in ("Standaard.ini", "NoIncludeLists.ini", "Genarbo.iniprogram"):
        s.expect_file(s.genarbo / name, originals[name], "a file the save leaves alone")

    s.press_button("Bewaar kleuren in alle profielen")
    for name in ("Standaard.ini", "NoIncludeLists.ini", "Familie.ini"):
        s.expect_file(s.genarbo / name, s.expected(name), "every profile after saving into all")
    s.expect_file(s.genarbo / "Genarbo.iniprogram", originals["Genarbo.iniprogram"],
                  "Genarbo's program file after saving into all profiles")
    s.close()


if __name__ == "__main__":
    main(scenario)
