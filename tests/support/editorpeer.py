#!/usr/bin/env python3
"""A stand-in for the editor at the other end of the editor link, for tests (standard library only).

It speaks the link's wire format on a Unix stream socket: batches (a u32 little-endian length, then that
many bytes), each a run of elements ("{", "}", "text,", "(N)text,", "(dN)bytes,"), read as groups: {HB,}
heartbeats and {DATA,<n>,(d<n>)<"WPVC", u32 12, u32 body length, body>,} payloads.

The test drives it through standard input, one command a line; each command answers one line on standard
output (commands that list things answer a count line and then that many lines):

  listen PATH                   bind and listen (mode 0600); accepts in the background
  connect PATH                  connect once: "ok" or "error <errno name>"
  reconnect PATH                close the connection and connect again at once (the new socket made first)
  wait-connected SECONDS        "ok" once a connection is up, else "timeout"
  send HEX [bytewise]           raw bytes; bytewise writes them one byte per write
  batch HEX [bytewise]          the bytes as one batch
  data HEX [bytewise]           one batch holding one DATA group with this payload
  hb                            one batch holding {HB,}
  flood TOTAL PAYLOAD           DATA groups of PAYLOAD bytes, 64 to a batch, until TOTAL bytes went out
  wait-data N SECONDS           "ok" once N payloads arrived, else "timeout <count>"
  wait-batches N SECONDS        the same for batches
  take-data                     "<count>", then each payload received so far as hex; forgets them
  raw N                         the first N bytes received on the current connection, as hex
  stats                         "batches=B hb=H data=D bad=X bytes=Y connections=C"
  pause-reading, resume-reading stop and restart taking bytes from the socket
  custom TEXT [bytewise]        one batch holding the editor message "custom text" (id 1) with TEXT
  reflect N SECONDS             waits for N payloads, takes them, decodes each as an editor message and
                                answers "<count>", then per message "<id> <name> <values>" with "ok" or
                                "bad" before it (ok: its values are those of its id); sends every message
                                back, encoded again from the decoded values, all in one batch
  wait-closed SECONDS           "ok" once the engine closed the connection, else "timeout"
  close                         close the connection (a listening peer accepts the next one)
  quit
"""
import os
import socket
import struct
import sys
import threading
import time

import editormessages

SIGNATURE = b"WPVC"


def frame(payload: bytes) -> bytes:
    return struct.pack("<I", len(payload)) + payload


def data_group(payload: bytes) -> bytes:
    block = SIGNATURE + struct.pack("<II", 12, len(payload)) + payload
    size = str(len(block)).encode()
    return b"{DATA," + size + b",(d" + size + b")" + block + b",}"


def parse_elements(buf: bytes):
    """The elements of a message as (kind, bytes) pairs; raises ValueError on a malformed stream."""
    out, i, last = [], 0, None
    while i < len(buf):
        c = buf[i:i + 1]
        if c in (b"{", b"}"):
            last = "begin" if c == b"{" else "end"
            out.append((last, b""))
            i += 1
            continue
        if c == b"," and last == "end":
            i += 1
            continue
        if c == b"(":
            j = buf.index(b")", i)
            inner = buf[i + 1:j]
            n = int(inner[1:] if inner.startswith(b"d") else inner)
            text = buf[j + 1:j + 1 + n]
            if len(text) != n:
                raise ValueError("length runs past the end")
            i = j + 1 + n
            if buf[i:i + 1] != b",":
                raise ValueError("no comma after a counted element")
            i += 1
        else:
            j = buf.index(b",", i)
            text = buf[i:j]
            i = j + 1
        last = "string"
        out.append((last, text))
    return out


class Peer:
    def __init__(self):
        self.lock = threading.Condition()
        self.conn = None
        self.listener = None
        self.connections = 0
        self.closed = False
        self.reading = threading.Event()
        self.reading.set()
        self.payloads = []
        self.batches = 0
        self.heartbeats = 0
        self.data_groups = 0
        self.bad = 0
        self.bytes = 0
        self.raw = bytearray()

    # -- receiving ---------------------------------------------------------------------------------
    def take_batch(self, body: bytes):
        try:
            elements = parse_elements(body)
        except ValueError:
            elements = None
        with self.lock:
            self.batches += 1
            if elements is None:
                self.bad += 1
            else:
                self.read_groups(elements)
            self.lock.notify_all()

    def read_groups(self, elements):
        i = 0
        while i < len(elements):
            if elements[i][0] != "begin" or i + 1 >= len(elements):
                self.bad += 1
                return
            name = elements[i + 1][1]
            j = i + 2
            while j < len(elements) and elements[j][0] != "end":
                j += 1
            inner = elements[i + 2:j]
            if name == b"HB" and not inner:
                self.heartbeats += 1
            elif name == b"DATA" and len(inner) == 2:
                size, block = int(inner[0][1]), inner[1][1]
                sig = block[:4]
                header_length, body_length = struct.unpack("<II", block[4:12])
                if size != len(block) or sig != SIGNATURE or header_length != 12 or 12 + body_length != size:
                    self.bad += 1
                else:
                    self.data_groups += 1
                    self.payloads.append(block[12:])
            else:
                self.bad += 1
            i = j + 1

    def reader(self, conn):
        pending = bytearray()
        while True:
            self.reading.wait()
            try:
                chunk = conn.recv(65536)
            except OSError:
                chunk = b""
            if not chunk:
                break
            with self.lock:
                self.bytes += len(chunk)
                if len(self.raw) < 65536:
                    self.raw += chunk[:65536 - len(self.raw)]
            pending += chunk
            while len(pending) >= 4:
                (n,) = struct.unpack("<I", pending[:4])
                if len(pending) < 4 + n:
                    break
                self.take_batch(bytes(pending[4:4 + n]))
                del pending[:4 + n]
        with self.lock:
            if self.conn is conn:
                self.closed = True
            self.lock.notify_all()

    def adopt(self, conn):
        with self.lock:
            self.conn = conn
            self.connections += 1
            self.closed = False
            self.raw = bytearray()
            self.lock.notify_all()
        threading.Thread(target=self.reader, args=(conn,), daemon=True).start()

    def acceptor(self):
        while True:
            try:
                conn, _ = self.listener.accept()
            except OSError:
                return
            self.adopt(conn)

    # -- commands ----------------------------------------------------------------------------------
    def wait(self, predicate, seconds):
        end = time.monotonic() + seconds
        with self.lock:
            while not predicate():
                left = end - time.monotonic()
                if left <= 0:
                    return False
                self.lock.wait(left)
            return True

    def write(self, data: bytes, bytewise: bool):
        conn = self.conn
        if conn is None:
            return "error not connected"
        try:
            if bytewise:
                for k in range(len(data)):
                    conn.sendall(data[k:k + 1])
            else:
                conn.sendall(data)
        except OSError as error:
            return "error " + type(error).__name__
        return "ok"

    def connect(self, conn, path):
        try:
            conn.connect(path)
        except OSError as error:
            conn.close()
            return "error " + type(error).__name__
        self.adopt(conn)
        return "ok"

    def hang_up(self):
        conn, self.conn = self.conn, None
        if conn is not None:
            # Shut down first: the reader thread's recv keeps the socket open past a bare close.
            try:
                conn.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            conn.close()

    def command(self, words):
        op, args = words[0], words[1:]
        bytewise = "bytewise" in args
        if op == "listen":
            self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            self.listener.bind(args[0])
            os.chmod(args[0], 0o600)
            self.listener.listen(4)
            threading.Thread(target=self.acceptor, daemon=True).start()
            return "ok"
        if op == "connect":
            return self.connect(socket.socket(socket.AF_UNIX, socket.SOCK_STREAM), args[0])
        if op == "reconnect":
            # An editor that closes its connection and connects again at once, its new socket made beforehand.
            conn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            self.hang_up()
            return self.connect(conn, args[0])
        if op == "wait-connected":
            return "ok" if self.wait(lambda: self.conn is not None and not self.closed, float(args[0])) else "timeout"
        if op == "send":
            return self.write(bytes.fromhex(args[0]), bytewise)
        if op == "batch":
            return self.write(frame(bytes.fromhex(args[0])), bytewise)
        if op == "data":
            return self.write(frame(data_group(bytes.fromhex(args[0]))), bytewise)
        if op == "hb":
            return self.write(frame(b"{HB,}"), False)
        if op == "flood":
            total, size = int(args[0]), int(args[1])
            batch = frame(data_group(bytes(range(256)) * (size // 256) + bytes(size % 256)) * 64)
            sent = 0
            while sent < total:
                answer = self.write(batch, False)
                if answer != "ok":
                    return answer
                sent += len(batch)
            return "ok %d" % sent
        if op == "wait-data":
            n = int(args[0])
            if self.wait(lambda: len(self.payloads) >= n, float(args[1])):
                return "ok"
            return "timeout %d" % len(self.payloads)
        if op == "wait-batches":
            n = int(args[0])
            return "ok" if self.wait(lambda: self.batches >= n, float(args[1])) else "timeout %d" % self.batches
        if op == "take-data":
            with self.lock:
                taken, self.payloads = self.payloads, []
            return "\n".join([str(len(taken))] + [p.hex() for p in taken])
        if op == "raw":
            with self.lock:
                return self.raw[:int(args[0])].hex()
        if op == "stats":
            with self.lock:
                return "batches=%d hb=%d data=%d bad=%d bytes=%d connections=%d" % (
                    self.batches, self.heartbeats, self.data_groups, self.bad, self.bytes, self.connections)
        if op == "custom":
            message = editormessages.encode(1, [(editormessages.STRING, args[0])])
            return self.write(frame(data_group(message)), bytewise)
        if op == "reflect":
            n = int(args[0])
            if not self.wait(lambda: len(self.payloads) >= n, float(args[1])):
                return "timeout %d" % len(self.payloads)
            with self.lock:
                taken, self.payloads = self.payloads, []
            lines, back = [], b""
            for payload in taken:
                try:
                    stamp, message_id, values = editormessages.decode(payload)
                except (ValueError, struct.error) as error:
                    lines.append("bad undecodable " + str(error))
                    continue
                good = editormessages.check_catalogue(message_id, values)
                lines.append(("ok " if good else "bad ") + editormessages.describe(message_id, values))
                back += data_group(editormessages.encode(message_id, values, stamp))
            answer = self.write(frame(back), False) if back else "ok"
            return "\n".join([str(len(lines))] + lines) if answer == "ok" else answer
        if op == "pause-reading":
            self.reading.clear()
            return "ok"
        if op == "resume-reading":
            self.reading.set()
            return "ok"
        if op == "wait-closed":
            return "ok" if self.wait(lambda: self.closed, float(args[0])) else "timeout"
        if op == "close":
            self.hang_up()
            return "ok"
        return "error unknown command " + op


def main():
    peer = Peer()
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "quit":
            break
        print(peer.command(words), flush=True)


if __name__ == "__main__":
    main()
