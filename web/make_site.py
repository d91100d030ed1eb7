#!/usr/bin/env python3
"""Writes the browser edition's site: the page from its template, with the
calculators' texts and the credits as the desktop program has them and the
regulation's full text, and beside it the style, the scripts, the engine, the
icons and a service worker that keeps every file for use offline.

    web/make_site.py --version VERSION --engine ENGINE_JS --out SITE_DIR [--zip ZIP]

--zip also packs the site as a download, its files in a folder
tessivar-VERSION-web, dated by SOURCE_DATE_EPOCH, else by the last commit,
so that the same source packs to the same bytes.
"""
import argparse
import hashlib
import html
import json
import re
import os
import shutil
import subprocess
import time
import zipfile
from pathlib import Path

TOP = Path(__file__).resolve().parent.parent
SOURCES = TOP / 'web' / 'site'

NUMERALS = '〇一二三四五六七八九十百'


def read_pages():
    """The four calculators as ui/pages/calculator_pages.cpp describes them, in tab order."""
    source = (TOP / 'ui/pages/calculator_pages.cpp').read_text(encoding='utf-8')
    pages = []
    for block in re.findall(r'\{\s*\.feeKind = (.*?)\.focusOrder', source, re.S):
        def field(name):
            found = re.search(r'\.' + name + r' = "([^"]*)"', block)
            if not found:
                raise SystemExit(f'make_site.py: no .{name} in a calculator page')
            return found.group(1)

        def caption(name):
            found = re.search(r'\.' + name + r' = \{"[^"]*", "([^"]*)"\}', block)
            if not found:
                raise SystemExit(f'make_site.py: no .{name} in a calculator page')
            return found.group(1)

        pages.append({
            'key': field('key'),
            'tab': field('tabCaption'),
            'description': field('tabDescription'),
            'amountCaption': caption('amountCaption'),
            'feeCaption': caption('feeCaption'),
        })
    if [page['key'] for page in pages] != ['divorce', 'property', 'enforcement', 'preservation']:
        raise SystemExit('make_site.py: the calculator pages are not the four expected')
    return pages


def read_credits():
    """The credits page's lines and its reference-only sentence, from ui/pages/credits_text.h."""
    source = (TOP / 'ui/pages/credits_text.h').read_text(encoding='utf-8')
    constants = dict(re.findall(r'inline constexpr const char (\w+)\[\] = "([^"]*)";', source))
    lines = []
    for text, link in re.findall(r'\{"Label\d+", \d+, \d+, ("[^"]*"|\w+)(?:, "([^"]*)")?\}', source):
        lines.append((text.strip('"') if text.startswith('"') else constants[text], link))
    thanks = re.search(r'\.name = "Label20",.*?\.text = "([^"]*)"', source, re.S)
    if len(lines) < 5 or 'referenceOnlyStart' not in constants or not thanks:
        raise SystemExit('make_site.py: the credits text is not where it was')
    return lines, constants['referenceOnlyStart'] + constants['referenceOnlyEnd'], thanks.group(1)


def credits_html(lines, thanks):
    items = []
    for text, link in lines:
        label, _, value = text.partition('：')
        if text.startswith('说明：'):
            continue  # the reference-only sentence stands on its own below
        if value.endswith('@example.org'):
            value = f'<a href="mailto:{html.escape(value)}">{html.escape(value)}</a>'
        elif link:
            value = f'<a href="{html.escape(link)}">{html.escape(value)}</a>'
        else:
            value = html.escape(value)
        items.append(f'<dt>{html.escape(label)}</dt><dd>{value}</dd>')
    return ('<dl class="contact">' + ''.join(items) + '</dl>\n'
            f'<p class="thanks">{html.escape(thanks)}</p>')


def regulation_html(text):
    """The regulation's lines: its title, chapters as headings with a table of
    contents, and every article a paragraph whose id is its number."""
    lines = [line.strip() for line in text.splitlines() if line.strip()]
    title, body = lines[0], lines[1:]
    toc, parts, articles = [], [], set()
    for line in body:
        number, _, rest = line.partition('　')
        if re.fullmatch(r'第[' + NUMERALS + r']+章', number):
            toc.append(f'<li><a href="#{number}">{html.escape(line)}</a></li>')
            parts.append(f'<h3 id="{number}">{html.escape(number)}　{html.escape(rest)}</h3>')
        elif re.fullmatch(r'第[' + NUMERALS + r']+条', number) and rest:
            if number in articles:
                raise SystemExit(f'make_site.py: {number} twice in the regulation')
            articles.add(number)
            parts.append(f'<p id="{number}"><a class="article" href="#{number}">{number}</a>'
                         f'　{html.escape(rest)}</p>')
        else:
            parts.append(f'<p>{html.escape(line)}</p>')
    if len(articles) < 50 or len(toc) < 8:
        raise SystemExit('make_site.py: the regulation has fewer articles or chapters than it should')
    return title, ('<nav class="toc" aria-label="目录"><ol>' + ''.join(toc) + '</ol></nav>\n'
                   + '\n'.join(parts))


def tabs_html(pages, selected):
    tabs = []
    for page in pages:
        chosen = page['key'] == selected
        tabs.append(
            f'<button type="button" role="tab" id="tab-{page["key"]}" aria-controls="calculator"'
            f' aria-selected="{"true" if chosen else "false"}" tabindex="{"0" if chosen else "-1"}"'
            f' data-page="{page["key"]}" data-description="{html.escape(page["description"])}"'
            f' data-amount-caption="{html.escape(page["amountCaption"])}"'
            f' data-fee-caption="{html.escape(page["feeCaption"])}">{html.escape(page["tab"])}</button>')
    return '\n'.join(tabs)


def source_date():
    if os.environ.get('SOURCE_DATE_EPOCH'):
        return int(os.environ['SOURCE_DATE_EPOCH'])
    try:
        return int(subprocess.run(['git', '-C', str(TOP), 'log', '-1', '--format=%ct'],
                                  capture_output=True, text=True, check=True).stdout)
    except (OSError, subprocess.CalledProcessError, ValueError):
        return 315532800  # 1980-01-01, the first date a zip file can hold


def write_zip(path, folder, files):
    date = time.gmtime(max(source_date(), 315532800))[:6]
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name in sorted(files):
            entry = zipfile.ZipInfo(f'{folder}/{name}', date_time=date)
            entry.external_attr = 0o100644 << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, files[name])


def field_html(name, caption):
    """A calculator field: its caption, the entry, and a hint for assistive technology
    (app.js fills it, and names the entry, per calculator); its explanation stands below
    the buttons."""
    return (f'<div class="field">\n'
            f'<label id="{name}-caption" for="{name}">{html.escape(caption)}</label>\n'
            f'<div class="entry">\n'
            f'<input id="{name}" type="text" inputmode="decimal" autocomplete="off"'
            f' autocapitalize="off" spellcheck="false"'
            f' aria-describedby="{name}-hint">\n'
            f'<span class="unit" aria-hidden="true">元</span>\n'
            f'</div>\n'
            f'<span id="{name}-hint" hidden></span>\n'
            f'</div>')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--version', required=True)
    parser.add_argument('--engine', required=True, type=Path)
    parser.add_argument('--out', required=True, type=Path)
    parser.add_argument('--zip', type=Path)
    args = parser.parse_args()

    pages = read_pages()
    first = next(page for page in pages if page['key'] == 'property')
    contact, reference_only, thanks = read_credits()
    title, regulation = regulation_html((TOP / 'resources/regulation.txt').read_text(encoding='utf-8'))

    out = args.out
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    files = {
        'style.css': (SOURCES / 'style.css').read_bytes(),
        'app.js': (SOURCES / 'app.js').read_bytes(),
        'engine.js': args.engine.read_bytes(),
        'icon.svg': (TOP / 'packaging/icons/scalable/apps/org.example.tessivar.svg').read_bytes(),
        'icon-256.png': (TOP / 'packaging/icons/256x256/apps/org.example.tessivar.png').read_bytes(),
        'manifest.webmanifest': (SOURCES / 'manifest.webmanifest').read_bytes(),
    }
    page = (SOURCES / 'index.html').read_text(encoding='utf-8')
    fills = {
        'version': args.version,
        'tabs': tabs_html(pages, first['key']),
        'description': html.escape(first['description']),
        'fields': field_html('amount', first['amountCaption']) + '\n'
                  + field_html('fee', first['feeCaption']),
        'regulation_title': html.escape(title),
        'regulation': regulation,
        'credits': credits_html(contact, thanks),
        'reference_only': html.escape(reference_only),
    }
    for name, value in fills.items():
        page = page.replace('{{' + name + '}}', value)
    if '{{' in page:
        raise SystemExit('make_site.py: a placeholder of index.html was not filled')
    files['index.html'] = page.encode('utf-8')

    # The worker's cache is named after every file it keeps, so that a new
    # site replaces the old one whole.
    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode() + b'\0' + files[name] + b'\0')
    worker = (SOURCES / 'sw.js').read_text(encoding='utf-8')
    worker = worker.replace('{{cache}}', f'tessivar-{args.version}-{digest.hexdigest()[:16]}')
    worker = worker.replace('{{files}}', json.dumps(['./'] + sorted(files)))
    files['sw.js'] = worker.encode('utf-8')

    for name, content in files.items():
        (out / name).write_bytes(content)
    if args.zip:
        write_zip(args.zip, f'tessivar-{args.version}-web', files)


if __name__ == '__main__':
    main()
