#!/usr/bin/env bash
# How much faster than real time the headless game plays a driver `wait`:
#
#   scripts/fastforward.sh [GAME] [FOLDERS]
#
# GAME defaults to build/grovanta, FOLDERS (fresh data folders per state) to 3.
# For each state below it starts the real executable on a fresh folder in the
# system's temporary directory (--seed 1 --now "2024-03-01 12:00:00"), builds
# the state through the driver, times `wait 9` from sending it to its answer,
# and does that twelve times, building the state anew before each wait. A
# wait's figure is 9 s of game time over its wall time; a folder's figure is
# the median of its twelve, and the line printed is the median of the folders.
#
#   hardest   the full 100-tree board with every level, the six special trees,
#             leaves of 850 digits, fever and auto-merge on
#   trees-N   N trees of that board (1, 30, 100), nothing else
#
# Prints one line a state: `NAME  MEDIAN x  (folder figures)`, then the same
# figure on the game's processor time (every thread's, from
# /proc/PID/task/*/schedstat) instead of the wall clock: on a busy machine the
# wall clock counts the time other programs held the processor, this one does
# not. Writes nothing outside its temporary folders, which it removes.
set -euo pipefail
cd "$(dirname "$0")/.."
GAME=${1:-build/grovanta}
FOLDERS=${2:-3}
if [[ ! -x $GAME ]]; then
  echo "scripts/fastforward.sh: no game at $GAME (build it first)" >&2
  exit 2
fi
exec python3 - "$GAME" "$FOLDERS" <<'PY'
import glob, shutil, statistics, subprocess, sys, tempfile, time

game, folders = sys.argv[1], int(sys.argv[2])
specials = ["Ruby Tree", "Amber Tree", "Topaz Tree", "Peridot Tree", "Emerald Tree", "Jade Tree"]
gold = "9" + "".join(str(i % 10) for i in range(1, 850))


def board(trees):
    # One tree of each of the 60 levels, then 40 more on the low levels, row by row.
    return ",".join(f"{t % 10}.{t // 10}.{t + 1 if t < 60 else t - 59}" for t in range(trees))


def hardest():
    lines = [f"pref set TileList string {board(100)}", "pref set ObjChildCount int 100",
             "pref set maxAllTree int 100"]
    lines += [f'pref set "{name}_isPurchased" int 1' for name in specials]
    lines += ["pref set RedTimer float 100000", "pref set AutoTimer float 100000",
              "pref set AutoItem int 50", "pref set ReviewYesCheck int 1", "restart", "frames 2",
              f"set DataController.gold {gold}", "call GM.RedItemUse", "call ForLoopCtrl.AutoItemOn",
              "frames 1"]
    return lines


def trees(count):
    return [f"pref set TileList string {board(count)}", f"pref set ObjChildCount int {count}",
            f"pref set maxAllTree int {count}", "pref set ReviewYesCheck int 1", "restart", "frames 2"]


def processor_seconds(pid):
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as stat:
                total += int(stat.read().split()[0])
        except OSError:
            pass  # a thread that ended in between
    return total / 1e9


def folder(setup):
    data = tempfile.mkdtemp(prefix="grovanta-ff-")
    try:
        game_process = subprocess.Popen(
            [game, "--headless", "--data-dir", data, "--seed", "1", "--now", "2024-03-01 12:00:00"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

        def ask(line):
            game_process.stdin.write(line + "\n")
            game_process.stdin.flush()
            answer = game_process.stdout.readline()
            if not answer:
                sys.exit(f"scripts/fastforward.sh: the game ended at: {line[:60]}")
            return answer.strip()

        figures, processor = [], []
        for _ in range(12):
            for line in setup:
                answer = ask(line)
                if answer.startswith("error"):
                    sys.exit(f"scripts/fastforward.sh: {line[:60]}: {answer}")
            start, used = time.perf_counter(), processor_seconds(game_process.pid)
            answer = ask("wait 9")
            figures.append(9 / (time.perf_counter() - start))
            processor.append(9 / max(processor_seconds(game_process.pid) - used, 1e-9))
            if answer != "ok":
                sys.exit(f"scripts/fastforward.sh: wait 9: {answer}")
        ask("quit")
        game_process.wait()
        return statistics.median(figures), statistics.median(processor)
    finally:
        shutil.rmtree(data, ignore_errors=True)


for name, setup in [("hardest", hardest()), ("trees-1", trees(1)), ("trees-30", trees(30)),
                    ("trees-100", trees(100))]:
    runs = [folder(setup) for _ in range(folders)]
    wall, processor = [r[0] for r in runs], [r[1] for r in runs]
    print(f"{name:10} {statistics.median(wall):7.0f} x  ({' '.join(f'{f:.0f}' for f in wall)})"
          f"   processor time {statistics.median(processor):7.0f} x  ({' '.join(f'{f:.0f}' for f in processor)})",
          flush=True)
PY
