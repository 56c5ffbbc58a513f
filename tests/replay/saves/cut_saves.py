"""A real save, made by playing the landing, cut at many lengths from one byte short down to one byte:
for each, the title's play button opens exactly one panel, the panel goes into a scene with the player,
nothing is logged as an error, and the save notice tells of the damage exactly when the log does.

    cut_saves.py REPLAY DATA WORK STOP_SCRIPT CONTINUE_SCRIPT
"""

import concurrent.futures
import pathlib
import shutil
import subprocess
import sys

replay, data, work, stop_script, continue_script = (str(pathlib.Path(a).resolve()) for a in sys.argv[1:6])
work = pathlib.Path(work)
shutil.rmtree(work, ignore_errors=True)
whole_home = work / "whole"
whole_home.mkdir(parents=True)


def run(home, script):
    return subprocess.run([replay, "--data", data, "--home", str(home), script], cwd=home,
                          capture_output=True, text=True, timeout=300)


made = run(whole_home, stop_script)
if made.returncode != 0:
    sys.exit(f"playing the landing failed ({made.returncode}):\n{made.stdout}\n{made.stderr}")
whole = (whole_home / "saves" / "progress.sav").read_bytes()
size = len(whole)

# Every length near the end, where the newest entries are cut, then a spread down to a few bytes.
lengths = sorted({size - d for d in (1, 2, 3, 4, 5, 8, 13, 21, 38, 60, 88, 120) if size - d > 0}
                 | {size * k // 8 for k in range(1, 8)} | {40, 20, 10, 5, 2, 1}, reverse=True)


def judge(length):
    home = work / f"cut{length}"
    shutil.copytree(whole_home, home)
    (home / "saves" / "progress.sav").write_bytes(whole[:length])
    ran = run(home, continue_script)
    log_tail = "\n".join(ran.stderr.splitlines()[-30:])
    told = f"{length} bytes of {size}:\n{ran.stdout}\n{log_tail}"
    problems = []
    if ran.returncode != 0:
        problems.append(f"the replay failed ({ran.returncode})")
    values = ran.stdout.split()
    if len(values) != 6:
        return [f"expected six values, got {values}"], told
    notice, fresh, in_progress, finished, player = (v.lower() for v in values[:4] + values[5:])
    scene = values[4]
    if [fresh, in_progress, finished].count("true") != 1:
        problems.append(f"Play opened {[fresh, in_progress, finished].count('true')} panels")
    if scene == "Title" or player != "true":
        problems.append(f"the panel led to {scene}, player {player}")
    damaged = "The saved progress was damaged" in ran.stderr
    if (notice == "true") != damaged:
        problems.append(f"the notice shows {notice} but the log says damaged {damaged}")
    panel = "New game" if fresh == "true" else "Continue" if in_progress == "true" else "the end"
    return problems, told if problems else f"{length:5} bytes: {panel} to {scene}, damage told {notice}"


failed = 0
with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
    for length, (problems, told) in zip(lengths, pool.map(judge, lengths)):
        if problems:
            failed += 1
            print("; ".join(problems) + " at " + told)
        else:
            print(told)
print(f"{len(lengths) - failed} of {len(lengths)} cuts of a {size}-byte save play on")
sys.exit(1 if failed else 0)
