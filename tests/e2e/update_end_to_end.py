#!/usr/bin/env python3
"""update_end_to_end.py: the real program against a local site that offers an update.

  update_end_to_end.py BUILD_DIR

Starts a bare X server and a static web site on 127.0.0.1 and copies the game into a fresh
program folder next to a stand-in updater. Checks that the first window is the one the site's
answer asks for (the game, with the product page opened when there is no usable answer), and,
when an update is due, clicks 立即更新 and checks that the archive was downloaded, unpacked into
the program's tmp folder, the updater started and the program ended.
"""
import functools
import http.server
import io
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import zipfile


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(predicate, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + what)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def start_site(root):
    handler = functools.partial(QuietHandler, directory=root)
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


def first_window(game, env):
    search = lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(game.pid)], env=env,
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.split()
    window = wait_for(search, 20, "the first window")[0].decode()
    # Mapped is ready: the window takes input from then on, and X queues what comes earlier.
    name = subprocess.run(["xdotool", "getwindowname", window], env=env,
                          stdout=subprocess.PIPE).stdout.decode().strip()
    return window, name


def click(env, window, x, y):
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"],
                   env=env, check=True)


def wait_exit(game, seconds, what):
    try:
        status = game.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        game.kill()
        fail("the program did not end " + what)
    if status != 0:
        fail("the program ended %s with status %d" % (what, status))


def main():
    build = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="varnik-e2e-")
    xvfb = None
    server = None
    try:
        site = os.path.join(work, "site")
        program = os.path.join(work, "program")
        os.makedirs(os.path.join(site, "ext", "verify"))
        os.makedirs(os.path.join(site, "files"))
        os.makedirs(program)
        answer_file = os.path.join(site, "ext", "verify", "verify_numvex.php")

        payload = io.BytesIO()
        with zipfile.ZipFile(payload, "w") as archive:
            archive.writestr("data/readme.txt", "new version\n")
            archive.writestr("varnik-notes.txt", "1.8\n")
        with open(os.path.join(site, "files", "pkg.zip"), "wb") as f:
            f.write(payload.getvalue())

        server = start_site(site)
        base = "http://127.0.0.1:%d/" % server.server_address[1]

        def offer(answer):
            encoded = subprocess.run([os.path.join(build, "varnik-answer"), "encode"],
                                     input=answer.encode(), stdout=subprocess.PIPE, check=True).stdout
            with open(answer_file, "wb") as f:
                f.write(encoded)

        for name in ("varnik-sudoku", "varnik-online"):
            shutil.copy2(os.path.join(build, name), program)
        marker = os.path.join(work, "updater-started")
        updater = os.path.join(program, "update")
        with open(updater, "w") as f:
            f.write("#!/bin/sh\npwd > '%s'\n" % marker)
        os.chmod(updater, 0o755)
        # Pages the program opens go to this stand-in browser, which notes the address.
        pages = os.path.join(work, "pages")
        browser = os.path.join(work, "browser")
        with open(browser, "w") as f:
            f.write("#!/bin/sh\necho \"$1\" >> '%s'\n" % pages)
        os.chmod(browser, 0o755)

        xvfb, display = start_xvfb()
        # Everything is on loopback: no proxy from the environment may get in between.
        env = {k: v for k, v in os.environ.items() if not k.lower().endswith("_proxy")}
        env.update(DISPLAY=display, VARNIK_SITE_BASE=base, QT_QPA_PLATFORM="xcb", BROWSER=browser)
        run = lambda: subprocess.Popen([os.path.join(program, "varnik-sudoku")], env=env)

        # No update due: the game opens, and its close button ends the program.
        offer('{"isupdate": "0"}')
        game = run()
        window, name = first_window(game, env)
        if name != "Varnik数独游戏辅助器":
            fail("with no update due the first window is %r" % name)
        click(env, window, 729, 27)  # 关闭
        wait_exit(game, 10, "after its close button")
        if os.path.exists(pages):
            fail("a page was opened although the site answered")

        # No usable answer: the game opens and so does the product page.
        with open(answer_file, "w") as f:
            f.write("<html>not an answer</html>")
        game = run()
        window, name = first_window(game, env)
        if name != "Varnik数独游戏辅助器":
            fail("without an answer the first window is %r" % name)
        wait_for(lambda: os.path.exists(pages), 10, "the product page")
        with open(pages) as f:
            if f.read().strip() != base + "numvex/":
                fail("the wrong page was opened")
        click(env, window, 729, 27)
        wait_exit(game, 10, "after its close button")

        # An update due: the update window, then download, unpacking, updater, end.
        offer('{"isupdate": "1", "forceupdate": "0", "ver": "1.8", "updateurl": "%sfiles/pkg.zip"}'
              % base)
        game = run()
        window, name = first_window(game, env)
        if name != "更新升级":
            fail("with an update due the first window is %r" % name)
        click(env, window, 484, 220)  # 立即更新 stands at (432, 200), 104 x 40
        wait_exit(game, 30, "after the update")

        wait_for(lambda: os.path.exists(marker), 5, "the updater")
        with open(os.path.join(program, "tmp", "data", "readme.txt")) as f:
            if f.read() != "new version\n":
                fail("unpacked file has the wrong content")
        if not os.path.exists(os.path.join(program, "tmp", "varnik-notes.txt")):
            fail("second file not unpacked")
        print("PASS: first window as answered; update downloaded, unpacked, updater started, exit")
    finally:
        if xvfb:
            stop(xvfb)
        if server:
            server.shutdown()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
