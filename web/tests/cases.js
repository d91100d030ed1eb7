'use strict';
// The calculations the browser edition is checked with: each row is one
// click, {name, page, direction, amount, fee}, the two field texts as typed.
// The other fees' rows (page "other") are the fee library's own table,
// fees/tests/other_fee_cases.json, each with its kind and choices and the
// figures it expects (`expect`). check_engine.js runs them all through the
// WebAssembly engine and the native fee rules; the rows marked browser: true
// are also typed into the page, which reads an amount as people write it
// (Module.readAmount) before it calculates: such a row says how each field
// the page reads is read (`reading`), and what the check does after the
// result (`then`).
const path = require('node:path');
const fs = require('node:fs');

const otherFeeTable = path.join(__dirname, '..', '..', 'fees', 'tests', 'other_fee_cases.json');

const pages = ['divorce', 'property', 'enforcement', 'preservation'];
const directions = ['forward', 'reverse'];

// Where each schedule changes bracket: the amounts a forward calculation
// switches at, and the fees a reverse one switches at (minimum fees, bracket
// starts and the preservation cap).
const bounds = {
    divorce: { amounts: [200000], fees: [100] },
    property: {
        amounts: [10000, 100000, 200000, 500000, 1000000, 2000000, 5000000, 10000000, 20000000],
        fees: [50, 2300, 4300, 8800, 13800, 22800, 46800, 81800, 141800],
    },
    enforcement: { amounts: [10000, 500000, 5000000, 10000000], fees: [50, 7400, 52400, 77400] },
    preservation: { amounts: [1000, 100000, 896000], fees: [30, 1020, 5000] },
};

// A whole bound and its neighbours, written as decimal texts (no float noise).
function around(bound) {
    return [
        ['-1 yuan', String(bound - 1)],
        ['-1 fen', `${bound - 1}.99`],
        ['', String(bound)],
        ['+1 fen', `${bound}.01`],
        ['+1 yuan', String(bound + 1)],
    ];
}

// Field texts tried on every page in both directions, in the field the
// calculation reads: [label, text].
const texts = [
    // Plain numbers, among them fees a bracket's rate puts on a rounding
    // halfway point, and fees of several decimals for the reverse side.
    ['zero', '0'],
    ['whole number', '150000'],
    ['number with fen', '123456.78'],
    ['three decimals', '100000.005'],
    ['halfway 10020', '10020'],
    ['halfway 10060', '10060'],
    ['halfway 200100', '200100'],
    ['halfway 200300', '200300'],
    ['halfway 10100', '10100'],
    ['halfway 1050', '1050'],
    ['halfway 1150', '1150'],
    ['fee decimals 100.005', '100.005'],
    ['fee decimals 1020.005', '1020.005'],
    ['fee decimals 7400.015', '7400.015'],
    ['above the preservation cap', '6000'],
    // Exactly halfway between two doubles, which reads as the even one, and
    // the same with a last non-zero digit far past the 800 digits kept, which
    // reads as the one above: divorce and preservation fees tell them apart.
    ['halfway between doubles', '200100.000000000014551915228366851806640625'],
    ['past halfway beyond 800 digits',
        '200100.000000000014551915228366851806640625' + '0'.repeat(900) + '1'],
    // Markers a reverse calculation writes, and look-alikes that are not.
    ['marker <200000', '<200000'],
    ['marker >896000', '>896000'],
    ['marker <10000', '<10000'],
    ['marker <1000', '<1000'],
    ['marker between blanks', ' \u3000<1000 '],
    ['marker then yuan', '<1000元'],
    ['not a marker <100000', '<100000'],
    ['full-width less-than', '＜1000'],
    // Partial reads.
    ['thousands separators', '1,500,000'],
    ['full-width comma', '1，500'],
    ['wan', '12.5万'],
    ['yuan', '150000元'],
    ['blank then yuan', '150000 元'],
    ['yuan between blanks', ' 150000\u3000元 '],
    ['text after the number', '150000abc'],
    ['text after yuan', '150000元整'],
    ['Chinese numerals', '壹拾伍万元整'],
    ['ambiguous wan', '一万五'],
    ['remainder of 20 characters', '1' + 'x'.repeat(20)],
    ['remainder of 21 characters', '1' + 'x'.repeat(21)],
    ['long remainder', '150000' + '余下的文字'.repeat(60)],
    ['no number', 'abc'],
    ['yuan alone', '元'],
    ['exponent', '1.5e5'],
    ['negative exponent', '15E-1'],
    ['D exponent', '1.5D5'],
    ['exponent mark without digits', '15e'],
    ['exponent sign without digits', '15e+'],
    ['leading point', '.5'],
    ['trailing point', '5.'],
    ['second point', '1.2.3'],
    ['plus sign', '+150000'],
    ['sign alone', '-'],
    ['hexadecimal', '&H1F4'],
    ['hexadecimal in lower case', '&h1f4'],
    ['hexadecimal then text', '&H1FZ'],
    ['64-bit hexadecimal', '&Hffffffffffffffff'],
    ['octal', '&O764'],
    ['radix mark without digits', '&H'],
    ['unknown radix mark', '&X1'],
    // Blanks, control characters and characters outside the BMP.
    ['blanks around', '  150000  '],
    ['ideographic spaces around', '\u3000150000\u3000'],
    ['ideographic space inside', '15\u30000000'],
    ['blanks inside', '1 5 0 0 0 0'],
    ['tab and line feed inside', '1\t5\n0\t'],
    ['carriage return after', '150000\r\n'],
    ['blanks only', ' \t '],
    ['ideographic space only', '\u3000'],
    ['lone surrogate after', '150000\ud800x'],
    ['emoji after', '150000😀'],
    ['direction override after', '150000\u202e元'],
    ['control character after', '150000\u0007'],
    // Full-width forms.
    ['full-width digits', '１５００００'],
    ['full-width wan', '１２.５万'],
    ['full-width point', '１２．５'],
    ['full-width minus', '－１５００００'],
    ['full-width plus', '＋１５００００'],
    ['full-width exponent', '１．５Ｅ５'],
    ['full-width hexadecimal', '＆Ｈ１Ｆ４'],
    ['full-width digits and yuan', '１５００００元'],
    // Huge and tiny numbers.
    ['1e15', '1e15'],
    ['1e300', '1e300'],
    ['30 digits', '123456789012345678901234567890'],
    ['40 digits', '9'.repeat(40)],
    ['15 nines', '999999999999999'],
    ['16 nines', '9999999999999999'],
    ['largest double', '1.7976931348623157e308'],
    ['just above the largest double', '1.7976931348623159e308'],
    ['309 digits', '1' + '0'.repeat(308)],
    ['subnormal 1e-310', '1e-310'],
    ['smallest subnormal', '4.9e-324'],
    ['below half the smallest subnormal', '2e-324'],
    ['1e-400', '1e-400'],
    ['401 decimals', '0.' + '0'.repeat(400) + '1'],
    ['255 hexadecimal digits', '&H1' + '0'.repeat(254)],
    // Out of range: 数值超出范围.
    ['1e400', '1e400'],
    ['-1e400', '-1e400'],
    ['huge exponent', '1e99999999999999999999999'],
    ['401 digits', '1' + '0'.repeat(400)],
    ['256 hexadecimal digits', '&H' + 'F'.repeat(256)],
    ['300 hexadecimal digits', '&H' + 'F'.repeat(300)],
    ['400 octal digits', '&O' + '7'.repeat(400)],
    ['1e400 then text', '1e400元整'],
    // Negative numbers and empty fields.
    ['-1', '-1'],
    ['-0', '-0'],
    ['-0.01', '-0.01'],
    ['-150000', '-150000'],
    ['-1e300', '-1e300'],
    ['empty', ''],
];

// Rows the browser check types into the page: every page, both directions,
// markers, amounts as people write them and texts that are not amounts, a
// number out of range; a result edited and a result calculated twice. Each
// is [name, {reading, then}]: reading names each field the page reads that
// is not read as typed, with the text it calculates with ({read}, noted as
// "读作 …元" where it differs from the text typed) or a part of the message
// that refuses it ({refusal}: no figure then); then is "edit" (the field
// read is edited after the result) or "again" (计算 or 反算标的 pressed a
// second time).
const notAnAmount = { refusal: '不是金额' };
const forBrowser = [
    ['divorce forward: amount 200000 +1 yuan', { then: 'edit' }],
    ['divorce reverse: fee 100', { then: 'again' }],
    ['divorce forward: 1e400', { reading: { amount: notAnAmount } }],
    ['divorce forward: wan', { reading: { amount: { read: '125000' } } }],
    ['divorce reverse: empty', { reading: { fee: { refusal: '没有填写' } } }],
    ['property forward: amount 1000000 -1 fen', {}],
    ['property reverse: fee 2300 +1 fen', { then: 'edit' }],
    ['property forward: full-width wan', { reading: { amount: { read: '125000' } } }],
    ['property forward: Chinese numerals', { reading: { amount: { read: '150000' } } }],
    ['property forward: 40 digits', { reading: { amount: { refusal: '过大' } } }],
    ['property forward: 1e15', { reading: { amount: notAnAmount } }],
    ['property reverse: -150000', {}],
    ['enforcement forward: thousands separators', { reading: { amount: { read: '1500000' } } }],
    ['enforcement forward: ideographic spaces around', { reading: { amount: { read: '150000' } } }],
    ['enforcement reverse: fee 50 -1 yuan', {}],
    ['enforcement reverse: ambiguous wan', { reading: { fee: { refusal: '可能有歧义' } } }],
    ['preservation forward: marker >896000', {}],
    ['preservation forward: text after the number', { reading: { amount: notAnAmount } }],
    ['preservation reverse: fee 5000', {}],
    ['preservation reverse: fee 5000 +1 yuan', {}],
    ['preservation reverse: full-width digits', { reading: { fee: { read: '150000' } } }],
    ['other forward: amount, Chinese numerals', { reading: { amount: { read: '150000' } } }],
    ['other forward: previous amount, Chinese numerals', { reading: { previous: { read: '150000' } } }],
    ['other forward: amount, latin-1 letter', { reading: { amount: notAnAmount } }],
];

// Claims the browser check types into the lines of 分项相加 (本金, 利息,
// 违约金, 其他; a line left out is left empty), each read as the page reads
// an amount, then added in exact decimals: [name, page, {line: text}, the
// total the fee is reckoned on or a part of the message that refuses a line].
const claimsForBrowser = [
    ['property: claims with 万, grouping, fen and numerals', 'property',
        { 本金: '12.5万', 利息: '1,234.56', 违约金: '壹仟元整', 其他: '0.44' }, { total: '127235' }],
    ['property: claims reaching the bound of 100000', 'property',
        { 本金: '99999.9', 其他: '0.1' }, { total: '100000' }],
    ['enforcement: claims 1 fen past the bound of 500000', 'enforcement',
        { 本金: '50万', 违约金: '0.01' }, { total: '500000.01' }],
    ['property: an ambiguous claim', 'property', { 本金: '100000', 利息: '一万五' }, { refusal: '利息中“万”' }],
    ['enforcement: a claim past the fen', 'enforcement', { 本金: '100000', 违约金: '100.005' },
        { refusal: '违约金最多写到分' }],
];

function claimRows() {
    return claimsForBrowser.map(([name, page, claims, sum]) => ({
        name: `claims, ${name}`, page, direction: 'forward', amount: '', fee: '', claims, sum }));
}

function row(page, direction, label, text) {
    const forward = direction === 'forward';
    return {
        name: `${page} ${direction}: ${label}`,
        page,
        direction,
        amount: forward ? text : '',
        fee: forward ? '' : text,
    };
}

// The other fees' table, every field a text ('' where the row leaves it out).
function otherFeeRows() {
    const table = JSON.parse(fs.readFileSync(otherFeeTable, 'utf8'));
    const rows = Array.isArray(table) ? table : table.cases;
    return rows.map((entry) => ({
        name: `other ${entry.direction || 'forward'}: ${entry.name}`,
        page: 'other',
        kind: entry.kind,
        direction: entry.direction || 'forward',
        amount: entry.amount ?? '',
        fee: entry.fee ?? '',
        local: entry.local ?? '',
        halving: entry.halving ?? '',
        instance: entry.instance ?? '',
        previous: entry.previous ?? '',
        expect: entry.expect || {},
    }));
}

// Texts the engine hands to the other fees' rules as UTF-8, beyond the
// table's: characters of two, three and four bytes and a lone surrogate, in
// every text the call takes. Native and engine must agree to the byte.
const otherFeeTexts = [
    ['full-width digits', '１５００００'],
    ['Chinese numerals', '壹拾伍万元整'],
    ['ideographic spaces around', '\u3000150000\u3000'],
    ['yuan', '150000元'],
    ['emoji after', '150000😀'],
    ['lone surrogate after', '150000\ud800'],
    ['latin-1 letter', '15000é'],
];

function otherFeeTextRows() {
    const rows = [];
    for (const [label, text] of otherFeeTexts) {
        const base = { page: 'other', direction: 'forward', amount: '', fee: '', local: '',
                       halving: '', instance: '', previous: '', expect: {} };
        rows.push({ ...base, name: `other forward: amount, ${label}`, kind: 'property', amount: text });
        rows.push({ ...base, name: `other reverse: fee, ${label}`, kind: 'property',
                    direction: 'reverse', fee: text });
        rows.push({ ...base, name: `other forward: local standard, ${label}`, kind: 'divorce', local: text });
        rows.push({ ...base, name: `other forward: previous amount, ${label}`, kind: 'property',
                    amount: '150000', previous: text });
        rows.push({ ...base, name: `other forward: kind, ${label}`, kind: text });
    }
    return rows;
}

// The other fees' rows the browser types: each kind forward and, where it
// has them, reversed, refused, and with each choice the page offers.
function otherFeeBrowserRows(rows) {
    const picked = new Set();
    const pick = (test) => {
        const found = rows.find((row) => !picked.has(row) && test(row));
        if (found)
            picked.add(found);
    };
    const refused = (row) => Boolean(row.expect.error);
    for (const kind of new Set(rows.map((row) => row.kind))) {
        pick((row) => row.kind === kind && row.direction === 'forward' && !refused(row));
        pick((row) => row.kind === kind && row.direction === 'reverse' && !refused(row));
    }
    pick(refused);
    for (const choice of ['local', 'halving', 'instance', 'previous'])
        pick((row) => row[choice] !== '' && !refused(row));
    return picked;
}

function cases() {
    const rows = [];
    for (const page of pages) {
        for (const bound of bounds[page].amounts) {
            for (const [offset, text] of around(bound))
                rows.push(row(page, 'forward', `amount ${bound} ${offset}`.trim(), text));
        }
        for (const bound of bounds[page].fees) {
            for (const [offset, text] of around(bound))
                rows.push(row(page, 'reverse', `fee ${bound} ${offset}`.trim(), text));
        }
        for (const direction of directions) {
            for (const [label, text] of texts)
                rows.push(row(page, direction, label, text));
        }
        // The field a calculation does not read changes nothing.
        rows.push({ name: `${page} forward: fee field holds text`, page,
                    direction: 'forward', amount: '150000', fee: 'x' });
        rows.push({ name: `${page} reverse: amount field holds text`, page,
                    direction: 'reverse', amount: 'x', fee: '3300' });
    }

    const others = otherFeeRows();
    for (const row of otherFeeBrowserRows(others))
        row.browser = true;
    rows.push(...others, ...otherFeeTextRows());

    const byName = new Map(rows.map((r) => [r.name, r]));
    for (const [name, what] of forBrowser) {
        if (!byName.has(name))
            throw new Error(`no case named ${name}`);
        Object.assign(byName.get(name), { browser: true }, what);
    }
    if (new Set(rows.map((r) => r.name)).size !== rows.length)
        throw new Error('case names are not unique');
    return rows;
}

module.exports = { cases, claimRows };
