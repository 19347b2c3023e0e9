# Installs the Debian packages that are missing, through sudo when not root; nothing when
# everything is present.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the program needs; Qt TextToSpeech's CMake package also asks for Qt Qml's;
# libxlsxwriter, found through pkg-config, writes the teacher's workbook; Qt HttpServer and Qt
# WebSockets serve the pupils' page and their answers, libqrencode draws the join screen's QR code;
# Andika and OpenDyslexic, the adapted display's faces, which the build copies into the class
# module's resources for the pupils' page (and over which the tests try the fitting and drawing).
BUILD_PACKAGES=(build-essential cmake qt6-base-dev qt6-charts-dev qt6-translations-l10n
    fonts-liberation qt6-speech-dev qt6-declarative-dev pkg-config libxlsxwriter-dev
    qt6-httpserver-dev qt6-websockets-dev libqrencode-dev fonts-sil-andika fonts-opendyslexic)

# What making the Debian package needs besides: dpkg-shlibdeps and dpkg-buildflags, and file,
# with which CPack finds the binaries to compute the dependencies of.
PACKAGING_PACKAGES=(dpkg-dev file)

# What the tests need besides: GoogleTest, the desktop-file validators, pdftotext for the
# printed worksheet, clang with its fuzzer runtime (only recommended by clang, so named), and
# the package's checks: its build and lintian, clang-format with git for the layout check, and
# Qt's platform interface header, with which a test unplugs a screen of the offscreen platform;
# speech-dispatcher with its Qt plugin and a French voice, for the test of the real engine;
# unzip, with which the workbook's test reads it back; Debian's chromium driven headless through
# chromium-driver and python3-selenium, the pupils' page in a real browser; espeak-ng's own
# program, whose phonemes show that the words written for decimals and numbers are what the voice
# says for their digits.
TEST_PACKAGES=(libgtest-dev libgmock-dev qt6-base-private-dev desktop-file-utils appstream libxml2-utils
    shared-mime-info poppler-utils clang libclang-rt-14-dev "${PACKAGING_PACKAGES[@]}" lintian
    clang-format git qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng unzip
    chromium chromium-driver python3-selenium espeak-ng)
