#!/usr/bin/env python3
"""The Windows launcher under Wine on an X server shows its first frame: a launcher packed by
the Windows avensa-tool with a red picture whose magenta hole the region colour cuts out, read
back from the X server's screen. Usage: avensa_on_screen_test.py WINE_RUN BIN_FOLDER WORKDIR"""
import os
import shutil
import subprocess
import sys
import time

from x_screen import check, finish, screenshot, start_x_server, stop_x_server

wine_run, bin_folder, work = sys.argv[1:4]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(os.path.join(work, "cd", "menu"))


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


RED, MAGENTA, BLACK = (255, 0, 0), (255, 0, 255), (0, 0, 0)
with open(os.path.join(work, "frame.ppm"), "wb") as f:
    f.write(b"P6\n200 150\n255\n")
    for y in range(150):
        f.write(b"".join(bytes(MAGENTA if 50 <= x < 150 and 50 <= y < 100 else RED)
                         for x in range(200)))
with open(os.path.join(work, "menu.json"), "w") as f:
    f.write('{"Name": "intro.mnu", "ShapeColourIndex": 12, "Position": 1, "DisplayTicks": 1000,'
            ' "AutoLaunchMode": 0, "FrameInterval": 100, "AnimationMode": 0,'
            ' "RegionColour": "#FF00FF", "Frames": [{"File": "frame.ppm"}]}')
launcher = os.path.join(work, "cd", "menu", "autorun.exe")
subprocess.run([wine_run, os.path.join(bin_folder, "avensa-tool.exe"), "pack",
                windows_path(os.path.join(work, "menu.json")), windows_path(launcher)],
               check=True, cwd=work)

server, display = start_x_server(wine_run)
process = subprocess.Popen([wine_run, "autorun.exe"], cwd=os.path.dirname(launcher),
                           env=dict(os.environ, DISPLAY=display),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    shot = os.path.join(work, "screen.ppm")
    deadline = time.monotonic() + 120
    at = None
    while time.monotonic() < deadline and process.poll() is None:
        _, _, at = screenshot(display, shot)
        if at(10, 10) == RED:
            break
        time.sleep(0.5)
    check("the first frame shows", at is not None and at(10, 10) == RED)
    if at is not None:
        time.sleep(0.5)
        _, _, at = screenshot(display, shot)
        for point, colour, what in [((10, 10), RED, "the picture at the top left"),
                                    ((199, 149), RED, "its last pixel"),
                                    ((100, 75), BLACK, "the hole shows the screen behind"),
                                    ((50, 50), BLACK, "the hole's corner"),
                                    ((210, 10), BLACK, "beside the window")]:
            check("%s: %s" % (what, at(*point)), at(*point) == colour)
finally:
    process.kill()
    process.wait()
    stop_x_server(wine_run, server)

finish()
