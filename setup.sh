#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds, and then starts the program (./setup.sh run)
# or runs every test (./setup.sh test). Run as root, or as a user who may use sudo.
set -euo pipefail
cd "$(dirname "$0")"

what=${1:-run}
case "$what" in
run | test | build) ;;
*)
    echo "usage: ./setup.sh [run|test|build]" >&2
    exit 2
    ;;
esac

packages=(
    g++ cmake ninja-build pkg-config
    nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev
    libminizip-dev libexpat1-dev
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libgl-dev
    fonts-farsiweb fonts-noto-core fonts-noto-ui-core fonts-liberation2
    poppler-utils xvfb xauth xdotool
    python3-ezdxf librecad
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

case "$what" in
run)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display here, so the windows cannot open. Designing the example connections"
        echo "with the batch command instead (start the windows on a desktop, or: xvfb-run ./build/app/shearconn):"
        exec ./build/app/shearconn-batch welded examples/welded.jsonl
    fi
    exec ./build/app/shearconn
    ;;
test)
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
    ;;
esac
