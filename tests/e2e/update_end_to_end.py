#!/usr/bin/env python3
"""update_end_to_end.py: the real programs against a local site that offers an update.

  update_end_to_end.py BUILD_DIR

Builds versions 1.7 and 1.8 of the programs with a release key made for the run into
SOURCE/build-e2e/, starts a bare X server and a static web site on
127.0.0.1, and for every case puts 1.7 into a fresh program folder, publishes an answer with
BUILD_DIR's varnik-answer and runs the game. The cases are one table: the first window for each
kind of answer, the whole update (立即更新 -> download -> staged -> updater -> 1.8 runs), a 1.8
that crashes at start and is rolled back, refused offers and archives that leave the folder
byte for byte as it was, the updater killed at several points, and two updates at once.
"""
import functools
import hashlib
import http.server
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
PROGRAMS = ("varnik-sudoku", "varnik-online", "update")
MAIN_WINDOW = "Varnik数独游戏辅助器"
UPDATE_WINDOW = "更新升级"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(predicate, seconds, what, step=0.05):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    fail("timed out waiting for " + what)


def build_versions(build, work):
    """Versions 1.7 and 1.8 of the programs, both with a release key made for this run.

    One build folder serves both: only the identity texts depend on the version and the key, so
    the second version costs a few recompiled files and links. Returns the folders holding each
    version's programs and the private key's file."""
    key = os.path.join(work, "release-key.pem")
    public_key = subprocess.run([os.path.join(build, "varnik-answer"), "keygen", key],
                                stdout=subprocess.PIPE, check=True).stdout.decode().strip()
    folder = os.path.join(SOURCE, "build-e2e")
    out = []
    for version in ("1.7", "1.8"):
        subprocess.run(["cmake", "-S", SOURCE, "-B", folder, "-DVARNIK_TESTS=OFF",
                        "-DVARNIK_BENCH=OFF", "-DVARNIK_VERSION=" + version,
                        "-DVARNIK_UPDATE_KEY=" + public_key], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", folder, "-j2", "--target", *PROGRAMS], check=True,
                       stdout=subprocess.DEVNULL)
        programs = os.path.join(work, "release-" + version)
        os.makedirs(programs)
        for name in PROGRAMS:
            shutil.copy2(os.path.join(folder, name), programs)
        out.append(programs)
    return out[0], out[1], key


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        # Files under /slow/ keep the download (and the update lock) busy for a while.
        if self.path.startswith("/slow/"):
            time.sleep(3)
        super().do_GET()


def start_site(root):
    handler = functools.partial(SiteHandler, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_xvfb():
    """A bare X server on a display number it picks itself, so parallel runs never share one."""
    read_end, write_end = os.pipe()
    # -noreset: the server would otherwise reset whenever its last client leaves (the readiness
    # check below), refusing connections for a moment.
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                             "-noreset", "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        xvfb.kill()
        fail("no X server could be started")
    display = ":" + number
    env = dict(os.environ, DISPLAY=display)
    wait_for(lambda: subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL).returncode == 0,
             10, "the X server")
    return xvfb, display


def stop(process):
    """Ends a helper process cleanly (an X server killed outright leaves its lock file)."""
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()


def tree(folder):
    """Every file and folder below folder: path -> digest ("/" for folders)."""
    out = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs:
            out[os.path.relpath(os.path.join(root, name), folder)] = "/"
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                out[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return out


def without_staged(files):
    return {k: v for k, v in files.items() if k != "tmp" and not k.startswith("tmp/")}


def processes_in(folder, name):
    """Process ids whose program is folder/name."""
    target = os.path.join(folder, name)
    pids = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                if os.readlink("/proc/%s/exe" % entry) == target:
                    pids.append(int(entry))
            except OSError:
                pass
    return pids


def on_trial(pid):
    try:
        with open("/proc/%d/environ" % pid, "rb") as f:
            return b"VARNIK_UPDATE_STARTED_FD=" in f.read()
    except OSError:
        return False


def kill_all(folder):
    for name in PROGRAMS:
        for pid in processes_in(folder, name):
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass


class Harness:
    def __init__(self, build, work, old, new, key, display, base):
        self.build, self.work, self.old, self.new, self.base = build, work, old, new, base
        self.key = key
        self.site = os.path.join(work, "site")
        self.state = os.path.join(work, "state")
        self.pages = os.path.join(work, "pages")
        browser = os.path.join(work, "browser")
        with open(browser, "w") as f:
            f.write("#!/bin/sh\necho \"$1\" >> '%s'\n" % self.pages)
        os.chmod(browser, 0o755)
        # Everything is on loopback: no proxy from the environment may get in between.
        self.env = {k: v for k, v in os.environ.items() if not k.lower().endswith("_proxy")}
        self.env.update(DISPLAY=display, VARNIK_SITE_BASE=base, QT_QPA_PLATFORM="xcb",
                        BROWSER=browser, XDG_STATE_HOME=self.state)
        self.runs = 0
        self.program = None
        self.releases = {}

    # The site's side.
    def release(self, kind):
        """The update archive: 1.8's programs at its root; "crash": its game fails at start."""
        if kind not in self.releases:
            path = os.path.join(self.site, "files", kind + ".zip")
            with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as archive:
                for name in PROGRAMS:
                    info = zipfile.ZipInfo(name)
                    info.external_attr = 0o755 << 16
                    info.compress_type = zipfile.ZIP_DEFLATED
                    if kind == "crash" and name == "varnik-sudoku":
                        archive.writestr(info, "#!/bin/sh\nexit 3\n")
                    else:
                        with open(os.path.join(self.new, name), "rb") as f:
                            archive.writestr(info, f.read())
            self.releases[kind] = path
        return self.releases[kind]

    def publish(self, archive, version="1.8", path=None, answer_edit=None):
        """Signs an offer of the archive as it is now; path: where the site serves it."""
        url = self.base + (path or "files/" + os.path.basename(archive))
        encoded = subprocess.run(
            [os.path.join(self.build, "varnik-answer"), "publish", "--key", self.key,
             "--version", version, "--url", url, archive],
            stdout=subprocess.PIPE, check=True).stdout
        if answer_edit:
            answer = subprocess.run([os.path.join(self.build, "varnik-answer"), "decode"],
                                    input=encoded, stdout=subprocess.PIPE, check=True).stdout
            encoded = subprocess.run([os.path.join(self.build, "varnik-answer"), "encode"],
                                     input=answer_edit(answer.decode()).encode(),
                                     stdout=subprocess.PIPE, check=True).stdout
        self.answer(encoded)

    def answer(self, body):
        with open(os.path.join(self.site, "ext", "verify", "verify_numvex.php"), "wb") as f:
            f.write(body if isinstance(body, bytes) else body.encode())

    def encoded(self, json_text):
        return subprocess.run([os.path.join(self.build, "varnik-answer"), "encode"],
                              input=json_text.encode(), stdout=subprocess.PIPE,
                              check=True).stdout

    # The user's side.
    def fresh_program(self):
        self.runs += 1
        self.program = os.path.join(self.work, "program-%d" % self.runs)
        os.makedirs(self.program)
        for name in PROGRAMS:
            shutil.copy2(os.path.join(self.old, name), self.program)
        return tree(self.program)

    def start_game(self):
        self.runs += 1
        log = open(os.path.join(self.work, "game-%d.err" % self.runs), "w+")
        game = subprocess.Popen([os.path.join(self.program, "varnik-sudoku")], env=self.env,
                                stderr=log, stdout=subprocess.DEVNULL)
        game.errors = log.name
        return game

    def first_window(self, game):
        search = lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(game.pid)], env=self.env,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.split()
        window = wait_for(search, 20, "the first window")[0].decode()
        # Mapped is ready: the window takes input from then on, and X queues what comes earlier.
        name = subprocess.run(["xdotool", "getwindowname", window], env=self.env,
                              stdout=subprocess.PIPE).stdout.decode().strip()
        return window, name

    def click(self, window, x, y):
        subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"],
                       env=self.env, check=True)

    def start_update(self, game):
        window, name = self.first_window(game)
        if name != UPDATE_WINDOW:
            fail("with a usable offer the first window is %r" % name)
        self.click(window, 484, 220)  # 立即更新 stands at (432, 200), 104 x 40

    def log_lines(self):
        try:
            with open(os.path.join(self.state, "varnik", "update.log")) as f:
                return f.read().splitlines()
        except OSError:
            return []

    def starts(self):
        """Whether the program folder's game starts and shows its first window."""
        shot = os.path.join(self.work, "shot.png")
        env = dict(self.env, QT_QPA_PLATFORM="offscreen", VARNIK_SCREENSHOT=shot)
        try:
            status = subprocess.run([os.path.join(self.program, "varnik-sudoku")], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    timeout=30).returncode
        except subprocess.TimeoutExpired:
            return False
        return status == 0 and os.path.exists(shot)


def wait_exit(game, seconds, what):
    try:
        status = game.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        game.kill()
        fail("the program did not end " + what)
    if status != 0:
        fail("the program ended %s with status %d" % (what, status))


def errors_of(game):
    with open(game.errors) as f:
        return f.read()


# The cases. Each gets a fresh 1.7 program folder; `before` is its tree.

def case_no_update_due(h, before):
    h.answer(h.encoded('{"isupdate": "0"}'))
    game = h.start_game()
    window, name = h.first_window(game)
    if name != MAIN_WINDOW:
        fail("with no update due the first window is %r" % name)
    h.click(window, 729, 27)  # 关闭
    wait_exit(game, 10, "after its close button")
    if os.path.exists(h.pages):
        fail("a page was opened although the site answered")


def case_no_usable_answer(h, before):
    h.answer("<html>not an answer</html>")
    game = h.start_game()
    window, name = h.first_window(game)
    if name != MAIN_WINDOW:
        fail("without an answer the first window is %r" % name)
    wait_for(lambda: os.path.exists(h.pages), 10, "the product page")
    with open(h.pages) as f:
        if f.read().strip() != h.base + "numvex/":
            fail("the wrong page was opened")
    os.remove(h.pages)
    h.click(window, 729, 27)
    wait_exit(game, 10, "after its close button")


def case_update(h, before):
    h.publish(h.release("good"))
    game = h.start_game()
    h.start_update(game)
    wait_exit(game, 60, "after the update")
    wait_for(lambda: len(h.log_lines()) == 1, 30, "the updater's log line")
    if not h.log_lines()[0].endswith(" installed 1.8"):
        fail("the updater wrote %r" % h.log_lines()[0])
    # 1.8 came up by itself (the updater started it): it refuses its own version as an offer
    # and shows the main window.
    wait_for(lambda: processes_in(h.program, "varnik-sudoku"), 10, "1.8 running")
    expected = {name: tree(h.new)[name] for name in PROGRAMS}
    if tree(h.program) != expected:
        fail("the program folder is not 1.8 alone: %r" % sorted(tree(h.program)))
    kill_all(h.program)
    version = subprocess.run([os.path.join(h.program, "varnik-sudoku"), "--version"],
                             env=dict(h.env, QT_QPA_PLATFORM="offscreen"),
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30)
    said = version.stdout.decode().strip()
    if said != "varnik-sudoku 1.8":
        fail("the updated program says %r" % said)


def case_crash_rolls_back(h, before):
    h.publish(h.release("crash"))
    game = h.start_game()
    h.start_update(game)
    wait_exit(game, 60, "after the update")
    wait_for(lambda: len(h.log_lines()) == 1, 40, "the updater's log line")
    if " rolled back 1.8: " not in h.log_lines()[0]:
        fail("the updater wrote %r" % h.log_lines()[0])
    # The old game is started again; the folder is 1.7 as it was.
    wait_for(lambda: processes_in(h.program, "varnik-sudoku"), 10, "1.7 started again")
    kill_all(h.program)
    if tree(h.program) != before:
        fail("after the rollback the folder differs from 1.7")


def refused_offer(edit=None, version="1.8", page=True):
    """page: whether the product page opens (an offer not vouched for is no usable answer; the
    maker's signed offer of an older release is not, it only has nothing to install)."""
    def case(h, before):
        h.publish(h.release("good"), version=version, answer_edit=edit)
        game = h.start_game()
        window, name = h.first_window(game)
        if name != MAIN_WINDOW:
            fail("a refused offer opened %r" % name)
        if "update offer refused" not in errors_of(game):
            fail("no reason was given for the refusal")
        if page:
            wait_for(lambda: os.path.exists(h.pages), 10, "the product page")
        h.click(window, 729, 27)
        wait_exit(game, 10, "after its close button")
        if os.path.exists(h.pages) != page:
            fail("the product page was %s" % ("not shown" if page else "shown"))
        if page:
            os.remove(h.pages)
        if tree(h.program) != before:
            fail("a refused offer changed the program folder")
    return case


def wrong_signature(answer):
    at = answer.index('"sig":"') + 7
    return answer[:at] + ("1" if answer[at] == "0" else "0") + answer[at + 1:]


def without_signature(answer):
    start = answer.index(',"sig":"')
    return answer[:start] + answer[answer.index('"', start + 8) + 1:]


def case_tampered_archive(h, before):
    good = h.release("good")
    tampered = os.path.join(h.site, "files", "tampered.zip")
    shutil.copy(good, tampered)
    h.publish(tampered)
    with open(tampered, "r+b") as f:  # one byte changed after signing
        f.seek(os.path.getsize(tampered) // 2)
        byte = f.read(1)
        f.seek(-1, os.SEEK_CUR)
        f.write(bytes([byte[0] ^ 1]))
    game = h.start_game()
    h.start_update(game)
    wait_for(lambda: "update failed" in errors_of(game), 30, "the refused download")
    if "sha256" not in errors_of(game):
        fail("the tampered archive was refused for another reason: " + errors_of(game))
    game.kill()
    game.wait()
    if tree(h.program) != before:
        fail("a tampered archive changed the program folder")


def killed_updater(point):
    """The updater killed at a point of its work: the folder's game still starts, and is 1.7 or
    1.8 whole (a complete release may stay staged in tmp/)."""
    def case(h, before):
        h.publish(h.release("good"))
        game = h.start_game()
        h.start_update(game)
        updater = wait_for(lambda: processes_in(h.program, "update"), 60, "the updater", 0.001)[0]
        if point == "swapping":
            wait_for(lambda: os.path.exists(os.path.join(h.program, ".update-state")), 20,
                     "the swap", 0.0005)
        elif point == "trial":
            wait_for(lambda: [p for p in processes_in(h.program, "varnik-sudoku") if on_trial(p)],
                     20, "1.8 on trial", 0.005)
        os.kill(updater, signal.SIGKILL)
        game.wait(timeout=30)
        kill_all(h.program)
        if not h.starts():
            fail("after a kill %s the program does not start" % point)
        after = tree(h.program)
        if os.path.exists(os.path.join(h.program, ".update-state")):
            fail("after a kill %s and a start the swap is still half done" % point)
        updated = {name: tree(h.new)[name] for name in PROGRAMS}
        if without_staged(after) not in (before, updated):
            fail("after a kill %s the folder is neither 1.7 nor 1.8: %r" % (point, sorted(after)))
    return case


def case_two_at_once(h, before):
    h.publish(h.release("good"), path="slow/good.zip")
    os.makedirs(os.path.join(h.site, "slow"), exist_ok=True)
    shutil.copy(h.release("good"), os.path.join(h.site, "slow", "good.zip"))
    games = [h.start_game(), h.start_game()]
    windows = [h.first_window(g)[0] for g in games]
    # Both open centred, one over the other: side by side, each gets its own click.
    for window, x in zip(windows, (0, 640)):
        subprocess.run(["xdotool", "windowmove", "--sync", window, str(x), "0"], env=h.env,
                       check=True)
    for window in windows:
        h.click(window, 484, 220)
    refused = wait_for(lambda: [g for g in games if "another update" in errors_of(g)], 30,
                       "one update refused")
    if len(refused) != 1:
        fail("both updates were refused")
    winner = games[1 - games.index(refused[0])]
    wait_exit(winner, 60, "after the update that ran")
    wait_for(lambda: h.log_lines(), 30, "the updater's log line")
    if len(h.log_lines()) != 1 or not h.log_lines()[0].endswith(" installed 1.8"):
        fail("the updates logged %r" % h.log_lines())
    refused[0].kill()
    refused[0].wait()
    kill_all(h.program)


CASES = [
    ("no update due: main window, no page", case_no_update_due),
    ("no usable answer: main window and the product page", case_no_usable_answer),
    ("signed 1.8: downloaded, staged, installed, running", case_update),
    ("1.8 that crashes at start: rolled back to 1.7", case_crash_rolls_back),
    ("wrong signature: refused, nothing changed", refused_offer(wrong_signature)),
    ("missing signature: refused, nothing changed", refused_offer(without_signature)),
    ("signed downgrade to 1.6: refused, nothing changed", refused_offer(version="1.6", page=False)),
    ("tampered archive: refused, nothing changed", case_tampered_archive),
    ("updater killed while waiting for the game", killed_updater("waiting")),
    ("updater killed during the swap", killed_updater("swapping")),
    ("updater killed while 1.8 is on trial", killed_updater("trial")),
    ("two updates at once: one runs, one refused", case_two_at_once),
]


def main():
    build = os.path.abspath(sys.argv[1])
    only = sys.argv[2] if len(sys.argv) > 2 else None  # run just the cases naming this
    work = tempfile.mkdtemp(prefix="varnik-e2e-")
    xvfb = None
    server = None
    harness = None
    try:
        old, new, key = build_versions(build, work)
        site = os.path.join(work, "site")
        os.makedirs(os.path.join(site, "ext", "verify"))
        os.makedirs(os.path.join(site, "files"))
        server = start_site(site)
        xvfb, display = start_xvfb()
        base = "http://127.0.0.1:%d/" % server.server_address[1]
        harness = Harness(build, work, old, new, key, display, base)
        for name, case in CASES:
            if only and only not in name:
                continue
            shutil.rmtree(harness.state, ignore_errors=True)
            before = harness.fresh_program()
            case(harness, before)
            kill_all(harness.program)
            print("ok: " + name)
        print("PASS")
    finally:
        if harness and harness.program:
            kill_all(harness.program)
        if xvfb:
            stop(xvfb)
        if server:
            server.shutdown()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
