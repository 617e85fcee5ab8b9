#!/bin/bash
# Builds the benchmarks and the program in Release, runs every benchmark pinned to one core,
# measures the program itself (peak memory over a 10-battle autoplay; in a window under Xvfb
# the time to the first drawn frame and the share of a core the screen costs), and writes
# the figures into docs/performance.md (the tables between its markers), each beside its goal
# and the command that reproduces it.
#   scripts/bench.sh                   everything, then the tables of docs/performance.md
#   BENCH_BUILD=build-x scripts/bench.sh   another build folder (default build-bench)
#   BENCH_CORE=3 scripts/bench.sh          the core the runs are pinned to (default 1)
#   BENCH_WINDOW_BATTLES=2 scripts/bench.sh  battles of the window's memory run (default 10;
#                                          each takes about two minutes of real time)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
BUILD="${BENCH_BUILD:-build-bench}"
CORE="${BENCH_CORE:-1}"
MIN_TIME="${BENCH_MIN_TIME:-0.5}"

scripts/install-deps.sh
GENERATOR=()
command -v ninja >/dev/null && GENERATOR=(-G Ninja)
[ -f "$BUILD/CMakeCache.txt" ] && GENERATOR=()
cmake -S . -B "$BUILD" "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=Release -DZORB_SANITIZE=OFF \
  -DZORB_BENCH=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target bench_update bench_render bench_battle zorb

# BENCH_OUT keeps the raw results in a folder of your choice; BENCH_DOC_ONLY=1 rewrites the
# document from the results already there.
if [ -n "${BENCH_OUT:-}" ]; then
  OUT="$BENCH_OUT"
  mkdir -p "$OUT"
else
  OUT="$(mktemp -d)"
  trap 'rm -rf "$OUT"' EXIT
fi

if [ "${BENCH_DOC_ONLY:-0}" != 1 ]; then
for b in bench_update bench_render bench_battle; do
  echo "== $b"
  # The game logs to stderr as it plays; the figures are on stdout and in the JSON.
  taskset -c "$CORE" "$BUILD/bench/$b" --benchmark_min_time="$MIN_TIME" \
    --benchmark_out="$OUT/$b.json" --benchmark_out_format=json 2>"$OUT/$b.log"
done
# The same game speed with the save in memory: what the disk's syncs cost.
if [ -d /dev/shm ]; then
  echo "== bench_battle, save on /dev/shm"
  TMPDIR=/dev/shm taskset -c "$CORE" "$BUILD/bench/bench_battle" \
    --benchmark_filter='GameSpeed/draw:0' \
    --benchmark_out="$OUT/bench_battle_shm.json" --benchmark_out_format=json 2>"$OUT/shm.log"
fi

echo "== the program"
python3 - "$ROOT" "$BUILD" "$CORE" "$OUT" "${BENCH_WINDOW_BATTLES:-10}" <<'PY'
import json, os, platform, statistics, subprocess, sys, tempfile

root, build, core, out, window_battles = sys.argv[1:6]
window_battles = int(window_battles)
zorb = os.path.join(root, build, "zorb")
TEAM = "1,2,3"
START_BUTTON = "160 270"  # the start button's centre in design points


def run(args, window=False, pin=True):
    """Runs zorb with `args` (+ --report); returns (report, peak resident KiB of the process)."""
    report = os.path.join(out, "report.json")
    if os.path.exists(report):
        os.remove(report)
    cmd = [zorb] + args + ["--report", report]
    if window:
        # Tall enough for the whole 640 x 960 frame: the window then draws at the frame's size.
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1200x24"] + cmd
    elif pin:
        cmd = ["taskset", "-c", core] + cmd
    with open(os.path.join(out, "zorb.log"), "w") as log:
        p = subprocess.Popen(cmd, stdout=log, stderr=log)
        _, status, usage = os.wait4(p.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("zorb %s failed (see its log)" % " ".join(args))
    with open(report) as f:
        return json.load(f), usage.ru_maxrss


def fresh():
    return tempfile.mkdtemp(dir=out)


figures = {}

# (d) Peak resident memory over ten autoplayed battles on a fresh save, headless.
d = fresh()
rep, rss = run(["--headless", "--autoplay", "10", "--team", TEAM, "--seed", "1", "--data-dir", d])
played = rep.get("autoplay", {}).get("totals", {}).get("battles", 0)
figures["rss"] = {"mib": rss / 1024, "battles": played, "gameSeconds": rep["gameSeconds"],
                  "speed": rep["gameSeconds"] / rep["wallSeconds"]}
hub_save = d  # ends in the hub, its tutorial played

# (e) In a window under Xvfb: the first drawn frame, median of five launches on a fresh save.
firsts = []
for _ in range(5):
    rep, _ = run(["--run-for", "1", "--data-dir", fresh()], window=True)
    firsts.append(rep["firstFrameMs"])
figures["firstFrame"] = {"median": statistics.median(firsts), "min": min(firsts), "max": max(firsts)}
# ... and on a save that is already there (a second launch: nothing to create).
firsts = []
for _ in range(5):
    d = fresh()
    subprocess.run(["cp", "-r", hub_save + "/.", d], check=True)
    rep, _ = run(["--run-for", "1", "--data-dir", d], window=True)
    firsts.append(rep["firstFrameMs"])
figures["firstFrameSaved"] = {"median": statistics.median(firsts), "min": min(firsts),
                              "max": max(firsts)}


def core_share(extra, data_dir_fn, short=2.0, long=12.0):
    """CPU seconds per wall second over the extra ten seconds of a longer run."""
    a, _ = run(["--run-for", str(short), "--data-dir", data_dir_fn()] + extra, window=True)
    b, _ = run(["--run-for", str(long), "--data-dir", data_dir_fn()] + extra, window=True)
    return (b["cpuSeconds"] - a["cpuSeconds"]) / (b["wallSeconds"] - a["wallSeconds"]), b


def copy_of(src):
    def make():
        d = fresh()
        subprocess.run(["cp", "-r", src + "/.", d], check=True)
        return d
    return make


script = os.path.join(out, "hub.script")
with open(script, "w") as f:
    f.write("1.0 tap %s\n" % START_BUTTON)

share, rep = core_share([], fresh)
figures["startScene"] = {"share": share, "scene": rep["scene"]}
share, rep = core_share(["--script", script], copy_of(hub_save))
figures["hub"] = {"share": share, "scene": rep["scene"]}
share, rep = core_share(["--layout", "UIzanting.ccbi"], fresh)
figures["rest"] = {"share": share}


def battle_figures(renderer, short=5.0, long=20.0):
    """A battle the bot plays in the window: frames a second and core-ms per megapixel shown,
    from the difference of two runs (so launch and set-up drop out), and the renderer used."""
    extra = ["--battle", "--team", TEAM, "--autoplay", "1", "--seed", "1"]
    if renderer:
        extra += ["--renderer", renderer]
    a, _ = run(["--run-for", str(short), "--data-dir", fresh()] + extra, window=True)
    b, _ = run(["--run-for", str(long), "--data-dir", fresh()] + extra, window=True)
    frames = b["framesDrawn"] - a["framesDrawn"]
    mp = b["megapixelsDrawn"] - a["megapixelsDrawn"]
    cpu = b["cpuSeconds"] - a["cpuSeconds"]
    wall = b["wallSeconds"] - a["wallSeconds"]
    redrawn = b.get("megapixelsRedrawn", b["megapixelsDrawn"]) - \
        a.get("megapixelsRedrawn", a["megapixelsDrawn"])
    return {"fps": frames / wall, "coreMsPerMp": 1000 * cpu / mp if mp else None,
            "redrawn": redrawn / mp if mp else None,
            "share": cpu / wall, "renderer": b.get("renderer"), "scene": b["scene"],
            "pixels": mp * 1e6 / frames if frames else 0}


def first_frames(renderer, extra, n=5):
    got = []
    for _ in range(n):
        args = ["--run-for", "1", "--data-dir", fresh()] + extra
        if renderer:
            args += ["--renderer", renderer]
        rep, _ = run(args, window=True)
        got.append(rep["firstFrameMs"])
    return {"median": statistics.median(got), "min": min(got), "max": max(got)}


# Per renderer: what the program picks here ("" = no --renderer) and each one forced.
figures["renderers"] = {}
for renderer in ["", "software", "accelerated"]:
    f = {"battle": battle_figures(renderer)}
    f["firstTitle"] = first_frames(renderer, [])
    f["firstBattle"] = first_frames(renderer, ["--battle", "--team", TEAM])
    args = ["--autoplay", str(window_battles), "--team", TEAM, "--seed", "1",
            "--data-dir", fresh()]
    if renderer:
        args += ["--renderer", renderer]
    rep, rss = run(args, window=True)
    f["rss"] = {"mib": rss / 1024,
                "battles": rep.get("autoplay", {}).get("totals", {}).get("battles", 0),
                "renderer": rep.get("renderer")}
    figures["renderers"][renderer or "auto"] = f
    print(renderer or "auto", json.dumps(f), flush=True)

figures["machine"] = "%s, %d cores" % (platform.machine(), os.cpu_count())
with open(os.path.join(out, "program.json"), "w") as f:
    json.dump(figures, f, indent=1)
print(json.dumps(figures, indent=1))
PY
fi

python3 - "$ROOT" "$OUT" <<'PY'
import json, os, sys

root, out = sys.argv[1:3]


class Results(dict):
    """Benchmarks by name; a name also finds the one it begins (arguments follow a slash)."""

    def __getitem__(self, name):
        if name in self.keys():
            return dict.__getitem__(self, name)
        for k in self.keys():
            if k.startswith(name + "/"):
                return dict.__getitem__(self, k)
        raise KeyError(name)


def bench(name):
    path = os.path.join(out, name + ".json")
    if not os.path.exists(path):
        return Results()
    with open(path) as f:
        return Results({b["name"]: b for b in json.load(f)["benchmarks"]})


upd, ren, bat = bench("bench_update"), bench("bench_render"), bench("bench_battle")
shm = bench("bench_battle_shm")
with open(os.path.join(out, "program.json")) as f:
    prog = json.load(f)


def t(b, unit=None):
    """A benchmark's real time per iteration in a readable unit."""
    v, u = b["real_time"], b["time_unit"]
    ns = v * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[u]
    if ns < 1e3:
        return "%.0f ns" % ns
    if ns < 1e6:
        return "%.1f µs" % (ns / 1e3)
    return "%.1f ms" % (ns / 1e6)


def ms(b):
    return b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[b["time_unit"]]


def verdict(ok):
    return "met" if ok else "**not met**"


busy = bat["BM_BusyBattleFrame"]
speed0 = bat["BM_AutoplayedBattleGameSpeed/draw:0/iterations:3"]
speed1 = bat["BM_AutoplayedBattleGameSpeed/draw:1/iterations:3"]
fresh = bat["BM_StartUpFreshDataDir"]
hub = bat["BM_StartUpToHub"]
u500 = upd["BM_UpdateFrame500Sprites"]
r500 = ren["BM_RenderFrame500Sprites"]
try:
    moving = ren["BM_RenderFrame500SpritesTenMoving"]
except KeyError:
    moving = None

cmd_b = "taskset -c 1 build-bench/bench/bench_battle --benchmark_filter=%s"
g0 = speed0["gameSecondsPerWallSecond"]
g1 = speed1["gameSecondsPerWallSecond"]
busy_ms = ms(busy)
rss = prog["rss"]
ff = prog["firstFrame"]

# Only the figures are written: the tables between the markers in docs/performance.md. The
# text around them (how the figures came about, where the time goes) is kept as it is.
lines = []
w = lines.append
w("Measured by `scripts/bench.sh` on %s (shared with other work, so expect some noise)." % prog["machine"])
w("")
w("| What | Goal | Measured | Goal met | Reproduce |")
w("|---|---|---|---|---|")
w("| (a) game speed of one autoplayed battle headless, without drawing: game seconds per wall second (`BM_AutoplayedBattleGameSpeed/draw:0`; a save past the tutorial, start scene, hub, one battle with a team of three, settlement, back to the hub; %.0f game seconds a run) | ≥ 300 | %.0f | %s | `%s` |" % (
    speed0["gameSecondsPerRun"], g0, verdict(g0 >= 300), cmd_b % "'GameSpeed/draw:0'"))
w("| (a) the same with every changed frame drawn in software at 640 x 960, its textures in the renderer that draws them (`BM_AutoplayedBattleGameSpeed/draw:1`; %.0f frames drawn a run, %.0f draw calls a frame, %.0f %% of their pixels drawn again) | ≥ 20 | %.1f | %s | `%s` |" % (
    speed1.get("framesDrawn", 0), speed1.get("drawCallsPerFrame", 0),
    100 * speed1.get("redrawnShare", 1), g1, verdict(g1 >= 20),
    cmd_b % "'GameSpeed/draw:1'"))
if shm:
    gs = shm["BM_AutoplayedBattleGameSpeed/draw:0/iterations:3"]["gameSecondsPerWallSecond"]
    w("| (a) the same without drawing, the save on a RAM disk (`TMPDIR=/dev/shm`): the disk's syncs left out | ≥ 300 | %.0f | %s | `TMPDIR=/dev/shm %s` |" % (
        gs, verdict(gs >= 300), cmd_b % "'GameSpeed/draw:0'"))
w("| (a) the program itself: `zorb --headless --autoplay 10`, game seconds per wall second over its whole run (fresh save, tutorial included) | ≥ 300 | %.0f | %s | `taskset -c 1 build-bench/zorb --headless --autoplay 10 --team 1,2,3 --seed 1 --data-dir $(mktemp -d) --report r.json` (gameSeconds / wallSeconds) |" % (
    rss["speed"], verdict(rss["speed"] >= 300)))
w("| (b) one frame of update of a busy battle: super mode, %.1f bullets in flight, a link being drawn (`BM_BusyBattleFrame`) | < 0.3 ms | %s | %s | `%s` |" % (
    busy["bulletsInFlight"], t(busy), verdict(busy_ms < 0.3), cmd_b % "BusyBattleFrame"))
w("| (c) start-up on a fresh data directory, offline (no network wait): launch, start scene, the press of start, to the next scene (a fresh save goes to the tutorial battle) (`BM_StartUpFreshDataDir`) | < 300 ms | %s | %s | `%s` |" % (
    t(fresh), verdict(ms(fresh) < 300), cmd_b % "StartUpFreshDataDir"))
w("| (c) start-up to the hub, offline, on a save past the tutorial (`BM_StartUpToHub`) | < 300 ms | %s | %s | `%s` |" % (
    t(hub), verdict(ms(hub) < 300), cmd_b % "StartUpToHub"))
w("| (d) peak resident memory over a 10-battle autoplay headless (%d battles played, %.0f game seconds) | < 70 MB | %.1f MiB | %s | `/usr/bin/time -v build-bench/zorb --headless --autoplay 10 --team 1,2,3 --seed 1 --data-dir $(mktemp -d)` (maximum resident set size) |" % (
    rss["battles"], rss["gameSeconds"], rss["mib"], verdict(rss["mib"] * 1.048576 < 70)))
w("| (e) in a window (Xvfb, the renderer the program picks), launch to the first drawn frame, median of 5 launches on a fresh save (%.0f–%.0f ms) | < 150 ms | %.0f ms | %s | `xvfb-run -a build-bench/zorb --run-for 1 --data-dir $(mktemp -d) --report r.json` (firstFrameMs) |" % (
    ff["min"], ff["max"], ff["median"], verdict(ff["median"] < 150)))
if "firstFrameSaved" in prog:
    fs = prog["firstFrameSaved"]
    w("| (e) the same on a save already there (a second launch), median of 5 (%.0f–%.0f ms) | < 150 ms | %.0f ms | %s | as above, `--data-dir` a copy of a played save |" % (
        fs["min"], fs["max"], fs["median"], verdict(fs["median"] < 150)))
w("| (e) share of one core while the start scene animates (its start button pulses for ever, so every frame is drawn), in the window | — | %.0f %% | | two runs, `--run-for 2` and `--run-for 12`: Δ cpuSeconds / Δ wallSeconds of their reports |" % (100 * prog["startScene"]["share"]))
w("| (e) share of one core while the hub animates, in the window | — | %.0f %% | | as above, `--script` pressing start on a save past the tutorial |" % (100 * prog["hub"]["share"]))
w("| (e) share of one core for a screen at rest (`--layout UIzanting.ccbi`: nothing on it moves, so nothing is drawn after the first frame) | next to nothing | %.1f %% | %s | as above, `--layout UIzanting.ccbi` |" % (
    100 * prog["rest"]["share"], verdict(prog["rest"]["share"] < 0.02)))

XVFB = "xvfb-run -a -s '-screen 0 1280x1200x24'"
for name, f in prog.get("renderers", {}).items():
    label = {"auto": "the renderer the program picks (%s)" % f["battle"]["renderer"],
             "software": "`--renderer software`",
             "accelerated": "`--renderer accelerated`"}[name]
    opt = "" if name == "auto" else " --renderer " + name
    bf = f["battle"]
    w("| (f) %s: a battle the bot plays in a 640 x 960 window (Xvfb), frames drawn a second while it animates | 60 | %.1f | %s | `%s build-bench/zorb --battle --team 1,2,3 --autoplay 1 --seed 1 --run-for 20%s --data-dir $(mktemp -d) --report r.json`, less the same `--run-for 5`: Δ framesDrawn / Δ wallSeconds |" % (
        label, bf["fps"], verdict(bf["fps"] >= 59), XVFB, opt))
    redrawn = bf.get("redrawn")
    redrawn_text = "" if redrawn is None else "; %.0f %% of them drawn again" % (100 * redrawn)
    w("| (f) the same: core-ms per megapixel shown (%.2f megapixels a frame%s; %.0f %% of a core) | ≤ 3 | %.1f | %s | as above: 1000 · Δ cpuSeconds / Δ megapixelsDrawn |" % (
        bf["pixels"] / 1e6, redrawn_text, 100 * bf["share"], bf["coreMsPerMp"],
        verdict(bf["coreMsPerMp"] <= 3)))
    rs = f["rss"]
    w("| (f) the same renderer: peak resident memory of a %d-battle window autoplay (fresh save, the tutorial battle first) | ≤ 45 MB | %.1f MiB | %s | `/usr/bin/time -v %s build-bench/zorb --autoplay %d --team 1,2,3 --seed 1%s --data-dir $(mktemp -d)` (maximum resident set size) |" % (
        rs["battles"], rs["mib"], verdict(rs["mib"] * 1.048576 <= 45), XVFB, rs["battles"], opt))
    ft, fb = f["firstTitle"], f["firstBattle"]
    w("| (f) the same renderer: launch to the first drawn frame of the title, median of 5 fresh launches (%.0f–%.0f ms) | ≤ 80 ms | %.0f ms | %s | `%s build-bench/zorb --run-for 1%s --data-dir $(mktemp -d) --report r.json` (firstFrameMs) |" % (
        ft["min"], ft["max"], ft["median"], verdict(ft["median"] <= 80), XVFB, opt))
    w("| (f) the same renderer: launch to the first drawn frame of a `--battle` start, median of 5 (%.0f–%.0f ms) | ≤ 150 ms | %.0f ms | %s | as above with `--battle --team 1,2,3` |" % (
        fb["min"], fb["max"], fb["median"], verdict(fb["median"] <= 150)))
game_lines = lines

lines = []
w = lines.append
w("| Benchmark | What it measures | Goal | Measured | Reproduce |")
w("|---|---|---|---|---|")
w("| `BM_UpdateFrame500Sprites` (`bench/bench_update.cpp`) | one frame of update of a scene of 500 sprites, each running `RepeatForever(Sequence(MoveBy, ScaleTo, RotateBy, FadeTo, DelayTime))` | < 0.3 ms | %s | `taskset -c 1 build-bench/bench/bench_update` |" % t(u500))
w("| `BM_RenderFrame500Sprites` (`bench/bench_render.cpp`) | one software-rendered 640 x 960 frame of 500 sprites (one 64 x 64 texture, each with its own position, rotation, scale and opacity), drawn whole | < 8 ms | %s | `taskset -c 1 build-bench/bench/bench_render --benchmark_filter=500Sprites$` |" % t(r500))
if moving:
    w("| `BM_RenderFrame500SpritesTenMoving` (`bench/bench_render.cpp`) | the same scene with ten of its sprites moving each frame, drawn again only where it changed (%.0f %% of the pixels a frame) | — | %s | `taskset -c 1 build-bench/bench/bench_render --benchmark_filter=TenMoving` |" % (
        100 * moving.get("redrawnShare", 0), t(moving)))
engine_lines = lines

doc_path = os.path.join(root, "docs", "performance.md")
with open(doc_path) as f:
    doc = f.read()


def put(doc, name, body):
    begin, end = "<!-- %s: written by scripts/bench.sh -->" % name, "<!-- end %s -->" % name
    a, b = doc.find(begin), doc.find(end)
    if a < 0 or b < a:
        sys.exit("docs/performance.md has no %s markers" % name)
    return doc[:a + len(begin)] + "\n" + "\n".join(body) + "\n" + doc[b:]


doc = put(doc, "game figures", game_lines)
doc = put(doc, "engine figures", engine_lines)
with open(doc_path, "w") as f:
    f.write(doc)
print("wrote the figures into docs/performance.md")
PY

# The game server's figures have their own script and table.
BENCH_BUILD="$BUILD" "$ROOT/scripts/bench-server.sh"
