"""Debian's nginx serving a site on 127.0.0.1, started and stopped by the
browser check: in a folder of its own (its configuration, pid, logs and
temporary files), on a free port, in the foreground, as root or not.

    with Nginx(site, web/nginx/tessivar.conf) as server: ... server.url ...

With the sample configuration, its server block as a host would use it, only
`listen` and `root` pointed here; with none, nginx as it serves a folder
before anyone configures it: Last-Modified and no Cache-Control."""
import re
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request
from pathlib import Path

from served_process import ServedProcess

NGINX = '/usr/sbin/nginx'
WAIT = 15  # seconds nginx may take to answer on a slow machine

MAIN = """\
daemon off;
worker_processes 1;
pid {folder}/nginx.pid;
error_log {folder}/error.log;
events {{ worker_connections 64; }}
http {{
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log off;
    client_body_temp_path {folder}/body;
    proxy_temp_path {folder}/proxy;
    fastcgi_temp_path {folder}/fastcgi;
    uwsgi_temp_path {folder}/uwsgi;
    scgi_temp_path {folder}/scgi;
{site}
}}
"""

BARE = """\
server {{
    listen 127.0.0.1:{port};
    root {root};
}}
"""


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


def pointed_here(sample, port, root):
    """The sample's text with its listen lines on 127.0.0.1:port and its root at root."""
    text, listens = re.subn(r'^(\s*)listen\s+\S+;\n(\s*listen\s+\[::\]\S*;\n)?',
                            rf'\g<1>listen 127.0.0.1:{port};\n', sample, count=1, flags=re.M)
    text, roots = re.subn(r'^(\s*)root\s+\S+;', rf'\g<1>root {root};', text, count=1, flags=re.M)
    if listens != 1 or roots != 1:
        raise SystemExit('nginx_server.py: the sample configuration has no listen or root line')
    return text


class Nginx(ServedProcess):
    def __init__(self, site, sample=None):
        self.folder = Path(tempfile.mkdtemp(prefix='tessivar-nginx-'))
        # nginx's workers run as nobody when started as root: they must reach the site.
        self.folder.chmod(0o755)
        port = free_port()
        root = Path(site).resolve()
        block = pointed_here(Path(sample).read_text(), port, root) if sample \
            else BARE.format(port=port, root=root)
        config = self.folder / 'nginx.conf'
        config.write_text(MAIN.format(folder=self.folder, site=block))
        self.url = f'http://127.0.0.1:{port}/'
        self.process = subprocess.Popen(
            [NGINX, '-p', str(self.folder), '-c', str(config), '-e', str(self.folder / 'error.log')],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        deadline = time.monotonic() + WAIT
        while not self.answers():
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise SystemExit(f'nginx_server.py: nginx did not start: {self.errors()}')
            time.sleep(0.05)

    def answers(self):
        try:
            with urllib.request.urlopen(self.url, timeout=1):
                return True
        except urllib.error.HTTPError:
            return True
        except OSError:
            return False

    def errors(self):
        log = self.folder / 'error.log'
        return log.read_text() if log.exists() else ''

    def __exit__(self, *_):
        super().__exit__()
        shutil.rmtree(self.folder, ignore_errors=True)
