#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing (Debian 12), builds, then starts the program, runs every test or
# makes the Debian package.
#   ./build.sh run       start lecture-cles
#   ./build.sh test      run every test, then again under the sanitizers, with the fuzzers
#   ./build.sh bench     run the benchmarks (figures only, nothing is checked)
#   ./build.sh package   make build-package/lecture-cles_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
case "$mode" in
    run | test | bench | package) ;;
    *)
        echo "usage: $0 run|test|bench|package" >&2
        exit 2
        ;;
esac

# Qt Charts' CMake files need the OpenGL widgets module, which its package does not pull in.
# Qt's French translation puts the dialogs' own texts in French; libxlsxwriter links zlib, whose
# development package it does not pull in. The drill reads the X server's events of its window
# through libxcb's header. RtMidi brings the ALSA and JACK libraries' own. The teacher's view asks
# CUPS whether a printer took a job. Its print test runs a CUPS server of its own with a PDF
# printer; the package test reads the manual pages through man.
build_packages=(cmake ninja-build g++ qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins
    pkgconf libxlsxwriter-dev zlib1g-dev fonts-comic-neue fonts-liberation2 qt6-translations-l10n
    libxcb1-dev librtmidi-dev libcups2-dev)
test_packages=(xvfb xauth jackd2 libx11-dev libxtst-dev clang libclang-rt-14-dev clang-format acl
    desktop-file-utils appstream poppler-utils dpkg-dev file lintian bindfs fuse3
    libreoffice-calc-nogui unzip openbox reuse git locales cups printer-driver-cups-pdf man-db)
headless_packages=(xvfb xauth x11vnc)
package_packages=(dpkg-dev file)

# Each step says how long the one before it took.
step_name='' step_start=0
end_step() {
    [ -n "$step_name" ] && echo "    ($step_name: $((SECONDS - step_start)) s)"
    step_name=''
}
step() {
    end_step
    echo "==> $*"
    step_name=$* step_start=$SECONDS
}

# Runs a command with its output in a log; on failure shows the log's last lines and stops.
logged() {
    local log=$1
    shift
    local status=0
    "$@" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "--- last lines of $log:" >&2
        tail -n 25 "$log" >&2
        echo "--- '$*' failed with status $status" >&2
        exit "$status"
    fi
}

install_missing() {
    step "Checking packages"
    local missing=() pkg
    local installed
    installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null || true)
    for pkg in "$@"; do
        grep -qx "$pkg installed" <<<"$installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    step "Installing ${#missing[@]} packages: ${missing[*]}"
    local log
    log=$(mktemp --tmpdir lecture-cles-apt.XXXXXX)
    logged "$log" "${sudo[@]}" apt-get update
    logged "$log" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y \
        --no-install-recommends "${missing[@]}"
    rm -f "$log"
}

# Configures DIR for Ninja, which keeps every core busy where make waits for a folder's targets,
# when it is new or its options changed (from scratch then, as a folder made for another
# generator cannot be configured again); CMake itself reconfigures when a CMakeLists.txt changes.
configure() {
    local dir=$1
    shift
    local options="$*"
    local stamp=$dir/build-sh-options
    if [ -f "$dir/CMakeCache.txt" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$options" ]; then
        return 0
    fi
    step "Configuring $dir"
    mkdir -p "$dir"
    rm -rf --one-file-system "$dir/CMakeCache.txt" "$dir/CMakeFiles"
    logged "$dir/configure.log" cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    echo "$options" >"$stamp"
}

# Builds DIR showing how far it has got: on a terminal one line that updates, elsewhere a line
# at each quarter.
build() {
    local dir=$1
    shift
    step "Building $dir"
    local log=$dir/build.log shown=-1 percent status
    : >"$log"
    while IFS= read -r line; do
        echo "$line" >>"$log"
        [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
        percent=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
        if [ -t 1 ]; then
            printf '\r    %3d%%' "$percent"
        elif [ $((percent / 25)) -gt $((shown / 25)) ] || [ "$shown" -lt 0 ]; then
            echo "    $percent%"
        fi
        shown=$percent
    done < <(cmake --build "$dir" --parallel "$(nproc)" "$@" 2>&1; echo "build-sh-status $?")
    [ -t 1 ] && [ "$shown" -ge 0 ] && echo
    status=$(sed -n 's/^build-sh-status //p' "$log")
    if [ "$status" != 0 ]; then
        echo "--- last lines of $log:" >&2
        # The compiler's own words, without the progress lines of the jobs that went on.
        grep -v -e '^build-sh-status ' -e '^\[[0-9]*/[0-9]*\]' "$log" |
            tail -n 25 >&2
        echo "--- the build of $dir failed" >&2
        exit 1
    fi
}

# Every C++ file must already be as clang-format would write it: one clang-format for them all.
check_format() {
    step "Checking the code format"
    local output
    if ! output=$(find drill results staff midi app bilan tests \( -name '*.cpp' -o -name '*.h' \) -print0 \
        2>/dev/null | xargs -0 -r clang-format --dry-run --Werror 2>&1); then
        local files
        files=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*\[-Wclang-format-violations\]$/    \1/p' \
            <<<"$output" | sort -u)
        if [ -z "$files" ]; then
            echo "clang-format failed:" >&2
            head -n 25 <<<"$output" >&2
        else
            echo "These files differ from .clang-format (run clang-format -i on them):" >&2
            echo "$files" >&2
        fi
        exit 1
    fi
}

# The C library's locales the tests format dates and numbers in: a machine has only C until they
# are made, and a test "in French" would silently run in C. ps_AF's decimal sign takes two bytes.
generate_locales() {
    local locale missing=()
    for locale in "$@"; do
        # `locale -a` writes UTF-8 as utf8.
        locale -a 2>/dev/null | grep -qix "${locale/UTF-8/utf8}" || missing+=("$locale")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    step "Generating the locales ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    for locale in "${missing[@]}"; do
        logged "$(mktemp --tmpdir lecture-cles-localedef.XXXXXX)" "${sudo[@]}" \
            localedef -i "${locale%%.*}" -f UTF-8 "$locale"
    done
}

# Runs the tests of DIR on every core and more, as most of them wait for a window, a child
# process or a timer; `ctest` arguments may follow.
run_tests() {
    local dir=$1
    shift
    ctest --test-dir "$dir" --output-on-failure --parallel $(($(nproc) * 2)) "$@"
}

# The tests' build: optimised as the package is, but without debugging information, the sources
# of a library compiled together and linked by gold, which takes half the time to build.
test_build_options=(-DBUILD_TESTING=ON -DLECTURE_CLES_WERROR=ON -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DCMAKE_UNITY_BUILD=ON
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold)

# clang warns where gcc does not, and the sanitizers stop at the first fault: the whole tree
# again, for every test to run under them, and the fuzzers. Each source compiled on its own here,
# so that one missing an include still fails.
build_sanitized() {
    renice -n 19 -p "$BASHPID" >/dev/null
    step_name='' # the step running when it started is not its own
    CXX=clang++ configure build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON \
        -DLECTURE_CLES_WERROR=ON -DLECTURE_CLES_SANITIZE=ON -DLECTURE_CLES_FUZZ=ON \
        -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold
    build build-sanitize
    end_step
}

# The whole script is read before it runs, so that editing it meanwhile cannot derail it.
main() {
    case "$mode" in
        test)
            install_missing "${build_packages[@]}" "${test_packages[@]}"
            generate_locales fr_FR.UTF-8 de_DE.UTF-8 ps_AF.UTF-8
            check_format
            configure build "${test_build_options[@]}"
            build build
            # The sanitized tree compiles while the tests run, at the lowest priority, so that it
            # takes only the processor time the tests leave: most of them wait for a window, a
            # child or a timer.
            local sanitized_log status=0
            sanitized_log=$(mktemp --tmpdir lecture-cles-sanitized-build.XXXXXX)
            build_sanitized >"$sanitized_log" 2>&1 &
            local sanitized_build=$!
            step "Running the tests"
            run_tests build || status=$?
            step "Finishing the sanitized build"
            wait "$sanitized_build" || status=$?
            sed 's/^/    /' "$sanitized_log"
            rm -f "$sanitized_log"
            [ "$status" -eq 0 ] || exit "$status"
            step "Running the tests and the fuzzers under AddressSanitizer and UBSan"
            UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
                run_tests build-sanitize
            ;;
        bench)
            install_missing "${build_packages[@]}" "${test_packages[@]}"
            generate_locales fr_FR.UTF-8 de_DE.UTF-8 ps_AF.UTF-8
            configure build "${test_build_options[@]}"
            build build
            step "Running the benchmarks"
            # One at a time, so that none measures another's load.
            ctest --test-dir build --output-on-failure --verbose -C bench -L bench
            ;;
        package)
            install_missing "${build_packages[@]}" "${package_packages[@]}"
            configure build-package -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr
            build build-package
            step "Making the Debian package"
            logged build-package/cpack.log cpack --config build-package/CPackConfig.cmake -B build-package
            ls build-package/*.deb
            ;;
        run)
            install_missing "${build_packages[@]}"
            configure build-run -DBUILD_TESTING=OFF
            build build-run --target lecture-cles
            if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
                step "Starting lecture-cles"
                exec build-run/app/lecture-cles
            fi
            echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): lecture-cles will run on a virtual display shared with this machine only."
            install_missing "${headless_packages[@]}"
            step "Starting lecture-cles"
            exec scripts/run-headless.sh build-run/app/lecture-cles
            ;;
    esac
}

main; end_step; exit
