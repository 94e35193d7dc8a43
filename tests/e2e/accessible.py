"""The program as a screen reader meets it on the accessibility bus
(AT-SPI, through pyatspi): its process and windows, and the reading of
their controls."""

import subprocess

from common import DEFAULT_TIMEOUT, Failure, wait_for


class Program:
    """The program as a running process and as an application on the
    accessibility bus."""

    def __init__(self, desktop, process):
        self.desktop = desktop
        self.process = process
        self.atspi = desktop.atspi

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            # What it still shows tells a close that never came from an end
            # that hangs.
            raise Failure("the program did not end within %g s; it shows %s" % (timeout, self.describe_windows()))

    def applications(self):
        """The program on the accessibility bus: with a GTK platform theme,
        GTK registers the process a second time, without windows."""
        registry_desktop = self.atspi.Registry.getDesktop(0)
        apps = (registry_desktop.getChildAtIndex(index) for index in range(registry_desktop.childCount))
        return [app for app in apps if app is not None and app.get_process_id() == self.process.pid]

    def windows(self):
        """The program's top-level windows that are shown."""
        if self.process.poll() is not None:
            raise Failure("the program ended with status %s" % self.process.returncode)
        children = [app.getChildAtIndex(i) for app in self.applications() for i in range(app.childCount)]
        return [child for child in children if child is not None and showing(child)]

    def window(self, caption, role=None):
        """Waits for the shown top-level window with this caption, a frame or
        with role ROLE_ALERT or ROLE_DIALOG a message box, to be the active window: the one
        that the keys typed go to."""
        role = self.atspi.ROLE_FRAME if role is None else role

        def active():
            for window in self.windows():
                if window.name == caption and window.getRole() == role:
                    return window if window.getState().contains(self.atspi.STATE_ACTIVE) else None
            return None
        try:
            window = wait_for(active, "the window %s to be active" % caption)
        except Failure as failure:
            raise Failure("%s; the program shows %s" % (failure, self.describe_windows()))
        self.desktop.window_ready(window)
        return window

    def describe_windows(self):
        def one(window):
            states = window.getState()
            focus = focused(window)
            texts = self.atspi.findAllDescendants(
                window, lambda acc: acc.getRole() in (self.atspi.ROLE_LABEL, self.atspi.ROLE_TEXT))
            return "%s %r%s, focus on %s, texts %s" % (
                window.getRoleName(), window.name, " (active)" if states.contains(self.atspi.STATE_ACTIVE) else "",
                "%s %r" % (focus.getRoleName(), focus.name) if focus else "nothing",
                [acc.name if acc.getRole() == self.atspi.ROLE_LABEL else text_of(acc) for acc in texts])
        try:
            return "; ".join(one(window) for window in self.windows()) or "no window"
        except Exception as error:
            return "nothing readable (%s)" % error

    def message(self, title, icon=None):
        """Waits for the message box with this title; returns it and its text.
        A screen reader is told that a warning is an alert, and that a box
        without an icon (icon None) is a dialog."""
        box = self.window(title, self.atspi.ROLE_ALERT if icon else self.atspi.ROLE_DIALOG)
        labels = self.atspi.findAllDescendants(box, lambda acc: acc.getRole() == self.atspi.ROLE_LABEL and acc.name)
        return box, "\n".join(label.name for label in labels)

    def message_icon(self, box):
        """What the message box shows beside its text, read from the screen:
        "warning" for the yellow warning sign, None for no picture at all,
        "other" for any other picture."""
        pictures = self.atspi.findAllDescendants(
            box, lambda acc: acc.getRole() == self.atspi.ROLE_IMAGE and showing(acc))
        if not pictures:
            return None
        x, y, width, height = self.desktop.screen_extents(pictures[0])
        if width <= 0 or height <= 0:
            return None
        shown = [pixel for row in self.desktop.pixels(x, y, width, height) for pixel in row]
        yellow = sum(1 for red, green, blue in shown if red > 200 and green > 160 and blue < 100)
        return "warning" if yellow * 5 >= len(shown) else "other"

    def dismiss(self, box):
        self.desktop.press(find(box, self.atspi.ROLE_PUSH_BUTTON, "OK"))
        wait_for(lambda: box not in self.windows(), "the message box to close")


def showing(accessible):
    import pyatspi
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def find(root, role, name=None):
    """The first descendant of root with the role (and name, if given)."""
    import pyatspi
    found = pyatspi.findDescendant(
        root, lambda acc: acc.getRole() == role and (name is None or acc.name == name), True)
    if found is None:
        raise Failure("%s has no %s named %r" % (root.name, role, name))
    return found


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def selection_of(accessible):
    """The selected ranges of a text box, as (start, end) pairs."""
    text = accessible.queryText()
    return [tuple(text.getSelection(i)) for i in range(text.getNSelections())]


def extents(accessible):
    box = accessible.queryComponent().getExtents(atspi().DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def focused(root):
    """The control of the window that has the keyboard focus, or None."""
    import pyatspi
    return pyatspi.findDescendant(root, lambda acc: acc.getState().contains(pyatspi.STATE_FOCUSED), True)


def role_name(accessible):
    """An accessible's role as pyatspi's own table names it ("push button"):
    at-spi's names change between its releases (2.56 says "button")."""
    return role_words(str(atspi().Role(accessible.getRole())))


def role_words(role):
    """The words of a pyatspi role's name: "ROLE_PUSH_BUTTON" is "push button"."""
    return role.removeprefix("ROLE_").replace("_", " ").lower()


def atspi():
    """The accessibility module, imported once the desktop has set the
    environment it connects with."""
    import pyatspi
    return pyatspi


