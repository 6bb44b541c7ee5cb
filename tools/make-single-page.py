#!/usr/bin/env python3
"""Writes the page as one file: the site's index.html with a small icon inside, and its style,
its scripts and the program's script and WebAssembly inside compressed (the page inflates them).
The manifest and the apple icon only matter to a hosted page and are left out. The same sources
give the same bytes.

    make-single-page.py SITE_DIR ONE_FILE_LOADER_JS OUT_HTML
"""
import base64
import gzip
import json
import re
import sys

# With scripts off (an iPad opening the file from its Files app does that) the page says what
# works instead.
NOSCRIPT = ('<p id="noscript">このファイルは JavaScript が止められているため動きません。'
            'iPad では、学校のサーバーなど https で公開されたページを Safari で開いてください'
            '（ホーム画面に追加すると、ネットワークがなくても使えます）。'
            'Chromebook やパソコンでは、このファイルを Chrome か Edge で開いてください。</p>')

# Until the page's own style is unpacked (and where it cannot be, or scripts are off) only the
# title and a notice are shown: no keys or buttons that do nothing yet.
BARE = ('<style>\n'
        'html:not(.unpacked) body>:not(header):not(main):not(#noscript),'
        'html:not(.unpacked) main>:not(#status),html:not(.unpacked) #save,'
        'html:not(.unpacked) #panels{display:none}\n'
        'html:not(.unpacked) body{margin:0;background:#000;color:#ddd;'
        'font-family:"Hiragino Sans","Noto Sans CJK JP","Yu Gothic",Meiryo,sans-serif}\n'
        'html:not(.unpacked) h1{margin:0;padding:.4rem .8rem;font-size:1.1rem;font-weight:normal;'
        'color:#5ff}\n'
        '#noscript,html:not(.unpacked) #status{margin:1rem;font-size:1.4rem;line-height:1.6;'
        'text-align:center;color:#fff}\n'
        '#noscript{position:fixed;top:4rem;left:0;right:0;visibility:hidden;'
        'animation:scripts-off 0s 3s forwards}\n'
        '@keyframes scripts-off{to{visibility:visible}}\n'
        '@media (scripting:none){#noscript{visibility:visible;animation:none}}\n'
        '</style>')


def packed(element_id, data):
    # mtime 0: no date in the file, so the same sources give the same bytes. Base 85 (RFC 1924's
    # digits) is 5 characters for 4 bytes where base 64 takes 5.33; its "<" is written "." so
    # that nothing in the block can look like a tag.
    text = base64.b85encode(gzip.compress(data, 9, mtime=0)).decode().replace('<', '.')
    return f'<script type="application/octet-stream" id="{element_id}">{text}</script>'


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

    scripts = re.findall(r'<script src="([\w.-]+\.js)"></script>', html)
    styles = re.findall(r'<link rel="stylesheet" href="([\w.-]+\.css)">', html)
    if len(styles) != 1 or scripts[-1:] != ['kaitentai.js']:
        sys.exit('make-single-page.py: index.html has not one style and the program last')
    # The page's own comments and indentation are for its developers: the file a class loads goes
    # without them. No line is joined to another, and the only strings over several lines are
    # the worksheet's style and markup, where the space at a line's start means nothing.
    def bare_script(text):
        lines = (line.lstrip() for line in text.split('\n'))
        return '\n'.join(line for line in lines if line and not line.startswith('//'))

    def bare_style(text):
        text = re.sub(r'/\*.*?\*/\n?', '', text, flags=re.S)
        return '\n'.join(line.strip() for line in text.split('\n') if line.strip())

    parts = {'style': bare_style(read(styles[0])),
             'scripts': [bare_script(read(n)) for n in scripts[:-1]],
             'program': read('kaitentai.js')}
    page = json.dumps(parts, ensure_ascii=False, separators=(',', ':')).encode()

    def head(m):
        return BARE + '\n' + packed('page-packed', page) + '\n' + inline(read('one-file.js'))

    def program(m):
        with open(f'{site}/kaitentai.wasm', 'rb') as f:
            return packed('program-wasm', f.read())

    def icon(m):
        # A tab shows no more than the small icon.
        with open(f'{site}/icon-48.png', 'rb') as f:
            data = base64.b64encode(f.read()).decode()
        return f'<link rel="icon" href="data:image/png;base64,{data}" sizes="48x48">'

    rules = [
        (r'<p id="noscript">.*?</p>', lambda m: NOSCRIPT, 1),
        (r'<script src="kaitentai\.js"></script>', program, 1),
        (r'<script src="([\w.-]+\.js)"></script>\n', '', len(scripts) - 1),
        (r'<link rel="stylesheet" href="([\w.-]+\.css)">', head, 1),
        (r'<link rel="(icon)" href="([\w.-]+\.png)"([^>]*)>', icon, 1),
        (r'<link rel="(manifest|apple-touch-icon)"[^>]*>\n?', '', 2),
        (r'<!--[^>]*-->\n<link rel="preload"[^>]*>\n', '', 1),
        # The one file carries its program inside: nothing to fetch early.
        (r'<script src="program_compile\.js" async></script>\n', '', 1),
    ]
    for pattern, replace, count in rules:
        html, n = re.subn(pattern, replace, html)
        if n != count:
            sys.exit(f'make-single-page.py: {n} matches of {pattern} in index.html, {count} wanted')
    with open(out, 'w', encoding='utf-8') as f:
        f.write(html)


main()
