#!/usr/bin/env python3
"""Writes the service worker of the hosted page: the template with the page's files and a
version taken from their contents.

    make-sw.py TEMPLATE SITE_DIR FILE...
"""
import hashlib
import json
import os
import sys


def main():
    template, site, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    names = sorted(os.path.relpath(f, site) for f in files)
    digest = hashlib.sha256()
    for name in names:
        with open(os.path.join(site, name), 'rb') as f:
            data = f.read()
        digest.update(f'{name}\0{len(data)}\0'.encode())
        digest.update(data)
    with open(template, encoding='utf-8') as f:
        text = f.read()
    for mark, value in (('/* FILES */ []', json.dumps(['./'] + names)),
                        ("/* VERSION */ ''", json.dumps(digest.hexdigest()[:16]))):
        if text.count(mark) != 1:
            sys.exit(f'make-sw.py: {template} must hold {mark} once')
        text = text.replace(mark, value)
    with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(text)


main()
