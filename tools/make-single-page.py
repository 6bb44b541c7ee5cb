#!/usr/bin/env python3
"""Writes the page as one file: the site's index.html with its style, its scripts, its icon and
the GIF encoder inside, and the program's script with the WebAssembly inside it. The manifest and the apple
icon only matter to a hosted page and are left out.

    make-single-page.py SITE_DIR SINGLE_FILE_PROGRAM_JS OUT_HTML
"""
import base64
import re
import sys


def main():
    site, program, out = sys.argv[1:]
    with open(f'{site}/index.html', encoding='utf-8') as f:
        html = f.read()

    def read(name):
        path = program if name == 'kaitentai.js' else f'{site}/{name}'
        with open(path, encoding='utf-8') as f:
            return f.read()

    def script(m):
        # A script may not hold its own end tag.
        return '<script>\n' + read(m.group(1)).replace('</script', '<\\/script') + '</script>'

    def style(m):
        return '<style>\n' + read(m.group(1)) + '</style>'

    def icon(m):
        with open(f'{site}/{m.group(2)}', 'rb') as f:
            data = base64.b64encode(f.read()).decode()
        return f'<link rel="icon" href="data:image/png;base64,{data}"{m.group(3)}>'

    def encoder(m):
        # The GIF encoder is a module the page imports only when an animation is saved; a page
        # opened as a file cannot import another file, so it carries the module as text.
        text = read('gifenc.esm.js')
        if '</script' in text:
            sys.exit('make-single-page.py: gifenc.esm.js holds a script end tag')
        return f'<script type="text/plain" id="gifenc-module">{text}</script>\n' + m.group(0)

    rules = [
        (r'<script src="save\.js"></script>', encoder, 1),
        (r'<script src="([\w.-]+\.js)"></script>', script, 7),
        (r'<link rel="stylesheet" href="([\w.-]+\.css)">', style, 1),
        (r'<link rel="(icon)" href="([\w.-]+\.png)"([^>]*)>', icon, 1),
        (r'<link rel="(manifest|apple-touch-icon)"[^>]*>\n?', '', 2),
    ]
    for pattern, replace, count in rules:
        html, n = re.subn(pattern, replace, html)
        if n != count:
            sys.exit(f'make-single-page.py: {n} matches of {pattern} in index.html, {count} wanted')
    with open(out, 'w', encoding='utf-8') as f:
        f.write(html)


main()
