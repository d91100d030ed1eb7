#!/usr/bin/env python3
"""Writes the browser edition's site: the page from its template, with the
calculators' texts, the credits and the other fees' kinds from
texts/texts.json (which the desktop program's texts are written from too), the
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


def read_texts():
    """What the desktop window and the page both show: texts/texts.json."""
    try:
        return json.loads((TOP / 'texts/texts.json').read_text(encoding='utf-8'))
    except (OSError, ValueError) as error:
        raise SystemExit(f'make_site.py: texts/texts.json: {error}')


def text_of(entry, name, where):
    value = entry.get(name) if isinstance(entry, dict) else None
    if not isinstance(value, str) or not value:
        raise SystemExit(f'make_site.py: texts/texts.json: {where} has no text "{name}"')
    return value


def read_pages(texts):
    """The four calculators, in tab order."""
    pages = [{name: text_of(page, name, 'a calculator')
              for name in ('key', 'tabCaption', 'tabDescription', 'amountCaption', 'feeCaption')}
             for page in texts.get('calculators') or []]
    if [page['key'] for page in pages] != ['divorce', 'property', 'enforcement', 'preservation']:
        raise SystemExit('make_site.py: the calculator pages are not the four expected')
    return pages


def read_credits(texts):
    """The credits' contact lines as (text, link), the reference-only sentence
    whole, and the acknowledgement."""
    credits = texts.get('credits')
    lines = [(text_of(line, 'text', 'a contact line'), line.get('link'))
             for line in (credits or {}).get('contactLines') or []]
    halves = (credits or {}).get('referenceOnly')
    if not lines or not isinstance(halves, list) or len(halves) != 2:
        raise SystemExit('make_site.py: texts/texts.json has no contact lines or no reference-only sentence')
    return lines, ''.join(halves), text_of(credits, 'acknowledgement', 'the credits')


def credits_html(lines, thanks):
    """The contact lines as a list of terms ("电话" and what it is) and the
    acknowledgement; the reference-only sentence has a paragraph of its own in
    the page."""
    items = []
    for text, link in lines:
        label, colon, value = text.partition('：')
        if not colon:
            raise SystemExit(f'make_site.py: the contact line {text!r} names no field before "："')
        if link:
            value = f'<a href="{html.escape(link)}">{html.escape(value)}</a>'
        else:
            value = html.escape(value)
        items.append(f'<dt>{html.escape(label)}</dt><dd>{value}</dd>')
    return ('<dl class="contact">' + ''.join(items) + '</dl>\n'
            f'<p class="thanks">{html.escape(thanks)}</p>')


def figure(value):
    """A figure of texts/texts.json as the page's script reads it: 50, 0.5."""
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise SystemExit(f'make_site.py: texts/texts.json: {value!r} is not a figure')
    return str(int(value)) if float(value).is_integer() else repr(value)


def fee_kind_option(kind, group):
    """One kind of fee as an <option>, with what the page's script needs to
    know of it in data attributes."""
    where = f'the fee kind {kind.get("id")!r}'
    name = text_of(kind, 'name', where)
    attributes = [('value', text_of(kind, 'id', where)),
                  ('data-article', group['article'] + text_of(kind, 'item', where)),
                  ('data-full-name', kind.get('fullName') or name)]
    if 'amount' in kind:
        attributes.append(('data-amount', text_of(kind, 'amount', where)))
    if 'amountOptional' in kind:
        attributes.append(('data-amount-optional', text_of(kind, 'amountOptional', where)))
    if 'perCase' in kind:
        low, high = kind['perCase']
        if figure(low) == figure(high):
            attributes.append(('data-fixed', figure(low)))
        else:
            attributes += [('data-range-from', figure(low)), ('data-range-to', figure(high))]
    if kind.get('localStandard'):
        attributes.append(('data-local-standard', 'true'))
    if group.get('acceptanceFee'):
        attributes.append(('data-acceptance', 'true'))
    if 'scale' in kind:
        attributes.append(('data-reversible', 'true'))
    if 'cap' in kind:
        attributes.append(('data-cap', figure(kind['cap'])))
    if 'share' in kind:
        numerator, denominator = kind['share']
        attributes.append(('data-share', f'{figure(numerator)}/{figure(denominator)}'))
    return ('<option' + ''.join(f' {name}="{html.escape(value)}"' for name, value in attributes)
            + f'>{html.escape(name)}</option>')


def other_fee_kinds_html(fee_kinds):
    """The inner HTML of the <select> of the other fees: one <optgroup> a group
    of the regulation, e.g. "案件受理费（第十三条）", one <option> a kind."""
    groups = (fee_kinds or {}).get('groups')
    if not isinstance(groups, list) or not groups:
        raise SystemExit('make_site.py: texts/texts.json has no groups of fee kinds')
    parts = []
    for group in groups:
        label = f'{text_of(group, "name", "a group of fee kinds")}（{text_of(group, "article", "a group of fee kinds")}）'
        kinds = group.get('kinds')
        if not isinstance(kinds, list) or not kinds:
            raise SystemExit(f'make_site.py: the group {label} has no kinds')
        parts.append(f'<optgroup label="{html.escape(label)}">\n'
                     + '\n'.join(fee_kind_option(kind, group) for kind in kinds)
                     + '\n</optgroup>')
    return '\n'.join(parts)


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
            f' data-page="{page["key"]}" data-description="{html.escape(page["tabDescription"])}"'
            f' data-amount-caption="{html.escape(page["amountCaption"])}"'
            f' data-fee-caption="{html.escape(page["feeCaption"])}">{html.escape(page["tabCaption"])}</button>')
    return '\n'.join(tabs)


def filled(template, fills):
    """The template with each {{name}} replaced by its fill. A fill whose
    placeholder the template lacks is left unused; a placeholder left unfilled
    is an error."""
    for name, value in fills.items():
        template = template.replace('{{' + name + '}}', value)
    if '{{' in template:
        left = re.search(r'\{\{[^{}]*\}\}', template)
        raise SystemExit(f'make_site.py: the placeholder {left.group() if left else "{{"} '
                         'of index.html was not filled')
    return template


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

    texts = read_texts()
    pages = read_pages(texts)
    first = next(page for page in pages if page['key'] == 'property')
    contact, reference_only, thanks = read_credits(texts)
    title, regulation = regulation_html((TOP / 'resources/regulation.txt').read_text(encoding='utf-8'))

    out = args.out
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    files = {
        'style.css': (SOURCES / 'style.css').read_bytes(),
        'app.js': (SOURCES / 'app.js').read_bytes(),
        'link.js': (SOURCES / 'link.js').read_bytes(),
        'sheet.js': (SOURCES / 'sheet.js').read_bytes(),
        'history.js': (SOURCES / 'history.js').read_bytes(),
        'claims.js': (SOURCES / 'claims.js').read_bytes(),
        'engine.js': args.engine.read_bytes(),
        'icon.svg': (TOP / 'packaging/icons/scalable/apps/org.example.tessivar.svg').read_bytes(),
        'icon-256.png': (TOP / 'packaging/icons/256x256/apps/org.example.tessivar.png').read_bytes(),
        # A phone's home screen, its splash screen and the shape it cuts icons to.
        **{name: (TOP / 'web/icons' / name).read_bytes()
           for name in ('icon-192.png', 'icon-512.png', 'icon-maskable-512.png')},
        'manifest.webmanifest': (SOURCES / 'manifest.webmanifest').read_bytes(),
    }
    page = (SOURCES / 'index.html').read_text(encoding='utf-8')
    fills = {
        'version': args.version,
        'tabs': tabs_html(pages, first['key']),
        'description': html.escape(first['tabDescription']),
        'fields': field_html('amount', first['amountCaption']) + '\n'
                  + field_html('fee', first['feeCaption']),
        'regulation_title': html.escape(title),
        'regulation': regulation,
        'credits': credits_html(contact, thanks),
        'reference_only': html.escape(reference_only),
        'other_fee_kinds': other_fee_kinds_html(texts.get('feeKinds')),
    }
    files['index.html'] = filled(page, fills).encode('utf-8')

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
