#!/usr/bin/env python3
"""windows_update_end_to_end.py: the Windows programs under Wine against a local site.

  windows_update_end_to_end.py LINUX_BUILD_DIR [CASE-WORDS]

Cross-builds versions 1.7 and 1.8 of the Windows game, companion, updater and launcher with a
release key made for the run into SOURCE/build-e2e-win64/, starts a bare X server, a Wine prefix
of the run and a static web site on 127.0.0.1, and for every case puts 1.7 into a fresh portable
folder (the launcher varnik-sudoku.exe, `current`, versions/1.7/), publishes a signed offer with
LINUX_BUILD_DIR's varnik-answer and runs the launcher under Wine: a whole update 1.7 -> 1.8
through the update window, a tampered archive that leaves the folder byte for byte as it was, and
a 1.8 whose game cannot start, with the updater killed right after its switch, rolled back at the
next start. The folder has the installer's entry in Windows' list of programs: the whole update
sets its version to 1.8, the rolled back one leaves it at 1.7. The 64-bit build asks its own
channel's file, ext/verify/verify_numvex-win64.php, and its releases name win64.
"""
import re
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import update_end_to_end as shared  # noqa: E402  (the site, X server and tree helpers)

SOURCE = os.path.dirname(os.path.dirname(HERE))
TOOLCHAIN = os.path.join(SOURCE, "cmake", "toolchains", "x86_64-w64-mingw32.cmake")
TARGETS = ("varnik-sudoku", "varnik-online", "update", "varnik-launcher")
PROGRAMS = tuple(t + ".exe" for t in TARGETS)
# The signature library's DLLs travel with the programs (the build copies them beside its own).
FILES = PROGRAMS + ("libgcrypt-20.dll", "libgpg-error-0.dll")
# The installer's entry in the list of programs (packaging/windows/varnik.nsi).
ENTRY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnik"
PLATFORM = "win64"  # the platform of the 64-bit build
MAIN_WINDOW = shared.MAIN_WINDOW
UPDATE_WINDOW = shared.UPDATE_WINDOW
fail = shared.fail
wait_for = shared.wait_for


def build_versions(linux_build, work):
    """1.7 and 1.8 of the Windows programs, both with a key made for this run (one build folder:
    the second version recompiles only the identity texts), and the folder of each."""
    key = os.path.join(work, "release-key.pem")
    public_key = subprocess.run([os.path.join(linux_build, "varnik-answer"), "keygen", key],
                                stdout=subprocess.PIPE, check=True).stdout.decode().strip()
    folder = os.path.join(SOURCE, "build-e2e-win64")
    launcher = []
    if shutil.which("ccache"):
        launcher = ["-DCMAKE_C_COMPILER_LAUNCHER=ccache", "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"]
    out = []
    for version in ("1.7", "1.8"):
        subprocess.run(["cmake", "-S", SOURCE, "-B", folder, "-G", "Ninja",
                        "-DCMAKE_TOOLCHAIN_FILE=" + TOOLCHAIN, "-DCMAKE_BUILD_TYPE=Release",
                        # The test script's flags, so that its compiled files are reused.
                        "-DVARNIK_WINDOWS_ONLINE=ON", "-DVARNIK_WERROR=ON", "-DVARNIK_TESTS=OFF",
                        "-DVARNIK_VERSION=" + version, "-DVARNIK_UPDATE_KEY=" + public_key,
                        *launcher], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", folder, "--target", *TARGETS], check=True,
                       stdout=subprocess.DEVNULL)
        programs = os.path.join(work, "release-" + version)
        os.makedirs(programs)
        for name in FILES:
            shutil.copy2(os.path.join(folder, name), programs)
        out.append(programs)
    return out[0], out[1], key


def standin_game(work, version):
    """A game that answers --version as `version` and exits at once otherwise."""
    exe = os.path.join(work, "standin-%s.exe" % version)
    subprocess.run(["x86_64-w64-mingw32-gcc", "-O2", "-static", '-DVERSION="%s"' % version,
                    "-o", exe, os.path.join(HERE, "windows_standin_game.c")], check=True)
    return exe


class Wine:
    """A Wine prefix of the run, its server started under the run's X server."""

    def __init__(self, work, display):
        self.env = {k: v for k, v in os.environ.items() if not k.lower().endswith("_proxy")}
        self.env.update(WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", DISPLAY=display)
        os.makedirs(self.env["WINEPREFIX"])
        self.start_server()
        user = subprocess.run(["wine", "cmd", "/c", "echo", "%USERNAME%"], env=self.env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              check=True).stdout.decode().strip()
        self.local = os.path.join(self.env["WINEPREFIX"], "drive_c", "users", user, "AppData",
                                  "Local")

    def start_server(self):
        # The script checks that the prefix is set up (and sets it up again if not).
        subprocess.run([os.path.join(SOURCE, "scripts", "wine-server.sh"), "start"], env=self.env,
                       check=True, stdin=subprocess.DEVNULL)

    def end_all(self):
        """Ends every Windows program of the prefix (and its server), then starts the server
        again for the next case."""
        subprocess.run(["wineserver", "-k"], env=self.env)
        subprocess.run(["wineserver", "-w"], env=self.env)
        self.start_server()

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env)


class Harness:
    def __init__(self, linux_build, work, old, new, key, wine, base):
        self.linux_build, self.work, self.old, self.new, self.key = linux_build, work, old, new, key
        self.wine, self.base = wine, base
        self.site = os.path.join(work, "site")
        self.env = dict(wine.env, VARNIK_SITE_BASE=base, VARNIK_UPDATE_TRIAL_MS="8000")
        self.runs = 0
        self.program = None

    def tool(self, *arguments, **kwargs):
        return subprocess.run([os.path.join(self.linux_build, "varnik-answer"), *arguments],
                              check=True, **kwargs)

    def release(self, name, game=None):
        """A signed update archive of 1.8, its files at the root; `game` replaces its game."""
        folder = os.path.join(self.work, "release-" + name)
        os.makedirs(folder)
        for program in FILES:
            shutil.copy2(os.path.join(self.new, program), folder)
        if game:
            shutil.copy2(game, os.path.join(folder, "varnik-sudoku.exe"))
        self.tool("manifest", "--key", self.key, "--version", "1.8", "--platform", PLATFORM,
                  folder)
        archive = os.path.join(self.site, "files", name + ".zip")
        with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as out:
            for entry in sorted(os.listdir(folder)):
                out.write(os.path.join(folder, entry), entry)
        return archive, folder

    def publish(self, archive):
        encoded = self.tool("publish", "--key", self.key, "--version", "1.8", "--platform",
                            PLATFORM, "--url", self.base + "files/" + os.path.basename(archive),
                            archive, stdout=subprocess.PIPE).stdout
        self.answer(encoded)

    def answer(self, body):
        with open(os.path.join(self.site, "ext", "verify", "verify_numvex-%s.php" % PLATFORM),
                  "wb") as f:
            f.write(body)

    def no_update_due(self):
        self.answer(self.tool("encode", input=b'{"isupdate": "0"}', stdout=subprocess.PIPE).stdout)

    def fresh_program(self):
        """1.7 in a new portable folder, as the Windows zip has it after its first start."""
        self.runs += 1
        self.program = os.path.join(self.work, "program-%d" % self.runs)
        release = os.path.join(self.program, "versions", "1.7")
        os.makedirs(release)
        for name in FILES:
            shutil.copy2(os.path.join(self.old, name), release)
        self.tool("manifest", "--version", "1.7", "--platform", PLATFORM, release)
        shutil.copy2(os.path.join(self.old, "varnik-launcher.exe"),
                     os.path.join(self.program, "varnik-sudoku.exe"))
        with open(os.path.join(self.program, "current"), "w") as f:
            f.write("1.7\n")
        return shared.tree(self.program)

    def register_install(self):
        """The installer's entry in the list of programs, for this folder, at 1.7."""
        folder = subprocess.run(["winepath", "-w", self.program], env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                check=True).stdout.decode().strip()
        for name, value in (("InstallLocation", folder), ("DisplayVersion", "1.7")):
            subprocess.run(["wine", "reg", "add", ENTRY, "/v", name, "/d", value, "/f"],
                           env=self.env, check=True, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def shown_version(self):
        """The version the list of programs shows for the install."""
        out = subprocess.run(["wine", "reg", "query", ENTRY, "/v", "DisplayVersion"],
                             env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL).stdout.decode(errors="replace")
        found = re.search(r"DisplayVersion\s+REG_SZ\s+(\S+)", out)
        return found.group(1) if found else None

    def start_game(self, **extra):
        self.runs += 1
        log = open(os.path.join(self.work, "game-%d.err" % self.runs), "w+")
        game = subprocess.Popen(["wine", os.path.join(self.program, "varnik-sudoku.exe")],
                                env=dict(self.env, **extra), cwd=self.program, stderr=log,
                                stdout=subprocess.DEVNULL)
        game.errors = log.name
        return game

    def window(self, name, seconds=60):
        search = lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name], env=self.env,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.split()
        return wait_for(search, seconds, "the window " + name, 0.2)[0].decode()

    def start_update(self):
        window = self.window(UPDATE_WINDOW)
        time.sleep(0.5)  # Wine maps the window before its controls take input
        subprocess.run(["xdotool", "mousemove", "--window", window, "484", "220", "click", "1"],
                       env=self.env, check=True)

    def current(self):
        with open(os.path.join(self.program, "current")) as f:
            return f.read().strip()

    def log_lines(self):
        try:
            with open(os.path.join(self.wine.local, "Varnik", "update.log"),
                      encoding="utf-8", errors="replace") as f:
                return f.read().splitlines()
        except OSError:
            return []

    def logged(self, words):
        return [line for line in self.log_lines() if words in line]


def shared_wait(predicate, seconds):
    """Whether the predicate came true within the time (for a failure that says more)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(0.1)
    return False


def errors_of(game):
    with open(game.errors) as f:
        return f.read()


def case_signed_update(h, before):
    """1.7 -> 1.8 through the update window: 1.8 is current, checked and running."""
    archive, release = h.release("good")
    h.publish(archive)
    h.register_install()
    h.start_game()
    h.start_update()
    wait_for(lambda: h.logged(" installed 1.8"), 120, "the updater's log line " + repr(h.log_lines()))
    if h.current() != "1.8":
        fail("after the update `current` says %r" % h.current())
    if h.shown_version() != "1.8":
        fail("the list of programs shows version %r after the update" % h.shown_version())
    # The updater started 1.8 through the launcher; 1.8 takes its own version as no offer.
    h.window(MAIN_WINDOW)
    h.wine.end_all()
    after = shared.tree(h.program)
    for name in FILES + ("varnik-release.manifest",):
        if after.get("versions/1.8/" + name) != shared.tree(release)[name]:
            fail("versions/1.8/%s is not the release's" % name)
    if "versions/1.7/varnik-sudoku.exe" not in after:
        fail("the previous version was not kept")


def case_tampered_archive(h, before):
    """One byte changed after signing: refused before anything is unpacked; the folder is byte
    for byte as it was."""
    archive, _ = h.release("tampered")
    h.publish(archive)
    shared.flip_a_byte(archive)
    game = h.start_game()
    h.start_update()
    wait_for(lambda: h.logged("refused"), 60, "the refusal in update.log")
    wait_for(lambda: "update failed (refused)" in errors_of(game), 30, "the game's refusal")
    h.wine.end_all()
    if shared.tree(h.program) != before:
        fail("a refused archive changed the program folder: %r" %
             sorted(set(shared.tree(h.program)) ^ set(before)))


def case_rolled_back(h, before):
    """A 1.8 whose game cannot start, the updater killed right after its switch: the next start
    gives 1.8 up and runs 1.7."""
    archive, _ = h.release("cannot-start", game=standin_game(h.work, "1.8"))
    h.publish(archive)
    h.register_install()
    h.start_game(VARNIK_KILL_POINT="switched")
    h.start_update()
    if not shared_wait(lambda: h.current() == "1.8", 120):
        fail("no switch to 1.8; update.log: %r" % h.log_lines())
    time.sleep(1)  # the updater ends itself there
    h.wine.end_all()
    h.no_update_due()
    h.start_game()
    h.window(MAIN_WINDOW)
    if h.current() != "1.7":
        fail("after the failed start `current` says %r" % h.current())
    h.wine.end_all()
    with open(os.path.join(h.program, "launch-state")) as f:
        state = f.read()
    if "1.8" not in state:
        fail("the launch state does not name the failed version: %r" % state)
    if h.shown_version() != "1.7":
        fail("the list of programs shows version %r after the rollback" % h.shown_version())


CASES = [
    ("signed 1.7 -> 1.8 completes", case_signed_update),
    ("tampered archive: refused, folder unchanged", case_tampered_archive),
    ("1.8 that cannot start, updater killed: rolled back at the next start", case_rolled_back),
]


def main():
    linux_build = os.path.abspath(sys.argv[1])
    only = sys.argv[2] if len(sys.argv) > 2 else None
    work = tempfile.mkdtemp(prefix="varnik-e2e-win-")
    xvfb = server = wine = window_manager = None
    try:
        old, new, key = build_versions(linux_build, work)
        site = os.path.join(work, "site")
        os.makedirs(os.path.join(site, "ext", "verify"))
        os.makedirs(os.path.join(site, "files"))
        server = shared.start_site(site)
        xvfb, display = shared.start_xvfb()
        # Focus handed out as on Windows: the update window's boxes take Return.
        window_manager = subprocess.Popen(["openbox", "--sm-disable"],
                                          env=dict(os.environ, DISPLAY=display),
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wine = Wine(work, display)
        base = "http://127.0.0.1:%d/" % server.server_address[1]
        harness = Harness(linux_build, work, old, new, key, wine, base)
        for name, case in CASES:
            if only and only not in name:
                continue
            before = harness.fresh_program()
            case(harness, before)
            wine.end_all()
            print("ok: " + name)
        print("PASS")
    finally:
        if wine:
            wine.stop()
        if window_manager:
            shared.stop(window_manager)
        if xvfb:
            shared.stop(xvfb)
        if server:
            server.shutdown()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
