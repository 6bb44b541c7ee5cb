"""The served folder's files as answers: which file a URL path names (nothing outside the folder,
no dotfiles, no listings), its type, and its validator and policy, both made from its bytes.

The folder is opened again at each request, so that a build put in place in one step (a new
folder renamed over the old, or a link to it swapped) is served from the next request on; the
last few versions stay open, so that a pupil who began loading one may finish it from the same
one (see Site.version). Files are read in pieces for their hashes and never kept: memory stays
the same whatever the folder holds.
"""
import base64
import codecs
import collections
import hashlib
import html.parser
import os
import secrets
import threading
import urllib.parse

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
PIECE = 1 << 20
# A page larger than this gets no allowance for inline parts: its parser would hold too much.
MAX_PAGE = 32 << 20
REMEMBERED = 4096           # validators kept, by file identity
VERSIONS = 4                # versions of the folder kept open
# Where an open folder or file is now, from the system; without it (no /proc), the folder's
# name stands for every version.
PROC = os.path.isdir('/proc/self/fd')


class _Inline(html.parser.HTMLParser):
    """The hashes of a page's inline scripts and styles, which its policy allows."""

    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.scripts, self.styles, self._open = [], [], None

    def handle_starttag(self, tag, attrs):
        if tag == 'script' and 'src' not in dict(attrs):
            self._open = hashlib.sha256()
            self.scripts.append(self._open)
        elif tag == 'style':
            self._open = hashlib.sha256()
            self.styles.append(self._open)

    def handle_endtag(self, tag):
        self._open = None

    def handle_data(self, data):
        if self._open is not None:
            self._open.update(data.encode())


def _policy(inline):
    if inline is None:
        return POLICY.format(scripts='', styles='', connect='')

    def hashes(found):
        return ''.join(" 'sha256-%s'" % base64.b64encode(h.digest()).decode() for h in found)
    # A page in one file runs its scripts and style from blobs of its own unpacked text, and
    # reads its WebAssembly from a data: address.
    blob = ' blob:' if inline.scripts else ''
    return POLICY.format(scripts=hashes(inline.scripts) + blob, styles=hashes(inline.styles) + blob,
                         connect=' data:' if inline.scripts else '')


def content_type(name):
    return TYPES.get(os.path.splitext(name)[1].lower(), 'application/octet-stream')


class File:
    """An open file of the folder (the caller closes it), its size and type."""
    __slots__ = ('file', 'size', 'ctype', 'key')

    def __init__(self, fd, st, name):
        self.file = os.fdopen(fd, 'rb', buffering=0)
        self.size, self.ctype = st.st_size, content_type(name)
        # The change time moves with every write or copy, even one that puts old times back.
        self.key = (st.st_dev, st.st_ino, st.st_size, st.st_mtime_ns, st.st_ctime_ns)


def describe(fd, ctype, size):
    """The ETag and policy of the file open on FD, from its bytes, read in pieces; closes FD.
    Its own descriptor: the request that asked may end before it does."""
    try:
        return _describe(fd, ctype, size)
    finally:
        os.close(fd)


def _describe(fd, ctype, size):
    whole = hashlib.sha256()
    inline = _Inline() if ctype.startswith('text/html') and size <= MAX_PAGE else None
    decode = codecs.getincrementaldecoder('utf-8')('replace')
    at = 0
    while True:
        piece = os.pread(fd, PIECE, at)
        if not piece:
            break
        at += len(piece)
        whole.update(piece)
        if inline is not None:
            inline.feed(decode.decode(piece))
    if inline is not None:
        inline.feed(decode.decode(b'', final=True))
        inline.close()
    return '"%s"' % whole.hexdigest()[:32], _policy(inline)


_MOVED = object()    # the folder moved while a file was opened in it


class Version:
    """One version of the folder: held open, so that it is found after a rename."""
    __slots__ = ('fd', 'name', 'named')

    def __init__(self, fd, named):
        self.fd, self.name, self.named = fd, secrets.token_hex(6), named

    def path(self):
        """Where it is now, or None once it is gone."""
        if not PROC:
            return os.path.realpath(self.named)
        try:
            where = os.readlink(f'/proc/self/fd/{self.fd}')
        except OSError:
            return None
        return None if where.endswith(' (deleted)') else where


class Site:
    """The folder at PATH, as it stands when each request begins."""

    def __init__(self, path):
        self.path = path
        self._versions = collections.OrderedDict()  # identity -> Version, the newest last
        self._known = collections.OrderedDict()     # file identity -> (etag, policy)
        self._lock = threading.Lock()

    def current(self):
        """The folder's Version now, or None when there is no folder."""
        try:
            fd = os.open(self.path, os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
        except OSError:
            return None
        st = os.fstat(fd)
        key = (st.st_dev, st.st_ino)
        found = self._versions.get(key)
        if found is not None:
            os.close(fd)
            self._versions.move_to_end(key)
            return found
        found = self._versions[key] = Version(fd, self.path)
        while len(self._versions) > VERSIONS:
            os.close(self._versions.popitem(last=False)[1].fd)
        return found

    def version(self, name):
        """The kept version of that name, if it is still on disk (and the system can say)."""
        for v in self._versions.values():
            if PROC and v.name == name and v.path() is not None:
                return v
        return None

    def open(self, target, version):
        """The File a request target ("/x/y.js?v=1", or an absolute URL) names in VERSION."""
        if target.startswith(('http://', 'https://')):
            target = urllib.parse.urlsplit(target).path or '/'
        if not target.startswith('/'):
            return None
        path = target.split('?', 1)[0].split('#', 1)[0]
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
        if version is None:
            return None
        # The folder may move while this runs (a new version put in place): then again.
        for _ in range(3):
            root = version.path()
            if root is None:
                return None
            found = self._open(root, parts, version)
            if found is not _MOVED:
                return found
        return None

    @staticmethod
    def _open(root, parts, version):
        real = os.path.realpath(os.path.join(root, *parts))
        inside = os.path.relpath(real, root).split(os.sep)
        # A link may lead out of the folder or onto a dotfile in it.
        if real == root or inside[0] == '..' or any(p.startswith('.') for p in inside):
            return None
        try:
            fd = os.open(os.path.join(*inside), os.O_RDONLY | os.O_NONBLOCK | os.O_CLOEXEC |
                         os.O_NOFOLLOW, dir_fd=version.fd)
        except OSError:
            return _MOVED if version.path() != root else None
        try:
            st = os.fstat(fd)
            opened = os.readlink(f'/proc/self/fd/{fd}') if PROC else None
            # The folder still where it was after the file's place was read: that place holds.
            if version.path() != root:
                os.close(fd)
                return _MOVED
            # What was opened, checked where it is: inside, and no dotfile.
            opened = os.path.relpath(opened, root).split(os.sep) if PROC else inside
            ok = (st.st_mode & 0o170000 == 0o100000 and opened[0] != '..'
                  and not any(p.startswith('.') for p in opened))
        except OSError:
            ok = False
        if not ok:
            os.close(fd)
            return None
        return File(fd, st, real)

    def known(self, file):
        with self._lock:
            return self._known.get(file.key)

    def remember(self, file, found):
        with self._lock:
            self._known[file.key] = found
            self._known.move_to_end(file.key)
            while len(self._known) > REMEMBERED:
                self._known.popitem(last=False)
