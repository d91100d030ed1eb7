#!/usr/bin/env python3
"""Time from navigation to a calculator that can calculate, in headless
Chromium: the site against a plain page with the same header and form and no
engine (cut from the site's own page, with web/bench/plain.js as its only
script), both served by scripts/serve-web.py's handler from
one local server. Every load is a first visit: the browser's cache and all
the origin keeps (its service worker, the worker's cache) are cleared before
each load, and no DevTools domain watches the loads. Loads alternate between
the two pages; the figure of a load is the startTime of the page's
'tessivar-engine-ready' mark. Prints the medians and their ratio, the median
of the ratios of neighbouring loads, and for information each page's
DOMContentLoaded.

    web/bench/navigation_bench.py SITE_DIR [--loads N]
"""
import argparse
import functools
import http.server
import re
import runpy
import shutil
import statistics
import tempfile
import threading
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

TOP = Path(__file__).resolve().parent.parent.parent


def start_server(root):
    handler = runpy.run_path(str(TOP / 'scripts/serve-web.py'))['SiteHandler']
    httpd = http.server.ThreadingHTTPServer(
        ('127.0.0.1', 0), functools.partial(handler, directory=str(root)))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in ('--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--window-size=1280,1024', f'--user-data-dir={profile}'):
        options.add_argument(flag)
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)


def load(driver, url, origin):
    """One first visit: milliseconds to the ready mark and to DOMContentLoaded."""
    driver.get('about:blank')
    driver.execute_cdp_cmd('Network.clearBrowserCache', {})
    driver.execute_cdp_cmd('Storage.clearDataForOrigin', {'origin': origin, 'storageTypes': 'all'})
    driver.get(url)
    deadline = time.monotonic() + 30
    while driver.execute_script('return document.documentElement.dataset.engine') != 'ready':
        if time.monotonic() > deadline:
            raise SystemExit(f'navigation_bench.py: {url} did not get ready')
        time.sleep(0.01)
    return driver.execute_script(
        "return [performance.getEntriesByName('tessivar-engine-ready')[0].startTime,"
        " performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd]")


def write_plain_page(site, folder):
    """The site's page up to the end of its calculators, its scripts replaced
    by plain.js, and its files taken from the site beside it."""
    page = (site / 'index.html').read_text(encoding='utf-8')
    head, found, _ = page.partition('</section>')
    if not found or 'src="engine.js"' not in head:
        raise SystemExit('navigation_bench.py: the site\'s page is not as expected')
    lines = [line for line in head.splitlines() if not line.startswith('<script ')]
    plain = '\n'.join(lines).replace('</head>', '<script src="plain.js" defer></script>\n</head>')
    plain = re.sub(r'(href|src)="(?!#|https?:)([^"]+)"', r'\1="../site/\2"', plain)
    plain = plain.replace('"../site/plain.js"', '"plain.js"')
    folder.mkdir()
    (folder / 'index.html').write_text(plain + '\n</section>\n</main>\n</body>\n</html>\n',
                                       encoding='utf-8')
    shutil.copy(TOP / 'web/bench/plain.js', folder / 'plain.js')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('site', type=Path)
    parser.add_argument('--loads', type=int, default=41)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as temp:
        root = Path(temp) / 'root'
        root.mkdir()
        (root / 'site').symlink_to(args.site.resolve())
        write_plain_page(args.site, root / 'plain')
        httpd = start_server(root)
        origin = f'http://127.0.0.1:{httpd.server_address[1]}'
        pages = {'site': f'{origin}/site/', 'plain': f'{origin}/plain/'}
        driver = start_browser(Path(temp) / 'profile')
        try:
            times = {name: [] for name in pages}
            for turn in range(args.loads + 1):
                for name, url in pages.items():
                    figures = load(driver, url, origin)
                    if turn > 0:  # the first of each warms the browser up
                        times[name].append(figures)
        finally:
            driver.quit()
            httpd.shutdown()

    ready = {name: statistics.median(t[0] for t in times[name]) for name in pages}
    loaded = {name: statistics.median(t[1] for t in times[name]) for name in pages}
    for name, label in (('plain', 'plain page, no engine'), ('site', 'the site')):
        spread = sorted(t[0] for t in times[name])
        print(f'  {label}: ready {ready[name]:.1f} ms (median of {args.loads} loads, '
              f'{spread[0]:.1f} to {spread[-1]:.1f}), DOMContentLoaded {loaded[name]:.1f} ms')
    # Each site load beside the plain load after it: the two share the machine's mood.
    pairs = sorted(s[0] / p[0] for s, p in zip(times['site'], times['plain']))
    print(f'  site / plain page, time to ready: {ready["site"] / ready["plain"]:.2f} '
          f'(median of the {len(pairs)} pairs\' ratios {statistics.median(pairs):.2f}, '
          f'middle half {pairs[len(pairs) // 4]:.2f} to {pairs[3 * len(pairs) // 4]:.2f})')


if __name__ == '__main__':
    main()
