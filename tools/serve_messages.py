"""What the class server tells the teacher, one table per language. The locale picks the table
the way the program's own --help does: the first of LC_ALL, LC_MESSAGES and LANG that is set
decides, Japanese when it starts with "ja"."""
import os

EN = {
    'usage': 'usage: ./run --web [--lan] [--port N]',
    'unknown': 'unknown argument: {arg}; usage: ./run --web [--lan] [--port N]',
    'port_missing': '--port needs a number, for example --port 8080',
    'port_invalid': 'not a port number (1 to 65535): {text}',
    'no_site': 'no page in {site}: ./run --web builds it there',
    'port_busy': 'port {port} is in use by another program; choose another with --port N',
    'cannot_serve': 'cannot serve on port {port}: {reason}',
    'local': 'Kaitentai in the browser: http://127.0.0.1:{port}/ (Ctrl+C stops the server)',
    'lan_head': 'Kaitentai for the class: pupils open this address in their browser '
                '(Ctrl+C stops the server)',
    'lan_none': 'Serving on port {port} of every network of this machine, but it has no network '
                'address: is it on the school network? (Ctrl+C stops the server)',
    'lan_help': 'If the pupils cannot open it: open port {port} in this PC\'s firewall (with ufw: '
                'sudo ufw allow {port}/tcp), and put the tablets on the same network (the address '
                'changes with the network).',
    'request_failed': 'a request failed and was dropped: {error}',
    'no_aiohttp': 'the class server needs the package python3-aiohttp: sudo apt-get install '
                  'python3-aiohttp (./run --web installs it)',
    'shed': 'too many connections at once (at most {limit}): closed {count}, the longest idle first',
    'dropped_slow': 'closed {count} connection(s) whose client took nothing for {seconds} s',
    'dropped_incomplete': 'closed {count} connection(s) whose request did not arrive whole within '
                          '{seconds} s',
}

JA = {
    'usage': '使い方: ./run --web [--lan] [--port 番号]',
    'unknown': '知らない引数です: {arg}。使い方: ./run --web [--lan] [--port 番号]',
    'port_missing': '--port のあとにポート番号を書いてください（例: --port 8080）',
    'port_invalid': 'ポート番号ではありません（1〜65535）: {text}',
    'no_site': '{site} にページがありません。./run --web がそこに作ります',
    'port_busy': 'ポート {port} はほかのプログラムが使っています。--port 番号 で別の番号を選んでください',
    'cannot_serve': 'ポート {port} で配信できません: {reason}',
    'local': 'ブラウザーで回転体を開くアドレス: http://127.0.0.1:{port}/ （Ctrl+C でサーバーを止めます）',
    'lan_head': 'クラスで使う回転体: 生徒はこのアドレスをブラウザーで開きます（Ctrl+C でサーバーを止めます）',
    'lan_none': 'このパソコンのすべてのネットワークのポート {port} で配信していますが、ネットワークの'
                'アドレスがありません。学校のネットワークにつながっていますか（Ctrl+C でサーバーを止めます）',
    'lan_help': '生徒が開けないときは、このパソコンのファイアウォールでポート {port} を開け（ufw なら '
                'sudo ufw allow {port}/tcp）、タブレットを同じネットワークにつないでください'
                '（アドレスはネットワークによって変わります）。',
    'request_failed': '要求の処理に失敗したので、その接続を切りました: {error}',
    'no_aiohttp': 'クラス用のサーバーにはパッケージ python3-aiohttp が要ります: sudo apt-get install '
                  'python3-aiohttp（./run --web が入れます）',
    'shed': '一度につながる数が多すぎます（最大 {limit}）: {count} 本の接続を、待ちの長いものから切りました',
    'dropped_slow': '{seconds} 秒のあいだ何も受け取らなかった接続を {count} 本切りました',
    'dropped_incomplete': '要求が {seconds} 秒のうちにそろわなかった接続を {count} 本切りました',
}


def table(environ=os.environ):
    for name in ('LC_ALL', 'LC_MESSAGES', 'LANG'):
        value = environ.get(name)
        if value:
            return JA if value.startswith('ja') else EN
    return EN
