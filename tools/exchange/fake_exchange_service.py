"""A stand-in for the maker's web host, for development and tests: the exchange service's script
and the two version files, on 127.0.0.1.

    fake_exchange_service.py [--port N] [--editor-version V] [--firmware-version V]
                             [--tls-certificate PEM] [--empty-store]

--port: the port to listen on (default: a free one); --editor-version and --firmware-version:
what the two version files hold (default 1.1.2 and 1.0.0, which name no newer version);
--tls-certificate: also serve the same over https with that certificate (key included);
--empty-store: start with no file in the store (the tests' start), not with the sample program.

It prints "PORT <number>" (and "TLSPORT <number>" with --tls-certificate) on its first lines of
output once it listens, and a line for people on the standard error. Every request other than
the control requests is recorded (method, raw target, raw body, headers). The exchange
script keeps a small store of users and files, so find, list, load, save and del run end to
end; it starts with one program to download (SAMPLE_PROGRAM below), unless --empty-store. A behaviour can be set per action ("find", "list", ...) or per path ("/products/...") to
stall, answer with a given status and body (an error page), send a huge body or redirect.
It ends by itself when the process that started it ends.

Control requests: POST /__control with a JSON object:
  {"cmd": "reset"}                         forget requests, behaviours, versions set since the
                                           start and the store (back to what it started with);
                                           release stalls
  {"cmd": "log"}                           -> {"requests": [{method, target, body_b64, headers}, ...]}
  {"cmd": "behave", "key": K, "mode": M, ...}
      modes: "reply"    status (200), body ("" ), content_type ("text/plain; charset=utf-8");
                        body_b64 gives the body's bytes in place of body; the body is then
                        followed by repeat (text) repeat_times times and by tail (text)
             "stall"    read the request, answer nothing until released (or 60 s)
             "huge"     status 200 and size bytes (default 64 MiB) of "x"
             "redirect" 302 to "to" (default: the same target, which never ends)
             "trickle"  rate (100) bytes a second until released (or 60 s), in the "phase"
                        "body" (status 200, then the body) or "headers" (one endless header)
      "times": n applies it to the next n requests only (default: all).
  {"cmd": "clear", "key": K}               the normal answer again
  {"cmd": "user", "did": D, "name": N}     registers a user
  {"cmd": "file", "id": I, "ftp": T, "name", "notes", "user", "did", "date", "data"}
                                           stores a file
  {"cmd": "version", "path": P, "body": B} the version file at path P holds B
  {"cmd": "store"}                         -> {"users": {...}, "files": [...]}
  {"cmd": "release"}                       ends every stall
  {"cmd": "stalls"}                        -> {"held": number of requests a stall holds now}
  {"cmd": "quit"}
"""

import argparse
import base64
import http.server
import json
import os
import re
import ssl
import sys
import threading
import time
import urllib.parse
from xml.sax.saxutils import quoteattr

CLOUD_PATH = "/Products/Kestal/cloud/cloud.asp"
EDITOR_VERSION_PATH = "/products/kestal/editorappversion.txt"
FIRMWARE_VERSION_PATH = "/verifyversion.asp"
STALL_LIMIT_SECONDS = 60
HUGE_CHUNK = 64 * 1024

# The program the store starts with, so that DOWNLOAD has something to offer: a sound of the
# emulated module and the values of its effect chain and of that sound's engine, named as the
# emulated module names its parameters (module key, "_", code). Parameters it does not name
# keep their values when it is applied.
SAMPLE_SOUND = "Tines Warm"
SAMPLE_VALUES = """
veq vol=100 pan=64 byp=0 bas=70 mdf=64 mid=60 trb=74
wha sw=0 md=0 sp=64 sn=64 rg=64
pha sw=0 md=0 st=2 sp=40 dp=64 of=64 fb=30
cho sw=0 md=0 dp=64 sp=64
trm sw=1 md=1 dp=70 sp=58
spr sw=0 lv=64 tm=29 dc=64 dm=64
amp sw=1 mo=2 dr=36 bs=72 md=1 tr=66
rot sw=0 sf=0 rs=0 hs=64 hf=64 bs=64 bf=64 hu=64 hd=64 bu=64 bd=64 dr=64 bl=64 am=1 cb=3 an=64
    ds=64 eq=64 mr=64 di=64 dl=64 bp=0 fb=64 sp=64 nl=64 ms=64 br=64
dly sw=1 md=0 tm=35 sp=64 fb=40 lp=80 od=0 lv=38
lim sw=1 th=100 at=20 rl=50
rev sw=1 lv=52 dc=60 dm=64 df=64 pd=8 sz=4 hs=64 ls=64
tpn tp=72 atk=40 rel=58 hrd=66 bit=48 met=30 res=64 off=64 hip=16 plv=64
"""


def program_xml(sound, values):
    """A program as the editor writes one: the declaration, an empty line, SND, one PRM per
    value, CR LF after every line."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "", "<KestalProgramXML>",
             "  <SND Name=%s/>" % xml_attribute(sound)]
    key = ""
    for token in values.split():
        if "=" not in token:
            key = token
            continue
        code, value = token.split("=")
        lines.append("  <PRM Name=%s Value=%s/>" % (xml_attribute(key + "_" + code), xml_attribute(value)))
    lines.append("</KestalProgramXML>")
    return "".join(line + "\r\n" for line in lines)


def sample_store():
    return [{
        "id": 1, "ftp": "1", "name": "Warm Tines", "notes": "Tines Warm with tremolo, a little amp and a small room",
        "user": "Kestal Demo", "did": "local-web-host", "date": "5/3/2024",
        "data": program_xml(SAMPLE_SOUND, SAMPLE_VALUES),
    }]


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.release = threading.Event()
        self.stalls_held = 0
        self.start_versions = {EDITOR_VERSION_PATH: "1.1.2", FIRMWARE_VERSION_PATH: "1.0.0"}
        self.start_files = []
        self.reset()

    def reset(self):
        self.requests = []
        self.behaviours = {}
        self.users = {}
        self.files = [dict(f) for f in self.start_files]
        self.next_id = max([int(f["id"]) for f in self.files], default=0) + 1
        self.versions = dict(self.start_versions)
        self.release.set()
        self.release = threading.Event()

    def take_behaviour(self, key):
        behaviour = self.behaviours.get(key)
        if behaviour is None:
            return None
        if "times" in behaviour:
            behaviour["times"] -= 1
            if behaviour["times"] <= 0:
                del self.behaviours[key]
        return dict(behaviour)


STATE = State()


def xml_attribute(value):
    """A quoted attribute value, with the characters XML cannot hold as references."""
    return re.sub("[\x01-\x08\x0b\x0c\x0e-\x1f\ufffe\uffff]", lambda m: "&#%d;" % ord(m.group()), quoteattr(value))


def file_list_xml(ftp):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<FILELIST>"]
    for f in STATE.files:
        if str(f["ftp"]) != ftp:
            continue
        lines.append(
            "  <FILE ID=%s FileName=%s FileNotes=%s UserName=%s DeviceID=%s Date=%s/>"
            % tuple(xml_attribute(str(f[k])) for k in ("id", "name", "notes", "user", "did", "date"))
        )
    lines.append("</FILELIST>")
    return "\n".join(lines)


def run_action(params):
    """The exchange script: returns the reply text for a request's parameters."""
    action = params.get("a", "")
    did = params.get("did", "")
    if action == "find":
        return STATE.users.get(did, "")
    if action == "list":
        return file_list_xml(params.get("ftp", ""))
    if action in ("load", "del"):
        fid = params.get("fid", "")
        match = [f for f in STATE.files if str(f["id"]) == fid]
        if not match:
            return "File not found."
        if action == "load":
            return match[0]["data"]
        if match[0]["did"] != did:
            return "You can only delete your own files."
        STATE.files.remove(match[0])
        return "File deleted."
    if action == "save":
        STATE.users.setdefault(did, params.get("unm", ""))
        STATE.files.append({
            "id": STATE.next_id, "ftp": params.get("ftp", ""), "name": params.get("fnm", ""),
            "notes": params.get("fnt", ""), "user": params.get("unm", ""), "did": did,
            "date": "5/3/2024", "data": params.get("fdt", ""),
        })
        STATE.next_id += 1
        return "File uploaded successfully."
    return "***ERROR***"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.handle_request(b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        body = self.rfile.read(length) if length > 0 else b""
        if self.path == "/__control":
            self.control(body)
        else:
            self.handle_request(body)

    def send_text(self, status, text, content_type="text/plain; charset=utf-8", extra_headers=()):
        self.send_bytes(status, text.encode("utf-8"), content_type, extra_headers)

    def send_bytes(self, status, data, content_type, extra_headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        for name, value in extra_headers:
            self.send_header(name, value)
        self.end_headers()
        try:
            self.wfile.write(data)
        except OSError:
            pass

    def control(self, body):
        command = json.loads(body.decode("utf-8"))
        cmd = command.get("cmd")
        reply = {}
        with STATE.lock:
            if cmd == "reset":
                STATE.reset()
            elif cmd == "log":
                reply["requests"] = list(STATE.requests)
            elif cmd == "behave":
                # A reply's body is made here, so that its request is answered at once: made as
                # the request came, on a busy machine, a body of megabytes took longer than the
                # second within which the editor's requests must see their first bytes.
                if command.get("mode") == "reply":
                    command["prepared_body"] = reply_body(command)
                STATE.behaviours[command["key"]] = command
            elif cmd == "clear":
                STATE.behaviours.pop(command["key"], None)
            elif cmd == "user":
                STATE.users[command["did"]] = command["name"]
            elif cmd == "file":
                entry = {k: command.get(k, "") for k in ("ftp", "name", "notes", "user", "did", "date", "data")}
                entry["id"] = command.get("id", STATE.next_id)
                STATE.next_id = max(STATE.next_id, int(entry["id"]) + 1)
                STATE.files.append(entry)
            elif cmd == "version":
                STATE.versions[command["path"]] = command["body"]
            elif cmd == "store":
                reply = {"users": STATE.users, "files": STATE.files}
            elif cmd == "stalls":
                reply = {"held": STATE.stalls_held}
            elif cmd == "release":
                STATE.release.set()
                STATE.release = threading.Event()
            elif cmd == "quit":
                threading.Thread(target=self.server.shutdown, daemon=True).start()
        self.send_text(200, json.dumps(reply), "application/json")

    def handle_request(self, body):
        path, _, query = self.path.partition("?")
        with STATE.lock:
            STATE.requests.append({
                "method": self.command,
                "target": self.path,
                "body_b64": base64.b64encode(body).decode("ascii"),
                "headers": [[k, v] for k, v in self.headers.items()],
            })
            action = ""
            params = {}
            if path == CLOUD_PATH:
                form = body.decode("utf-8", "replace") if self.command == "POST" else query
                params = dict(urllib.parse.parse_qsl(form, keep_blank_values=True, encoding="utf-8", errors="replace"))
                action = params.get("a", "")
            behaviour = STATE.take_behaviour(action) if action else None
            if behaviour is None:
                behaviour = STATE.take_behaviour(path)
            release = STATE.release

        if behaviour is not None:
            self.misbehave(behaviour, release)
            return

        with STATE.lock:
            if path == CLOUD_PATH:
                self.send_text(200, run_action(params))
            elif path in STATE.versions:
                self.send_text(200, STATE.versions[path])
            else:
                self.send_text(404, "<html><body><h1>404 Not Found</h1></body></html>", "text/html")

    def misbehave(self, behaviour, release):
        mode = behaviour["mode"]
        if mode == "stall":
            with STATE.lock:
                STATE.stalls_held += 1
            release.wait(STALL_LIMIT_SECONDS)
            with STATE.lock:
                STATE.stalls_held -= 1
            self.close_connection = True
        elif mode == "reply":
            self.send_bytes(int(behaviour.get("status", 200)), behaviour["prepared_body"],
                            behaviour.get("content_type", "text/plain; charset=utf-8"))
        elif mode == "huge":
            size = int(behaviour.get("size", 64 * 1024 * 1024))
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            chunk = b"x" * HUGE_CHUNK
            try:
                while size > 0:
                    self.wfile.write(chunk[:min(size, HUGE_CHUNK)])
                    size -= HUGE_CHUNK
            except OSError:
                pass
            self.close_connection = True
        elif mode == "trickle":
            self.trickle(behaviour, release)
        elif mode == "redirect":
            self.send_text(302, "", extra_headers=[("Location", behaviour.get("to", self.path))])


    def trickle(self, behaviour, release):
        rate = max(1, int(behaviour.get("rate", 100)))
        try:
            if behaviour.get("phase", "body") == "headers":
                self.wfile.write(b"HTTP/1.1 200 OK\r\nX-Slow: ")
            else:
                self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(rate * STALL_LIMIT_SECONDS * 2))
                self.end_headers()
            self.wfile.flush()
            deadline = time.monotonic() + STALL_LIMIT_SECONDS
            while time.monotonic() < deadline and not release.is_set():
                self.wfile.write(b"x" * max(1, rate // 10))
                self.wfile.flush()
                release.wait(0.1)
        except OSError:
            pass
        self.close_connection = True


def reply_body(behaviour):
    """The body of a "reply" behaviour: body (or body_b64), repeat repeat_times times, tail."""
    if "body_b64" in behaviour:
        body = base64.b64decode(behaviour["body_b64"])
    else:
        body = behaviour.get("body", "").encode("utf-8")
    return (body + behaviour.get("repeat", "").encode("utf-8") * int(behaviour.get("repeat_times", 0))
            + behaviour.get("tail", "").encode("utf-8"))


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def end_with_parent(parent):
    """Ends the script when the test program that started it is gone, even after a crash."""
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


def main():
    parser = argparse.ArgumentParser(description="A stand-in for the maker's web host on 127.0.0.1.")
    parser.add_argument("--port", type=int, default=0, help="the port to listen on (default: a free one)")
    parser.add_argument("--editor-version", default="1.1.2", help="the editor's version text (default 1.1.2)")
    parser.add_argument("--firmware-version", default="1.0.0", help="the firmware's version text (default 1.0.0)")
    parser.add_argument("--tls-certificate", help="also serve https with this certificate (key included)")
    parser.add_argument("--empty-store", action="store_true",
                        help="start with no file in the store, not with the sample program")
    options = parser.parse_args()

    threading.Thread(target=end_with_parent, args=(os.getppid(),), daemon=True).start()
    with STATE.lock:
        STATE.start_versions = {EDITOR_VERSION_PATH: options.editor_version,
                                FIRMWARE_VERSION_PATH: options.firmware_version}
        STATE.start_files = [] if options.empty_store else sample_store()
        STATE.reset()
    server = Server(("127.0.0.1", options.port), Handler)
    sys.stdout.write("PORT %d\n" % server.server_address[1])

    if options.tls_certificate:
        tls = Server(("127.0.0.1", 0), Handler)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.tls_certificate)
        tls.socket = context.wrap_socket(tls.socket, server_side=True)
        threading.Thread(target=tls.serve_forever, kwargs={"poll_interval": 0.1}, daemon=True).start()
        sys.stdout.write("TLSPORT %d\n" % tls.server_address[1])

    sys.stdout.flush()
    sys.stderr.write("Kestal web host on http://127.0.0.1:%d (editor version %s, firmware version %s)\n"
                     % (server.server_address[1], options.editor_version, options.firmware_version))
    sys.stderr.flush()
    server.serve_forever(poll_interval=0.1)


if __name__ == "__main__":
    main()
