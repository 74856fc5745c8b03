#!/usr/bin/env python3
"""Palettes go through Qt's own file dialogs as a person uses them. The current profile's
colours are saved as a new palette file, which holds exactly the twelve keys; a palette
kept elsewhere is loaded and the model shows its colours (identifiers and "$" numbers
read as colours). On closing, the settings file remembers, apart for saving and loading,
the palette's folder, name and file type, besides the window's place and the folder."""

import shutil

from tintorel_e2e import FAMILIE_COLORS, FIXTURES, main

WINTER_COLORS = {
    "primary": "#CCFFCC", "secondary": "#CCFFFF", "selection": "#FFCC99", "list": "#F0F0F0",
    "note": "#CCFFFF", "male": "#A6CAF0", "female": "#FFCCCC", "unknown": "#FFFF99",
    "primary box": "#CCFFCC",
}


def scenario(s):
    palettes = s.root / "Paletten"
    palettes.mkdir()
    shutil.copy(FIXTURES / "Winter.palt", palettes)

    s.start()
    s.choose_genarbo_folder()
    s.press_button("Laad kleuren van actuele profiel")
    s.expect_colors(FAMILIE_COLORS, "the current profile's colours")

    s.file_dialog("Bewaar kleurenpalet ...", palettes / "Familie.palt")
    s.expect_file(palettes / "Familie.palt", s.expected("Familie.palt"),
                  "the palette saved from the current profile's colours")
    s.file_dialog("Laad kleurenpalet ...", palettes / "Winter.palt")
    s.expect_colors(WINTER_COLORS, "the loaded palette's colours")
    s.close()

    s.expect_file(palettes / "Winter.palt", (FIXTURES / "Winter.palt").read_bytes(),
                  "the loaded palette, untouched")
    s.expect_file(s.settings, s.expected("Tintorel-palette_files.ini", genarbo=s.genarbo,
                                         palettes=palettes),
                  "the settings after saving and loading a palette")


if __name__ == "__main__":
    main(scenario)
