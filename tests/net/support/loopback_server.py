#!/usr/bin/env python3
"""loopback_server.py: the HTTP(S) server the network tests talk to, on 127.0.0.1 only.

  loopback_server.py certs DIR             make a throw-away CA and server certificates in DIR
  loopback_server.py serve [CERT KEY]      serve on a free port; prints the port, then runs until
                                           stdin closes (the test ends) or five minutes pass
  loopback_server.py serve-watched FILE [CERT KEY]
                                           the same for a test that cannot hand over pipes (a
                                           Windows test under Wine): writes "PORT CONTROL" to
                                           FILE and runs until the test's connection to the
                                           CONTROL port closes

Each path is one behaviour (see ROUTES); every answer closes its connection.
"""
import gzip
import os
import socket
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse

LIFETIME_S = 300
HOLD_S = 30  # how long an idle or stalled answer holds its connection at most


def pattern(n):
    block = bytes(i % 251 for i in range(65536))
    return (block * (n // len(block) + 1))[:n]


def head(status, headers):
    lines = ["HTTP/1.1 " + status] + [k + ": " + v for k, v in headers] + ["", ""]
    return "\r\n".join(lines).encode()


def hold(conn):
    """Keeps the connection open without answering until the client gives up."""
    conn.settimeout(1.0)
    deadline = time.monotonic() + HOLD_S
    while time.monotonic() < deadline:
        try:
            if not conn.recv(4096):
                return
        except socket.timeout:
            continue
        except OSError:
            return


def answer(conn, status, body, extra=()):
    headers = [("Content-Length", str(len(body))), ("Connection", "close")] + list(extra)
    conn.sendall(head(status, headers) + body)


def route(conn, raw, path, query):
    n = int(query.get("n", "0"))
    if path == "/echo":  # the request head exactly as received
        answer(conn, "200 OK", raw)
    elif path == "/status":
        answer(conn, query.get("code", "404") + " Error", b"<html>error page</html>")
    elif path == "/bytes":
        body = pattern(n)
        if query.get("gzip") == "1":
            answer(conn, "200 OK", gzip.compress(body), [("Content-Encoding", "gzip")])
        elif query.get("length") == "0":  # close-delimited
            conn.sendall(head("200 OK", [("Connection", "close")]) + body)
        else:
            answer(conn, "200 OK", body)
    elif path == "/cut":  # announces more than it sends
        conn.sendall(head("200 OK", [("Content-Length", query["declared"]),
                                     ("Connection", "close")]) + pattern(n))
    elif path == "/chunkcut":
        conn.sendall(head("200 OK", [("Transfer-Encoding", "chunked"), ("Connection", "close")])
                     + b"400\r\n" + pattern(0x400) + b"\r\n400\r\n" + pattern(100))
    elif path == "/stall":  # a little, then nothing
        declared = query.get("declared", "1000000")
        conn.sendall(head("200 OK", [("Content-Length", declared), ("Connection", "close")])
                     + pattern(n))
        hold(conn)
    elif path == "/trickle":  # n bytes of a larger declared body, a KiB every `every` ms
        conn.sendall(head("200 OK", [("Content-Length", query.get("declared", str(n))),
                                     ("Connection", "close")]))
        every = int(query.get("every", "50")) / 1000.0
        for start in range(0, n, 1024):
            conn.sendall(pattern(min(1024, n - start)))
            time.sleep(every)
    elif path == "/file":  # a file of the test's own folder
        with open(query["path"], "rb") as f:
            answer(conn, "200 OK", f.read())
    elif path == "/idle":
        hold(conn)
    elif path == "/redirect":
        answer(conn, "302 Found", query.get("body", "").encode(), [("Location", query["to"])])
    elif path == "/chain":  # n more redirects, then a body
        if n > 0:
            answer(conn, "302 Found", b"", [("Location", "/chain?n=%d" % (n - 1))])
        else:
            answer(conn, "200 OK", b"end of chain")
    elif path == "/loop":
        answer(conn, "302 Found", b"", [("Location", "/loop")])
    else:
        answer(conn, "404 Not Found", b"no such route")


def handle(conn, context):
    try:
        conn.settimeout(10.0)
        if context is not None:
            conn = context.wrap_socket(conn, server_side=True)
        raw = b""
        while b"\r\n\r\n" not in raw and len(raw) < 65536:
            chunk = conn.recv(4096)
            if not chunk:
                return
            raw += chunk
        raw = raw[:raw.index(b"\r\n\r\n") + 4]
        target = raw.split(b" ")[1].decode()
        parts = urllib.parse.urlsplit(target)
        query = dict(urllib.parse.parse_qsl(parts.query))
        conn.settimeout(None)
        route(conn, raw, parts.path, query)
    except (OSError, ssl.SSLError, ValueError, KeyError, IndexError):
        pass
    finally:
        try:
            conn.close()
        except OSError:
            pass


def watch_control(port_file, port):
    """Reports the ports through a file; the test's control connection is its lifeline."""
    control = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    control.bind(("127.0.0.1", 0))
    control.listen(1)
    control.settimeout(30.0)
    with open(port_file + ".part", "w") as f:
        f.write("%d %d\n" % (port, control.getsockname()[1]))
    os.replace(port_file + ".part", port_file)
    try:
        conn, _ = control.accept()
        conn.settimeout(None)
        while conn.recv(4096):
            pass
    except OSError:
        pass
    os._exit(0)


def serve(cert, key, port_file=None):
    context = None
    if cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    port = listener.getsockname()[1]

    def stop_when_parent_goes():
        sys.stdin.read()
        os._exit(0)

    if port_file:
        threading.Thread(target=watch_control, args=(port_file, port), daemon=True).start()
    else:
        print(port, flush=True)
        threading.Thread(target=stop_when_parent_goes, daemon=True).start()
    threading.Timer(LIFETIME_S, lambda: os._exit(0)).start()
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=handle, args=(conn, context), daemon=True).start()


def make_certs(folder):
    def run(*args):
        subprocess.run(["openssl", *args], cwd=folder, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    for name in ("ca", "other-ca"):  # other-ca signs nothing of ours
        run("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
            "-subj", "/CN=Varnik Test " + name, "-keyout", name + ".key", "-out", name + ".pem")
    # The address once more as a DNS name: Wine's certificate check matches only those.
    for name, san in (("server", "IP:127.0.0.1,DNS:127.0.0.1"), ("wrongname", "DNS:other.invalid")):
        run("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj", "/CN=" + name,
            "-keyout", name + ".key", "-out", name + ".csr")
        with open(os.path.join(folder, name + ".ext"), "w") as ext:
            ext.write("subjectAltName=" + san + "\n")
        run("x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-days", "2", "-extfile", name + ".ext", "-out", name + ".pem")
    # Last, for a test that cannot wait for this process and waits for this file instead.
    with open(os.path.join(folder, "ready"), "w") as ready:
        ready.write("ready\n")


if __name__ == "__main__":
    if sys.argv[1] == "certs":
        make_certs(sys.argv[2])
    elif sys.argv[1] == "serve-watched":
        serve(*(sys.argv[3:5] if len(sys.argv) >= 5 else (None, None)), port_file=sys.argv[2])
    else:
        serve(*(sys.argv[2:4] if len(sys.argv) >= 4 else (None, None)))
