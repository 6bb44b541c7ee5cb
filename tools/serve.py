#!/usr/bin/env python3
"""Serves the browser version's folder, to this machine or to a class on the school network.
Read-only: GET and HEAD of the files inside the folder, nothing outside it, no folder listings.

    serve.py [--lan] [--port N] SITE_DIR
"""
import argparse
import errno
import http.server
import os
import shutil
import socket
import subprocess
import sys


def port_number(text):
    if not text.isdigit() or not 1 <= int(text) <= 65535:
        raise argparse.ArgumentTypeError(f'not a port number (1 to 65535): {text}')
    return int(text)


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        '.html': 'text/html; charset=utf-8',
        '.js': 'text/javascript; charset=utf-8',
        '.css': 'text/css; charset=utf-8',
        '.wasm': 'application/wasm',
        '.webmanifest': 'application/manifest+json',
        '.json': 'application/json',
        '.png': 'image/png',
        '': 'application/octet-stream',
    }

    def send_head(self):
        # The standard mapping drops "..", but a link inside the folder could still lead out.
        real = os.path.realpath(self.translate_path(self.path))
        root = os.path.realpath(self.directory)
        if real != root and not real.startswith(root + os.sep):
            self.send_error(404)
            return None
        return super().send_head()

    def list_directory(self, path):
        self.send_error(404)
        return None

    def end_headers(self):
        # Tablets ask again each visit, so a new version on this machine reaches them.
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('X-Content-Type-Options', 'nosniff')
        super().end_headers()

    def log_message(self, format, *args):
        pass


def lan_addresses():
    """The IPv4 addresses other machines may reach this one at, loopback left out."""
    found = []
    if shutil.which('ip'):
        out = subprocess.run(['ip', '-4', '-o', 'addr', 'show', 'scope', 'global'],
                             capture_output=True, text=True).stdout
        for line in out.splitlines():
            words = line.split()
            if 'inet' in words:
                found.append(words[words.index('inet') + 1].split('/')[0])
    if not found:
        try:
            found = [a[4][0] for a in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET)]
        except OSError:
            pass
    return [a for i, a in enumerate(found) if not a.startswith('127.') and a not in found[:i]]


def announce(lan, port):
    if not lan:
        print(f'Kaitentai in the browser: http://127.0.0.1:{port}/ (Ctrl+C stops the server)')
        return
    urls = [f'http://{a}:{port}/' for a in lan_addresses()]
    if not urls:
        print(f'Serving on port {port} of every network of this machine, but it has no network '
              'address: is it on the school network? (Ctrl+C stops the server)')
        return
    print('Kaitentai for the class: pupils open this address in their browser '
          '(Ctrl+C stops the server)')
    for url in urls:
        print('  ' + url)
    if shutil.which('qrencode'):
        sys.stdout.flush()
        subprocess.run(['qrencode', '-t', 'ANSIUTF8', '-m', '2', urls[0]])
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(prog='./run --web', description=__doc__.splitlines()[0])
    parser.add_argument('--lan', action='store_true',
                        help='serve on every network of this machine, not only to itself')
    parser.add_argument('--port', type=port_number, default=8000, help='port (default 8000)')
    parser.add_argument('site', help=argparse.SUPPRESS)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, 'index.html')):
        sys.exit(f'./run --web: no page in {args.site}')

    def handler(*a, **kw):
        return SiteHandler(*a, directory=args.site, **kw)

    host = '0.0.0.0' if args.lan else '127.0.0.1'
    try:
        server = http.server.ThreadingHTTPServer((host, args.port), handler)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            sys.exit(f'./run --web: port {args.port} is in use by another program; '
                     'choose another with --port N')
        sys.exit(f'./run --web: cannot serve on port {args.port}: {e.strerror}')
    announce(args.lan, args.port)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


main()
