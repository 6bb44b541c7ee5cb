#!/usr/bin/env python3
"""Writes the service worker of the hosted page: the template with each of the page's files and
its SHA-256, which the worker checks before it takes a version, and a version named from them
and from the worker itself.

    make-sw.py TEMPLATE SITE_DIR FILE...
"""
import hashlib
import json
import os
import sys


def main():
    template, site, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    names = sorted(os.path.relpath(f, site) for f in files)
    if 'index.html' not in names:
        sys.exit('make-sw.py: the page has no index.html')
    with open(template, encoding='utf-8') as f:
        text = f.read()
    version = hashlib.sha256(text.encode())
    hashes = {}
    for name in names:
        with open(os.path.join(site, name), 'rb') as f:
            data = f.read()
        hashes[name] = hashlib.sha256(data).hexdigest()
        version.update(f'{name}\0{hashes[name]}\0'.encode())
    # The folder's own address is the page too.
    hashes = {'./': hashes['index.html'], **hashes}
    for mark, value in (('/* FILES */ {}', json.dumps(hashes, indent=0)),
                        ("/* VERSION */ ''", json.dumps(version.hexdigest()[:16]))):
        if text.count(mark) != 1:
            sys.exit(f'make-sw.py: {template} must hold {mark} once')
        text = text.replace(mark, value)
    with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(text)


main()
