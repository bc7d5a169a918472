"""What the end-to-end tests of the Windows programs share: an X server of their own and the
screen read back from it."""
import os
import subprocess
import sys


def start_x_server(wine_run):
    """A new Xvfb on a free display, and a new Wine session to show on it; returns the
    process and the display name."""
    subprocess.run([wine_run, "--end-session"], check=True)
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=[write],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        return server, ":" + pipe.readline().strip()


def stop_x_server(wine_run, server):
    """Ends the Wine session on the X server, then the server."""
    subprocess.run([wine_run, "--end-session"], check=True)
    server.terminate()
    server.wait()


def read_ppm(path):
    """Width, height and a pixel function of an 8-bit binary PPM."""
    with open(path, "rb") as f:
        data = f.read()
    # Four header fields, then exactly one blank before the pixels (whose bytes may be blanks).
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    assert fields[0] == b"P6" and fields[3] == b"255", "not an 8-bit PPM"
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return width, height, lambda x, y: tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3])


def screenshot(display, path):
    """The whole screen of the display, read back as PPM."""
    subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8",
                    "ppm:" + path], check=True)
    return read_ppm(path)


failures = []


def check(what, ok):
    """Prints one check's outcome; a failed one is remembered for finish()."""
    print(("ok: " if ok else "FAILED: ") + what)
    if not ok:
        failures.append(what)


def finish():
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    sys.exit(1 if failures else 0)
