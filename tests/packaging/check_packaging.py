#!/usr/bin/python3
"""Checks of what ZEPLO installs and of its Debian package.

Usage:
  check_packaging.py icons SOURCE_DIR    committed icons are what make_icons.py draws
  check_packaging.py install BUILD_DIR   cmake --install: the files, validated; bash-completion
                                         completes the commands from them; a command answers
  check_packaging.py deb BUILD_DIR       cpack -G DEB: control data, file list, lintian; the
                                         packaged binary answers a command; as root or with sudo
                                         also installed, started and removed
  check_packaging.py hardened-deb BUILD_DIR   the same, and the packaged binary is the
                                         build's hardened code, of which lintian --pedantic
                                         finds nothing to say
  check_packaging.py runpath BINARY      the built binary has no RUNPATH or RPATH
  check_packaging.py hardening BINARY    the built binary has Debian's hardening: stack
                                         protector, fortified functions, PIE, RELRO bound
                                         now, branch protection on every function of its own

The installed program is started on a desktop of the end-to-end harness, whose
modules CTest puts on the module path (PYTHONPATH=tests/e2e; set it so by hand).
"""

import configparser
import contextlib
import fcntl
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

import common
import desktop
import xtest

APP_ID = "jp.zeplo.Zeplo"
ICON_SIZES = (16, 32, 48, 256)
# Gzipped by the build, without a name or a time stamp in them.
GZIPPED = ["share/doc/zeplo/changelog.gz", "share/man/man1/zeplo.1.gz", "share/man/ja/man1/zeplo.1.gz"]
INSTALLED = sorted(
    ["bin/zeplo",
     "share/applications/%s.desktop" % APP_ID,
     "share/bash-completion/completions/zeplo",
     "share/doc/zeplo/copyright",
     "share/metainfo/%s.metainfo.xml" % APP_ID]
    + GZIPPED
    + ["share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID) for size in ICON_SIZES]
    # Where lintian validates the AppStream data, as packaging/CMakeLists.txt has it.
    + (["share/lintian/overrides/zeplo"]
       if os.path.exists("/usr/share/lintian/tags/a/appstream-metadata-validation-failed.tag") else []))
# Found by name at run time, so named in the package's Depends by hand.
NAMED_DEPENDS = ("fonts-ipafont-gothic", "fonts-ipafont-mincho", "qt6-translations-l10n")
# Linked, so named by dpkg-shlibdeps: by the names of the packages that hold
# them on this release (libqt6core6 on Debian 12, libqt6core6t64 on 13).
LINKED_LIBRARIES = ("libQt6Widgets.so.6", "libQt6Gui.so.6", "libQt6Core.so.6")
# The one thing the AppStream validator may say above an info: the project
# has no public home page, and an invented address would be worse than none.
# appstream 1.0 warns of that; 0.16 does not.
METAINFO_ALLOWED = {"url-homepage-missing"}


class Failure(Exception):
    pass


def run(argv, **kwargs):
    result = subprocess.run(argv, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        raise Failure("%s failed (%d):\n%s%s" % (" ".join(argv), result.returncode, result.stdout, result.stderr))
    return result.stdout


def files_under(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names)


def png_size(path):
    with open(path, "rb") as png:
        head = png.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise Failure(path + " is not a PNG")
    return struct.unpack(">II", head[16:24])


def check_icons(source_dir):
    committed = os.path.join(source_dir, "packaging", "icons")
    with tempfile.TemporaryDirectory() as drawn:
        run([sys.executable, os.path.join(source_dir, "packaging", "make_icons.py"),
             os.path.join(source_dir, "resources", "tool.xpm"), drawn])
        expected = sorted("%d/%s.png" % (size, APP_ID) for size in ICON_SIZES)
        if files_under(drawn) != expected or files_under(committed) != expected:
            raise Failure("icons: drawn %s, committed %s" % (files_under(drawn), files_under(committed)))
        for name in expected:
            with open(os.path.join(drawn, name), "rb") as new, open(os.path.join(committed, name), "rb") as old:
                if new.read() != old.read():
                    raise Failure("packaging/icons/%s differs from what make_icons.py draws; run it again" % name)


def run_paths(binary):
    """The RPATH and RUNPATH entries of an ELF file's dynamic section."""
    return [line.strip() for line in run(["readelf", "-d", binary]).splitlines()
            if "(RPATH)" in line or "(RUNPATH)" in line]


def check_no_run_path(binary):
    found = run_paths(binary)
    if found:
        raise Failure("%s has a library search path:\n  %s" % (binary, "\n  ".join(found)))


def check_runpath(binary):
    common.require({"readelf": "binutils"})
    check_no_run_path(binary)


def hardening_problems(binary):
    """What the binary lacks of Debian's hardening, as read from it: a
    stripped binary tells it as well as one with symbols."""
    problems = []
    if "DYN (Position-Independent Executable file)" not in run(["readelf", "-hW", binary]):
        problems.append("it is no position-independent executable")
    if "GNU_RELRO" not in run(["readelf", "-lW", binary]):
        problems.append("no GNU_RELRO segment: relocations stay writable")
    if not re.search(r"\(FLAGS_1\).*\bNOW\b|\(BIND_NOW\)", run(["readelf", "-dW", binary])):
        problems.append("no BIND_NOW: symbols are bound lazily, so RELRO leaves the GOT writable")
    imported = set(re.findall(r"\bUND (\w+)", run(["readelf", "--dyn-syms", "-W", binary])))
    if "__stack_chk_fail" not in imported:
        problems.append("no stack protector (it calls no __stack_chk_fail)")
    if not {name for name in imported if name.endswith("_chk") and name != "__stack_chk_fail"}:
        problems.append("no fortified functions (it calls no __*_chk)")
    return problems


def unprotected_functions(binary):
    """The program's own functions of external linkage (namespace zeplo, and
    main) that do not begin with endbr64, the mark of -fcf-protection that an
    indirect branch must land on. The binary needs its symbols for this. (On
    Debian 12 the C library's start files carry no IBT or SHSTK property, so
    the linker marks no executable with them, this one included.)"""
    own = {fields[2] for fields in (line.split() for line in run(["nm", "--defined-only", "--extern-only",
                                                                  binary]).splitlines())
           if len(fields) == 3 and fields[1] == "T" and (fields[2].startswith("_ZN5zeplo") or fields[2] == "main")}
    if not own:
        raise Failure("%s has no symbols of the program's own functions" % binary)
    first = re.findall(r"^[0-9a-f]+ <([^>]+)>:\n\s*[0-9a-f]+:\s+(\S+)",
                       run(["objdump", "-d", "--no-show-raw-insn", binary]), re.M)
    return sorted(name for name, instruction in first if name in own and instruction != "endbr64")


def check_hardening(binary):
    common.require({"readelf": "binutils", "objdump": "binutils", "nm": "binutils"})
    problems = hardening_problems(binary)
    unprotected = unprotected_functions(binary)
    if unprotected:
        problems.append("%d functions of its own begin without endbr64 (no -fcf-protection), %s first"
                        % (len(unprotected), unprotected[0]))
    if problems:
        raise Failure("%s lacks Debian's hardening:\n  %s" % (binary, "\n  ".join(problems)))


def text_section(binary):
    with tempfile.NamedTemporaryFile() as text:
        run(["objcopy", "-O", "binary", "--only-section=.text", binary, text.name])
        return text.read()


def check_gzipped(path):
    """Reproducible: gzip's header holds no file name (FLG.FNAME) and no
    time (MTIME 0); and what it holds is text."""
    with open(path, "rb") as packed:
        head = packed.read(10)
    if head[:3] != b"\x1f\x8b\x08" or head[3] & 0x08 or head[4:8] != b"\0\0\0\0":
        raise Failure("%s is not gzipped with -n: header %s" % (path, head.hex()))
    with gzip.open(path, "rt", encoding="utf-8") as text:
        return text.read()


def check_documents(prefix):
    texts = {name: check_gzipped(os.path.join(prefix, name)) for name in GZIPPED}
    if not texts["share/doc/zeplo/changelog.gz"].startswith("zeplo (3.00) "):
        raise Failure("the changelog does not start with version 3.00")
    for name in ("share/man/man1/zeplo.1.gz", "share/man/ja/man1/zeplo.1.gz"):
        page = texts[name]
        if '.TH ZEPLO 1 ' not in page or "\\-\\-help" not in page or "\\-\\-version" not in page:
            raise Failure("%s is no manual page of zeplo with --help and --version" % name)
    if not any("\u3040" <= char <= "\u9fff" for char in texts["share/man/ja/man1/zeplo.1.gz"].split(".SH", 2)[1]):
        raise Failure("the Japanese manual page's NAME is not Japanese")
    with open(os.path.join(prefix, "share", "doc", "zeplo", "copyright"), encoding="utf-8") as copyright_file:
        first = copyright_file.readline()
    if first != "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n":
        raise Failure("the copyright file is not in the machine-readable format: %r" % first)


def desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str  # keys are case-sensitive, Name[ja] included
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


def metainfo_problems(report):
    """The tags of what appstreamcli's report calls an error or a warning
    (lines such as 'W: jp.zeplo.Zeplo:~: url-homepage-missing'), less the
    allowed ones."""
    said = re.findall(r"^([EW]): \S+: (\S+)", report, re.MULTILINE)
    return sorted("%s: %s" % (severity, tag) for severity, tag in said if tag not in METAINFO_ALLOWED)


def check_metainfo(path):
    result = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", path], capture_output=True,
                            text=True)
    report = result.stdout + result.stderr
    if "Validation" not in report:
        raise Failure("appstreamcli validate said no verdict (%d):\n%s" % (result.returncode, report))
    problems = metainfo_problems(report)
    if problems:
        raise Failure("appstreamcli validate:\n  %s\n%s" % ("\n  ".join(problems), report))


def linked_packages(binary):
    """The packages of this system that hold the libraries the binary links."""
    found = {}
    for line in run(["ldd", binary]).splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[0] in LINKED_LIBRARIES and parts[1] == "=>":
            owner = subprocess.run(["dpkg-query", "-S", os.path.realpath(parts[2])], capture_output=True, text=True)
            if owner.returncode != 0:
                raise Failure("no package holds %s: %s" % (parts[2], owner.stderr.strip()))
            found[parts[0]] = owner.stdout.split(":")[0]
    missing = [name for name in LINKED_LIBRARIES if name not in found]
    if missing:
        raise Failure("%s does not link %s" % (binary, ", ".join(missing)))
    return [found[name] for name in LINKED_LIBRARIES]


def check_installed_tree(prefix):
    found = files_under(prefix)
    if found != INSTALLED:
        raise Failure("installed files:\n  %s\nexpected:\n  %s" % ("\n  ".join(found), "\n  ".join(INSTALLED)))
    if not os.access(os.path.join(prefix, "bin", "zeplo"), os.X_OK):
        raise Failure("bin/zeplo is not executable")
    check_no_run_path(os.path.join(prefix, "bin", "zeplo"))
    check_documents(prefix)
    entry_path = os.path.join(prefix, "share", "applications", APP_ID + ".desktop")
    run(["desktop-file-validate", entry_path])
    check_metainfo(os.path.join(prefix, "share", "metainfo", APP_ID + ".metainfo.xml"))
    entry = desktop_entry(entry_path)
    # StartupWMClass: the class the program's windows carry (tests/e2e/flows.py reads it on the desktop).
    expected = {"Type": "Application", "Name": "ZEPLO", "Exec": "zeplo", "Icon": APP_ID, "Terminal": "false",
                "StartupWMClass": APP_ID}
    for key, value in expected.items():
        if entry.get(key) != value:
            raise Failure("desktop entry %s=%r, expected %r" % (key, entry.get(key), value))
    for key in ("Name[ja]", "Comment[ja]"):
        if not any("\u3040" <= char <= "\u9fff" for char in entry.get(key, "")):
            raise Failure("desktop entry %s=%r is not Japanese" % (key, entry.get(key)))
    categories = entry.get("Categories", "").split(";")
    if "Utility" not in categories or "Calculator" not in categories:
        raise Failure("desktop entry Categories=%r" % entry.get("Categories"))
    for size in ICON_SIZES:
        path = os.path.join(prefix, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps", APP_ID + ".png")
        if png_size(path) != (size, size):
            raise Failure("%s is %s" % (path, png_size(path)))


# What bash completes after "zeplo", as words typed so far (the last being
# completed), and the completions it offers.
COMPLETIONS = [
    (["zeplo", ""], ["days", "age", "weekday", "era", "zodiac", "tax", "profit", "today", "help", "--help",
                     "--version"]),
    (["zeplo", "t"], ["tax", "today"]),
    (["zeplo", "help", "e"], ["era"]),
    (["zeplo", "tax", "100", ""], ["切り捨て", "切り上げ", "四捨五入", "down", "up", "nearest"]),
    (["zeplo", "tax", "100", "切り"], ["切り捨て", "切り上げ"]),
    (["zeplo", "tax", "--", "-5", "n"], ["nearest"]),
    (["zeplo", "era", ""], []),
]
BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"


def check_completion(prefix):
    """bash-completion finds the installed completion by the command's name,
    as it loads it when zeplo is first completed, and it offers the commands
    and the rounding names."""
    for words, expected in COMPLETIONS:
        script = ('source %s; __load_completion zeplo || exit 3; COMP_WORDS=(%s); COMP_CWORD=%d; '
                  '"$(complete -p zeplo | sed "s/.*-F \\([^ ]*\\) .*/\\1/")"; printf "%%s\\n" "${COMPREPLY[@]}"'
                  % (BASH_COMPLETION, " ".join("'%s'" % word for word in words), len(words) - 1))
        env = dict(os.environ, XDG_DATA_DIRS=os.path.join(prefix, "share"), LC_ALL="C.UTF-8")
        result = subprocess.run(["bash", "--norc", "--noprofile", "-c", script], capture_output=True, text=True,
                                env=env)
        offered = [line for line in result.stdout.splitlines() if line]
        if result.returncode != 0 or offered != expected:
            raise Failure("bash completes %r with %r (status %d, %s); expected %r"
                          % (words, offered, result.returncode, result.stderr.strip(), expected))


def check_command(binary):
    """A command answers without a display."""
    env = {name: value for name, value in os.environ.items()
           if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    result = subprocess.run([binary, "era", "2008"], capture_output=True, env=env, timeout=60)
    if result.returncode != 0 or result.stdout.decode() != "平成20年\n":
        raise Failure("%s era 2008: status %d, %r %r" % (binary, result.returncode, result.stdout, result.stderr))


def check_install(build_dir):
    common.require({"desktop-file-validate": "desktop-file-utils", "appstreamcli": "appstream",
                     "readelf": "binutils", BASH_COMPLETION: "bash-completion"})
    with tempfile.TemporaryDirectory() as root:
        run(["cmake", "--install", build_dir, "--prefix", os.path.join(root, "usr")])
        check_installed_tree(os.path.join(root, "usr"))
        check_completion(os.path.join(root, "usr"))
        check_command(os.path.join(root, "usr", "bin", "zeplo"))


def run_installed_program():
    """Starts the installed program once on a desktop of its own and ends it
    from its menu."""
    desktop.require_desktop()
    with desktop.Desktop() as desk:
        try:
            program = desk.start_program("/usr/bin/zeplo")
            program.window("ZEPLO3.00")
            desk.chord(xtest.CONTROL, ord("a"))
            if program.wait_exit() != 0:
                raise Failure("the installed program ended with status %d" % program.process.returncode)
        except common.Failure as failure:
            print(desk.log_text(), file=sys.stderr)
            raise Failure("the installed program: %s" % failure)


def check_hardened_deb(build_dir):
    check_deb(build_dir, hardened=True)


def check_deb(build_dir, hardened=False):
    common.require({"cpack": "cmake", "dpkg-deb": "dpkg", "dpkg-shlibdeps": "dpkg-dev", "lintian": "lintian",
                     "readelf": "binutils", "objcopy": "binutils"})
    with tempfile.TemporaryDirectory() as out:
        run(["cpack", "-G", "DEB", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", out])
        debs = [name for name in os.listdir(out) if name.startswith("zeplo_") and name.endswith(".deb")]
        if len(debs) != 1:
            raise Failure("cpack made %s" % os.listdir(out))
        deb = os.path.join(out, debs[0])
        control = {field: run(["dpkg-deb", "-f", deb, field]).strip() for field in ("Package", "Version", "Depends")}
        if control["Package"] != "zeplo" or control["Version"] != "3.00":
            raise Failure("package %(Package)s version %(Version)s" % control)
        depends = {alternative.split()[0] for clause in control["Depends"].split(",")
                   for alternative in clause.split("|")}
        expected = list(NAMED_DEPENDS) + linked_packages(os.path.join(build_dir, "app", "zeplo"))
        missing = [name for name in expected if name not in depends]
        if missing:
            raise Failure("Depends: %s lacks %s" % (control["Depends"], ", ".join(missing)))
        listed = sorted(line.split()[-1][len("./usr/"):] for line in run(["dpkg-deb", "-c", deb]).splitlines()
                        if not line.startswith("d"))
        if listed != INSTALLED:
            raise Failure("the package holds:\n  %s" % "\n  ".join(listed))
        unpacked = os.path.join(out, "unpacked")
        run(["dpkg-deb", "-x", deb, unpacked])
        packaged = os.path.join(unpacked, "usr", "bin", "zeplo")
        check_no_run_path(packaged)
        check_command(packaged)
        if hardened:
            problems = hardening_problems(packaged)
            if problems:
                raise Failure("the packaged binary lacks Debian's hardening:\n  %s" % "\n  ".join(problems))
            # Stripped of its symbols, it is the build's code, which the hardening check reads.
            if text_section(packaged) != text_section(os.path.join(build_dir, "app", "zeplo")):
                raise Failure("the packaged binary's code is not the build's")
        check_documents(os.path.join(unpacked, "usr"))
        check_lintian(deb, hardened)
        as_root = root_command()
        if as_root is None:
            common.skip("the package is not installed and started: that needs root, or sudo without a password")
        with machine_lock():
            install_and_run(as_root, deb, out)
        if os.path.exists("/usr/bin/zeplo"):
            raise Failure("/usr/bin/zeplo is left after the package was removed")


@contextlib.contextmanager
def machine_lock():
    """The machine's dpkg directory, locked (flock) for this check alone: two
    runs of the suite side by side on one machine install and remove the
    same package, and a run that found the other's installed would skip. A
    directory is locked rather than a file made for it, which, in a folder
    that anyone may write, another user could have made first."""
    directory = os.open("/var/lib/dpkg", os.O_RDONLY | os.O_DIRECTORY)
    try:
        fcntl.flock(directory, fcntl.LOCK_EX)
        yield
    finally:
        os.close(directory)


def install_and_run(as_root, deb, out):
    """Installs the package with apt, checks what it installed and runs the
    installed program, then removes the package again."""
    if subprocess.run(["dpkg-query", "-W", "-f=${Status}", "zeplo"], capture_output=True,
                      text=True).stdout.startswith("install ok"):
        common.skip("zeplo is installed already; this check installs and removes a package of its own")
    os.chmod(out, 0o755)  # apt reads the file as its own user
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    # Another apt (an upgrade in the background) holding dpkg's lock is waited for.
    apt = as_root + ["apt-get", "-o", "DPkg::Lock::Timeout=120", "-y", "-q"]
    run(apt + ["install", "--no-install-recommends", deb], env=env)
    try:
        check_installed_tree_files("/usr")
        check_command("/usr/bin/zeplo")
        run_installed_program()
    finally:
        run(apt + ["remove", "zeplo"], env=env)


def check_lintian(deb, hardened):
    """No error or warning; an override, if ever needed, is installed with its
    reason from packaging/. For a hardened build, not even a pedantic word on
    its hardening or on sections that a Debian strip leaves out."""
    result = subprocess.run(["lintian", "--pedantic", "--fail-on", "error,warning", deb], capture_output=True,
                            text=True)
    if result.returncode != 0:
        raise Failure("lintian (%d):\n%s%s" % (result.returncode, result.stdout, result.stderr))
    said = [line for line in result.stdout.splitlines()
            if re.search(r": (hardening-\S+|binary-has-unneeded-section) ", line)]
    if hardened and said:
        raise Failure("lintian --pedantic:\n  %s" % "\n  ".join(said))


def root_command():
    """The prefix that runs a command as root: none for root itself, sudo
    where it asks for no password; None where neither can be had."""
    if os.geteuid() == 0:
        return []
    if shutil.which("sudo") and subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode == 0:
        return ["sudo", "-n", "env", "DEBIAN_FRONTEND=noninteractive"]
    return None


def check_installed_tree_files(prefix):
    for name in INSTALLED:
        if not os.path.isfile(os.path.join(prefix, name)):
            raise Failure("the installed package lacks %s/%s" % (prefix, name))


CHECKS = {"icons": check_icons, "install": check_install, "deb": check_deb, "hardened-deb": check_hardened_deb,
          "runpath": check_runpath, "hardening": check_hardening}


def main(argv):
    if len(argv) != 3 or argv[1] not in CHECKS:
        sys.exit(__doc__.strip())
    try:
        CHECKS[argv[1]](os.path.abspath(argv[2]))
    except Failure as failure:
        sys.exit("FAIL: %s: %s" % (argv[1], failure))
    print("PASS: " + argv[1])


if __name__ == "__main__":
    main(sys.argv)
