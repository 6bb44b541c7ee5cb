#!/usr/bin/env python3
"""Serves the browser version's folder, to this machine or to a class on the school network.
Read-only: GET and HEAD of the files inside the folder, nothing outside it, no folder listings.
The HTTP is aiohttp's (tools/serve_http.py), the folder's rules tools/serve_site.py.

    serve.py [--lan] [--port N] SITE_DIR
"""
import errno
import os
import shutil
import socket
import subprocess
import sys

sys.dont_write_bytecode = True      # nothing left in the sources' tools/
import serve_messages  # noqa: E402

SAY = serve_messages.table()
# A terminal whose encoding lacks a character still gets the rest of the line.
sys.stdout.reconfigure(errors='replace')
sys.stderr.reconfigure(errors='replace')
PREFIX = './run --web: '
SYSTEM_PYTHON = '/usr/bin/python3'


def fail(key, code=1, **values):
    print(PREFIX + SAY[key].format(**values), file=sys.stderr)
    sys.exit(code)


def port_number(text):
    if not text.isascii() or not text.isdigit() or not 1 <= int(text) <= 65535:
        fail('port_invalid', 2, text=text)
    return int(text)


def arguments(words):
    lan, port, site = False, 8000, None
    i = 0
    while i < len(words):
        w = words[i]
        if w == '--lan':
            lan = True
        elif w == '--port':
            if i + 1 >= len(words):
                fail('port_missing', 2)
            i += 1
            port = port_number(words[i])
        elif w.startswith('--port='):
            port = port_number(w[len('--port='):])
        elif w in ('-h', '--help'):
            print(SAY['usage'])
            sys.exit(0)
        elif w.startswith('-') or site is not None:
            fail('unknown', 2, arg=w)
        else:
            site = w
        i += 1
    if site is None:
        print(SAY['usage'], file=sys.stderr)
        sys.exit(2)
    return lan, port, site


def lan_addresses():
    """The addresses other machines may reach this one at, IPv4 first, loopback left out."""
    found = []
    if shutil.which('ip'):
        for family, word in (('-4', 'inet'), ('-6', 'inet6')):
            out = subprocess.run(['ip', family, '-o', 'addr', 'show', 'scope', 'global'],
                                 capture_output=True, text=True).stdout
            for line in out.splitlines():
                words = line.split()
                if word in words and 'temporary' not in words and 'deprecated' not in words:
                    found.append(words[words.index(word) + 1].split('/')[0])
    if not found:
        try:
            found = [a[4][0] for a in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET)]
        except OSError:
            pass
    found = [a for i, a in enumerate(found) if not a.startswith('127.') and a not in found[:i]]
    ipv4 = [a for a in found if ':' not in a]
    # Pupils type an IPv4 address; an IPv6 one only where there is nothing else.
    return ipv4 or found


def announce(lan, port):
    if not lan:
        # Flushed: a teacher's log or pipe would otherwise show the address only at the end.
        print(SAY['local'].format(port=port), flush=True)
        return
    urls = [f'http://[{a}]:{port}/' if ':' in a else f'http://{a}:{port}/' for a in lan_addresses()]
    if not urls:
        print(SAY['lan_none'].format(port=port), flush=True)
        return
    print(SAY['lan_head'])
    for url in urls:
        print('  ' + url)
    if shutil.which('qrencode'):
        sys.stdout.flush()
        subprocess.run(['qrencode', '-t', 'ANSIUTF8', '-m', '2', urls[0]])
    print(SAY['lan_help'].format(port=port))
    sys.stdout.flush()


def listeners(serve_http, lan, port):
    if not lan:
        return [serve_http.listen('127.0.0.1', port, socket.AF_INET)]
    found = [serve_http.listen('0.0.0.0', port, socket.AF_INET)]
    try:
        found.append(serve_http.listen('::', port, socket.AF_INET6))
    except OSError as e:
        # A machine without IPv6 serves IPv4 alone; a port taken on IPv6 is taken.
        if e.errno == errno.EADDRINUSE:
            found[0].close()
            raise
    return found


def http():
    """The server's HTTP module, whose library is the system's package."""
    try:
        import aiohttp  # noqa: F401
    except ImportError:
        # Debian's python3-aiohttp is for Debian's python3; another one first on PATH (pyenv,
        # a virtual environment) lacks it.
        if (os.access(SYSTEM_PYTHON, os.X_OK)
                and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON)):
            os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, '-B', os.path.abspath(__file__), *sys.argv[1:]])
        fail('no_aiohttp')
    import serve_http
    return serve_http


def main():
    lan, port, site = arguments(sys.argv[1:])
    serve_http = http()
    if not os.path.isfile(os.path.join(site, 'index.html')):
        fail('no_site', site=site)
    try:
        socks = listeners(serve_http, lan, port)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            fail('port_busy', port=port)
        fail('cannot_serve', port=port, reason=e.strerror)
    serve_http.raise_file_limit()
    try:
        announce(lan, port)
    except OSError:
        pass            # nobody reads what it says: serve all the same

    def say(key, **values):
        try:
            print(PREFIX + SAY[key].format(**values), file=sys.stderr, flush=True)
        except OSError:
            pass
    try:
        serve_http.serve(site, socks, say)
    except KeyboardInterrupt:
        pass


main()
