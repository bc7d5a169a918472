#!/usr/bin/env python3
"""The Windows player under Wine on an X server plays the sample medium: once it has painted
its main page (it saves its own screenshot then), the X server's screen is read back and the
page is checked there. Usage: player_on_screen_test.py WINE_RUN TOOL PLAYER WORKDIR
TOOL is the Linux carvelle-tool, which lays the sample."""
import os
import shutil
import subprocess
import sys
import time

from x_screen import check, finish, screenshot, start_x_server, stop_x_server

wine_run, tool, player, work = sys.argv[1:5]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
medium = os.path.join(work, "cd")
subprocess.run([tool, "sample", medium], check=True, stdout=subprocess.DEVNULL)
shutil.copy(player, os.path.join(medium, "autorun.exe"))


server, display = start_x_server(wine_run)
own_shot = os.path.join(work, "own.png")
env = dict(os.environ, DISPLAY=display, CARVELLE_SCREENSHOT="Z:" + own_shot)
process = subprocess.Popen([wine_run, "autorun.exe"], cwd=medium, env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    deadline = time.monotonic() + 120
    while not os.path.exists(own_shot) and process.poll() is None and time.monotonic() < deadline:
        time.sleep(0.2)
    check("the player painted its main page", os.path.exists(own_shot))
    time.sleep(0.5)  # the saved file is written once the page has faded in
    width, height, at = screenshot(display, os.path.join(work, "screen.ppm"))
    # The page is the one area that is not the black root window.
    black = (0, 0, 0)
    xs = [x for x in range(width) if at(x, height // 2) != black]
    ys = [y for y in range(height) if at(width // 2, y) != black]
    check("a window shows on the screen", bool(xs and ys))
    if xs and ys:
        left, top = xs[0], ys[0]
        size = (xs[-1] - left + 1, ys[-1] - top + 1)
        check("the page is 598 x 435, as the sample's main page: %s" % (size,), size == (598, 435))
        page = lambda x, y: at(left + x, top + y)
        # White at the top running to a dark blue at the bottom.
        check("white at the top: %s" % (page(590, 0),), page(590, 0) == (255, 255, 255))
        bottom = page(590, 434)
        check("dark blue at the bottom: %s" % (bottom,), bottom[0] < 60 and bottom[2] > 120)
        # The buttons of the column stand out from the background beside them.
        for y in (92, 252, 292, 332):
            check("a button at (30, %d)" % y, page(30, y) != page(590, y))
        emblem = page(460, 140)
        check("the blue emblem: %s" % (emblem,), emblem[2] > emblem[0] + 40)
finally:
    process.kill()
    process.wait()
    stop_x_server(wine_run, server)

finish()
