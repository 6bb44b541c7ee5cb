"""The served folder's files as answers: which file a URL path names (nothing outside the folder,
no dotfiles, no listings), its type, and its validator and policy, both made from its bytes.

The folder is resolved again at each request, so that a build put in place in one step (a new
folder renamed over the old, or a link to it swapped) is served whole from the next request on.
Files are read in pieces for their hashes and never kept: memory stays the same whatever the
folder holds.
"""
import base64
import codecs
import collections
import hashlib
import html.parser
import os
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
    __slots__ = ('file', 'size', 'ctype', 'key', 'folder')

    def __init__(self, fd, st, name, folder):
        self.file = os.fdopen(fd, 'rb', buffering=0)
        self.size, self.ctype, self.folder = st.st_size, content_type(name), folder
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


class Site:
    """The folder at PATH, as it stands when each request begins."""

    def __init__(self, path):
        self.path = path
        self._known = collections.OrderedDict()     # file identity -> (etag, policy)
        self._lock = threading.Lock()

    def folder(self):
        """The folder's real path now, and an identity that changes when a new one is put in."""
        real = os.path.realpath(self.path)
        try:
            st = os.stat(real)
        except OSError:
            return real, None
        return real, (st.st_dev, st.st_ino)

    def open(self, target, root=None):
        """The File a request target names ("/x/y.js?v=1", or an absolute URL), or None."""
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
        root = root or self.folder()[0]
        real = os.path.realpath(os.path.join(root, *parts))
        inside = os.path.relpath(real, root).split(os.sep)
        # A link may lead out of the folder or onto a dotfile in it.
        if real == root or inside[0] == '..' or any(p.startswith('.') for p in inside):
            return None
        try:
            fd = os.open(real, os.O_RDONLY | os.O_NONBLOCK | os.O_CLOEXEC)
        except OSError:
            return None
        try:
            st = os.fstat(fd)
        except OSError:
            st = None
        if st is None or st.st_mode & 0o170000 != 0o100000:
            os.close(fd)
            return None
        return File(fd, st, real, root)

    def known(self, file):
        with self._lock:
            return self._known.get(file.key)

    def remember(self, file, found):
        with self._lock:
            self._known[file.key] = found
            self._known.move_to_end(file.key)
            while len(self._known) > REMEMBERED:
                self._known.popitem(last=False)
