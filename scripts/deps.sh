#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need; quiet when all is
# there (the programs' build and run). `deps.sh test` adds GoogleTest, clang-format (the
# test `format`) and what the tests start;
# `deps.sh bench` adds the public tools the benchmarks compare against; `deps.sh ecran`
# the virtual display and tools with which developers look at the windows (Xvfb, xdotool,
# ImageMagick's import); `deps.sh fuzz` clang and its libFuzzer runtime for `make fuzz` (which
# `make test` builds too, so `deps.sh test` and `deps.sh bench` add them);
# `deps.sh test` (make test) and `deps.sh bench` the servers the tests start for themselves
# (Dovecot, and Xvfb for the window tests, driven through xdotool), and poppler-utils, whose
# pdftoppm reads the printing tests' pages back as pixels.
#
# The test servers (Dovecot) are started by each test as an ordinary process on a free loopback
# port; the packaged service must never run on a user's machine: its start is refused during the
# installation (policy-rc.d answering 101) and it is disabled right after.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-image-formats-plugins qt6-svg-dev
    libsqlite3-dev sqlite3
    libjpeg62-turbo-dev libgraphicsmagick1-dev
    libisofs-dev libburn-dev xorriso
    libxcb1-dev
    libsane-dev sane-utils
    libcurl4-openssl-dev libsecret-1-dev python3-aiosmtpd
    portaudio19-dev libasound2-dev libsndfile1-dev libmpg123-dev
    fonts-dejavu-core fonts-liberation2 qt6-translations-l10n
    python3-pil python3-numpy
)
test_packages=(libgtest-dev libgmock-dev clang-format dovecot-core dovecot-imapd openssl poppler-utils xvfb xdotool openbox)
# valgrind (callgrind) and linux-perf show where a bench's processor time goes.
bench_packages=(curl libjpeg-turbo-progs libvips-tools graphicsmagick hyperfine mpg123 sox lame unrtf jpegoptim
    valgrind linux-perf)

ecran_packages=(xvfb xdotool openbox imagemagick)
fuzz_packages=(clang libclang-rt-14-dev)

usage="usage: $0 [test|bench|ecran|fuzz]"
if [ $# -gt 1 ]; then
    echo "$usage" >&2
    exit 2
fi
case "${1:-}" in
"") ;;
test) packages+=("${test_packages[@]}" "${fuzz_packages[@]}") ;;
bench) packages+=("${test_packages[@]}" "${fuzz_packages[@]}" "${bench_packages[@]}") ;;
ecran) packages+=("${ecran_packages[@]}") ;;
fuzz) packages+=("${fuzz_packages[@]}") ;;
-h | --help)
    echo "$usage"
    exit 0
    ;;
*)
    echo "$0: argument inconnu « $1 »" >&2
    echo "$usage" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installation des paquets manquants: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another installation (an automatic update at boot, say) may hold the package manager's lock for
# a few minutes: apt waits for it rather than failing at once.
apt_attente=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${apt_attente[@]}" update -qq

# Whether a test server is among the packages installed now.
serveurs=0
for p in "${missing[@]}"; do
    case "$p" in dovecot-*) serveurs=1 ;; esac
done
politique=/usr/sbin/policy-rc.d
politique_posee=0
if [ $serveurs -eq 1 ] && [ ! -e "$politique" ]; then
    printf '#!/bin/sh\n# Placed by the album kit during an installation: no service starts.\nexit 101\n' |
        $sudo tee "$politique" >/dev/null
    $sudo chmod 755 "$politique"
    politique_posee=1
fi
retirer_politique() {
    if [ $politique_posee -eq 1 ]; then $sudo rm -f "$politique"; fi
}
trap retirer_politique EXIT
$sudo apt-get "${apt_attente[@]}" install -y -qq --no-install-recommends "${missing[@]}"
if [ $serveurs -eq 1 ]; then
    # Stopped if anything started it anyway, and kept from starting at boot.
    if command -v systemctl >/dev/null 2>&1; then
        if [ -d /run/systemd/system ]; then
            $sudo systemctl stop dovecot.service dovecot.socket >/dev/null 2>&1 || true
        fi
        $sudo systemctl disable dovecot.service dovecot.socket >/dev/null 2>&1 || true
    fi
    if command -v update-rc.d >/dev/null 2>&1; then
        $sudo update-rc.d dovecot disable >/dev/null 2>&1 || true
    fi
fi
