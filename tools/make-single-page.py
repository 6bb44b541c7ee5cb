#!/usr/bin/env python3
"""Writes the page as one file: the site's index.html with its style, its scripts and its icon
inside, and the program's script with its WebAssembly inside, compressed (the page inflates
it). The manifest and the apple icon only matter to a hosted page and are left out. The same
sources give the same bytes.

    make-single-page.py SITE_DIR ONE_FILE_LOADER_JS OUT_HTML
"""
import base64
import gzip
import re
import sys

# With scripts off (an iPad opening the file from its Files app does that) the page says what
# works instead.
NOSCRIPT = ('<noscript><p id="noscript">このファイルは JavaScript が止められているため動きません。'
            'iPad では、学校のサーバーなど https で公開されたページを Safari で開いてください'
            '（ホーム画面に追加すると、ネットワークがなくても使えます）。'
            'Chromebook やパソコンでは、このファイルを Chrome か Edge で開いてください。</p></noscript>')


def main():
    site, loader, out = sys.argv[1:]
    with open(f'{site}/index.html', encoding='utf-8') as f:
        html = f.read()

    def read(name):
        with open(loader if name == 'one-file.js' else f'{site}/{name}', encoding='utf-8') as f:
            return f.read()

    def inline(text):
        # A script may not hold its own end tag.
        return '<script>\n' + text.replace('</script', '<\\/script') + '</script>'

    def script(m):
        return inline(read(m.group(1)))

    def program(m):
        # mtime 0: no date in the file, so the same sources give the same bytes.
        with open(f'{site}/kaitentai.wasm', 'rb') as f:
            packed = base64.b64encode(gzip.compress(f.read(), 9, mtime=0)).decode()
        return (f'<script type="application/octet-stream" id="program-wasm">{packed}</script>\n'
                + inline(read('one-file.js')) + '\n' + inline(read('kaitentai.js')))

    def style(m):
        return '<style>\n' + read(m.group(1)) + '</style>'

    def icon(m):
        with open(f'{site}/{m.group(2)}', 'rb') as f:
            data = base64.b64encode(f.read()).decode()
        return f'<link rel="icon" href="data:image/png;base64,{data}"{m.group(3)}>'

    rules = [
        (r'<noscript>.*?</noscript>', lambda m: NOSCRIPT, 1),
        (r'<script src="kaitentai\.js"></script>', program, 1),
        (r'<script src="([\w.-]+\.js)"></script>', script, 6),
        (r'<link rel="stylesheet" href="([\w.-]+\.css)">', style, 1),
        (r'<link rel="(icon)" href="([\w.-]+\.png)"([^>]*)>', icon, 1),
        (r'<link rel="(manifest|apple-touch-icon)"[^>]*>\n?', '', 2),
        (r'<!--[^>]*-->\n<link rel="preload"[^>]*>\n', '', 1),
    ]
    for pattern, replace, count in rules:
        html, n = re.subn(pattern, replace, html)
        if n != count:
            sys.exit(f'make-single-page.py: {n} matches of {pattern} in index.html, {count} wanted')
    with open(out, 'w', encoding='utf-8') as f:
        f.write(html)


main()
