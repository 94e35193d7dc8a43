# Debian packages the project needs, and a function that installs the missing
# ones. Sourced by the run and test scripts.

# dpkg-dev: dpkg-buildflags, Debian's hardening flags of the release build.
# libwayland-dev and qt6-base-private-dev: the round trip to a Wayland
# compositor on Qt's own connection, which Qt 6.4 gives only through a header
# of its private ones.
BUILD_PACKAGES="g++ cmake ninja-build dpkg-dev pkg-config qt6-base-dev qt6-base-private-dev qt6-translations-l10n libboost-dev libxcb1-dev libwayland-dev fonts-ipafont-gothic fonts-ipafont-mincho"
# The check that every C++ source is as .clang-format writes it.
FORMAT_PACKAGES="clang-format"
# The sanitizer build and the fuzz targets: clang and its runtimes (libFuzzer, ASan, UBSan, LSan).
SANITIZER_PACKAGES="clang libclang-rt-dev"
# The clazy build: its wrapper, which runs the clang its release is built for.
CLAZY_PACKAGES="clazy"

install_missing() {
    missing=""
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then
        as_root=""
    else
        as_root="sudo"
    fi
    # Another apt (an upgrade in the background) holding dpkg's lock is waited for.
    $as_root apt-get -o DPkg::Lock::Timeout=120 update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $as_root apt-get -o DPkg::Lock::Timeout=120 install -y -qq --no-install-recommends $missing
}

# The end-to-end and packaging tests: a virtual X display, a session bus with
# the accessibility bus and its Python client, a window manager, a clipboard
# reader, the keyboard map (xmodmap), the screen's pixels (imagemagick's import),
# GTK's dark theme for Qt (qt6-gtk-platformtheme), mozc in fcitx5 with its Qt 6
# plugin and in IBus (Japanese typed as users type it; passwd's useradd makes
# the user of its own that mozc serves when the tests run as root, which from
# Debian 13 on a root of the essential packages alone lacks), the Wayland
# desktop (weston nested in the virtual display, Qt's Wayland platform,
# wl-paste for its clipboard), GNOME's and KDE's compositors on X11 and Wayland
# (mutter; kwin with its Breeze window decoration), the Japanese fonts that a
# Japanese desktop installs beside IPA (Noto CJK, VL Gothic), the
# time zone data, and the checkers of the desktop entry, the AppStream data and
# the .deb (dpkg-shlibdeps, of dpkg-dev above, for its dependencies, lintian
# for Debian's rules; readelf, nm, objdump and objcopy come with g++'s
# binutils), with bash-completion, which loads the package's completion of the
# commands; and the calendars the dates are checked against: the C library's
# Japanese locale (locales, see ensure_japanese_locale), in which the
# end-to-end tests run too, and ICU's Japanese calendar (libicu-dev); and
# Orca, the screen reader whose every phrase the spoken flows read from its
# debug log and from the speech-dispatcher of their own that it speaks
# through, with a voice beside it (speech-dispatcher-espeak-ng) as a blind
# user's desktop has one, which the flows must hold beside.
E2E_PACKAGES="bash-completion xvfb dbus-daemon at-spi2-core python3-pyatspi openbox xclip x11-utils x11-xserver-utils imagemagick qt6-gtk-platformtheme tzdata desktop-file-utils appstream lintian fcitx5 fcitx5-mozc fcitx5-frontend-qt6 ibus ibus-mozc passwd weston qt6-wayland wl-clipboard mutter kwin-x11 kwin-wayland kwin-style-breeze fonts-noto-cjk fonts-vlgothic locales libicu-dev orca speech-dispatcher-espeak-ng"

# The locale ja_JP.UTF-8, which the users run and whose era data the date
# tests read: Debian's locales package lists it but generates it only once it
# is chosen in /etc/locale.gen.
ensure_japanese_locale() {
    locale -a 2>/dev/null | grep -qx 'ja_JP\.utf8' && return 0
    echo "Generating the locale ja_JP.UTF-8"
    [ "$(id -u)" -eq 0 ] && as_root="" || as_root="sudo"
    $as_root sed -i 's/^# *\(ja_JP\.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
    grep -qx 'ja_JP\.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $as_root tee -a /etc/locale.gen >/dev/null
    $as_root locale-gen
}
