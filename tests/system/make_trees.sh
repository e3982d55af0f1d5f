#!/usr/bin/env bash
# Makes the two installed trees the system tests run in, from a built tree:
#   <out>/installed/usr/local   cmake --install into a staging folder (DESTDIR)
#   <out>/package/*.deb         the Debian package, made by CPack like scripts/package does
#   <out>/deb/usr               that package unpacked with dpkg-deb -x
#
# Usage: make_trees.sh <cmake> <cpack> <build-dir> <out-dir>
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 <cmake> <cpack> <build-dir> <out-dir>" >&2; exit 2; }
cmake=$1 cpack=$2 build=$3 out=$4

rm -rf "$out"
mkdir -p "$out"
DESTDIR="$out/installed" "$cmake" --install "$build" --prefix /usr/local >"$out/install.log"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out/package" >"$out/cpack.log"
packages=("$out"/package/*.deb)
[ ${#packages[@]} -eq 1 ] || { echo "expected one package, found: ${packages[*]}" >&2; exit 1; }
dpkg-deb -x "${packages[0]}" "$out/deb"
echo "made $out/installed, ${packages[0]} and $out/deb"
