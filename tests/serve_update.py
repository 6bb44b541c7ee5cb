"""A new version put in place while pupils load the page over plain http, where no service
worker keeps a page whole: every load must get one version, whole, and no load may fail.

    serve_update.py SOURCE_DIR SITE_DIR WORK_DIR

Version A is SITE_DIR's files, version B the same files each with a line more; they replace
each other SWAPS times as the build does (tools/publish_site.py) while LOADERS pupils load the
page again and again, each as a browser does: the page, then the files it loads, with the
page's cookie. Loopback only; prints the figures, exits 1 on a mixed or failed load.
"""
import hashlib
import http.client
import os
import shutil
import socket
import subprocess
import sys
import threading
import time

# Often, for the moments a folder moves while a file is opened in it. The build keeps the
# version before beside the new one, not the one before that: a load may take up to this long,
# many times what one takes on loopback.
SWAPS = 24
SWAP_EVERY = 0.25
LOADERS = 4


def versions(site, work):
    made = {}
    for tag, extra in (('A', b''), ('B', b'\n/* B */\n')):
        folder = os.path.join(work, tag)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        made[tag] = {}
        for name in sorted(os.listdir(site)):
            with open(os.path.join(site, name), 'rb') as f:
                body = f.read() + extra
            with open(os.path.join(folder, name), 'wb') as f:
                f.write(body)
            made[tag][name] = hashlib.sha256(body).digest()
    return made


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def main():
    src, site, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    made = versions(site, work)
    names = sorted(made['A'])
    served = os.path.join(work, 'site')
    shutil.rmtree(served, ignore_errors=True)
    publish = [sys.executable, os.path.join(src, 'tools', 'publish_site.py')]
    subprocess.run(publish + [os.path.join(work, 'A'), served], check=True)
    port = free_port()
    server = subprocess.Popen([sys.executable, os.path.join(src, 'tools', 'serve.py'), '--port',
                               str(port), served], stdout=subprocess.DEVNULL)
    try:
        for _ in range(100):
            try:
                socket.create_connection(('127.0.0.1', port), timeout=1).close()
                break
            except OSError:
                time.sleep(0.1)
        return run(port, names, made, publish, work, served)
    finally:
        server.terminate()
        server.wait()


def run(port, names, made, publish, work, served):
    which = {h: tag for tag, files in made.items() for h in files.values()}
    done = threading.Event()
    loads, problems, lock = {'A': 0, 'B': 0}, [], threading.Lock()

    def load(conn):
        cookie, got, tags = '', set(), []
        # The page and what it loads: not the page in one file, which is a page of its own, nor
        # the service worker, which checks each file it takes itself.
        for name in [''] + [n for n in names if not n.endswith('.html') and n != 'sw.js']:
            conn.request('GET', '/' + name, headers={'Cookie': cookie} if cookie else {})
            answer = conn.getresponse()
            body = answer.read()
            if not name:
                cookie = (answer.getheader('Set-Cookie') or '').split(';', 1)[0]
            tag = which.get(hashlib.sha256(body).digest()) if answer.status == 200 else None
            if tag is None:
                return f'/{name}: status {answer.status}, {len(body)} bytes of no version'
            got.add(tag)
            tags.append(f'{name}:{tag}')
        if len(got) > 1:
            return 'a load got files of both versions: ' + ' '.join(sorted(tags))
        return got.pop()

    def loader():
        conn = http.client.HTTPConnection('127.0.0.1', port, timeout=10)
        while not done.is_set():
            try:
                result = load(conn)
            except (OSError, http.client.HTTPException) as e:
                conn.close()
                result = f'{type(e).__name__}: {e}'
            with lock:
                if result in loads:
                    loads[result] += 1
                else:
                    problems.append(result)
        conn.close()

    threads = [threading.Thread(target=loader) for _ in range(LOADERS)]
    for t in threads:
        t.start()
    for k in range(SWAPS):
        time.sleep(SWAP_EVERY)
        subprocess.run(publish + [os.path.join(work, 'BA'[k % 2]), served], check=True)
    time.sleep(SWAP_EVERY)
    done.set()
    for t in threads:
        t.join()
    print(f'{SWAPS} new versions put in place during {sum(loads.values()) + len(problems)} loads: '
          f'{loads["A"]} of version A, {loads["B"]} of B, {len(problems)} mixed or failed')
    for p in problems[:5]:
        print('  ' + p)
    return 1 if problems or not loads['A'] or not loads['B'] else 0


sys.exit(main())
