#!/usr/bin/env python3
"""A web storage for tests, on a free port of loopback, while one command runs.

    storage_server.py SETTINGS -- COMMAND ARG...

It speaks what the game's web storage client speaks: multipart form posts with a login, an action
(upload, download, delete, list), a file name and, for an upload, the data. It answers with the data,
a list of names, or a two-character code: "01" for a wrong login, "05" when it holds no such file.
Saves are kept in memory, by file name, for as long as the command runs.

The login is the project's default web user and password, read from SETTINGS (data/settings.yaml); the
password arrives as the lower-case hex MD5 digest of the password. In the command's arguments, {route}
becomes "localhost:80:127.0.0.1:PORT", which sends the shipped scenes' requests for localhost here.
The command's exit status is this program's.
"""

import email.parser
import email.policy
import hashlib
import re
import subprocess
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def read_login(settings_path):
    with open(settings_path, encoding="utf-8") as settings:
        text = settings.read()

    def value(key):
        found = re.search(r"^\s*" + key + r':\s*"([^"]*)"', text, re.MULTILINE)
        if not found:
            sys.exit(f"storage_server: {settings_path} has no {key}")
        return found.group(1)

    return value("webUsername"), hashlib.md5(value("webPassword").encode()).hexdigest()


def form_fields(content_type, body):
    """The fields of a multipart form, by name, as bytes."""
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body
    )
    fields = {}
    if not message.is_multipart():
        return fields
    for part in message.iter_parts():
        name = part.get_param("name", header="content-disposition")
        if name:
            fields[name] = part.get_payload(decode=True) or b""
    return fields


def make_handler(username, digest, stored, lock):
    class Storage(BaseHTTPRequestHandler):
        def log_message(self, *args):  # the command's output stays its own
            pass

        def answer(self, body, status=200):
            self.send_response(status)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            fields = form_fields(self.headers.get("Content-Type", ""), self.rfile.read(length))
            text = lambda name: fields.get(name, b"").decode("utf-8", "replace")
            if text("username") != username or text("password") != digest:
                return self.answer(b"01")
            action, name = text("action"), text("filename")
            with lock:
                if action == "upload":
                    stored[name] = fields.get("data", b"")
                    return self.answer(b"")
                if action == "download":
                    return self.answer(stored[name]) if name in stored else self.answer(b"05")
                if action == "delete":
                    stored.pop(name, None)
                    return self.answer(b"")
                if action == "list":
                    return self.answer("".join(n + "\n" for n in sorted(stored)).encode())
            return self.answer(b"", 400)

    return Storage


def main():
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        sys.exit(__doc__)
    username, digest = read_login(sys.argv[1])
    server = ThreadingHTTPServer(("127.0.0.1", 0), make_handler(username, digest, {}, threading.Lock()))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    route = f"localhost:80:127.0.0.1:{server.server_address[1]}"
    command = [arg.replace("{route}", route) for arg in sys.argv[3:]]
    try:
        status = subprocess.call(command)
    finally:
        server.shutdown()
    sys.exit(status)


if __name__ == "__main__":
    main()
