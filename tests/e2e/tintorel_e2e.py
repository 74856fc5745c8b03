"""Drives the built Tintorel from outside, as a person would: on an X server of its own,
with real mouse and keyboard input (xdotool), the clipboard of another program (xclip)
and screenshots (ImageMagick's import). Places are client coordinates of the main window:
pixels of its client area below the menu bar, as the window's layout gives them.

Every wait polls with a deadline and fails with what it waited for; nothing waits for
ever. A failing scenario leaves a screenshot of the whole screen in the working folder.

Each scenario is a script of this folder that calls main() and is listed in
tests/CMakeLists.txt.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
FIXTURES = HERE / "fixtures"
EXPECTED = HERE / "expected"
PROFILE_FIXTURES = HERE.parent / "fixtures" / "profiles"

CLIENT_WIDTH, CLIENT_HEIGHT = 994, 576
FOLDER_DIALOG_TITLE = "selecteer de map waarin Genarbo is geinstalleerd"

# Places on the window, client coordinates.
FOLDER_BUTTON = (960, 75)  # "..." of the "Genarbo map" box
BUTTONS = {  # the colour panel's command buttons
    "Laad kleurenpalet ...": (875, 119),
    "Bewaar kleurenpalet ...": (875, 151),
    "Laad kleuren van actuele profiel": (875, 189),
    "Bewaar kleuren in actuele profiel": (875, 221),
    "Bewaar kleuren in alle profielen": (875, 253),
}
COLOR_BOXES = {  # the colour boxes by slot, each box's middle
    0: (685, 68), 1: (685, 128), 2: (685, 189), 3: (685, 249), 4: (685, 309),
    5: (685, 369), 6: (685, 430), 7: (685, 490),
}
MENU_BESTAND = (20, -8)  # in the menu bar, above the client area
# Places of the model that show one colour of the scheme each, away from any text.
MODEL = {
    "primary": (250, 79),  # background of the surname edit
    "secondary": (250, 60),  # background of the record code edit
    "selection": (320, 221),  # background of the partner's line
    "list": (100, 245),  # background of the marriage block below its one line
    "note": (580, 500),  # background of the note on tab "Persoon"
    "male": (780, 340),  # report colour samples
    "female": (780, 387),
    "unknown": (780, 432),
    "primary box": (630, 430),  # the face of the primary colour's box
}
TIMEOUT = 30  # seconds for anything the program has to do

# The model's colours for the current profile of the fixture folder, Familie.ini, whose
# lists take the secondary colour.
FAMILIE_COLORS = {
    "primary": "#FFFFE1", "secondary": "#A6CAF0", "selection": "#C0DCC0", "list": "#A6CAF0",
    "note": "#A6CAF0", "male": "#00FFFF", "female": "#FF00FF", "unknown": "#C0C0C0",
    "primary box": "#FFFFE1",
}


class ScenarioFailed(Exception):
    pass


def poll(what, check, timeout=TIMEOUT, interval=0.1):
    """Calls check() until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() > deadline:
            raise ScenarioFailed("gave up waiting for " + what)
        time.sleep(interval)


class Session:
    """An X server, a throwaway home with fresh settings, and Genarbo's folder built from
    the fixtures; the program is started and stopped in it as often as a scenario needs."""

    def __init__(self, program, name):
        self.program = program
        self.name = name
        self.root = Path(tempfile.mkdtemp(prefix="tintorel-e2e-"))
        self.home = self.root / "home"
        self.genarbo = self.root / "Genarbo"
        self.settings = self.home / "data" / "AInstellingen" / "Tintorel.ini"
        for sub in ("data", "config", "cache", "runtime"):
            (self.home / sub).mkdir(parents=True, mode=0o700)
        self.genarbo.mkdir()
        shutil.copy(FIXTURES / "Genarbo.iniprogram", self.genarbo)
        shutil.copy(FIXTURES / "Familie.ini", self.genarbo)
        for profile in ("Standaard.ini", "NoIncludeLists.ini"):
            shutil.copy(PROFILE_FIXTURES / profile, self.genarbo)
        self.xvfb = None
        self.app = None
        self.helpers = []
        self.window = None
        self.origin = (0, 0)
        self.env = None

    # --- the X server and the program -------------------------------------------------

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as displayfd:
            number = displayfd.readline().strip()
        if not number:
            raise ScenarioFailed("Xvfb did not start")
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(self.home),
            "DISPLAY": ":" + number,
            "XDG_DATA_HOME": str(self.home / "data"),
            "XDG_CONFIG_HOME": str(self.home / "config"),
            "XDG_CACHE_HOME": str(self.home / "cache"),
            "XDG_RUNTIME_DIR": str(self.home / "runtime"),
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
        }
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]
        return self

    def __exit__(self, kind, error, trace):
        if error is not None:
            shot = Path.cwd() / "e2e-{}-failure.png".format(self.name)
            try:
                self.run(["import", "-window", "root", str(shot)])
                print("screenshot of the failure: " + str(shot), file=sys.stderr)
            except Exception:  # the failure itself matters more than its picture
                pass
        for process in self.helpers + [self.app, self.xvfb]:
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(self.root, ignore_errors=True)
        return False

    def run(self, command, timeout=TIMEOUT, **kwargs):
        try:
            return subprocess.run(command, env=self.env, check=True, timeout=timeout,
                                  capture_output=True, text=True, **kwargs).stdout
        except subprocess.TimeoutExpired:
            raise ScenarioFailed("no answer within {} s from {}".format(timeout, command))

    def start(self):
        """Starts the program and waits for its main window."""
        self.app = subprocess.Popen([self.program], env=self.env, cwd=self.root,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = self.find_window("^Tintorel 1\\.1\\.0$")
        self.locate()
        # The first click only activates the window; it lands on a free spot.
        self.click(500, 545)
        return self.window

    def locate(self):
        """Finds the client area of the main window: below the menu bar, at its bottom."""
        def full_size():
            geometry = self.geometry(self.window)
            return geometry if geometry[3] > CLIENT_HEIGHT else None
        x, y, width, height = poll("the main window at its full size", full_size)
        if width != CLIENT_WIDTH:
            raise ScenarioFailed("window {} wide, not {}".format(width, CLIENT_WIDTH))
        self.origin = (x, y + height - CLIENT_HEIGHT)
        return x, y

    def find_window(self, name, timeout=TIMEOUT):
        out = self.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", name],
                       timeout=timeout)
        return out.split()[0]

    def visible(self, window):
        """Whether the window is shown."""
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                             env=self.env, capture_output=True, text=True).stdout
        return window in out.split()

    def new_window(self, known, what):
        """Waits for a visible window of the program that is not among `known`."""
        return poll(what, lambda: next(iter(self.windows() - known), None))

    def new_window_within(self, known, seconds):
        return poll("a new window", lambda: next(iter(self.windows() - known), None),
                    timeout=seconds)

    def open_popup(self, place, button, what):
        """Clicks at a place and waits for the list or menu that the click opens."""
        known = self.windows()
        self.click(*place, button=button)
        return self.new_window(known, what)

    def windows(self):
        """The program's visible windows: the main window, dialogs, open lists and menus."""
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname",
                              "^tintorel$"], env=self.env, capture_output=True,
                             text=True).stdout
        return set(out.split())

    def geometry(self, window):
        out = self.run(["xdotool", "getwindowgeometry", "--shell", window])
        values = dict(line.split("=", 1) for line in out.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def wait_exit(self, timeout=TIMEOUT):
        try:
            code = self.app.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise ScenarioFailed("the program did not end within {} s".format(timeout))
        if code != 0:
            raise ScenarioFailed("the program ended with code {}".format(code))

    # --- input ------------------------------------------------------------------------

    def click(self, x, y, button=1):
        left, top = self.origin
        self.run(["xdotool", "mousemove", "--sync", str(left + x), str(top + y),
                  "click", str(button)])

    def key(self, *keys):
        self.run(["xdotool", "key", "--delay", "60"] + list(keys))

    def type(self, text):
        self.run(["xdotool", "type", "--delay", "20", text])

    def press_button(self, caption):
        self.click(*BUTTONS[caption])

    def menu(self, menu_place, steps):
        """Opens a menu of the menu bar and chooses its item `steps` down. While the
        program saves into all profiles it takes no input, so a click that opened nothing
        is given again."""
        known = self.windows()

        def opened():
            self.click(*menu_place)
            try:
                return self.new_window_within(known, 2)
            except ScenarioFailed:
                return None
        poll("the menu", opened)
        self.key(*(["Down"] * steps), "Return")

    def close(self):
        """Closes the program with "Sluit programma" of menu "Bestand" and waits for its
        end."""
        self.menu(MENU_BESTAND, 1)
        self.wait_exit()

    def move_window(self, x, y):
        """Moves the main window, as a window manager does when the title bar is dragged."""
        self.run(["xdotool", "windowmove", "--sync", self.window, str(x), str(y)])
        self.locate()

    def put_on_clipboard(self, text):
        """Another program owns the clipboard with `text` until the session ends."""
        helper = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"],
                                  env=self.env, stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        helper.stdin.write(text.encode())
        helper.stdin.close()
        self.helpers.append(helper)
        poll("the clipboard to hold " + text, lambda: subprocess.run(
            ["xclip", "-o", "-selection", "clipboard"], env=self.env, capture_output=True,
            text=True).stdout == text)

    # --- dialogs ----------------------------------------------------------------------

    def answer_file_dialog(self, dialog, path):
        """Types a full path into the name box of Qt's file or folder dialog and presses
        Enter (once more when the first Enter only closed the name box's completion list),
        until the dialog is gone."""
        x, y, width, height = self.geometry(dialog)
        self.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + 10)])
        poll("the dialog to take the keyboard",
             lambda: self.run(["xdotool", "getwindowfocus"]).strip() == dialog)
        self.key("ctrl+a")
        self.type(str(path))
        for _ in range(3):
            time.sleep(0.3)
            self.key("Return")
            try:
                poll("the dialog to close", lambda: not self.visible(dialog), timeout=3)
                return
            except ScenarioFailed:
                pass
        raise ScenarioFailed("the dialog did not take " + str(path))

    def choose_genarbo_folder(self):
        """Chooses the fixture folder through the folder dialog of the "..." button."""
        self.click(*FOLDER_BUTTON)
        dialog = self.find_window("^" + FOLDER_DIALOG_TITLE + "$")
        self.answer_file_dialog(dialog, self.genarbo)

    def file_dialog(self, button, path):
        """Runs a palette command whose file dialog takes `path`."""
        known = self.windows()
        self.press_button(button)
        dialog = self.new_window(known, "the file dialog of " + button)
        self.answer_file_dialog(dialog, path)

    def choose_color(self, slot, steps_from_top):
        """Opens a colour box's list and picks the entry `steps_from_top` below the first."""
        self.open_popup(COLOR_BOXES[slot], 1, "the list of colour box {}".format(slot))
        self.key("Home", *(["Down"] * steps_from_top), "Return")

    def paste_color(self, slot):
        """Right-clicks a colour box and chooses "Plakken" in its menu."""
        self.open_popup(COLOR_BOXES[slot], 3, "the menu of colour box {}".format(slot))
        self.key("Down", "Down", "Return")

    # --- what the screen and the disk show ---------------------------------------------

    def colors(self, places):
        """The HTML colours at the model's places, from one screenshot."""
        left, top = self.origin
        shot = self.root / "shot.png"
        self.run(["import", "-window", "root", str(shot)])
        formats = " ".join("%[hex:p{{{},{}}}]".format(left + MODEL[p][0], top + MODEL[p][1])
                           for p in places)
        values = self.run(["convert", str(shot), "-format", formats, "info:"]).split()
        return {p: "#" + v[:6].upper() for p, v in zip(places, values)}

    def expect_colors(self, expected, what):
        """Waits until every place of `expected` shows its colour."""
        last = {}

        def check():
            last.update(self.colors(list(expected)))
            return last == expected
        try:
            poll(what, check, timeout=10, interval=0.3)
        except ScenarioFailed:
            wrong = {p: (last[p], expected[p]) for p in expected if last[p] != expected[p]}
            raise ScenarioFailed("{}: (shown, expected) {}".format(what, wrong))

    def expect_file(self, path, expected, what):
        """Waits until the file holds exactly the bytes `expected`."""
        path = Path(path)

        def check():
            return path.exists() and path.read_bytes() == expected
        try:
            poll(what, check, timeout=10, interval=0.2)
        except ScenarioFailed:
            held = path.read_bytes() if path.exists() else b"(no file)"
            raise ScenarioFailed("{}: {} holds\n{!r}\nnot\n{!r}".format(what, path, held,
                                                                        expected))

    def expected(self, name, **values):
        """An expected file of tests/e2e/expected, with {folder}-style values filled in."""
        text = (EXPECTED / name).read_bytes()
        for key, value in values.items():
            text = text.replace(("{" + key + "}").encode(), str(value).encode())
        return text


def main(scenario):
    """Runs scenario(session) with the program named on the command line."""
    if len(sys.argv) != 2:
        sys.exit("usage: {} path/to/tintorel".format(sys.argv[0]))
    name = Path(sys.argv[0]).stem
    started = time.monotonic()
    try:
        with Session(os.path.abspath(sys.argv[1]), name) as session:
            scenario(session)
    except ScenarioFailed as failure:
        sys.exit("{}: {}".format(name, failure))
    print("{}: passed in {:.1f} s".format(name, time.monotonic() - started))
