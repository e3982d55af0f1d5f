#!/usr/bin/env bash
# The installed launcher on a virtual display, each time in fresh home folders: the first start makes the sample
# collection and the window lists it; an entry added between two starts is listed on the second; a collection
# that is there already is never touched, and one deleted on purpose does not come back; a relative home named
# "-" or "-foo" is a folder below the current one; a link planted beside an icon is not written through; a home
# that cannot be written gives a clear message (and a message box on a desktop) and starts nothing.
#
# Usage: launcher_test.sh <installed prefix, e.g. DESTDIR/usr/local> <repo-root>
set -u
TEST_NAME="launcher test in ${1:-?}"
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"

[ $# -eq 2 ] || fail "usage: $0 <installed prefix> <repo-root>"
prefix=$(realpath "$1") || fail "no installed tree at $1"
repo=$(realpath "$2") || fail "no repository at $2"
readonly launcher=$prefix/bin/tessora
readonly program=$prefix/libexec/tessora/tessora
readonly installed_data=$prefix/share/tessora
for tool in Xvfb xdotool xclip sqlite3 setpriv; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -x "$launcher" ] || fail "no launcher at $launcher"

unset TESSORA_HOME XDG_DATA_HOME
export QT_QPA_PLATFORM=xcb
start_display
echo "$TEST_NAME: display $DISPLAY"

# Starts the launcher with the given NAME=VALUE settings and waits for the main window; sets app_pid and window.
start_tessora() {
    env "$@" "$launcher" >"$scratch/tessora.log" 2>&1 &
    app_pid=$!
    window=$(wait_for_window "$MAIN_TITLE")
    [ -n "$window" ] || fail "no main window after starting with $*; output: $(cat "$scratch/tessora.log")"
}

# The launcher replaced itself with the installed program, which runs in the given folder.
expect_program_in() {
    [ "$(readlink -f "/proc/$app_pid/exe")" = "$(readlink -f "$program")" ] ||
        fail "the process is $(readlink -f "/proc/$app_pid/exe"), not $program"
    [ "$(readlink -f "/proc/$app_pid/cwd")" = "$(readlink -f "$1")" ] ||
        fail "the program runs in $(readlink -f "/proc/$app_pid/cwd"), not in $1"
}

rows() { sqlite3 "$1" 'SELECT count(*) FROM colours'; }
first_colour() { sqlite3 "$1" 'SELECT farbe1 FROM colours ORDER BY rowid LIMIT 1'; }
file_id() { stat -c '%i %Y %s' "$1"; } # inode, time and size: a replaced or rewritten file changes one of them

# The copies keep the installed files' times: a later update of the installation is newer and comes through.
expect_installed_copies() {
    local installed copy
    for installed in "$installed_data"/gfx/*.ico "$installed_data/help/index.html"; do
        copy=$1/${installed#"$installed_data"/}
        cmp -s "$installed" "$copy" || fail "$copy is not the installed file"
        [ "$(stat -c %Y "$installed")" = "$(stat -c %Y "$copy")" ] || fail "$copy does not keep the installed time"
    done
}

first_and_second_start() {
    local home=$scratch/first
    local folder=$home/.local/share/tessora
    mkdir "$home"
    start_tessora HOME="$home"
    expect_program_in "$folder"
    local sample_rows
    sample_rows=$(grep -c '^INSERT INTO colours' "$repo/assets/sample_collection.sql")
    [ "$(rows "$folder/colours.tsdb")" = "$sample_rows" ] || fail "the first start did not make the sample collection"
    [ -e "$folder/.tessora-home" ] || fail "no marker after the first start"
    expect_installed_copies "$folder"
    local copied
    copied=$(copied_colour "$window")
    [ "$copied" = "$(first_colour "$folder/colours.tsdb")" ] ||
        fail "the list does not start with the sample's first entry (copied '$copied')"
    quit_program "$window" "$app_pid"

    # The installed tool adds the entry, as a user would between two starts.
    printf 'kategorie,palette,name,farbe1,farbe2,farbe3\nSystemtest,Zwischen zwei Starts,Neu,"17,34,51","68,85,102","119,136,153"\n' \
        >"$scratch/neu.csv"
    "$prefix/bin/tessora-db" import "$scratch/neu.csv" --db "$folder/colours.tsdb" >/dev/null ||
        fail "the installed tessora-db cannot add an entry"
    local icon_before
    icon_before=$(file_id "$folder/gfx/about.ico")
    start_tessora HOME="$home"
    copied=$(copied_colour "$window" ctrl+End)
    [ "$copied" = "17,34,51" ] || fail "the entry added between two starts is not the last listed (copied '$copied')"
    [ "$(rows "$folder/colours.tsdb")" = $((sample_rows + 1)) ] || fail "the second start changed the collection"
    [ "$(file_id "$folder/gfx/about.ico")" = "$icon_before" ] || fail "an up-to-date icon was copied again"
    quit_program "$window" "$app_pid"
    echo "$TEST_NAME: first start with the sample, an added entry listed on the second start"
}

# A collection of one entry whose colour 1 is the given "r,g,b".
own_collection() {
    sqlite3 "$1" "CREATE TABLE colours (id INTEGER PRIMARY KEY, kategorie TEXT, palette TEXT,
        name TEXT, farbe1 TEXT, farbe2 TEXT, farbe3 TEXT);
        INSERT INTO colours VALUES (1, 'Eigenes', 'Alt', 'Erster', '$2', '4,5,6', '7,8,9');" ||
        fail "cannot make a collection in $1"
}

existing_collection_untouched() {
    local folder=$scratch/own
    mkdir -p "$folder/gfx"
    own_collection "$folder/colours.tsdb" '1,2,3'
    touch -d '2001-02-03 04:05:06' "$folder/colours.tsdb"
    cp -p "$folder/colours.tsdb" "$scratch/own_before.tsdb"
    local before
    before=$(file_id "$folder/colours.tsdb")
    echo 'older than the installed one' >"$folder/gfx/about.ico"
    touch -d '2001-02-03 04:05:06' "$folder/gfx/about.ico"
    echo 'newer than the installed one: the user made it' >"$folder/gfx/help.ico"
    touch -d 'tomorrow' "$folder/gfx/help.ico"

    start_tessora HOME="$scratch/elsewhere" TESSORA_HOME="$folder"
    expect_program_in "$folder"
    local copied
    copied=$(copied_colour "$window")
    [ "$copied" = "1,2,3" ] || fail "the window does not list the collection that was there (copied '$copied')"
    quit_program "$window" "$app_pid"

    cmp -s "$folder/colours.tsdb" "$scratch/own_before.tsdb" || fail "the existing collection was changed"
    [ "$(file_id "$folder/colours.tsdb")" = "$before" ] || fail "the existing collection was replaced or rewritten"
    [ -e "$folder/.tessora-home" ] || fail "no marker after the first start"
    cmp -s "$folder/gfx/about.ico" "$installed_data/gfx/about.ico" || fail "an older icon was not replaced"
    grep -q 'the user made it' "$folder/gfx/help.ico" || fail "a newer icon was replaced"
    echo "$TEST_NAME: an existing collection is left byte for byte; older icons replaced, newer ones kept"
}

deleted_collection_stays_deleted() {
    local xdg=$scratch/xdg
    local folder=$xdg/tessora
    start_tessora HOME="$scratch/elsewhere" XDG_DATA_HOME="$xdg"
    expect_program_in "$folder"
    [ -e "$folder/colours.tsdb" ] || fail "no sample collection under XDG_DATA_HOME"
    quit_program "$window" "$app_pid"

    rm "$folder/colours.tsdb"
    start_tessora HOME="$scratch/elsewhere" XDG_DATA_HOME="$xdg"
    [ -e "$folder/colours.tsdb" ] && fail "a collection deleted on purpose came back"
    # Without a collection the program says once what to do; the box is answered before quitting.
    local box
    box=$(wait_for_window 'Tessora : Sammlung')
    [ -n "$box" ] || fail "no message about the missing collection"
    send_keys "$box" Return
    quit_program "$window" "$app_pid"
    echo "$TEST_NAME: a collection deleted on purpose does not come back"
}

# A relative home is a folder below the one the launcher starts in, whatever its name: "-" is not the previous
# folder, and a name that begins with "-" is no option to any command the launcher runs.
home_named_like_an_option() {
    local start=$scratch/start
    local previous=$scratch/previous
    mkdir -p "$start/-" "$previous"
    own_collection "$start/-/colours.tsdb" '1,2,3'
    own_collection "$previous/colours.tsdb" '9,8,7'

    cd "$start" || fail "cannot change to $start"
    start_tessora HOME="$scratch/elsewhere" OLDPWD="$previous" TESSORA_HOME=-
    expect_program_in "$start/-"
    local copied
    copied=$(copied_colour "$window")
    [ "$copied" = "1,2,3" ] || fail "TESSORA_HOME=- does not list the collection in ./- (copied '$copied')"
    quit_program "$window" "$app_pid"
    expect_installed_copies "$start/-"

    start_tessora HOME="$scratch/elsewhere" OLDPWD="$previous" TESSORA_HOME=-foo
    expect_program_in "$start/-foo"
    local sample_rows
    sample_rows=$(grep -c '^INSERT INTO colours' "$repo/assets/sample_collection.sql")
    [ "$(rows "$start/-foo/colours.tsdb")" = "$sample_rows" ] || fail "TESSORA_HOME=-foo did not get the sample"
    [ -e "$start/-foo/.tessora-home" ] || fail "no marker in ./-foo"
    expect_installed_copies "$start/-foo"
    quit_program "$window" "$app_pid"
    cd / || fail "cannot leave $start"

    [ "$(first_colour "$previous/colours.tsdb")" = "9,8,7" ] || fail "the previous folder's collection was changed"
    [ -z "$(find "$previous" -mindepth 1 ! -name colours.tsdb)" ] || fail "something was written in the previous folder"
    echo "$TEST_NAME: TESSORA_HOME=- and TESSORA_HOME=-foo are folders below the current one"
}

# A name planted beside an icon is not written through: the copy goes in under a name of its own.
planted_link_beside_an_icon() {
    local folder=$scratch/planted
    mkdir -p "$folder/gfx"
    echo 'outside the home' >"$scratch/outside"
    touch -d '2001-02-03 04:05:06' "$scratch/outside"
    local outside_before
    outside_before=$(file_id "$scratch/outside")
    ln -s "$scratch/outside" "$folder/gfx/about.ico.new"
    echo 'older than the installed one' >"$folder/gfx/about.ico"
    touch -d '2001-02-03 04:05:06' "$folder/gfx/about.ico"

    start_tessora HOME="$scratch/elsewhere" TESSORA_HOME="$folder"
    expect_program_in "$folder"
    quit_program "$window" "$app_pid"

    grep -qx 'outside the home' "$scratch/outside" || fail "the file behind the planted link was changed"
    [ "$(file_id "$scratch/outside")" = "$outside_before" ] || fail "the file behind the planted link was rewritten"
    [ "$(readlink "$folder/gfx/about.ico.new")" = "$scratch/outside" ] || fail "the planted link was changed"
    [ ! -L "$folder/gfx/about.ico" ] || fail "the icon became a link"
    expect_installed_copies "$folder"
    [ -z "$(find "$folder" -name '.*.ico.*' -o -name '.index.html.*')" ] || fail "temporary copies were left behind"
    echo "$TEST_NAME: a planted link beside an icon is not followed; the icon is still brought up to date"
}

# Root may write anywhere, so a read-only home is tried as an unprivileged user there.
as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
    else
        "$@"
    fi
}

# Each case: the setting that points the launcher at a folder it may not write, and what the message says.
read_only_home() {
    local readonly_dir=$scratch/readonly
    mkdir -p "$readonly_dir/home" "$readonly_dir/own"
    chmod 555 "$readonly_dir/home" "$readonly_dir/own"
    local cases=(
        "HOME=$readonly_dir/home|Der Ordner $readonly_dir/home/.local/share/tessora lässt sich nicht anlegen"
        "TESSORA_HOME=$readonly_dir/own|In den Ordner $readonly_dir/own darf Tessora nicht schreiben"
    )
    local entry setting message status box
    for entry in "${cases[@]}"; do
        setting=${entry%%|*}
        message=${entry#*|}

        # In a terminal, or anywhere without a display: the reason on stderr, no window.
        as_user env -u DISPLAY "$setting" "$launcher" 2>"$scratch/stderr"
        status=$?
        [ "$status" -eq 1 ] || fail "$setting: exit code $status without a display, not 1"
        grep -qF "$message" "$scratch/stderr" || fail "$setting: stderr lacks '$message': $(cat "$scratch/stderr")"

        # On a desktop, with nobody reading stderr: a message box too, and the launcher waits for it.
        as_user env "$setting" "$launcher" 2>"$scratch/stderr" &
        app_pid=$!
        box=$(wait_for_window 'Tessora kann nicht starten')
        [ -n "$box" ] || fail "$setting: no message box; stderr: $(cat "$scratch/stderr")"
        kill -0 "$app_pid" 2>/dev/null || fail "$setting: the launcher did not wait for the message box"
        send_keys "$box" Return
        wait "$app_pid"
        status=$?
        app_pid=''
        [ "$status" -eq 1 ] || fail "$setting: exit code $status on a desktop, not 1"
        grep -qF "$message" "$scratch/stderr" || fail "$setting: stderr lacks '$message' on a desktop"
        [ -z "$(xdotool search --name "^$MAIN_TITLE\$" 2>/dev/null)" ] || fail "$setting: the program was started"
        [ -z "$(find "$readonly_dir" -mindepth 2)" ] || fail "$setting: something was written"
    done
    echo "$TEST_NAME: a home that cannot be written gives the reason on stderr and in a message box, exit 1"
}

# Without any display the launcher says so in German before the toolkit would, and starts nothing.
no_display() {
    local status
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TESSORA_HOME="$scratch/headless" "$launcher" \
        2>"$scratch/stderr"
    status=$?
    [ "$status" -eq 1 ] || fail "without a display: exit code $status, not 1"
    grep -qF 'Tessora braucht eine grafische Anzeige' "$scratch/stderr" ||
        fail "without a display: stderr is '$(cat "$scratch/stderr")'"
    echo "$TEST_NAME: without a display the reason is given in German, exit 1"
}

first_and_second_start
existing_collection_untouched
deleted_collection_stays_deleted
home_named_like_an_option
planted_link_beside_an_icon
read_only_home
no_display
echo "PASS: $TEST_NAME"
