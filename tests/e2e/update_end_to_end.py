#!/usr/bin/env python3
"""update_end_to_end.py: the real programs against a local site that offers an update.

  update_end_to_end.py BUILD_DIR

Builds versions 1.7 and 1.8 of the programs with a release key made for the run into
SOURCE/build-e2e/, starts a bare X server and a static web site on 127.0.0.1, and for every case
puts 1.7 into a fresh program folder (the flat layout of old, or versions/ behind the launcher),
publishes an answer with BUILD_DIR's varnik-answer and runs the game. The cases are one table:
the first window for each kind of answer, the whole update (立即更新 -> download -> checked ->
versions/1.8 -> updater -> switch -> 1.8 runs) from either layout, a 1.8 that exits at once or
hangs and is rolled back (and said so once by the version started again), a failed version offered again,
refused offers and archives (each with its own cause) that leave the folder byte for byte as it
was, a Windows release offered to the Linux folder (refused before download when the offer names
its platform, else before install), a retry without a restart, kills of the updater and of the
companion, and two updates at once. The Linux build asks its own channel's file,
ext/verify/verify_numvex-linux-<machine>.php.
"""
import base64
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
PROGRAMS = ("varnik-sudoku", "varnik-online", "update", "varnik-launcher")
FLAT = ("varnik-sudoku", "varnik-online", "update")  # a folder from before versions/
MANIFEST = "varnik-release.manifest"
MAIN_WINDOW = "Varnik数独游戏辅助器"
UPDATE_WINDOW = "更新升级"


STANDARD = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789=+/"
SUBSTITUTED = "aPJevkt0WLQN8BxH1EM6cwUuqh+ZCDzTVR2rjbg9l=Y3OdXIFAy7n/ofpsK45GSmi"


def encode_answer(json_text):
    """The site's encoding (README, answer format), whatever the text holds."""
    plain = base64.b64encode(json_text.encode()).decode()
    return plain.translate(str.maketrans(STANDARD, SUBSTITUTED)).encode()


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
    version's programs, the private key's file and the platform the build was made for."""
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
    with open(os.path.join(folder, "CMakeCache.txt")) as f:
        platform = [line.split("=", 1)[1].strip() for line in f
                    if line.startswith("VARNIK_PLATFORM:INTERNAL=")][0]
    return out[0], out[1], key, platform


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    requested = []  # every path asked for, in order

    def do_GET(self):
        SiteHandler.requested.append(self.path)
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


def processes_in(folder, name=None):
    """Process ids whose program is folder/name, or (without a name) any program below folder,
    or a script or sleep started from there."""
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            exe = os.readlink("/proc/%s/exe" % entry)
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                command = f.read().decode(errors="replace")
        except OSError:
            continue
        if name is not None:
            if exe == os.path.join(folder, name):
                pids.append(int(entry))
        elif exe.startswith(folder + "/") or folder + "/" in command:
            pids.append(int(entry))
    return pids


def exe_of(pid):
    """The program a process runs, or "" once it has gone."""
    try:
        return os.readlink("/proc/%d/exe" % pid)
    except OSError:
        return ""


def games_in(folder):
    """The games running from the folder, in any of its versions."""
    return [p for p in processes_in(folder) if os.path.basename(exe_of(p)) == "varnik-sudoku"]


def on_trial(pid):
    try:
        with open("/proc/%d/environ" % pid, "rb") as f:
            return b"VARNIK_UPDATE_STARTED_FD=" in f.read()
    except OSError:
        return False


def kill_all(folder):
    for pid in processes_in(folder):
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    time.sleep(0.05)


class Harness:
    def __init__(self, build, work, old, new, key, platform, display, base):
        self.build, self.work, self.old, self.new, self.base = build, work, old, new, base
        self.key, self.platform = key, platform
        self.site = os.path.join(work, "site")
        self.state = os.path.join(work, "state")
        self.pages = os.path.join(work, "pages")
        browser = os.path.join(work, "browser")
        with open(browser, "w") as f:
            f.write("#!/bin/sh\necho \"$1\" >> '%s'\n" % self.pages)
        os.chmod(browser, 0o755)
        # Everything is on loopback: no proxy from the environment may get in between.
        self.env = {k: v for k, v in os.environ.items() if not k.lower().endswith("_proxy")}
        # A hanging trial costs the run 4 s instead of 20.
        self.env.update(DISPLAY=display, VARNIK_SITE_BASE=base, QT_QPA_PLATFORM="xcb",
                        VARNIK_UPDATE_TRIAL_MS="4000",
                        BROWSER=browser, XDG_STATE_HOME=self.state)
        self.runs = 0
        self.program = None
        self.releases = {}

    # The site's side.
    def release(self, kind, version="1.8"):
        """A signed update archive of 1.8 (or of `version`), changed as `kind` says:
        good; crash: its game exits at once; hang: its game never shows a window; nolib: its game
        cannot load a library (it cannot even tell its version); nogame: no game in it;
        oldgame: 1.7's programs offered as `version`; noexec: every entry without its execute
        bit; extra: a file its manifest does not list; topfolder: everything under one folder;
        bomb: a file that unpacks to 900 MiB where the manifest lists its real size; windows: a
        64-bit Windows release (its programs named .exe, its manifest naming win64)."""
        key = (kind, version)
        if key in self.releases:
            return self.releases[key]
        folder = os.path.join(self.work, "release-%s-%s" % (kind, version))
        os.makedirs(folder)
        for name in PROGRAMS:
            shutil.copy2(os.path.join(self.old if kind == "oldgame" else self.new, name), folder)
        game = os.path.join(folder, "varnik-sudoku")
        scripts = {
            "crash": "#!/bin/sh\n[ \"$1\" = --version ] && echo 'varnik-sudoku %s' && exit 0\n"
                     "exit 3\n",
            "hang": "#!/bin/sh\n[ \"$1\" = --version ] && echo 'varnik-sudoku %s' && exit 0\n"
                    "exec sleep 600\n",
            "nolib": "#!/bin/sh\necho 'varnik-sudoku: error while loading shared libraries: "
                     "libQt6Widgets.so.6' >&2\nexit 127\n",
        }
        if kind in scripts:
            with open(game, "w") as f:
                f.write(scripts[kind].replace("%s", version))
            os.chmod(game, 0o755)
        if kind == "nogame":
            os.remove(game)
        platform = self.platform
        if kind == "windows":
            for name in PROGRAMS:
                os.rename(os.path.join(folder, name), os.path.join(folder, name + ".exe"))
            platform = "win64"
        subprocess.run([os.path.join(self.build, "varnik-answer"), "manifest", "--key", self.key,
                        "--version", version, "--platform", platform, folder], check=True)
        path = os.path.join(self.site, "files", "%s-%s.zip" % (kind, version))
        prefix = "varnik-%s/" % version if kind == "topfolder" else ""
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as archive:
            for name in sorted(os.listdir(folder)):
                info = zipfile.ZipInfo(prefix + name)
                program = os.access(os.path.join(folder, name), os.X_OK)
                info.external_attr = (0o755 if program and kind != "noexec" else 0o644) << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                if kind == "bomb" and name == "varnik-online":
                    with archive.open(info, "w", force_zip64=True) as out:
                        chunk = bytes(1 << 20)
                        for _ in range(900):
                            out.write(chunk)
                    continue
                with open(os.path.join(folder, name), "rb") as f:
                    archive.writestr(info, f.read())
            if kind == "extra":
                archive.writestr("extra.txt", "not in the manifest\n")
        self.releases[key] = path
        return path

    def publish(self, archive, version="1.8", path=None, answer_edit=None, platform=None):
        """Signs an offer of the archive as it is now, for the build's platform or `platform`,
        and serves it where the Linux build asks; path: where the site serves the archive."""
        url = self.base + (path or "files/" + os.path.basename(archive))
        encoded = subprocess.run(
            [os.path.join(self.build, "varnik-answer"), "publish", "--key", self.key,
             "--version", version, "--platform", platform or self.platform, "--url", url,
             archive],
            stdout=subprocess.PIPE, check=True).stdout
        if answer_edit:
            # Encoded here, not by varnik-answer, which refuses to write what the game would not
            # read (a key given twice, say).
            answer = subprocess.run([os.path.join(self.build, "varnik-answer"), "decode"],
                                    input=encoded, stdout=subprocess.PIPE, check=True).stdout
            encoded = encode_answer(answer_edit(answer.decode().strip()))
        self.answer(encoded)

    def answer(self, body):
        name = "verify_numvex-%s.php" % self.platform
        with open(os.path.join(self.site, "ext", "verify", name), "wb") as f:
            f.write(body if isinstance(body, bytes) else body.encode())

    def encoded(self, json_text):
        return subprocess.run([os.path.join(self.build, "varnik-answer"), "encode"],
                              input=json_text.encode(), stdout=subprocess.PIPE,
                              check=True).stdout

    # The user's side.
    def fresh_program(self, layout="flat"):
        """1.7 in a new folder: its programs at the top (flat), or in versions/1.7/ behind the
        launcher, as the portable package has it."""
        self.runs += 1
        self.program = os.path.join(self.work, "program-%d" % self.runs)
        os.makedirs(self.program)
        if layout == "flat":
            for name in FLAT:
                shutil.copy2(os.path.join(self.old, name), self.program)
        else:
            release = os.path.join(self.program, "versions", "1.7")
            os.makedirs(release)
            for name in PROGRAMS:
                shutil.copy2(os.path.join(self.old, name), release)
            subprocess.run([os.path.join(self.build, "varnik-answer"), "manifest", "--version",
                            "1.7", "--platform", self.platform, release], check=True)
            shutil.copy2(os.path.join(self.old, "varnik-launcher"),
                         os.path.join(self.program, "varnik-sudoku"))
            with open(os.path.join(self.program, "current"), "w") as f:
                f.write("1.7\n")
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

    def windows(self, game):
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(game.pid)],
                             env=self.env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL).stdout.decode().split()
        return [(w, subprocess.run(["xdotool", "getwindowname", w], env=self.env,
                                   stdout=subprocess.PIPE).stdout.decode().strip()) for w in ids]

    def dismiss_message(self, game):
        """Answers the game's message box with Return, as a player would."""
        box = wait_for(lambda: [w for w, name in self.windows(game) if name == "信息："], 20,
                       "the message box")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", box], env=self.env, check=True)
        subprocess.run(["xdotool", "key", "Return"], env=self.env, check=True)
        wait_for(lambda: not [w for w, name in self.windows(game) if name == "信息："], 20,
                 "the message box to close")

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

def version_of(h):
    said = subprocess.run([os.path.join(h.program, "varnik-sudoku"), "--version"],
                          env=dict(h.env, QT_QPA_PLATFORM="offscreen"), stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=30).stdout.decode().strip()
    return said.replace("varnik-sudoku ", "")


def installed_layout(h, current, previous):
    """The folder after an update: the launcher, `current`, the launch state, and the current and
    previous versions whole; nothing else."""
    after = tree(h.program)
    top = sorted(name for name in after if "/" not in name)
    if top != ["current", "launch-state", "varnik-sudoku", "versions"]:
        fail("the folder's top holds %r" % top)
    if after["varnik-sudoku"] != tree(h.new if current == "1.8" else h.old)["varnik-launcher"] \
            and after["varnik-sudoku"] != tree(h.old)["varnik-launcher"]:
        fail("the top program is not a launcher")
    versions = sorted(name[len("versions/"):] for name in after
                      if name.startswith("versions/") and name.count("/") == 1)
    if versions != sorted([current, previous]):
        fail("versions/ holds %r" % versions)
    for name in PROGRAMS:
        if after["versions/%s/%s" % (current, name)] != tree(h.new)[name]:
            fail("versions/%s/%s is not 1.8's" % (current, name))
    if version_of(h) != current:
        fail("./varnik-sudoku --version says %r" % version_of(h))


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


def install_good_update(h):
    """A signed 1.8 through the update window, installed; the 1.8 the updater started (it
    refuses its own version as an offer and shows the main window) is ended again."""
    h.publish(h.release("good"))
    game = h.start_game()
    h.start_update(game)
    wait_exit(game, 60, "after the update")
    wait_for(lambda: [l for l in h.log_lines() if l.endswith(" installed 1.8")], 30,
             "the updater's log line")
    wait_for(lambda: games_in(h.program), 10, "1.8 running")
    kill_all(h.program)


def update(layout):
    def case(h, before):
        install_good_update(h)
        installed_layout(h, "1.8", "1.7")
    return case


def case_programs_without_their_mode(h, before):
    h.publish(h.release("noexec"))
    game = h.start_game()
    h.start_update(game)
    wait_exit(game, 60, "after the update")
    wait_for(lambda: [l for l in h.log_lines() if l.endswith(" installed 1.8")], 30,
             "the updater's log line")
    kill_all(h.program)
    for name in PROGRAMS:
        mode = os.stat(os.path.join(h.program, "versions", "1.8", name)).st_mode & 0o777
        if mode != 0o755:
            fail("%s was installed with mode %o" % (name, mode))


def rolled_back(kind):
    """A 1.8 that cannot come up goes back to 1.7; the 1.7 started again says so once; its offer
    then opens the game quietly."""
    def case(h, before):
        h.publish(h.release(kind))
        game = h.start_game()
        h.start_update(game)
        wait_exit(game, 60, "after the update")
        wait_for(lambda: [l for l in h.log_lines() if " rolled back 1.8: " in l], 40,
                 "the updater's log line")
        wait_for(lambda: games_in(h.program), 10, "1.7 started again")
        # The 1.7 the updater starts again (its output is the first game's) says once that the
        # update could not be installed; no later start says it again.
        wait_for(lambda: "could not be installed" in errors_of(game), 30,
                 "the notice from the game started again")
        kill_all(h.program)
        if errors_of(game).count("could not be installed") != 1:
            fail("the notice was repeated by the game started again")
        if version_of(h) != "1.7":
            fail("after the rollback the folder runs %r" % version_of(h))
        if os.path.exists(os.path.join(h.program, "versions", "1.8")):
            fail("the failed version was kept")
        for _ in range(2):
            game = h.start_game()
            window, name = h.first_window(game)
            if name != MAIN_WINDOW:
                fail("a failed version's offer opened %r" % name)
            if "could not be installed" in errors_of(game):
                fail("the notice was repeated")
            game.kill()
            game.wait()
            kill_all(h.program)
        if os.path.exists(h.pages):
            fail("a failed version's offer opened the product page")
    return case


def case_game_gone(h, before):
    """1.8 installed whole, then its game deleted: the next start runs 1.7 at once, names the
    cause in update.log and leaves no process behind."""
    install_good_update(h)
    os.remove(os.path.join(h.program, "versions", "1.8", "varnik-sudoku"))
    if not h.starts():
        fail("a version without its game stops the start")
    if not [l for l in h.log_lines() if l.endswith(" gave up 1.8: its varnik-sudoku is missing")]:
        fail("update.log does not name the cause: %r" % h.log_lines()[-3:])
    if version_of(h) != "1.7":
        fail("without its game the folder runs %r" % version_of(h))
    if processes_in(h.program):
        fail("a process outlived the start")


def refused_offer(edit=None, version="1.8", page=True, said=True):
    """page: whether the product page opens (an offer not vouched for is no usable answer; the
    maker's signed offer of an older release is not, it only has nothing to install). said:
    whether the game names the reason (an answer it cannot read at all is only no answer)."""
    def case(h, before):
        h.publish(h.release("good"), version=version, answer_edit=edit)
        game = h.start_game()
        window, name = h.first_window(game)
        if name != MAIN_WINDOW:
            fail("a refused offer opened %r" % name)
        if said and "update offer refused" not in errors_of(game):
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


def case_windows_offer(h, before):
    """A signed offer of a 64-bit Windows release at the Linux address: refused before anything
    is downloaded, said in a box and in update.log; no product page; the folder as it was."""
    archive = h.release("windows")
    h.publish(archive, platform="win64")
    del SiteHandler.requested[:]
    game = h.start_game()
    names = lambda: [name for _, name in h.windows(game)]
    deadline = time.monotonic() + 30
    while not (MAIN_WINDOW in names() and "信息：" in names()):
        if time.monotonic() > deadline:
            fail("the game shows %r; it said %r" % (names(), errors_of(game)))
        time.sleep(0.05)
    if "update offer refused: the offer of 1.8 is for win64, not " + h.platform \
            not in errors_of(game):
        fail("the refusal was not said: " + errors_of(game))
    if not [l for l in h.log_lines() if " refused the offer of 1.8 (platform): " in l]:
        fail("update.log says %r" % h.log_lines())
    h.dismiss_message(game)
    window = [w for w, name in h.windows(game) if name == MAIN_WINDOW][0]
    h.click(window, 729, 27)
    wait_exit(game, 10, "after its close button")
    if [p for p in SiteHandler.requested if p.startswith("/files/")]:
        fail("the archive was downloaded: %r" % SiteHandler.requested)
    if os.path.exists(h.pages):
        fail("the product page was shown")
    if tree(h.program) != before:
        fail("a refused offer changed the program folder")


def wrong_signature(answer):
    at = answer.index('"sig":"') + 7
    return answer[:at] + ("1" if answer[at] == "0" else "0") + answer[at + 1:]


def without_signature(answer):
    start = answer.index(',"sig":"')
    return answer[:start] + answer[answer.index('"', start + 8) + 1:]


def hidden_by_a_second_isupdate(answer):
    return answer.rstrip().rstrip("}") + ',"isupdate":"0"}'


def refused_archive(kind, cause, version="1.8", change=None):
    """The update window reports the cause (its own message), nothing is left behind and the
    folder is byte for byte as it was."""
    def case(h, before):
        archive = h.release(kind, version)
        if change:  # a copy: later cases serve the release as it was made
            changed = archive.replace(".zip", "-changed.zip")
            shutil.copy(archive, changed)
            archive = changed
        h.publish(archive, version=version)
        if change:
            change(archive)
        game = h.start_game()
        h.start_update(game)
        wait_for(lambda: "update failed" in errors_of(game), 60, "the refusal")
        if "update failed (%s)" % cause not in errors_of(game):
            fail("refused for another cause: " + errors_of(game))
        if not [l for l in h.log_lines() if cause in l]:
            fail("update.log says %r" % h.log_lines())
        game.kill()
        game.wait()
        kill_all(h.program)
        if tree(h.program) != before:
            fail("a refused archive changed the program folder: %r" %
                 sorted(set(tree(h.program)) ^ set(before)))
    return case


def flip_a_byte(archive):
    with open(archive, "r+b") as f:  # one byte changed after signing
        f.seek(os.path.getsize(archive) // 2)
        byte = f.read(1)
        f.seek(-1, os.SEEK_CUR)
        f.write(bytes([byte[0] ^ 1]))


def case_retry_without_restart(h, before):
    good = h.release("good")
    h.publish(good)
    saved = good + ".saved"
    shutil.copy(good, saved)
    flip_a_byte(good)
    game = h.start_game()
    h.start_update(game)
    wait_for(lambda: "update failed" in errors_of(game), 60, "the first attempt's failure")
    shutil.move(saved, good)  # the site serves the right archive again
    h.dismiss_message(game)
    window = [w for w, name in h.windows(game) if name == UPDATE_WINDOW][0]
    h.click(window, 484, 220)  # 立即更新 is offered again
    wait_exit(game, 60, "after the second attempt")
    wait_for(lambda: [l for l in h.log_lines() if l.endswith(" installed 1.8")], 30,
             "the updater's log line")
    kill_all(h.program)


def killed_updater(point):
    """The updater killed at a point of its work: the next start runs 1.7 or 1.8 whole."""
    def case(h, before):
        h.publish(h.release("good"))
        game = h.start_game()
        h.start_update(game)
        updater = wait_for(lambda: [p for p in processes_in(h.program)
                                    if exe_of(p).endswith("/update")],
                           60, "the updater", 0.001)[0]
        if point == "trial":
            wait_for(lambda: [p for p in games_in(h.program) if on_trial(p)], 20,
                     "1.8 on trial", 0.005)
        os.kill(updater, signal.SIGKILL)
        game.wait(timeout=30)
        kill_all(h.program)
        if not h.starts():
            fail("after a kill %s the program does not start" % point)
        version = version_of(h)
        if version == "1.8":
            installed_layout(h, "1.8", "1.7")
        elif version != "1.7":
            fail("after a kill %s the folder runs %r" % (point, version))
    return case


def case_companion_killed(h, before):
    """The game and its companion killed during a slow download: the next start removes what
    they left, and the folder is as it was."""
    os.makedirs(os.path.join(h.site, "slow"), exist_ok=True)
    shutil.copy(h.release("good"), os.path.join(h.site, "slow", "good.zip"))
    h.publish(h.release("good"), path="slow/good.zip")
    game = h.start_game()
    h.start_update(game)
    wait_for(lambda: os.path.exists(os.path.join(h.program, "versions")), 20, "the staging")
    kill_all(h.program)
    game.wait()
    h.answer(h.encoded('{"isupdate": "0"}'))
    if not h.starts():
        fail("after the kill the program does not start")
    if tree(h.program) != before:
        fail("the next start left %r" % sorted(set(tree(h.program)) ^ set(before)))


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
    refused = wait_for(lambda: [g for g in games if "update failed (busy)" in errors_of(g)], 30,
                       "one update refused")
    if len(refused) != 1:
        fail("both updates were refused")
    winner = games[1 - games.index(refused[0])]
    wait_exit(winner, 60, "after the update that ran")
    wait_for(lambda: [l for l in h.log_lines() if l.endswith(" installed 1.8")], 30,
             "the updater's log line")
    refused[0].kill()
    refused[0].wait()
    kill_all(h.program)


CASES = [
    ("no update due: main window, no page", "flat", case_no_update_due),
    ("no usable answer: main window and the product page", "flat", case_no_usable_answer),
    ("signed 1.8 over a flat 1.7 folder: moved to versions, 1.8 runs", "flat", update("flat")),
    ("signed 1.8 over a versions folder: switched, 1.8 runs", "versions", update("versions")),
    ("programs without their mode: modes from the manifest", "versions",
     case_programs_without_their_mode),
    ("1.8 that exits at once: rolled back, said once", "versions", rolled_back("crash")),
    ("1.8 that hangs: rolled back after its trial", "flat", rolled_back("hang")),
    ("1.8 whose game is deleted after its install: 1.7 runs, the cause named", "versions",
     case_game_gone),
    ("wrong signature: refused, nothing changed", "flat", refused_offer(wrong_signature)),
    ("missing signature: refused, nothing changed", "flat", refused_offer(without_signature)),
    ("a second isupdate hiding the offer: refused", "flat",
     refused_offer(hidden_by_a_second_isupdate, said=False)),
    ("signed downgrade to 1.6: refused, nothing changed", "flat",
     refused_offer(version="1.6", page=False)),
    ("a 30 KB version: refused", "flat",
     refused_offer(lambda a: a.replace('"ver":"1.8"', '"ver":"%s1"' % ("1." * 15000)))),
    ("tampered archive: refused, nothing changed", "flat",
     refused_archive("good", "refused", change=flip_a_byte)),
    ("a release without the game", "flat", refused_archive("nogame", "refused")),
    ("a release under one top folder", "versions", refused_archive("topfolder", "refused")),
    ("1.7's game offered as 1.10", "flat", refused_archive("oldgame", "refused", "1.10")),
    ("a file the manifest does not list", "versions", refused_archive("extra", "refused")),
    ("a Windows offer at the Linux address: refused before download", "versions",
     case_windows_offer),
    ("a Windows release behind a Linux offer: refused before install", "flat",
     refused_archive("windows", "platform")),
    ("a game whose library is missing", "versions", refused_archive("nolib", "refused")),
    ("900 MiB where the manifest lists less", "flat", refused_archive("bomb", "refused")),
    ("a retry needs no restart", "flat", case_retry_without_restart),
    ("updater killed while waiting for the game", "flat", killed_updater("waiting")),
    ("updater killed while 1.8 is on trial", "versions", killed_updater("trial")),
    ("game and companion killed while downloading", "flat", case_companion_killed),
    ("two updates at once: one runs, one told another is running", "versions",
     case_two_at_once),
]


def main():
    build = os.path.abspath(sys.argv[1])
    only = sys.argv[2] if len(sys.argv) > 2 else None  # run just the cases naming this
    work = tempfile.mkdtemp(prefix="varnik-e2e-")
    xvfb = None
    server = None
    harness = None
    try:
        old, new, key, platform = build_versions(build, work)
        site = os.path.join(work, "site")
        os.makedirs(os.path.join(site, "ext", "verify"))
        os.makedirs(os.path.join(site, "files"))
        server = start_site(site)
        xvfb, display = start_xvfb()
        base = "http://127.0.0.1:%d/" % server.server_address[1]
        harness = Harness(build, work, old, new, key, platform, display, base)
        for name, layout, case in CASES:
            if only and only not in name:
                continue
            shutil.rmtree(harness.state, ignore_errors=True)
            before = harness.fresh_program(layout)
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
