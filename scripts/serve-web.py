#!/usr/bin/env python3
"""Serves the browser edition's site on this machine alone (127.0.0.1),
prints its address, and serves until stopped:

    scripts/serve-web.py [SITE_DIR] [--port PORT]

PORT 0 (the default) takes a free port. Files are served as any static web
server serves them, with the types a browser needs for the manifest and the
service worker, and asked to be checked again on each load."""
import argparse
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        '.js': 'text/javascript',
        '.css': 'text/css',
        '.html': 'text/html; charset=utf-8',
        '.webmanifest': 'application/manifest+json',
        '.svg': 'image/svg+xml',
    }

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('site', nargs='?', default='build-web/site')
    parser.add_argument('--port', type=int, default=0)
    args = parser.parse_args()
    handler = functools.partial(SiteHandler, directory=args.site)
    with http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler) as server:
        print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            sys.exit(0)


if __name__ == '__main__':
    main()
