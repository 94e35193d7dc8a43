"""Keys and clicks made as a person makes them, through the X server's
XTest (by the accessibility registry): the X keysyms and modifier masks the
flows use, the X keyboard's map read from xmodmap, and the characters that
it lacks given keys of their own."""

import contextlib
import re

from common import Failure

SHIFT = 1 << 0  # X modifier masks
CONTROL = 1 << 2
ALT = 1 << 3
# X keysyms
KEY_BACKSPACE = 0xFF08
KEY_TAB = 0xFF09
KEY_RETURN = 0xFF0D
KEY_ESCAPE = 0xFF1B
KEY_LEFT = 0xFF51
KEY_UP = 0xFF52
KEY_DOWN = 0xFF54
KEY_F4 = 0xFFC1
KEY_ALT = 0xFFE9
KEY_F9 = 0xFFC6
KEY_SPACE = 0x20

# xmodmap -pm's names of the modifiers, as masks.
MODIFIER_NAMES = {"shift": SHIFT, "control": CONTROL, "mod1": ALT}


def modifier_keycodes(listing):
    """The first key of each modifier (SHIFT, CONTROL, ALT), by its mask,
    from xmodmap -pm's listing ("control  Control_L (0x25),  Control_R
    (0x69)")."""
    keycodes = {}
    for line in listing.splitlines():
        found = re.match(r"(\w+)\s+\S+ \((0x[0-9a-f]+)\)", line)
        if found and found.group(1) in MODIFIER_NAMES:
            keycodes[MODIFIER_NAMES[found.group(1)]] = int(found.group(2), 16)
    return keycodes


def keysym_char(keysym):
    """The character that a keysym types, or None: keysyms of Latin-1 are
    their characters, and those of Unicode the character plus 0x1000000."""
    if 0x20 <= keysym <= 0xFF:
        return chr(keysym)
    if 0x1000100 <= keysym <= 0x110FFFF:
        return chr(keysym - 0x1000000)
    return None


def keyboard_keys(listing):
    """The characters that the keys type, each with its keycode and whether
    Shift is held for it (its second level), from xmodmap -pk's listing; a
    character that two keys type is typed on the first."""
    keys = {}
    for line in listing.splitlines():
        found = re.match(r"\s*(\d+)\s+(.*)", line)
        if not found:
            continue
        for level, keysym in enumerate(re.findall(r"0x([0-9a-f]+)", found.group(2))[:2]):
            char = keysym_char(int(keysym, 16))
            if char and char not in keys:
                keys[char] = (int(found.group(1)), level == 1)
    return keys


def spare_keycodes(expressions):
    """The keys that type nothing, from xmodmap -pke's expressions
    ("keycode  93 =")."""
    return [int(line.split()[1]) for line in expressions.splitlines() if line.split("=")[1].strip() == ""]


def given_keys(chars, spare):
    """The keys that characters which the keyboard lacks are given, taken
    from the end of the spare keycodes (which loses them), and the xmodmap
    expressions that map them, both levels alike."""
    if len(chars) > len(spare):
        raise Failure("no keys left for %r" % "".join(chars))
    given, expressions = {}, []
    for char in chars:
        keycode = given[char] = spare.pop()
        expressions += ["-e", "keycode %d = U%04X U%04X" % (keycode, ord(char), ord(char))]
    return given, expressions


class XTestInput:
    """The keyboard and the mouse of a desktop, mixed into it: it needs the
    desktop's atspi module and run()."""

    def __init__(self):
        self._keys = {}
        self._given = {}
        self._free_keycodes = None
        self._modifiers = {}

    @contextlib.contextmanager
    def holding(self, modifiers):
        """Holds the modifiers (an X modifier mask) down meanwhile, as a person
        holds Ctrl while pressing a key or clicking: their keys go down, and
        come up again after. (Locking the modifiers in the X server instead
        would not reach a compositor nested in it that follows the keys
        themselves, as mutter does.)"""
        registry = self.atspi.Registry
        held = [self._modifier_keycodes()[bit] for bit in (SHIFT, CONTROL, ALT) if modifiers & bit]
        for keycode in held:
            registry.generateKeyboardEvent(keycode, None, self.atspi.KEY_PRESS)
        try:
            yield
        finally:
            for keycode in reversed(held):
                registry.generateKeyboardEvent(keycode, None, self.atspi.KEY_RELEASE)

    def _modifier_keycodes(self):
        """The first key of each modifier of the X keyboard, by its mask."""
        if not self._modifiers:
            self._modifiers = modifier_keycodes(self.run(["xmodmap", "-pm"]))
        return self._modifiers

    def chord(self, modifiers, keysym):
        """Presses a key with modifiers held; the key goes to the window that
        has the focus."""
        with self.holding(modifiers):
            self.atspi.Registry.generateKeyboardEvent(keysym, None, self.atspi.KEY_SYM)

    def type_text(self, text):
        """Types the text through the X server, a key for each character,
        with Shift held down for a character on its key's second level, as a
        person types."""
        self._give_keys(text)
        registry = self.atspi.Registry
        for char in text:
            if char not in self._keys:
                raise Failure("no key of the keyboard types %r" % char)
            keycode, shifted = self._keys[char]
            with self.holding(SHIFT if shifted else 0):
                registry.generateKeyboardEvent(keycode, None, self.atspi.KEY_PRESSRELEASE)

    def _give_keys(self, text):
        # The characters of the keyboard's keys, first and second level, are
        # read once. A character that the keyboard lacks would be typed on a
        # spare key that the accessibility registry maps for the moment and
        # maps back soon after, sometimes before the program has read the
        # key. So each such character gets a key of its own, kept for the
        # whole desktop.
        if not self._keys:
            self._keys = keyboard_keys(self.run(["xmodmap", "-pk"]))
        missing = sorted(set(text) - set(self._keys))
        if not missing:
            return
        if self._free_keycodes is None:
            self._free_keycodes = self._spare_keycodes()
        given, expressions = given_keys(missing, self._free_keycodes)
        self._given.update(given)
        self._keys.update((char, (keycode, False)) for char, keycode in given.items())
        self.run(["xmodmap"] + expressions)

    def _spare_keycodes(self):
        """The keys of the X keyboard that type nothing."""
        return spare_keycodes(self.run(["xmodmap", "-pke"]))

    def key(self, keysym, modifiers=0):
        """Presses and releases one key, as a person does on the keyboard."""
        if modifiers:
            self.chord(modifiers, keysym)
        else:
            self.atspi.Registry.generateKeyboardEvent(keysym, None, self.atspi.KEY_SYM)

    def click(self, accessible):
        """Clicks the middle of a control with the left mouse button, through
        the X server as a mouse does: the control takes the focus if it
        takes it on a click. Coordinates are those of scale 1."""
        x, y, width, height = self.screen_extents(accessible)
        self.click_at(x + width // 2, y + height // 2)

    def click_at(self, x, y, button="b1c"):
        """Clicks a point of the screen: at-spi's XTest, b1c for a click of
        the left button, b3c of the right."""
        self.atspi.Registry.generateMouseEvent(x, y, button)

    def wheel(self, accessible, steps):
        """Turns the mouse wheel over a control: steps away from the user
        (up) when positive, towards the user (down) when negative."""
        x, y, width, height = self.screen_extents(accessible)
        self.atspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, "abs")
        for _ in range(abs(steps)):
            self.atspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, "b4c" if steps > 0 else "b5c")

    def close_window(self, window):
        """Closes the active window as a person does: Alt+F4, the window
        manager's or compositor's close, as the title-bar button."""
        self.chord(ALT, KEY_F4)
