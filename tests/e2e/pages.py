"""The program's windows as the flows use them, by the names that a screen
reader speaks: a Window's controls, and a Session that opens the tools
from the launcher and goes back."""

from accessible import find, focused, role_name, selection_of, text_of
from common import DEFAULT_TIMEOUT, Failure, expect_equal, wait_for
from program_lists import tool_table
from xtest import CONTROL, KEY_BACKSPACE, KEY_RETURN, KEY_TAB, SHIFT


COMBO_BOX = "<combo box>"


class Window:
    """A shown window of the program, its controls found by the names that a
    screen reader speaks: a button or label by its caption, a text box, the
    list and the combo box by their accessible names."""

    INPUT_ROLES = ("ROLE_PUSH_BUTTON", "ROLE_TEXT", "ROLE_LIST", "ROLE_COMBO_BOX", "ROLE_LABEL")

    def __init__(self, program, accessible):
        self.program = program
        self.desktop = program.desktop
        self.accessible = accessible
        self.atspi = program.atspi
        self.caption = accessible.name

    def control(self, name, role=None):
        """The control of that name; buttons and boxes before labels of the same name."""
        roles = [role] if role is not None else [getattr(self.atspi, r) for r in self.INPUT_ROLES]
        for wanted in roles:
            found = self.atspi.findDescendant(
                self.accessible, lambda acc: acc.getRole() == wanted and acc.name == name, True)
            if found is not None:
                return found
        raise Failure("the window %s has no control %r; it shows %s"
                      % (self.caption, name, self.program.describe_windows()))

    def box(self, name):
        return self.control(name, self.atspi.ROLE_TEXT)

    def text(self, name):
        return text_of(self.box(name))

    def selection(self, name):
        return selection_of(self.box(name))

    def focus(self):
        """The name of the control that has the keyboard focus, or None. The
        field of the combo box counts as the combo box."""
        found = focused(self.accessible)
        if found is None:
            return None
        parent = found.parent
        if found.getRole() == self.atspi.ROLE_COMBO_BOX or (
                found.getRole() == self.atspi.ROLE_TEXT and parent is not None
                and parent.getRole() == self.atspi.ROLE_COMBO_BOX):
            return COMBO_BOX  # a combo box is named by the text of its field
        if found.getRole() == self.atspi.ROLE_LIST_ITEM and parent is not None:
            return parent.name
        return self.name_of(found)

    def name_of(self, control):
        """A control's name, and its role in brackets where another control
        of the window has the same name (a button "合計" beside a box "合計").
        at-spi 2.56 names a push button's role "button", 2.46 "push button"."""
        namesakes = self.atspi.findAllDescendants(
            self.accessible, lambda acc: acc.name == control.name and acc.getRole() != control.getRole()
            and acc.getRole() != self.atspi.ROLE_LABEL)
        return "%s [%s]" % (control.name, role_name(control)) if namesakes else control.name

    def wait_focus(self, name, why=""):
        try:
            wait_for(lambda: self.focus() == name, "the focus on %r%s" % (name, why))
        except Failure as failure:
            raise Failure("%s; it is on %r" % (failure, self.focus()))

    def wait_text(self, box, expected, why=""):
        try:
            wait_for(lambda: self.text(box) == expected, "%r in %r%s" % (expected, box, why))
        except Failure as failure:
            raise Failure("%s; it holds %r" % (failure, self.text(box)))

    def click(self, name):
        self.desktop.click(self.control(name))

    def tab_order(self, steps, backwards=False):
        """The names that the focus passes through, one Tab (or Shift+Tab)
        at a time, from where it is."""
        seen = []
        for _ in range(steps):
            before = self.focus()
            self.desktop.key(KEY_TAB, SHIFT if backwards else 0)
            try:
                wait_for(lambda: self.focus() not in (None, before), "the focus to leave %r" % before)
            except Failure as failure:
                raise Failure("%s; it went through %s" % (failure, seen))
            seen.append(self.focus())
        return seen

    def type_into(self, name, text):
        """Clicks into the box, selects what it holds and types the text over
        it; an empty text deletes what the box holds."""
        box = self.select_text(name)
        if not text:
            self.desktop.key(KEY_BACKSPACE)
        self.type_here(box, text)

    def select_text(self, name):
        """Clicks into the box and selects what it holds; returns the box."""
        box = self.box(name)
        self.desktop.click(box)
        wait_for(lambda: focused(self.accessible) == box, "the focus in %r" % name)
        selected = lambda: not text_of(box) or selection_of(box) == [(0, len(text_of(box)))]
        # Ctrl+A, again while the box shows no selection: on a loaded machine a
        # Ctrl+A has been seen to leave none (Qt's own key handling, not ZEPLO's).
        for attempt in range(3):
            self.desktop.chord(CONTROL, ord("a"))
            try:
                wait_for(selected, "the text of %r to be selected" % name, timeout=5 if attempt < 2 else DEFAULT_TIMEOUT)
                break
            except Failure:
                if attempt == 2:
                    raise Failure("the text of %r was not selected by Ctrl+A; it holds %r" % (name, text_of(box)))
        return box

    def type_here(self, box, text):
        """Types the text where the focus is, into the box given, which must
        end up holding exactly the text."""
        if text.isascii():
            if text:
                self.desktop.type_text(text)
        else:
            # One at a time: a field that completes what is typed shows
            # itself between two characters.
            for count in range(1, len(text) + 1):
                self.desktop.type_text(text[count - 1])
                try:
                    wait_for(lambda: text_of(box).endswith(text[:count]), "%r to be typed" % text[:count])
                except Failure as failure:
                    raise Failure("%s; the box holds %r" % (failure, text_of(box)))
        try:
            wait_for(lambda: text_of(box) == text, "%r in %r" % (text, box.name))
        except Failure as failure:
            raise Failure("%s; it holds %r" % (failure, text_of(box)))

    def copy(self, box, confirmation, dismiss="mouse", button="コピー", copied=None, selects=True):
        """Clicks a copy button and checks what follows: the confirmation
        without an icon, the clipboard as another program reads it (the
        box's text, or `copied`), the focus left on the button, and the
        box's whole text selected (or, where the copy `selects` nothing, no
        selection). Returns the box's text."""
        shown = self.text(box)
        self.click(button)
        expect_equal(self.message("メッセージ", None, confirmation, dismiss, clipboard=True),
                     shown if copied is None else copied, "the clipboard after %s of %r" % (button, shown))
        self.wait_focus(button, " after " + button)
        expect_equal(self.selection(box), [(0, len(shown))] if selects and shown else [],
                     "the selection of %r after %s" % (box, button))
        return shown

    def message(self, title, icon, text, dismiss="mouse", clipboard=False):
        """Waits for the message box that the last action opened, checks it
        and dismisses it with a click on OK (dismiss="mouse") or the Enter
        key (dismiss="enter"), then waits for this window to be active again.
        With clipboard=True it returns the clipboard's text as another program
        reads it then; where that reading takes the keyboard focus for a
        moment (Wayland), it is read while the message box still has it, for
        the window that gets the focus back drops the selection of its boxes."""
        box, shown = self.program.message(title, icon)
        if shown != text:
            raise Failure("the message %r says %r, expected %r" % (title, shown, text))
        seen_icon = self.program.message_icon(box)
        if seen_icon != icon:
            raise Failure("the message %r shows the icon %r, expected %r" % (shown, seen_icon, icon))
        copied = self.desktop.clipboard() if clipboard and self.desktop.CLIPBOARD_TAKES_FOCUS else None
        if dismiss == "mouse":
            self.desktop.click(find(box, self.atspi.ROLE_PUSH_BUTTON, "OK"))
        else:
            self.desktop.key(KEY_RETURN)
        wait_for(lambda: box not in self.program.windows(), "the message box to close")
        self.program.window(self.caption)
        if clipboard and copied is None:
            copied = self.desktop.clipboard()
        return copied


class Session:
    """One run of the program on a desktop, used as a person uses it."""

    def __init__(self, desk, binary, **extra_env):
        self.desk = desk
        self.program = desk.start_program(binary, **extra_env)
        self.tools = tool_table(binary)

    def frame(self, caption):
        """The window with this caption, once it is the active window."""
        return Window(self.program, self.program.window(caption))

    def launcher(self):
        return self.frame(LAUNCHER)

    def tool(self, window):
        """The table's row of the tool whose window has that name (Form8, say)."""
        for tool in self.tools:
            if tool["window"] == window:
                return tool
        raise Failure("no tool opens a window %s" % window)

    def open_tool(self, window):
        """Clicks the launcher's button of the tool whose window has that name
        with the mouse, and returns the tool window."""
        tool = self.tool(window)
        self.launcher().click(tool["buttonCaption"])
        return self.frame(tool["caption"])

    def back(self, window, button="戻る"):
        """Clicks the tool window's back button; returns the launcher."""
        window.click(button)
        return self.launcher()


LAUNCHER = "ZEPLO3.00"
# The program's desktop entry, packaging/jp.zeplo.Zeplo.desktop.
DESKTOP_ENTRY = "jp.zeplo.Zeplo"


