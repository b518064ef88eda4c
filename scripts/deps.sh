#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need; quiet when all is
# there. `deps.sh bench` adds the public tools the benchmarks compare against; `deps.sh ecran`
# the virtual display and tools with which developers look at the windows (Xvfb, xdotool,
# ImageMagick's import); `deps.sh fuzz` clang and its libFuzzer runtime for `make fuzz`.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-image-formats-plugins qt6-svg-dev
    libsqlite3-dev sqlite3
    libjpeg62-turbo-dev
    libgtest-dev libgmock-dev
    libisofs-dev libburn-dev xorriso
    libsane-dev sane-utils
    libcurl4-openssl-dev libsecret-1-dev python3-aiosmtpd
    portaudio19-dev libasound2-dev libsndfile1-dev libmpg123-dev
    fonts-dejavu-core fonts-liberation2 qt6-translations-l10n
    python3-pil python3-numpy
)
bench_packages=(libjpeg-turbo-progs libvips-tools graphicsmagick hyperfine mpg123 sox lame)

ecran_packages=(xvfb xdotool imagemagick)
fuzz_packages=(clang libclang-rt-14-dev)

if [ "${1:-}" = "bench" ]; then
    packages+=("${bench_packages[@]}")
elif [ "${1:-}" = "ecran" ]; then
    packages+=("${ecran_packages[@]}")
elif [ "${1:-}" = "fuzz" ]; then
    packages+=("${fuzz_packages[@]}")
fi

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
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
