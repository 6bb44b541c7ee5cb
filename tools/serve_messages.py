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
    'lan_help': 'If the pupils cannot open it: allow python3 through this PC\'s firewall, and put '
                'the tablets on the same network (the address changes with the network).',
    'request_failed': 'a request failed and was dropped: {error}',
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
    'lan_help': '生徒が開けないときは、このパソコンのファイアウォールで python3 を許可し、タブレットを同じ'
                'ネットワークにつないでください（アドレスはネットワークによって変わります）。',
    'request_failed': '要求の処理に失敗したので、その接続を切りました: {error}',
}


def table(environ=os.environ):
    for name in ('LC_ALL', 'LC_MESSAGES', 'LANG'):
        value = environ.get(name)
        if value:
            return JA if value.startswith('ja') else EN
    return EN
