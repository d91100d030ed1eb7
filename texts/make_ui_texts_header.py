#!/usr/bin/env python3
"""Writes the C++ header of the texts the desktop window shows, from the
"calculators" and "credits" sections of texts/texts.json, which the browser
edition's site is written from too (web/make_site.py):

    texts/make_ui_texts_header.py --texts texts/texts.json --out ui_texts.h

The header holds texts only; where each text stands stays in ui/pages/.
"""
import argparse
import json
import re
from pathlib import Path


class TextsError(Exception):
    pass


def cpp_string(text):
    """A C++ string literal of TEXT, UTF-8 as it is, with what a literal cannot
    hold escaped."""
    out = []
    for character in text:
        if character in '\\"':
            out.append('\\' + character)
        elif ord(character) < 0x20 or ord(character) == 0x7f:
            out.append(f'\\{ord(character):03o}')  # three digits: nothing after can extend it
        else:
            out.append(character)
    return '"' + ''.join(out) + '"'


def text_at(section, name, where):
    value = section.get(name) if isinstance(section, dict) else None
    if not isinstance(value, str) or not value:
        raise TextsError(f'{where}: "{name}" must be a text')
    return value


def identifier_at(section, name, where):
    value = text_at(section, name, where)
    if not re.fullmatch(r'[a-z][A-Za-z0-9]*', value):
        raise TextsError(f'{where}: "{name}" {value!r} must be a name C++ can use (letters and digits)')
    return value


def unique_keys(entries, where):
    keys = [identifier_at(entry, 'key', f'{where}[{index}]') for index, entry in enumerate(entries)]
    repeated = sorted({key for key in keys if keys.count(key) > 1})
    if repeated:
        raise TextsError(f'{where}: key {repeated[0]} twice')
    return keys


def tool_tip(line):
    """The line's link, where the text alone does not show where it leads (an
    address shortened to fit), else None."""
    link = line.get('link')
    if link is None:
        return None
    if not isinstance(link, str) or not link:
        raise TextsError(f'credits.contactLines {line.get("key")}: "link" must be a text')
    target = link.removeprefix('mailto:')
    return None if target in line['text'] else link


def calculators_part(calculators):
    if not isinstance(calculators, list) or not calculators:
        raise TextsError('"calculators" must be a list of the calculator pages, in tab order')
    keys = unique_keys(calculators, 'calculators')
    lines = ['// The calculator pages, in tab order, by their keys.',
             'struct CalculatorTexts',
             '{',
             '    const char *key;',
             '    const char *tabCaption;',
             '    const char *tabDescription;',
             '    const char *amountCaption;',
             '    const char *feeCaption;',
             '};',
             '',
             'namespace calculator {']
    for key, page in zip(keys, calculators):
        where = f'calculators {key}'
        values = [key] + [text_at(page, name, where) for name in
                          ('tabCaption', 'tabDescription', 'amountCaption', 'feeCaption')]
        lines.append(f'inline constexpr CalculatorTexts {key}{{'
                     + ', '.join(cpp_string(value) for value in values) + '};')
    lines += ['} // namespace calculator',
              '',
              'inline constexpr const CalculatorTexts *calculatorsInTabOrder[] = {'
              + ', '.join(f'&calculator::{key}' for key in keys) + '};']
    return lines


def credits_part(credits):
    if not isinstance(credits, dict):
        raise TextsError('"credits" must be an object')
    contact = credits.get('contactLines')
    if not isinstance(contact, list) or not contact:
        raise TextsError('credits: "contactLines" must be a list')
    keys = unique_keys(contact, 'credits.contactLines')
    reference_only = credits.get('referenceOnly')
    if (not isinstance(reference_only, list) or len(reference_only) != 2
            or not all(isinstance(half, str) and half for half in reference_only)):
        raise TextsError('credits: "referenceOnly" must be the sentence in two halves, '
                         'as the page breaks it')
    picture = credits.get('picture')
    exit_label = credits.get('exit')
    lines = ['namespace credits {',
             '',
             'struct ContactLine',
             '{',
             '    const char *text;',
             '    const char *toolTip; // the link, where the text does not show it whole',
             '};',
             '',
             'namespace contact {']
    for key, line in zip(keys, contact):
        text = text_at(line, 'text', f'credits.contactLines {key}')
        tip = tool_tip(line)
        lines.append(f'inline constexpr ContactLine {key}{{{cpp_string(text)}, '
                     f'{cpp_string(tip) if tip else "nullptr"}}};')
    lines += ['} // namespace contact',
              f'inline constexpr int contactLineCount = {len(keys)};',
              '',
              '// One sentence, which the page breaks between its phrases.',
              f'inline constexpr const char referenceOnlyStart[] = {cpp_string(reference_only[0])};',
              f'inline constexpr const char referenceOnlyEnd[] = {cpp_string(reference_only[1])};',
              'inline constexpr const char acknowledgement[] = '
              + cpp_string(text_at(credits, 'acknowledgement', 'credits')) + ';',
              'inline constexpr const char pictureName[] = '
              + cpp_string(text_at(picture, 'name', 'credits.picture')) + ';',
              'inline constexpr const char pictureDescription[] = '
              + cpp_string(text_at(picture, 'description', 'credits.picture')) + ';',
              'inline constexpr const char exitText[] = '
              + cpp_string(text_at(exit_label, 'text', 'credits.exit')) + ';',
              'inline constexpr const char exitName[] = '
              + cpp_string(text_at(exit_label, 'name', 'credits.exit')) + ';',
              'inline constexpr const char exitDescription[] = '
              + cpp_string(text_at(exit_label, 'description', 'credits.exit')) + ';',
              '',
              '} // namespace credits']
    return lines


def header(texts):
    lines = ['// Written by texts/make_ui_texts_header.py from texts/texts.json: edit that file.',
             '#pragma once',
             '',
             '// UTF-8 texts of the desktop window.',
             'namespace tessivar::texts {',
             '']
    lines += calculators_part(texts.get('calculators'))
    lines.append('')
    lines += credits_part(texts.get('credits'))
    lines += ['', '} // namespace tessivar::texts', '']
    return '\n'.join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--texts', required=True, type=Path)
    parser.add_argument('--out', required=True, type=Path)
    args = parser.parse_args()
    try:
        content = header(json.loads(args.texts.read_text(encoding='utf-8')))
    except (OSError, ValueError, TextsError) as error:
        raise SystemExit(f'make_ui_texts_header.py: {args.texts}: {error}')
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(content, encoding='utf-8', newline='\n')


if __name__ == '__main__':
    main()
