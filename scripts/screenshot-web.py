#!/usr/bin/env python3
"""Redraws the pictures of the browser edition in docs/: the property-case
calculator after 150000 and 计算, on a phone 360 CSS px wide and in a
desktop browser, taken in headless Chromium from the built site.

    scripts/screenshot-web.py [SITE_DIR] [OUT_DIR]

SITE_DIR is build-web/site by default (make web), OUT_DIR docs/."""
import sys
import tempfile
from pathlib import Path

TOP = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(TOP / 'web/tests'))
from check_browser import Page, Results, Server, start_chromium  # noqa: E402

# Width, height and pixel ratio of each picture; the phone's as a phone's.
VIEWS = {
    'screenshot-web-phone.png': {'width': 360, 'height': 780, 'deviceScaleFactor': 2, 'mobile': True},
    'screenshot-web-desktop.png': {'width': 1024, 'height': 700, 'deviceScaleFactor': 1, 'mobile': False},
}


def main():
    site = Path(sys.argv[1] if len(sys.argv) > 1 else TOP / 'build-web/site')
    out = Path(sys.argv[2] if len(sys.argv) > 2 else TOP / 'docs')
    server = Server(site)
    with tempfile.TemporaryDirectory() as profile:
        driver = start_chromium(profile)
        try:
            page = Page(driver, Results())
            for name, view in VIEWS.items():
                driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', view)
                page.load(server.url, name)
                page.calculate({'page': 'property', 'direction': 'forward', 'amount': '150000', 'fee': ''})
                page.wait_status('案件受理费 3300')
                (out / name).write_bytes(driver.get_screenshot_as_png())
                print(out / name)
        finally:
            driver.quit()
            server.stop()


if __name__ == '__main__':
    main()
