#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds, then runs the program or every test.
#   ./build.sh run    start lecture-cles
#   ./build.sh test   run every test
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
case "$mode" in
    run | test) ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac

build_packages=(cmake g++ make qt6-base-dev qt6-qpa-plugins fonts-comic-neue fonts-liberation2)
test_packages=(xvfb xauth libx11-dev libxtst-dev clang libclang-rt-14-dev desktop-file-utils)
headless_packages=(xvfb xauth x11vnc)

install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" -- --no-print-directory >/dev/null
}

if [ "$mode" = test ]; then
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build build
    ctest --test-dir build --output-on-failure
    # The engine and the results file again under AddressSanitizer and UBSan, with the fuzzer.
    CXX=clang++ configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug \
        -DLECTURE_CLES_ENGINE_ONLY=ON -DLECTURE_CLES_FUZZ=ON \
        "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    ctest --test-dir build-sanitize --output-on-failure
    exit 0
fi

install_missing "${build_packages[@]}"
configure_and_build build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/app/lecture-cles
fi
echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): starting lecture-cles on a virtual display reachable by VNC on this machine only."
install_missing "${headless_packages[@]}"
exec scripts/run-headless.sh build/app/lecture-cles
