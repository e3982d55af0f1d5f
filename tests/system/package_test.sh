#!/usr/bin/env bash
# The Debian package and the desktop files in it: lintian finds no error or warning, the desktop entry and the
# AppStream metainfo validate cleanly, and the package holds every file a desktop program needs, in the right
# shape (compressed man pages that say what --help says, icons of the size their folder names).
#
# Usage: package_test.sh <trees made by make_trees.sh>
set -u
readonly TEST_NAME='package test'
fail() {
    echo "FAIL: $TEST_NAME: $*"
    exit 1
}
[ $# -eq 1 ] || fail "usage: $0 <trees>"
trees=$1
package=$(ls "$trees"/package/*.deb) || fail "no package in $trees/package"
root=$trees/deb
readonly app_id=io.github.tessora.tessora

# Without --no-hints it would note that Graphics and Utility are both main categories, which is the intent.
output=$(desktop-file-validate --no-hints "$root/usr/share/applications/$app_id.desktop" 2>&1) ||
    fail "desktop-file-validate failed: $output"
[ -z "$output" ] || fail "desktop-file-validate: $output"
output=$(appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$app_id.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate failed: $output"
[ "$output" = '✔ Validation was successful.' ] || fail "appstreamcli validate: $output"
# lintian says so when it runs as root; that is no finding about the package.
lintian --fail-on error,warning "$package" >"$trees/lintian.log" 2>&1
status=$?
output=$(grep -v '^running with root privileges' "$trees/lintian.log")
if [ "$status" -ne 0 ] || [ -n "$output" ]; then
    fail "lintian (exit code $status): $output"
fi

contents=$(dpkg-deb -c "$package" | awk '{print $6}') || fail "dpkg-deb cannot list $package"
expected=(
    ./usr/bin/tessora ./usr/bin/tessora-db ./usr/libexec/tessora/tessora ./usr/libexec/tessora/tessora-message
    ./usr/share/tessora/help/index.html ./usr/share/man/man1/tessora.1.gz ./usr/share/man/man1/tessora-db.1.gz
    "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml"
    ./usr/share/doc/tessora/copyright ./usr/share/doc/tessora/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for icon in about copy_int copy_hex copy_rgb edit exit find help showall color_wheel color_delete; do
    expected+=("./usr/share/tessora/gfx/$icon.ico")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

for size in 16 22 24 32 48 64 128 256; do
    shape=$(file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
    [[ "$shape" == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] || fail "${size}x${size} icon: $shape"
done
for command in tessora tessora-db; do
    page=$(zcat "$root/usr/share/man/man1/$command.1.gz") || fail "$command.1.gz is not gzip"
    grep -q "^\.TH ${command^^} \"1\"" <<<"$page" || fail "$command.1.gz is no section-1 man page"
    # Every option --help names is in the page.
    for option in $("$root/usr/bin/$command" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "${option//-/\\-}" <<<"$page" || fail "$command.1.gz does not mention $option"
    done
done
echo "PASS: $TEST_NAME: lintian and both validators clean, ${#expected[@]} files in place"
