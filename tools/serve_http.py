"""The class server's HTTP, on aiohttp: its event loop and request parser, with this server's
own rules on top: read-only answers validated by content, a policy on every answer, and limits
that keep one client from holding more than its own connections.

Limits, for a class of 40 pupils (a browser opens up to 6 connections to a server, so a class
holds about 240):
- at most MAX_CONNECTIONS open at once (fewer where the descriptor limit is low); past it the
  connection idle longest gives way, or the new one when every one is answering;
- a connection must send a whole request within IDLE_SECONDS of opening or of its last answer;
- a client that takes no piece (SEND_PIECE bytes) of an answer for SEND_SECONDS is dropped;
- at most PIPELINED requests are read ahead on one connection.
There is no cap per address: a class behind one address (a school's proxy) is one address.
Each shed or drop is said on a line, at most one line per kind every REPORT_SECONDS.
"""
import asyncio
import logging
import os
import resource
import socket
import struct
import time

from aiohttp import web, web_protocol, web_server
from aiohttp.http import HttpVersion10, HttpVersion11
from aiohttp.http_exceptions import BadStatusLine, LineTooLong
from aiohttp.streams import EMPTY_PAYLOAD

import serve_site

BACKLOG = 1024              # the kernel caps it at net.core.somaxconn
MAX_CONNECTIONS = 2048
IDLE_SECONDS = 15
SEND_SECONDS = 20
SEND_PIECE = 1 << 16
PIPELINED = 16
REPORT_SECONDS = 10
# A page's files come from the version its page came from, for this long: its late loads
# included. The service worker checks each file itself and is never held back.
PIN = 'kaitentai-version'
PIN_SECONDS = 3600
UNPINNED = {'sw.js'}
MAX_LINE = 8190             # a request line or header line

REASONS = {200: 'OK', 304: 'Not Modified', 400: 'Bad Request', 404: 'Not Found',
           405: 'Method Not Allowed', 431: 'Request Header Fields Too Large',
           500: 'Internal Server Error', 505: 'HTTP Version Not Supported'}
COMMON = {'X-Content-Type-Options': 'nosniff', 'Referrer-Policy': 'no-referrer',
          'Server': 'kaitentai'}


class _Http11:
    """Every answer says HTTP/1.1, whatever version the request named."""

    async def _write_headers(self):
        await self._payload_writer.write_headers(
            'HTTP/1.1 %d %s' % (self.status, self.reason), self._headers)


class _Answer(_Http11, web.Response):
    pass


class _Stream(_Http11, web.StreamResponse):
    pass


def _plain(code, keep=True, extra=None):
    body = ('%d %s\n' % (code, REASONS[code])).encode()
    answer = _Answer(status=code, reason=REASONS[code], body=body,
                     headers={**COMMON, 'Content-Type': 'text/plain; charset=utf-8',
                              'Cache-Control': 'no-cache',
                              'Content-Security-Policy': "default-src 'none'", **(extra or {})})
    if not keep:
        answer.force_close()
    return answer


def _matches(etag, header):
    if header.strip() == '*':
        return True
    return any(t.strip().removeprefix('W/') == etag for t in header.split(','))


class _Reports:
    """Counts sheds and drops and says them, a line per kind at most every REPORT_SECONDS."""

    def __init__(self, say, limit):
        self.say, self.limit, self.counts, self.last, self.due = say, limit, {}, {}, set()

    def add(self, kind):
        self.counts[kind] = self.counts.get(kind, 0) + 1
        if kind in self.due:
            return
        self.due.add(kind)
        wait = max(0.5, self.last.get(kind, -REPORT_SECONDS) + REPORT_SECONDS - time.monotonic())
        asyncio.get_running_loop().call_later(wait, self._say, kind)

    def _say(self, kind):
        self.due.discard(kind)
        self.last[kind] = time.monotonic()
        count = self.counts.pop(kind, 0)
        limits = {'limit': self.limit, 'seconds': IDLE_SECONDS if kind == 'dropped_incomplete'
                  else SEND_SECONDS}
        self.say(kind, count=count, **limits)


class _Connection(web_protocol.RequestHandler):
    """aiohttp's connection, with what the server needs to judge it: when it last did anything,
    whether it is being answered, whether it has sent part of a request."""

    def __init__(self, manager, **kwargs):
        super().__init__(manager, **kwargs)
        self.kt_since = time.monotonic()
        self.kt_busy = False
        self.kt_partial = False
        self.kt_held = False
        self.kt_first = b''         # the first request line, until it is whole

    def data_received(self, data):
        if self._force_close or self._close:
            return
        if self._request_count == 0 and self.kt_first is not None:
            # A line with no version is HTTP/0.9, which ends with its one line: the parser would
            # wait for headers that never come.
            self.kt_first += data
            end = self.kt_first.find(b'\n')
            if end >= 0 or len(self.kt_first) > MAX_LINE:
                words = self.kt_first[:end].rstrip(b'\r').split(b' ') if end >= 0 else []
                self.kt_first = None
                if len(words) == 2:
                    self._refuse(BadStatusLine(repr(words[0][:20])))
                    return
        count = self._request_count
        super().data_received(data)
        self.kt_partial = self._request_count == count
        if len(self._messages) > PIPELINED and self.transport is not None and not self.kt_held:
            self.kt_held = True
            self.transport.pause_reading()

    def _refuse(self, exc):
        self._messages.append((web_protocol._ErrInfo(status=400, exc=exc, message=str(exc)),
                               EMPTY_PAYLOAD))
        self._request_count += 1
        self._close = True
        if self._waiter is not None and not self._waiter.done():
            self._waiter.set_result(None)

    def next_request(self):
        """Called as a request begins: reads ahead again once the queue has room."""
        if self.kt_held and len(self._messages) <= PIPELINED // 2 and self.transport is not None:
            self.kt_held = False
            self.transport.resume_reading()

    def handle_error(self, request, status=500, exc=None, message=None):
        # The parser's refusals, in this server's words and with its policy; never a traceback.
        if isinstance(exc, LineTooLong):
            status = 431
        if status == 500 and exc is not None and self._manager is not None:
            self._manager.failed(exc)
        if request.writer.output_size > 0:
            raise ConnectionError('the answer had begun')
        return _plain(status if status in REASONS else 400, keep=False)

    def log_exception(self, *args, **kwargs):
        exc = kwargs.get('exc_info')
        if isinstance(exc, BaseException) and self._manager is not None:
            self._manager.failed(exc)


class _Server(web_server.Server):
    def __init__(self, site, reports, failed, limit):
        super().__init__(self._handle, access_log=None, keepalive_timeout=IDLE_SECONDS,
                         max_line_size=MAX_LINE, max_field_size=MAX_LINE)
        self.site, self.reports, self.failed, self.limit = site, reports, failed, limit
        self.open = {}              # connection -> None, the longest idle first
        self.describing = {}        # file identity -> the future of its ETag and policy

    def __call__(self):
        return _Connection(self, loop=self._loop, **self._kwargs)

    def connection_made(self, handler, transport):
        super().connection_made(handler, transport)
        if len(self.open) >= self.limit:
            idle = next((c for c in self.open if not c.kt_busy), None)
            self.reports.add('shed')
            if idle is None:
                self.open.pop(handler, None)
                handler.force_close()
                return
            self.open.pop(idle)
            _drop(idle)
        self.open[handler] = None

    def connection_lost(self, handler, exc=None):
        super().connection_lost(handler, exc)
        self.open.pop(handler, None)

    def _touch(self, handler):
        handler.kt_since = time.monotonic()
        if handler in self.open:
            self.open.pop(handler)
            self.open[handler] = None

    def sweep(self):
        """Closes the connections idle too long; says so of those that had begun a request."""
        edge = time.monotonic() - IDLE_SECONDS
        for conn in list(self.open):
            if conn.kt_since > edge:
                break
            if conn.kt_busy:
                continue
            self.open.pop(conn)
            if conn.kt_partial:
                self.reports.add('dropped_incomplete')
            elif conn.transport is not None and conn.transport.get_write_buffer_size():
                self.reports.add('dropped_slow')
            _drop(conn)

    async def _handle(self, request):
        conn = request.protocol
        conn.kt_busy = True
        conn.next_request()
        try:
            return await self._answer(request)
        finally:
            conn.kt_busy = False
            self._touch(conn)

    async def _answer(self, request):
        if request.version not in (HttpVersion10, HttpVersion11):
            code = 400 if request.version < HttpVersion10 else 505
            return await self._send(request, _plain(code, keep=False))
        if request.method not in ('GET', 'HEAD'):
            return await self._send(request, _plain(405, False, {'Allow': 'GET, HEAD'}))
        version = self._version(request)
        file = self.site.open(request.message.path, version)
        if file is None:
            return await self._send(request, _plain(404))
        try:
            etag, policy = await self._describe(file)
            fields = {**COMMON, 'ETag': etag, 'Cache-Control': 'no-cache',
                      'Content-Security-Policy': policy}
            if file.ctype.startswith('text/html'):
                fields['Set-Cookie'] = (f'{PIN}={version.name}; Path=/; Max-Age={PIN_SECONDS}; '
                                        'SameSite=Strict; HttpOnly')
            if _matches(etag, request.headers.get('If-None-Match', '')):
                return await self._send(request, _Answer(status=304, headers=fields))
            answer = _Stream(status=200, headers={**fields, 'Content-Type': file.ctype})
            answer.content_length = file.size
            if request.method == 'HEAD':
                return await self._send(request, answer)
            return await self._send(request, answer, file)
        finally:
            file.file.close()

    def _version(self, request):
        """The folder's version to answer from: the newest for a page, and for the rest of
        it the version its page came from while that is still on disk. Over plain http there
        is no service worker to keep a page whole while a new version is put in place."""
        current = self.site.current()
        name = request.path.rsplit('/', 1)[-1]
        if name == '' or name.endswith('.html') or name in UNPINNED:
            return current
        try:
            pinned = request.cookies.get(PIN)
        except Exception:  # noqa: BLE001 - a cookie the library cannot read pins nothing
            pinned = None
        return (self.site.version(pinned) if pinned else None) or current

    async def _describe(self, file):
        found = self.site.known(file)
        if found:
            return found
        pending = self.describing.get(file.key)
        if pending is None:
            # Once for all who ask meanwhile, and finished even if the one who asked first goes.
            pending = self.describing[file.key] = asyncio.get_running_loop().run_in_executor(
                None, serve_site.describe, os.dup(file.file.fileno()), file.ctype, file.size)

            def done(f, file=file):
                self.describing.pop(file.key, None)
                if not f.cancelled() and f.exception() is None:
                    self.site.remember(file, f.result())
            pending.add_done_callback(done)
        return await asyncio.shield(pending)

    async def _send(self, request, answer, file=None):
        """Sends ANSWER, and FILE's bytes from the file; drops a client that stops taking them."""
        conn = request.protocol
        loop = asyncio.get_running_loop()
        try:
            await asyncio.wait_for(answer.prepare(request), SEND_SECONDS)
            at = 0
            while file is not None and at < file.size:
                if request.transport is None:
                    return answer       # gone while it was sent
                count = min(SEND_PIECE, file.size - at)
                await asyncio.wait_for(loop.sendfile(request.transport, file.file, at, count),
                                       SEND_SECONDS)
                at += count
            await asyncio.wait_for(answer.write_eof(), SEND_SECONDS)
        except asyncio.TimeoutError:
            self.reports.add('dropped_slow')
            _drop(conn, stalled=True)
        except (OSError, RuntimeError):
            _drop(conn)             # the client went away: a closed tab, a lost network
        return answer


def _drop(conn, stalled=False):
    """Closes a connection now: what its client has not taken is thrown away, not waited on (a
    stalled client's socket would otherwise stay with the system until it gave up)."""
    transport = conn.transport
    if transport is None:
        return
    if stalled:
        # A reset: the bytes already with the system are not sent either.
        try:
            transport.get_extra_info('socket').setsockopt(
                socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
        except OSError:
            pass
    conn.force_close()
    if stalled or transport.get_write_buffer_size():
        transport.abort()


class _Failures(logging.Handler):
    """aiohttp's and asyncio's own complaints, as one line each and never a traceback."""

    def __init__(self, failed):
        super().__init__(logging.ERROR)
        self.failed = failed

    def emit(self, record):
        exc = record.exc_info[1] if record.exc_info else None
        self.failed(exc if exc is not None else record.getMessage())


def serve(root, listeners, say):
    """Serves the folder ROOT on the LISTENERS until interrupted; SAY(key, **values) says a line."""
    def failed(what):
        if isinstance(what, (ConnectionError, asyncio.CancelledError)):
            return
        if isinstance(what, BaseException):
            what = f'{type(what).__name__}: {what}'
        say('request_failed', error=what)
    for name in ('aiohttp', 'asyncio'):
        log = logging.getLogger(name)
        log.addHandler(_Failures(failed))
        log.propagate = False
    soft, _ = resource.getrlimit(resource.RLIMIT_NOFILE)
    # Each connection being answered holds its socket and the file it sends, and the process
    # keeps a few for itself.
    limit = max(8, min(MAX_CONNECTIONS, (soft - 64) // 2))
    reports = _Reports(say, limit)

    async def main():
        loop = asyncio.get_running_loop()
        server = _Server(serve_site.Site(root), reports, failed, limit)
        # The event loop accepts up to a backlog's worth at a time, each a descriptor before the
        # server may shed one: no more than the descriptors leave room for.
        batch = max(4, min(BACKLOG, limit // 4))
        for s in listeners:
            await loop.create_server(server, sock=s, backlog=batch)
            s.listen(BACKLOG)       # the system's queue stays long: a class arrives at once
        while True:
            await asyncio.sleep(1)
            server.sweep()
    asyncio.run(main())


def listen(host, port, family):
    s = socket.socket(family, socket.SOCK_STREAM)
    try:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        if family == socket.AF_INET6:
            s.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_V6ONLY, 1)
        s.bind((host, port))
        s.listen(BACKLOG)
    except OSError:
        s.close()
        raise
    return s


def raise_file_limit():
    """A class keeps many connections open: as many descriptors as the system lets us have."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    want = hard if hard != resource.RLIM_INFINITY else 1 << 16
    if soft == resource.RLIM_INFINITY or soft >= want:
        return
    try:
        resource.setrlimit(resource.RLIMIT_NOFILE, (want, hard))
    except (ValueError, OSError):
        pass
