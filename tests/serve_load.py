"""A class loading the page at once from the class server, measured from the pupils' side.

    serve_load.py PORT SITE_DIR

Every request is checked for the whole file; every phase must be answered within LIMIT seconds.
Prints the figures; exits 1 when a phase fails. Loopback only.
"""
import asyncio
import hashlib
import os
import resource
import select
import socket
import sys
import time

LIMIT = 3.0
PUPILS = 40
BURST = 180
IDLE = 1100
IDLE_GIVE_UP = 40.0     # the server closes idle connections well before this
STALLED_ASKS = 50       # requests each stalled connection sends ahead


async def fetch(port, name):
    """Status and body of one GET on a connection of its own."""
    reader, writer = await asyncio.open_connection('127.0.0.1', port)
    try:
        writer.write(f'GET /{name} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n'.encode())
        await writer.drain()
        head = await reader.readuntil(b'\r\n\r\n')
        status = int(head.split(b' ', 2)[1])
        length = 0
        for line in head.split(b'\r\n')[1:]:
            key, _, value = line.partition(b':')
            if key.strip().lower() == b'content-length':
                length = int(value)
        body = await reader.readexactly(length)
        return status, body
    finally:
        writer.close()


async def phase(title, port, names, want):
    """Fetches every name at once; a list of problems, and prints the slowest answer."""
    start = time.monotonic()

    async def one(name):
        try:
            status, body = await asyncio.wait_for(fetch(port, name), 30)
        except Exception as e:  # noqa: BLE001 - a failure is a figure of the test
            return f'{name}: {type(e).__name__} {e}', time.monotonic() - start
        if status != 200 or hashlib.sha256(body).digest() != want[name]:
            return f'{name}: status {status}, {len(body)} bytes', time.monotonic() - start
        return None, time.monotonic() - start

    results = await asyncio.gather(*(one(n) for n in names))
    problems = [p for p, _ in results if p]
    slowest = max(t for _, t in results)
    late = sum(1 for _, t in results if t > LIMIT)
    print(f'{title}: {len(names)} requests, {len(names) - len(problems)} answered whole, '
          f'slowest {slowest:.2f} s, {late} after {LIMIT:.0f} s')
    if late:
        problems.append(f'{late} answers came after {LIMIT} s (slowest {slowest:.2f} s)')
    return problems[:5]


async def idle_then_pupil(port, names, want):
    """IDLE connections that send nothing or half a request, then one more pupil."""
    idle = []
    for k in range(IDLE):
        reader, writer = await asyncio.open_connection('127.0.0.1', port)
        if k % 2:
            writer.write(b'GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n')
        idle.append((reader, writer))
    opened = time.monotonic()
    await asyncio.sleep(1)
    problems = await phase(f'a pupil beside {IDLE} idle connections', port, names, want)

    # Each idle connection must be closed by the server in time, or it holds the server for ever.
    async def closed(reader):
        try:
            if await asyncio.wait_for(reader.read(), IDLE_GIVE_UP) == b'':
                return time.monotonic() - opened
        except (asyncio.TimeoutError, ConnectionError):
            pass
        return None
    ends = await asyncio.gather(*(closed(r) for r, _ in idle))
    for _, w in idle:
        w.close()
    shut = [t for t in ends if t is not None]
    open_left = IDLE - len(shut)
    print(f'idle connections closed by the server: {len(shut)} of {IDLE}'
          + (f', the last {max(shut):.1f} s after they opened' if shut else ''))
    if open_left:
        problems.append(f'{open_left} idle connections still open after {IDLE_GIVE_UP} s')
    return problems


async def stalled_beside_class(port, names, want, largest, count, wait_for_drop):
    """COUNT connections that ask for the file LARGEST again and again with a 4 KB receive
    buffer and never read, then a class of pupils; with WAIT_FOR_DROP, they stay until the
    server drops them."""
    ask = f'GET /{largest} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n'.encode() * STALLED_ASKS
    stalled = []
    for _ in range(count):
        s = socket.socket()
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        s.connect(('127.0.0.1', port))
        s.setblocking(False)
        try:
            s.send(ask)
        except BlockingIOError:
            pass
        stalled.append(s)
    opened = time.monotonic()
    await asyncio.sleep(1)      # until every one holds an answer it does not take
    problems = await phase(f'{PUPILS} pupils beside {count} stalled connections', port,
                           names * PUPILS, want)
    if wait_for_drop:
        poll = select.poll()
        for s in stalled:
            poll.register(s, select.POLLRDHUP | select.POLLHUP | select.POLLERR)
        dropped = {}
        while len(dropped) < count and time.monotonic() - opened < IDLE_GIVE_UP:
            for fd, _ in poll.poll(0):
                dropped.setdefault(fd, time.monotonic() - opened)
            await asyncio.sleep(0.2)
        print(f'stalled connections dropped by the server: {len(dropped)} of {count}'
              + (f', the last {max(dropped.values()):.1f} s after they opened' if dropped else ''))
        if len(dropped) < count:
            problems.append(f'{count - len(dropped)} stalled connections still open after '
                            f'{IDLE_GIVE_UP} s')
    for s in stalled:
        s.close()
    return problems


def main():
    port, site = int(sys.argv[1]), sys.argv[2]
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    need = IDLE + 600
    if soft < need:
        try:
            resource.setrlimit(resource.RLIMIT_NOFILE, (need, max(hard, need)))
        except (ValueError, OSError):
            print(f'FAIL cannot raise the open-file limit to {need} (it is {soft}, at most {hard})')
            return 1
    names = sorted(os.listdir(site))
    want = {}
    for n in names:
        with open(os.path.join(site, n), 'rb') as f:
            want[n] = hashlib.sha256(f.read()).digest()
    largest = max(names, key=lambda n: os.path.getsize(os.path.join(site, n)))
    want[''] = want['index.html']
    page = [''] + names
    fails = 0
    for title, run in (
            # A stalled connection must hold nothing but itself; the second case stays until
            # the server drops its connections.
            *((f'{count} stalled connections asking for {largest} beside {PUPILS} pupils',
               lambda count=count, wait=wait: stalled_beside_class(port, page, want, largest,
                                                                    count, wait))
              for count, wait in ((32, False), (64, True))),
            (f'{PUPILS} pupils loading every file of the page at once',
             lambda: phase(f'{PUPILS} pupils', port, page * PUPILS, want)),
            (f'{BURST} requests at once',
             lambda: phase(f'{BURST} requests', port, (page * BURST)[:BURST], want)),
            (f'{IDLE} idle connections while a pupil loads the page',
             lambda: idle_then_pupil(port, page, want))):
        problems = asyncio.run(run())
        print(('FAIL ' if problems else 'ok   ') + title + (': ' + '; '.join(problems) if problems else ''))
        fails += bool(problems)
    return 1 if fails else 0


sys.exit(main())
