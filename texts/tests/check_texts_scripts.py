#!/usr/bin/env python3
"""The scripts that read texts/texts.json: web/make_site.py, which writes the
credits and the other fees' kinds into the browser page, and
texts/make_ui_texts_header.py, which writes the window's texts as a C++ header.

    texts/tests/check_texts_scripts.py
"""
import html.parser
import importlib.util
import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOP = Path(__file__).resolve().parent.parent.parent
TEXTS = json.loads((TOP / 'texts/texts.json').read_text(encoding='utf-8'))


def load(path, name):
    found = importlib.util.spec_from_file_location(name, TOP / path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


make_site = load('web/make_site.py', 'make_site')


class Elements(html.parser.HTMLParser):
    """Every element of a piece of HTML, with its attributes and its text,
    in document order."""

    def __init__(self, markup):
        super().__init__(convert_charrefs=True)
        self.elements = []
        self.open = []
        self.feed(markup)
        self.close()

    def handle_starttag(self, tag, attrs):
        self.open.append({'tag': tag, 'attributes': dict(attrs), 'text': ''})
        self.elements.append(self.open[-1])

    def handle_endtag(self, tag):
        while self.open and self.open.pop()['tag'] != tag:
            pass

    def handle_data(self, data):
        for element in self.open:
            element['text'] += data

    def of(self, tag):
        return [element for element in self.elements if element['tag'] == tag]


class Credits(unittest.TestCase):
    def test_each_contact_line_once_and_the_reference_only_sentence_apart(self):
        lines, reference_only, thanks = make_site.read_credits(TEXTS)
        page = Elements(make_site.credits_html(lines, thanks))
        contact = TEXTS['credits']['contactLines']
        self.assertEqual([term['text'] + '：' + definition['text']
                          for term, definition in zip(page.of('dt'), page.of('dd'))],
                         [line['text'] for line in contact])
        self.assertEqual([link['attributes']['href'] for link in page.of('a')],
                         [line['link'] for line in contact if 'link' in line])
        halves = TEXTS['credits']['referenceOnly']
        self.assertEqual(reference_only, halves[0] + halves[1])
        for element in page.elements:
            for half in halves:
                self.assertNotIn(half.strip('，。'), element['text'])
        self.assertEqual(page.of('p')[0]['text'], TEXTS['credits']['acknowledgement'])

    def test_texts_are_escaped(self):
        markup = make_site.credits_html([('单位：<b>甲&乙</b>', 'https://example.org/?a=1&b="2"')], '谢<谢>')
        self.assertNotIn('<b>', markup)
        page = Elements(markup)
        self.assertEqual(page.of('dd')[0]['text'], '<b>甲&乙</b>')
        self.assertEqual(page.of('a')[0]['attributes']['href'], 'https://example.org/?a=1&b="2"')
        self.assertEqual(page.of('p')[0]['text'], '谢<谢>')


FEE_KINDS = {
    'groups': [
        {'name': '案件受理费', 'article': '第十三条', 'acceptanceFee': True, 'kinds': [
            {'id': 'divorce', 'name': '离婚案件', 'item': '第（二）项第1目', 'perCase': [50, 300],
             'localStandard': True, 'amount': '分割的财产总额', 'amountOptional': '不涉及财产分割的，不填',
             'scale': 'divorce'},
            {'id': 'labour', 'name': '劳动争议案件', 'item': '第（四）项', 'perCase': [10, 10]},
        ]},
        {'name': '申请费', 'article': '第十四条', 'acceptanceFee': False, 'kinds': [
            {'id': 'bankruptcy', 'name': '破产<案件>', 'fullName': '破产"案件"&', 'item': '第（六）项',
             'amount': '破产财产总额', 'scale': 'property', 'share': [1, 2], 'cap': 300000},
            {'id': 'half', 'name': '半', 'item': '第（九）项', 'perCase': [0.5, 2.5]},
        ]},
    ]
}

# The attributes each <option> of FEE_KINDS carries, and its text.
EXPECTED_OPTIONS = [
    ({'value': 'divorce', 'data-article': '第十三条第（二）项第1目', 'data-full-name': '离婚案件',
      'data-amount': '分割的财产总额', 'data-amount-optional': '不涉及财产分割的，不填',
      'data-range-from': '50', 'data-range-to': '300', 'data-local-standard': 'true',
      'data-acceptance': 'true', 'data-reversible': 'true'}, '离婚案件'),
    ({'value': 'labour', 'data-article': '第十三条第（四）项', 'data-full-name': '劳动争议案件',
      'data-fixed': '10', 'data-acceptance': 'true'}, '劳动争议案件'),
    ({'value': 'bankruptcy', 'data-article': '第十四条第（六）项', 'data-full-name': '破产"案件"&',
      'data-amount': '破产财产总额', 'data-reversible': 'true', 'data-cap': '300000',
      'data-share': '1/2'}, '破产<案件>'),
    ({'value': 'half', 'data-article': '第十四条第（九）项', 'data-full-name': '半',
      'data-range-from': '0.5', 'data-range-to': '2.5'}, '半'),
]


class OtherFeeKinds(unittest.TestCase):
    def test_each_kind_an_option_with_what_the_script_reads(self):
        page = Elements(make_site.other_fee_kinds_html(FEE_KINDS))
        self.assertEqual([group['attributes']['label'] for group in page.of('optgroup')],
                         ['案件受理费（第十三条）', '申请费（第十四条）'])
        options = page.of('option')
        self.assertEqual(len(options), len(EXPECTED_OPTIONS))
        for option, (attributes, text) in zip(options, EXPECTED_OPTIONS):
            with self.subTest(kind=attributes['value']):
                self.assertEqual(option['attributes'], attributes)
                self.assertEqual(option['text'], text)

    def test_every_kind_of_texts_json_under_its_group(self):
        markup = make_site.other_fee_kinds_html(TEXTS['feeKinds'])
        listed = []
        group = None
        for element in Elements(markup).elements:
            if element['tag'] == 'optgroup':
                group = element['attributes']['label']
            else:
                listed.append((group, element['attributes']['value']))
        self.assertEqual(listed, [(f'{group["name"]}（{group["article"]}）', kind['id'])
                                  for group in TEXTS['feeKinds']['groups'] for kind in group['kinds']])


class Filling(unittest.TestCase):
    CASES = [
        # template, fills, page or None where it is an error
        ('<p>{{a}}</p>', {'a': '甲'}, '<p>甲</p>'),
        ('<p>{{a}}</p>', {'a': '甲', 'other_fee_kinds': '<option>'}, '<p>甲</p>'),
        ('<p>{{a}}{{b}}</p>', {'a': '甲'}, None),
        ('<p>{{a}</p>', {'a': '甲'}, None),
    ]

    def test_fills(self):
        for template, fills, page in self.CASES:
            with self.subTest(template=template, fills=fills):
                if page is None:
                    with self.assertRaises(SystemExit):
                        make_site.filled(template, fills)
                else:
                    self.assertEqual(make_site.filled(template, fills), page)


class Header(unittest.TestCase):
    def generate(self, texts):
        with tempfile.TemporaryDirectory() as folder:
            source = Path(folder) / 'texts.json'
            source.write_text(json.dumps(texts, ensure_ascii=False), encoding='utf-8')
            out = Path(folder) / 'ui_texts.h'
            run = subprocess.run([sys.executable, str(TOP / 'texts/make_ui_texts_header.py'),
                                  '--texts', str(source), '--out', str(out)],
                                 capture_output=True, text=True)
            return run.returncode, run.stderr, out.read_text(encoding='utf-8') if out.exists() else ''

    def test_every_text_of_texts_json_is_in_the_header(self):
        status, errors, header = self.generate(TEXTS)
        self.assertEqual(status, 0, errors)
        texts = [text for page in TEXTS['calculators'] for text in page.values()]
        texts += [line['text'] for line in TEXTS['credits']['contactLines']]
        texts += TEXTS['credits']['referenceOnly'] + [TEXTS['credits']['acknowledgement']]
        for text in texts:
            self.assertIn(f'"{text}"', header)

    def test_a_link_the_text_shows_is_no_tool_tip(self):
        status, errors, header = self.generate(TEXTS)
        self.assertEqual(status, 0, errors)
        self.assertIn('email{"电邮：tessivar@example.org", nullptr}', header)
        self.assertIn('website{"网址：example.org/tessivar", "https://example.org/tessivar"}', header)

    def test_texts_it_refuses(self):
        def changed(change):
            texts = json.loads(json.dumps(TEXTS))
            change(texts)
            return texts

        cases = [
            ('a caption missing', lambda texts: texts['calculators'][0].pop('amountCaption'), 'amountCaption'),
            ('an empty caption', lambda texts: texts['calculators'][1].update(feeCaption=''), 'feeCaption'),
            ('a key twice', lambda texts: texts['calculators'][1].update(key='divorce'), 'divorce twice'),
            ('a key C++ cannot name', lambda texts: texts['credits']['contactLines'][0].update(key='e-mail'),
             'e-mail'),
            ('one half of the sentence', lambda texts: texts['credits'].update(referenceOnly=['说明：']),
             'referenceOnly'),
        ]
        for name, change, named in cases:
            with self.subTest(name):
                status, errors, _ = self.generate(changed(change))
                self.assertNotEqual(status, 0)
                self.assertIn(named, errors)

    def test_a_quote_or_a_backslash_stays_inside_the_literal(self):
        texts = json.loads(json.dumps(TEXTS))
        texts['calculators'][0]['tabCaption'] = '离婚"案件\\\n'
        status, errors, header = self.generate(texts)
        self.assertEqual(status, 0, errors)
        self.assertIn(r'"离婚\"案件\\\012"', header)


if __name__ == '__main__':
    unittest.main()
