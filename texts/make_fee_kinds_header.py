#!/usr/bin/env python3
"""Writes the fee library's table of fee kinds from texts/texts.json: every
kind of 第十三条 and 第十四条 with its article, figures and scale, as the
constexpr data fees/other_fees.cpp reckons with.

    texts/make_fee_kinds_header.py TEXTS_JSON OUTPUT_HEADER
"""
import json
import sys
from pathlib import Path


def text(value):
    """A C++ string literal of UTF-8 text, with nothing that could end it early."""
    return json.dumps(value, ensure_ascii=False)


def whole(value, what):
    if not isinstance(value, int) or isinstance(value, bool) or value < 0:
        raise SystemExit(f'make_fee_kinds_header.py: {what} is not a whole number of yuan: {value!r}')
    return value


def main():
    source, output = Path(sys.argv[1]), Path(sys.argv[2])
    data = json.loads(source.read_text(encoding='utf-8'))['feeKinds']
    lines = ['// Written by texts/make_fee_kinds_header.py from texts/texts.json: edit that.',
             '#pragma once', '', '#include "fees/other_fee_kind.h"', '',
             'namespace fees::data {', '']
    scales = data['scales']
    for name, scale in scales.items():
        shares = ', '.join(f'{{{whole(above, name)}, {whole(rate, name)}}}'
                           for above, rate in scale['shares'])
        bounds = [above for above, _ in scale['shares']]
        if bounds != sorted(set(bounds)) or bounds[0] != scale['upTo']:
            raise SystemExit(f'make_fee_kinds_header.py: the brackets of {name} do not follow on')
        lines.append(f'inline constexpr ShareBracket {name.replace("-", "_")}Shares[] = {{{shares}}};')
        lines.append(f'inline constexpr FeeScale {name.replace("-", "_")}Scale{{{whole(scale["base"], name)}, '
                     f'{whole(scale["upTo"], name)}, {name.replace("-", "_")}Shares}};')
    lines += ['', 'inline constexpr OtherFeeKind kinds[] = {']
    seen = set()
    for group in data['groups']:
        for kind in group['kinds']:
            if kind['id'] in seen:
                raise SystemExit(f'make_fee_kinds_header.py: {kind["id"]} twice')
            seen.add(kind['id'])
            fields = [
                f'.id = {text(kind["id"])}',
                f'.group = {text(group["name"])}',
                f'.article = {text(group["article"])}',
                f'.item = {text(kind["item"])}',
                f'.name = {text(kind["name"])}',
                f'.fullName = {text(kind.get("fullName", kind["name"]))}',
                f'.amountName = {text(kind.get("amount", ""))}',
                f'.amountOptional = {text(kind.get("amountOptional", ""))}',
            ]
            if 'perCase' in kind:
                low, high = (whole(figure, kind['id']) for figure in kind['perCase'])
                if not 0 < low <= high:
                    raise SystemExit(f'make_fee_kinds_header.py: the range of {kind["id"]} is wrong')
                fields += [f'.perCaseFrom = {low}', f'.perCaseTo = {high}']
            if kind.get('localStandard'):
                fields.append('.localStandard = true')
            if 'scale' in kind:
                if kind['scale'] not in scales or 'amount' not in kind:
                    raise SystemExit(f'make_fee_kinds_header.py: the scale of {kind["id"]} is wrong')
                fields.append(f'.scale = &{kind["scale"].replace("-", "_")}Scale')
            elif 'amount' in kind or 'perCase' not in kind:
                raise SystemExit(f'make_fee_kinds_header.py: {kind["id"]} needs a scale or a fee per case')
            if 'share' in kind:
                numerator, denominator = (whole(part, kind['id']) for part in kind['share'])
                fields += [f'.shareNumerator = {numerator}', f'.shareDenominator = {denominator}']
            if 'cap' in kind:
                fields.append(f'.cap = {whole(kind["cap"], kind["id"])}')
            if group.get('acceptanceFee'):
                fields.append('.acceptanceFee = true')
            lines.append('    {' + ', '.join(fields) + '},')
    lines += ['};', '', '} // namespace fees::data', '']
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text('\n'.join(lines), encoding='utf-8')


if __name__ == '__main__':
    main()
