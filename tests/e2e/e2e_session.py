"""What every end-to-end test shares: the test bed (Xvfb, a Wine prefix, one wineserver), the
development update server, X input into a program's window, and the shape of a test's main().

A test derives from Session, writes run(), and ends with
    sys.exit(main(MySession, ("--client", ...), lambda args: (args.client, ...)))
"""
import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


def _wine_command():
    """Wine without address-space randomisation where it may be turned off, for the reason
    cmake/testbed/wine-run gives: otherwise about one process start in three thousand fails."""
    machine = os.uname().machine
    if subprocess.run(["setarch", machine, "-R", "true"], capture_output=True).returncode == 0:
        return ["setarch", machine, "-R", "wine"]
    return ["wine"]


WINE = _wine_command()

# The client area's width of the program's main window, from its layout.
CLIENT_WIDTH = 254
DEMO_DIGEST = hashlib.md5(b"tarnwick").hexdigest()


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
    print("ok:", message, flush=True)


def wait_for(predicate, seconds=30.0):
    """Polls until the predicate holds; returns its last value."""
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.2)


class Session:
    def __init__(self, args):
        self.args = args
        self.state = os.path.realpath(args.state)
        self.testbed = os.path.join(self.state, "testbed")
        self.drive_c = os.path.join(self.testbed, "prefix", "drive_c")
        self.settings = os.path.join(self.drive_c, "windows", "system32", "tarnwick.ini")
        self.server_log = os.path.join(self.state, "devserver.log")
        self.server = None
        self.client = None
        self.env = None
        self.window = None

    # --- the surroundings -------------------------------------------------------------

    def start(self, *server_options):
        os.makedirs(self.state, exist_ok=True)
        subprocess.run([os.path.join(self.args.testbed, "testbed-start"), self.testbed], check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        with open(os.path.join(self.testbed, "display")) as display:
            number = display.read().strip()
        self.env = dict(os.environ, DISPLAY=":" + number, WINEPREFIX=os.path.join(self.testbed, "prefix"),
                        WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                        LANG="zh_CN.UTF-8", LC_ALL="zh_CN.UTF-8")
        with open(self.server_log, "wb"):
            pass
        self.start_server(*server_options)

    def start_server(self, *options):
        """Starts the update server, after the one running if any, with the options given."""
        if self.server is not None:
            self.server.kill()
            self.server.wait()
        listening_before = self.log_text().count("listening")
        with open(self.server_log, "ab") as log:
            self.server = subprocess.Popen([self.args.devserver, "--port", str(self.args.port), *options],
                                           stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        listening = wait_for(lambda: self.log_text().count("listening") > listening_before
                             or self.server.poll() is not None, 10)
        check(listening and self.server.poll() is None,
              "the update server listens on 127.0.0.1:%s %s" % (self.args.port, " ".join(options)))

    def stop(self):
        for process in (self.client, self.server):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        subprocess.run([os.path.join(self.args.testbed, "testbed-stop"), self.testbed],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def log_text(self):
        try:
            with open(self.server_log, "rb") as log:
                return log.read().decode("utf-8", "replace")
        except FileNotFoundError:
            return ""

    def settings_bytes(self):
        try:
            with open(self.settings, "rb") as file:
                return file.read()
        except FileNotFoundError:
            return None

    # --- Windows programs ----------------------------------------------------------------

    def wine(self, *words, encoding="gbk"):
        """Runs a program under Wine to its end; returns what it printed."""
        # Through a file, not a pipe: Wine's helper processes inherit the output and can
        # hold a pipe open long after the program has ended.
        with tempfile.TemporaryFile() as output:
            subprocess.run([*WINE, *words], env=self.env, stdout=output, stderr=subprocess.DEVNULL,
                           stdin=subprocess.DEVNULL, timeout=120)
            output.seek(0)
            return output.read().decode(encoding, "replace")

    def service_state(self):
        """The state the service control manager reports, or None when it knows no such service."""
        found = re.search(r"STATE\s*:\s*\d+\s+(\w+)", self.wine("sc", "query", "tarnwick"))
        return found.group(1) if found else None

    def start_client(self, folder, env=None, stderr=subprocess.DEVNULL):
        """Starts the program in its folder, as its shortcut does, and waits for its one window."""
        self.client = subprocess.Popen([*WINE, self.args.client], env=env or self.env, cwd=folder,
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=stderr)
        windows = wait_for(self.window_ids, 120)
        check(len(windows) == 1, "the client shows one window")
        self.window = windows[0]
        time.sleep(1)

    # --- X -----------------------------------------------------------------------------

    def x(self, *words):
        result = subprocess.run(["xdotool", *map(str, words)], env=self.env, capture_output=True, text=True,
                                stdin=subprocess.DEVNULL, timeout=30)
        return result.stdout

    def window_ids(self, visible=True, program=None):
        flags = ["--onlyvisible"] if visible else []
        program = program or os.path.basename(self.args.client)
        return self.x("search", *flags, "--class", program.lower()).split()

    def geometry(self, window=None):
        fields = dict(line.split("=", 1) for line in self.x("getwindowgeometry", "--shell",
                                                            window or self.window).split())
        return int(fields["X"]), int(fields["Y"]), int(fields["WIDTH"]), int(fields["HEIGHT"])

    def client_origin(self):
        # The window has no system caption (the skinned form draws its own title bar), so its
        # frame is an equal border all round.
        x, y, width, _ = self.geometry()
        border = (width - CLIENT_WIDTH) // 2
        return x + border, y + border

    def click(self, point, repeat=1):
        left, top = self.client_origin()
        self.x("mousemove", "--sync", left + point[0], top + point[1])
        time.sleep(0.2)
        self.x("click", "--repeat", repeat, "--delay", 80, 1)
        time.sleep(0.3)

    def screenshot(self, name):
        path = os.path.join(self.state, name)
        subprocess.run(["import", "-window", self.window, path], env=self.env, check=True,
                       stdin=subprocess.DEVNULL, timeout=30)
        return path

    def screen_area(self, left, top, width, height):
        """The pixels of a piece of the screen, as raw bytes."""
        return subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, left, top),
                               "rgb:-"], env=self.env, capture_output=True, check=True,
                              stdin=subprocess.DEVNULL, timeout=30).stdout


def main(session_class, options, programs):
    """Parses the options (all required), checks that the programs exist, runs the session."""
    parser = argparse.ArgumentParser()
    for option in options:
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    for program in ("xdotool", "import", "wine", "Xvfb", args.devserver, *programs(args)):
        if shutil.which(program) is None and not os.path.isfile(program):
            print("missing program:", program, file=sys.stderr)
            return 1
    session = session_class(args)
    try:
        session.run()
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        print("update server log:\n" + session.log_text(), file=sys.stderr)
        return 1
    finally:
        session.stop()
    print("passed")
    return 0
