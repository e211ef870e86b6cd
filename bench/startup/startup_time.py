#!/usr/bin/env python3
"""Time from process start to the main window shown on an X server, for the program and for a bare Qt
window started the same way. Needs Xvfb and xdotool. Usage: startup_time.py <build dir> [runs]"""
import os
import statistics
import subprocess
import sys
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10


def shown(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=env,
                           capture_output=True, text=True)
    return bool(found.stdout.strip())


def time_to_window(program, title):
    start = time.perf_counter()
    process = subprocess.Popen([program], env=env, cwd=os.path.dirname(program),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not shown(title):
            if time.perf_counter() - start > 30:
                raise RuntimeError(program + " showed no window")
            time.sleep(0.002)
        return time.perf_counter() - start
    finally:
        process.kill()
        process.wait()


# Xvfb picks a free display itself and writes its number once it listens: a fixed number can be taken, or
# blocked by the lock file of a server killed earlier.
readable, writable = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(writable), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                        pass_fds=(writable,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
os.close(writable)
with os.fdopen(readable) as announced:
    display = ":" + announced.readline().strip()
env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
try:
    results = {}
    for name, program, title in [("zeltrav", build + "/bin/zeltrav", "ZELTRAV"),
                                 ("bare Qt window", build + "/bench/bare_window", "BARE")]:
        time_to_window(program, title)  # warm the file cache
        times = [time_to_window(program, title) for _ in range(runs)]
        results[name] = statistics.median(times)
        print(f"{name:16s} median {results[name] * 1000:7.1f} ms over {runs} runs "
              f"(min {min(times) * 1000:.1f}, max {max(times) * 1000:.1f})")
    print(f"ratio {results['zeltrav'] / results['bare Qt window']:.2f}x")
finally:
    xvfb.terminate()  # a server stopped so removes its lock file
    xvfb.wait()
