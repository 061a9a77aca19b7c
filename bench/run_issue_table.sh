#!/usr/bin/env bash
# The figures a reviewer of the performance work needs, each measured side by side with its bare
# peer (or its limit) in one run, repeated, and printed as one table:
#
#   start -> first frame, "getResult" -> the dashboard's frame, peak RSS   bench_startup,
#                                          offscreen and under Xvfb (the module with the demo
#                                          backend in a process of its own)
#   tap -> next screen's first frame, a cached video's first frame after the tap
#                                          bench_tap_to_screen, under Xvfb
#   a file-cache lookup                    bench_file_cache
#   first showing of a looping video       bench_media --seconds 20
#
# On a Release build without the tests:
#
#   cmake --preset release -DNUVRA_BUILD_TESTS=OFF && cmake --build build/release -j4
#   bench/run_issue_table.sh [--build build/release] [--repeats 3] [--keep DIR]
#
# Every benchmark's own output is kept in a folder (printed at the end; --keep chooses it).
set -euo pipefail

build=build/release
repeats=3
keep=
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --repeats) repeats=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    -h | --help) sed -n '2,17p' "$0"; exit 0 ;;
    *) echo "run_issue_table.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done

bench=$build/bench
for program in startup/bench_startup taps/bench_tap_to_screen media/bench_file_cache \
    media/bench_media; do
    if [ ! -x "$bench/$program" ]; then
        echo "run_issue_table.sh: $bench/$program is missing; build $build first" >&2
        exit 1
    fi
done
if ! grep -q 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" 2>/dev/null; then
    echo "run_issue_table.sh: warning: $build is not a Release build" >&2
fi

out=${keep:-$(mktemp -d /tmp/nuvra-issue-table.XXXXXX)}
mkdir -p "$out"

run() { # name, then the command; its output goes to $out/name.txt, its errors to name.err
    local name=$1
    shift
    echo "  $name" >&2
    if ! "$@" >"$out/$name.txt" 2>"$out/$name.err"; then
        echo "run_issue_table.sh: $name failed (see $out/$name.err)" >&2
    fi
}

echo "measuring into $out ($repeats repeats; about 4 minutes each)" >&2
for i in $(seq 1 "$repeats"); do
    run "startup-offscreen-$i" env QT_QPA_PLATFORM=offscreen "$bench/startup/bench_startup" --runs 5
    run "startup-xvfb-$i" xvfb-run -a "$bench/startup/bench_startup" --runs 5
    run "taps-$i" xvfb-run -a "$bench/taps/bench_tap_to_screen" --runs 6
    run "file-cache-$i" "$bench/media/bench_file_cache" --lookups 500
    run "media-$i" env QT_QPA_PLATFORM=offscreen "$bench/media/bench_media" --seconds 20 --runs 1
done

python3 - "$out" "$repeats" <<'PY'
import json, re, sys
out, repeats = sys.argv[1], int(sys.argv[2])

def text(name):
    try:
        return open(f"{out}/{name}.txt").read()
    except OSError:
        return ""

def startup(mode, i):
    """bench_startup's medians: {label: (bare, module)}."""
    rows = {}
    for line in text(f"startup-{mode}-{i}").splitlines():
        for label in ("first frame ms", "change to frame ms", "peak RSS MiB"):
            m = re.match(re.escape(label) + r"\s+([\d.]+)\s+([\d.]+)", line)
            if m:
                rows[label] = (float(m.group(1)), float(m.group(2)))
    return rows

def taps(i):
    """bench_tap_to_screen: {screen: {median, stall, video}}."""
    rows, last = {}, None
    for line in text(f"taps-{i}").splitlines():
        m = re.match(r"\s+(\S.*?)\s+first\s+([\d.]+) ms, median\s+([\d.]+) ms to the frame; "
                     r"UI stall median\s+([\d.]+) ms", line)
        if m:
            last = m.group(1)
            rows[last] = {"median": float(m.group(3)), "stall": float(m.group(4))}
            continue
        m = re.search(r"first video frame: first\s+([\d.]+) ms, median\s+([\d.]+) ms", line)
        if m and last:
            rows[last]["video"] = float(m.group(2))
    return rows

def json_lines(name):
    lines = []
    for line in text(name).splitlines():
        try:
            lines.append(json.loads(line))
        except ValueError:
            pass
    return lines

table = []  # (figure, peer, [per repeat], goal, met per repeat)

def row(figure, peer, values, goal, met):
    table.append((figure, peer, values, goal, met))

def fmt(v, unit):
    return "-" if v is None else f"{v:.1f}{unit}" if isinstance(v, float) else f"{v}{unit}"

for way in ("cache-first", "notifier"):
    vals, oks, size = [], [], None
    for i in range(1, repeats + 1):
        first = [s for s in json_lines(f"media-{i}") if s.get("way") == way and s.get("showing") == 1]
        if not first:
            vals.append("-"); oks.append(False); continue
        s = first[0]
        size = s["fileBytes"]
        vals.append(f'{s["bytesDownloaded"]:,} B, {s["requests"]} req')
        oks.append(0 < s["bytesDownloaded"] <= s["fileBytes"])
    row(f"first showing of a looping video, 20 s ({way})",
        f"{size:,} B (one download)" if size else "-", vals, "bytes once", oks)

for screen, label in (("prescription", "tap -> prescription's first frame"),
                      ("assessment series", "tap -> assessment series' first frame"),
                      ("health score", "tap -> health score's first frame"),
                      ("workout details", "tap -> workout details' first frame")):
    vals, oks, peers = [], [], []
    for i in range(1, repeats + 1):
        t = taps(i)
        if "bare window" in t:
            peers.append(f'{t["bare window"]["median"]:.1f}')
        if screen in t:
            r = t[screen]
            vals.append(f'{r["median"]:.1f} ms (stall {r["stall"]:.1f})')
            oks.append(r["median"] <= 33.4)
        else:
            vals.append("-"); oks.append(False)
    row(label, "/".join(peers) + " ms" if peers else "-", vals, "<= 2 frames (33.4 ms)", oks)

vals, oks = [], []
for i in range(1, repeats + 1):
    video = taps(i).get("prescription", {}).get("video")
    vals.append("-" if video is None else f"{video:.1f} ms")
    oks.append(video is not None and video <= 100)
row("a cached video's first frame after the tap", "-", vals, "<= 100 ms", oks)

for mode in ("offscreen", "xvfb"):
    for label, figure, goal, test in (
            ("change to frame ms", '"getResult" -> dashboard frame', "<= 2x bare",
             lambda b, m: m <= 2 * b),
            ("first frame ms", "start -> first frame", "<= 1.3x bare", lambda b, m: m <= 1.3 * b),
            ("peak RSS MiB", "peak RSS", "<= bare + 20 MiB", lambda b, m: m <= b + 20)):
        vals, oks, peers = [], [], []
        for i in range(1, repeats + 1):
            s = startup(mode, i)
            if label not in s:
                vals.append("-"); oks.append(False); continue
            bare, module = s[label]
            peers.append(f"{bare:.1f}")
            extra = f"+{module - bare:.1f}" if label == "peak RSS MiB" else f"{module / bare:.2f}x"
            vals.append(f"{module:.1f} ({extra})")
            oks.append(test(bare, module))
        unit = " MiB" if label == "peak RSS MiB" else " ms"
        row(f"{figure}, {mode}", "/".join(peers) + unit if peers else "-", vals, goal, oks)

vals, oks = [], []
for i in range(1, repeats + 1):
    lines = json_lines(f"file-cache-{i}")
    if not lines:
        vals.append("-"); oks.append(False); continue
    c = lines[0]
    vals.append(f'{c["meanUs"]:.1f} us, {c["indexWrites"]} writes')
    oks.append(c["indexWrites"] == 0)
row("a file-cache lookup (500 hits)", "-", vals, "no disk write on a hit", oks)

heads = ["Figure", "Bare / peer"] + [f"Run {i}" for i in range(1, repeats + 1)] + ["Goal", "Met"]
body = [[f, p] + list(v) + [g, "yes" if all(m) else "no" if not any(m) else "partly"]
        for f, p, v, g, m in table]
widths = [max(len(str(r[c])) for r in [heads] + body) for c in range(len(heads))]
print("| " + " | ".join(h.ljust(w) for h, w in zip(heads, widths)) + " |")
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in body:
    print("| " + " | ".join(str(x).ljust(w) for x, w in zip(r, widths)) + " |")
print(f"\nThe benchmarks' own output: {out}")
PY
