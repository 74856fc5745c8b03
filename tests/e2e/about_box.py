#!/usr/bin/env python3
""""Help" → "Info" opens the About box, centred on the main window wherever that stands,
with the program's name and version; "OK" closes it, and a second opening shows a fresh
box the same way. Closing the program then asks for Genarbo's folder first, as no folder
was chosen."""

from tintorel_e2e import MENU_BESTAND, ScenarioFailed, main, poll

ABOUT_SIZE = (463, 285)
OK_BUTTON = (235, 264)  # the middle of "OK", in the box
TITLE = "^  over Tintorel$"


def open_about(s):
    """Opens menu "Help" (from "Bestand", one to the left, round the menu bar) and
    chooses its last item, "Info" (Up reaches it whether or not the first is active)."""
    s.open_popup(MENU_BESTAND, 1, "menu Bestand")
    s.key("Left", "Up", "Return")
    return s.find_window(TITLE)


def scenario(s):
    s.start()
    s.move_window(200, 150)
    main_x, main_y, main_width, main_height = s.geometry(s.window)
    for opening in (1, 2):
        box = open_about(s)
        x, y, width, height = s.geometry(box)
        if (width, height) != ABOUT_SIZE:
            raise ScenarioFailed("the About box is {}x{}".format(width, height))
        centre = (x + width // 2, y + height // 2)
        main_centre = (main_x + main_width // 2, main_y + main_height // 2)
        if abs(centre[0] - main_centre[0]) > 1 or abs(centre[1] - main_centre[1]) > 1:
            raise ScenarioFailed("opening {}: the box's centre {} is not the main window's {}"
                                 .format(opening, centre, main_centre))
        s.run(["xdotool", "mousemove", "--sync", str(x + OK_BUTTON[0]), str(y + OK_BUTTON[1]),
               "click", "1"])
        poll("the About box to close", lambda: not s.visible(box))
    # Closing without Genarbo's folder says to choose it first, and saves nothing.
    s.menu(MENU_BESTAND, 1)
    s.find_window("^Tintorel$")
    s.key("Return")
    s.wait_exit()


if __name__ == "__main__":
    main(scenario)
