#!/usr/bin/env python3
"""Peers that never let a read time out: listens on port 3306 of every address given and sends
each connection a MySQL greeting whose header declares 16,000 bytes, one byte every INTERVAL
seconds (default 0.2), as tests/db/MisbehavingHost.h does. Runs until killed.
    trickle.py [--interval SECONDS] ADDRESS...
"""
import argparse
import selectors
import socket
import time

PAYLOAD = 16000
GREETING = bytes([PAYLOAD & 0xFF, (PAYLOAD >> 8) & 0xFF, (PAYLOAD >> 16) & 0xFF, 0, 10]) + b"5.5.5-10.11.6-MariaDB\0"
GREETING += b"x" * (4 + PAYLOAD - len(GREETING))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--interval", type=float, default=0.2)
    parser.add_argument("addresses", nargs="+")
    args = parser.parse_args()
    selector = selectors.DefaultSelector()
    for address in args.addresses:
        listener = socket.socket()
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind((address, 3306))
        listener.listen(4096)
        listener.setblocking(False)
        selector.register(listener, selectors.EVENT_READ)
    clients = {}  # socket -> greeting bytes sent
    next_byte = time.monotonic() + args.interval
    while True:
        for key, _ in selector.select(max(0.0, next_byte - time.monotonic())):
            try:
                client, _ = key.fileobj.accept()
                client.setblocking(False)
                clients[client] = 0
            except OSError:
                pass
        if time.monotonic() < next_byte:
            continue
        next_byte += args.interval
        for client, sent in list(clients.items()):
            try:
                if sent < len(GREETING) and client.send(GREETING[sent:sent + 1]) == 1:
                    clients[client] = sent + 1
                    continue
            except OSError:
                pass
            client.close()
            del clients[client]


if __name__ == "__main__":
    main()
