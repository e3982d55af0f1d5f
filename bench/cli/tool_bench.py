#!/usr/bin/env python3
"""The collection tool against the bare sqlite3 shell on the same 1,000,000-entry data, in the same run.

  import of a CSV      tessora-db import   vs  sqlite3 .import --csv      target <= 1.5 x
  export to CSV        tessora-db export   vs  sqlite3 -csv SELECT        target <= 1.5 x
  export to JSON       tessora-db export   vs  sqlite3 -csv SELECT        target <= 2.0 x
  peak memory, import  tessora-db import   <= 2 x the CSV's size + 50 MiB
  import of each palette format that holds a million swatches, against the same entries as CSV:
                       a file of 1,000,000 swatches (a third as many entries) target <= 1.5 x the CSV's time,
                       peak memory <= 2 x the file's size + 50 MiB

Each figure is the median of several runs, each in a fresh process on a fresh copy of its input; peak memory is
the child's maximum resident set as the kernel counts it. The shell imports into a table of the same six text
columns (its .import cannot skip the key column), so both write the same texts into the same shape of table.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

COLUMNS = "kategorie TEXT, palette TEXT, name TEXT, farbe1 TEXT, farbe2 TEXT, farbe3 TEXT"


def run(command, stdout=subprocess.DEVNULL):
    """Runs a command to its end; returns (seconds, that child's peak resident set in MiB)."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=stdout)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise subprocess.CalledProcessError(child.returncode, command)
    return seconds, usage.ru_maxrss / 1024.0


def make_collection(tool, folder, entries):
    path = os.path.join(folder, "source.tsdb")
    subprocess.run([tool, "init", path], check=True, stdout=subprocess.DEVNULL)
    sql = f"""
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < {entries})
        INSERT INTO colours(kategorie, palette, name, farbe1, farbe2, farbe3)
        SELECT 'Kategorie ' || (i % 20), 'Palette ' || (i % 200), 'Farbe Nummer ' || i,
               (i % 256) || ',' || (i * 7 % 256) || ',' || (i * 13 % 256),
               (i * 3 % 256) || ',' || (i * 5 % 256) || ',' || (i * 11 % 256),
               (i * 17 % 256) || ',' || (i * 19 % 256) || ',' || (i * 23 % 256)
        FROM n;"""
    subprocess.run(["sqlite3", path, sql], check=True)
    return path


def median_run(make_input, command_of, repeats):
    times, peaks = [], []
    for _ in range(repeats):
        target = make_input()
        seconds, peak = command_of(target)
        times.append(seconds)
        peaks.append(peak)
    return statistics.median(times), min(times), max(times), max(peaks)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tool", required=True, help="the tessora-db binary (a release build)")
    parser.add_argument("--entries", type=int, default=1_000_000)
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--check", action="store_true", help="exit 1 when a target is missed")
    parser.add_argument("--formats", default="gpl,ase,soc,scribus,paintnet,jasc,hex,css,scss,json",
                        help="palette formats whose million-swatch import is measured (empty: none)")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="tessora-tool-bench-")
    try:
        source = make_collection(args.tool, work, args.entries)
        csv = os.path.join(work, "entries.csv")
        subprocess.run([args.tool, "export", "--db", source, "-o", csv], check=True, stdout=subprocess.DEVNULL)
        csv_mib = os.path.getsize(csv) / 1048576.0
        select = "SELECT kategorie, palette, name, farbe1, farbe2, farbe3 FROM colours"
        out = os.path.join(work, "out")
        counter = iter(range(1_000_000))

        def fresh_tool_db():
            path = os.path.join(work, f"t{next(counter)}.tsdb")
            subprocess.run([args.tool, "init", path], check=True, stdout=subprocess.DEVNULL)
            return path

        def fresh_shell_db():
            path = os.path.join(work, f"s{next(counter)}.db")
            subprocess.run(["sqlite3", path, f"CREATE TABLE colours ({COLUMNS})"], check=True)
            return path

        def cleanup(path):
            os.remove(path)

        figures = []
        size = f"{args.entries // 1_000_000}M" if args.entries % 1_000_000 == 0 else f"{args.entries // 1000}k"

        def measure(name, ours, theirs, target):
            mine = median_run(ours[0], ours[1], args.repeats)
            base = median_run(theirs[0], theirs[1], args.repeats)
            ratio = mine[0] / base[0]
            ok = ratio <= target
            figures.append(ok)
            print(f"{name:<16} tool {mine[0] * 1000:8.1f} ms (min {mine[1] * 1000:.1f}, max {mine[2] * 1000:.1f})"
                  f"  sqlite3 {base[0] * 1000:8.1f} ms  ratio {ratio:.2f}  target <= {target:.2f}"
                  f"  {'ok' if ok else 'MISSED'}")
            return mine

        mine = measure(
            f"import {size} csv",
            (fresh_tool_db, lambda db: run([args.tool, "import", csv, "--db", db])),
            (fresh_shell_db, lambda db: run(["sqlite3", db, f".import --csv --skip 1 {csv} colours"])),
            1.5)
        peak_target = 2 * csv_mib + 50
        ok = mine[3] <= peak_target
        figures.append(ok)
        print(f"{'import memory':<16} tool {mine[3]:8.1f} MiB  csv {csv_mib:.1f} MiB  target <= {peak_target:.1f} MiB"
              f" (2 x csv + 50)  {'ok' if ok else 'MISSED'}")

        def to_file(command, path):
            with open(path, "wb") as sink:
                return run(command, stdout=sink)

        measure(f"export {size} csv",
                (lambda: source, lambda db: run([args.tool, "export", "--db", db, "-o", out + ".csv"])),
                (lambda: source, lambda db: to_file(["sqlite3", "-csv", db, select], out + ".shell.csv")), 1.5)
        measure(f"export {size} json",
                (lambda: source, lambda db: run([args.tool, "export", "--db", db, "-o", out + ".json"])),
                (lambda: source, lambda db: to_file(["sqlite3", "-csv", db, select], out + ".shell.csv")), 2.0)
        measure_formats(args, work, figures)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if args.check and not all(figures) else 0)


def measure_formats(args, work, figures):
    """Each format's file of a million swatches (its entries written by the tool, three swatches each) imported
    into a fresh collection, against a CSV of the entries the file gives, repeats included, in turns."""
    formats = [f for f in args.formats.split(",") if f]
    if not formats:
        return
    entries = -(-args.entries // 3)
    folder = os.path.join(work, "formats")
    os.mkdir(folder)
    source = make_collection(args.tool, folder, entries)
    counter = iter(range(1_000_000))

    def fresh_db():
        path = os.path.join(folder, f"f{next(counter)}.tsdb")
        subprocess.run([args.tool, "init", path], check=True, stdout=subprocess.DEVNULL)
        return path

    def exported(fmt):
        path = os.path.join(folder, f"swatches.{fmt}")
        subprocess.run([args.tool, "export", "--db", source, "--format", fmt, "-o", path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    for fmt in formats:
        path = exported(fmt)
        # The same entries as CSV: every entry reading this file gives (a format of colours only gives an entry a
        # swatch, the others their own entries back), repeats included, exported again. Both imports then do the
        # same work: read as many entries, find the same repeats, store the same rows.
        probe = fresh_db()
        run([args.tool, "import", "--format", fmt, path, "--db", probe, "--doppelte-behalten"])
        same = os.path.join(folder, f"same-{fmt}.csv")
        run([args.tool, "export", "--db", probe, "-o", same])
        base = median_run(fresh_db, lambda db: run([args.tool, "import", same, "--db", db]), args.repeats)
        mine = median_run(fresh_db, lambda db: run([args.tool, "import", "--format", fmt, path, "--db", db]),
                          args.repeats)
        ratio = mine[0] / base[0]
        file_mib = os.path.getsize(path) / 1048576.0
        peak_ok = mine[3] <= 2 * file_mib + 50
        ok = ratio <= 1.5 and peak_ok
        figures.append(ok)
        print(f"{'import ' + fmt:<16} tool {mine[0] * 1000:8.1f} ms  same csv {base[0] * 1000:8.1f} ms"
              f"  ratio {ratio:.2f}  target <= 1.50  peak {mine[3]:.1f} MiB (file {file_mib:.1f} MiB)"
              f"  {'ok' if ok else 'MISSED'}")
        os.remove(same)
        os.remove(path)


if __name__ == "__main__":
    main()
