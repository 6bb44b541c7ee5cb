"""A small read-only HTTP server for one folder, made for a class that loads the page at once.

One thread waits on every connection that has no complete request yet, so idle or slow
connections cost a descriptor and nothing more, and each is closed when its time is up; a
fixed pool of workers answers complete requests. Answers are validated by an ETag made from
the bytes sent, never by file times, which copies and unpacking do not keep in order.
"""
import base64
import collections
import email.utils
import errno
import hashlib
import html.parser
import os
import queue
import resource
import selectors
import socket
import threading
import time
import urllib.parse

BACKLOG = 1024              # the kernel caps it at net.core.somaxconn
IDLE_SECONDS = 15           # a connection's whole request must arrive within this
SEND_SECONDS = 20           # a client that takes no bytes for this long is dropped
ANSWER_SECONDS = 120        # nor may one answer hold a worker longer than this
WORKERS = 32
MAX_HEADER = 16384
CACHE_BYTES = 64 << 20      # files kept in memory with their ETags, all together
CHUNK = 1 << 16

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.png': 'image/png',
    '.md': 'text/plain; charset=utf-8',
    '.txt': 'text/plain; charset=utf-8',
}

# The page's own scripts and styles, its WebAssembly, its icons; nothing from elsewhere.
POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'{scripts}; "
          "style-src 'self'{styles}; img-src 'self' data: blob:; connect-src 'self'{connect}; "
          "worker-src 'self'; manifest-src 'self'; base-uri 'none'; form-action 'none'; "
          "frame-ancestors 'none'")

REASONS = {200: 'OK', 304: 'Not Modified', 400: 'Bad Request', 404: 'Not Found',
           405: 'Method Not Allowed', 431: 'Request Header Fields Too Large',
           505: 'HTTP Version Not Supported'}


class _Inline(html.parser.HTMLParser):
    """The inline scripts and styles of a page, which its policy allows by their hashes."""

    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.scripts, self.styles, self._open = [], [], None

    def handle_starttag(self, tag, attrs):
        names = dict(attrs)
        if tag == 'script' and 'src' not in names:
            self._open = self.scripts
        elif tag == 'style':
            self._open = self.styles
        if self._open is not None:
            self._open.append('')

    def handle_endtag(self, tag):
        self._open = None

    def handle_data(self, data):
        if self._open is not None:
            self._open[-1] += data


def _policy(body, ctype):
    if not ctype.startswith('text/html'):
        return POLICY.format(scripts='', styles='', connect='')
    found = _Inline()
    found.feed(body.decode('utf-8', 'replace'))

    def hashes(texts):
        return ''.join(" 'sha256-%s'" % base64.b64encode(hashlib.sha256(t.encode()).digest())
                       .decode() for t in texts)
    # A page in one file runs its scripts and style from blobs of its own unpacked text, and
    # reads its WebAssembly from a data: address.
    inline = bool(found.scripts)
    blob = ' blob:' if inline else ''
    return POLICY.format(scripts=hashes(found.scripts) + blob, styles=hashes(found.styles) + blob,
                         connect=' data:' if inline else '')


class _File:
    __slots__ = ('body', 'etag', 'ctype', 'policy')

    def __init__(self, body, name):
        self.body = body
        self.etag = '"%s"' % hashlib.sha256(body).hexdigest()[:32]
        self.ctype = TYPES.get(os.path.splitext(name)[1].lower(), 'application/octet-stream')
        self.policy = _policy(body, self.ctype)


class Site:
    """The folder's files as answers: nothing outside it, no dotfiles, no listings."""

    def __init__(self, root):
        self.root = os.path.realpath(root)
        self._cache = {}
        self._cached = 0
        self._lock = threading.Lock()

    def find(self, path):
        """The file at a URL path ("/x/y.js"), or None."""
        try:
            name = urllib.parse.unquote_to_bytes(path).decode('utf-8')
        except UnicodeDecodeError:
            return None
        parts = name.split('/')[1:]
        if parts and parts[-1] == '':
            parts[-1] = 'index.html'
        # Dot names are the host's (.git, .env) and ".." leads out; empty ones are never ours.
        if any(p == '' or p.startswith('.') or '\0' in p or '\\' in p for p in parts):
            return None
        real = os.path.realpath(os.path.join(self.root, *parts))
        inside = os.path.relpath(real, self.root).split(os.sep)
        # A link may lead out of the folder or onto a dotfile in it.
        if real == self.root or inside[0] == '..' or any(p.startswith('.') for p in inside):
            return None
        return self._load(real)

    def _load(self, real):
        try:
            fd = os.open(real, os.O_RDONLY | os.O_NONBLOCK | os.O_CLOEXEC)
        except OSError:
            return None
        try:
            st = os.fstat(fd)
            if not (st.st_mode & 0o170000 == 0o100000):
                return None
            # The change time moves with every write or copy, even one that puts old times back.
            key = (st.st_dev, st.st_ino, st.st_size, st.st_mtime_ns, st.st_ctime_ns)
            with self._lock:
                hit = self._cache.get(real)
            if hit and hit[0] == key:
                return hit[1]
            chunks = []
            while True:
                data = os.read(fd, 1 << 20)
                if not data:
                    break
                chunks.append(data)
        except OSError:
            return None
        finally:
            os.close(fd)
        found = _File(b''.join(chunks), real)
        with self._lock:
            old = self._cache.pop(real, None)
            if old:
                self._cached -= len(old[1].body)
            if self._cached + len(found.body) > CACHE_BYTES:
                self._cache.clear()
                self._cached = 0
            if len(found.body) <= CACHE_BYTES // 4:
                self._cache[real] = (key, found)
                self._cached += len(found.body)
        return found


class BadRequest(Exception):
    def __init__(self, status):
        super().__init__(status)
        self.status = status


def _parse(head):
    """Method, path, headers (lower-case names) and whether the connection may stay open."""
    try:
        lines = head.decode('iso-8859-1').split('\r\n')
        method, target, version = lines[0].split(' ')
    except ValueError:
        raise BadRequest(400)
    if version not in ('HTTP/1.0', 'HTTP/1.1'):
        raise BadRequest(505 if version.startswith('HTTP/') else 400)
    headers = {}
    for line in lines[1:]:
        name, colon, value = line.partition(':')
        if not colon or not name or name != name.strip():
            raise BadRequest(400)
        headers[name.lower()] = value.strip()
    if target.startswith(('http://', 'https://')):
        target = urllib.parse.urlsplit(target).path or '/'
    if not target.startswith('/'):
        raise BadRequest(400)
    path = target.split('?', 1)[0].split('#', 1)[0]
    conn = headers.get('connection', '').lower()
    keep = 'close' not in conn if version == 'HTTP/1.1' else 'keep-alive' in conn
    # A body would be taken for the next request: it is never read, so the connection ends.
    if 'transfer-encoding' in headers or headers.get('content-length', '0') != '0':
        keep = False
    return method, path, headers, keep


def _matches(etag, header):
    if header.strip() == '*':
        return True
    return any(t.strip().removeprefix('W/') == etag for t in header.split(','))


def answer(site, head):
    """The bytes that answer one request's head, and whether the connection may stay open."""
    try:
        method, path, headers, keep = _parse(head)
    except BadRequest as e:
        return _plain(e.status, False), False
    if method not in ('GET', 'HEAD'):
        return _plain(405, False, {'Allow': 'GET, HEAD'}), False
    found = site.find(path)
    if found is None:
        return _plain(404, keep, head_only=method == 'HEAD'), keep
    fields = {'ETag': found.etag, 'Cache-Control': 'no-cache',
              'Content-Security-Policy': found.policy}
    if _matches(found.etag, headers.get('if-none-match', '')):
        return _status(304, keep, fields), keep
    fields['Content-Type'] = found.ctype
    fields['Content-Length'] = str(len(found.body))
    start = _status(200, keep, fields)
    return (start if method == 'HEAD' else start + found.body), keep


def _status(code, keep, fields):
    lines = ['HTTP/1.1 %d %s' % (code, REASONS[code]),
             'Date: ' + email.utils.formatdate(usegmt=True),
             'X-Content-Type-Options: nosniff',
             'Referrer-Policy: no-referrer',
             'Connection: ' + ('keep-alive' if keep else 'close')]
    lines += ['%s: %s' % kv for kv in fields.items()]
    return ('\r\n'.join(lines) + '\r\n\r\n').encode('latin-1')


def _plain(code, keep, extra=None, head_only=False):
    body = ('%d %s\n' % (code, REASONS[code])).encode()
    fields = {'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': str(len(body)),
              'Cache-Control': 'no-cache', 'Content-Security-Policy': "default-src 'none'"}
    fields.update(extra or {})
    start = _status(code, keep, fields)
    return start if head_only else start + body


def _end_of_head(buf):
    at = buf.find(b'\r\n\r\n')
    return -1 if at < 0 else at + 4


class Server:
    """Serves SITE on the given listening sockets until interrupted."""

    def __init__(self, site, listeners, report):
        self.site = site
        self.listeners = listeners
        self.report = report          # one short line about a request that failed unexpectedly
        self.selector = selectors.DefaultSelector()
        self.waiting = collections.OrderedDict()   # socket -> (deadline, bytes so far)
        self.jobs = queue.SimpleQueue()
        self.back = collections.deque()            # sockets the workers hand back
        self.wake_r, self.wake_w = socket.socketpair()
        self.wake_r.setblocking(False)
        self.wake_w.setblocking(False)
        soft, _ = resource.getrlimit(resource.RLIMIT_NOFILE)
        # Room for the listeners, the workers' files and the rest of the process.
        self.max_open = max(16, soft - 64)
        self.paused_until = 0

    def run(self):
        for s in self.listeners:
            s.setblocking(False)
            self.selector.register(s, selectors.EVENT_READ, 'listen')
        self.selector.register(self.wake_r, selectors.EVENT_READ, 'wake')
        for _ in range(WORKERS):
            threading.Thread(target=self._work, daemon=True).start()
        while True:
            timeout = 1.0
            if self.waiting:
                timeout = max(0.0, min(timeout, next(iter(self.waiting.values()))[0] - time.monotonic()))
            for key, _ in self.selector.select(timeout):
                if key.data == 'listen':
                    self._accept(key.fileobj)
                elif key.data == 'wake':
                    self._take_back()
                elif key.fileobj in self.waiting:   # not dropped for a newer one just now
                    self._read(key.fileobj)
            self._expire()

    def _open_count(self):
        return len(self.waiting) + self.jobs.qsize() + WORKERS

    def _accept(self, listener):
        for _ in range(256):
            try:
                conn, _ = listener.accept()
            except BlockingIOError:
                return
            except OSError as e:
                if e.errno in (errno.EMFILE, errno.ENFILE, errno.ENOBUFS, errno.ENOMEM):
                    if not self._drop_oldest():
                        self._pause()
                    return
                continue        # the client gave up before it was accepted
            if self._open_count() >= self.max_open:
                self._drop_oldest()
            conn.setblocking(False)
            self._wait(conn, b'')

    def _pause(self):
        # Out of descriptors with none to free: stop accepting for a moment rather than spin.
        for s in self.listeners:
            self.selector.unregister(s)
        self.paused_until = time.monotonic() + 0.2

    def _wait(self, conn, buf):
        self.waiting[conn] = (time.monotonic() + IDLE_SECONDS, buf)
        self.selector.register(conn, selectors.EVENT_READ, 'conn')

    def _forget(self, conn):
        self.selector.unregister(conn)
        return self.waiting.pop(conn)

    def _drop_oldest(self):
        if not self.waiting:
            return False
        conn = next(iter(self.waiting))
        self._forget(conn)
        conn.close()
        return True

    def _read(self, conn):
        deadline, buf = self.waiting[conn]
        try:
            data = conn.recv(CHUNK)
        except BlockingIOError:
            return
        except OSError:
            data = b''
        if not data:
            self._forget(conn)
            conn.close()
            return
        buf += data
        if _end_of_head(buf) >= 0:
            self._forget(conn)
            self.jobs.put((conn, buf))
        elif len(buf) > MAX_HEADER:
            self._forget(conn)
            self.jobs.put((conn, None))
        else:
            self.waiting[conn] = (deadline, buf)

    def _take_back(self):
        try:
            while self.wake_r.recv(4096):
                pass
        except BlockingIOError:
            pass
        while self.back:
            conn, buf = self.back.popleft()
            if self._open_count() >= self.max_open:
                self._drop_oldest()
            self._wait(conn, buf)

    def _expire(self):
        now = time.monotonic()
        while self.waiting:
            conn, (deadline, _) = next(iter(self.waiting.items()))
            if deadline > now:
                break
            self._forget(conn)
            conn.close()
        if self.paused_until and now >= self.paused_until:
            self.paused_until = 0
            for s in self.listeners:
                self.selector.register(s, selectors.EVENT_READ, 'listen')

    def _work(self):
        while True:
            conn, buf = self.jobs.get()
            try:
                if self._serve(conn, buf):
                    continue
            except OSError:
                pass            # the client went away: a closed tab, a lost network
            except Exception as e:  # noqa: BLE001 - one request's fault must not end the server
                self.report(f'{type(e).__name__}: {e}')
            conn.close()

    def _serve(self, conn, buf):
        """Answers every complete request in BUF; True when the connection went back to wait."""
        deadline = time.monotonic() + ANSWER_SECONDS
        while True:
            if buf is None:
                self._send(conn, _plain(431, False), deadline)
                return False
            end = _end_of_head(buf)
            if end < 0:
                conn.setblocking(False)
                self.back.append((conn, buf))
                try:
                    self.wake_w.send(b'.')
                except BlockingIOError:
                    pass        # a wake-up is already pending
                return True
            data, keep = answer(self.site, buf[:end - 4])
            self._send(conn, data, deadline)
            if not keep:
                return False
            buf = buf[end:]

    @staticmethod
    def _send(conn, data, deadline):
        view = memoryview(data)
        while view:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError('answer took too long')
            conn.settimeout(min(SEND_SECONDS, left))
            sent = conn.send(view[:CHUNK])
            view = view[sent:]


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
