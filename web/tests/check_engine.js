'use strict';
// The browser edition's engine must give exactly the desktop's texts: every
// case of cases.js goes through the native fee rules (fee-probe --explain)
// and through engine.js, and every text must be the same string. The other
// fees' rows (page "other") must also give the figures their table expects.
// The engine's reader of amounts as people write them (Module.readAmount)
// must read every row of the fee library's table of written amounts as it
// expects, and each field the page reads of a browser row as the row says.
// Claims are added (Module.addClaim) as the fee library's table of sums
// expects, and as each row of claims the browser types expects.
//   node check_engine.js FEE_PROBE ENGINE_JS OUT_JSON
// OUT_JSON receives the rows the browser types, each with the engine's
// readings of the fields the page reads (`readings`) and the native texts
// for what the page then hands the fee rules (`expected`; null where a
// reading refuses the text and nothing is calculated); the rows of claims
// also with each line's reading and the total or the whole refusal (`sum`).
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { cases, claimRows } = require('./cases.js');

const writtenAmountTable = path.join(__dirname, '..', '..', 'fees', 'tests', 'written_amount_cases.json');
const claimSumTable = path.join(__dirname, '..', '..', 'fees', 'tests', 'claim_sum_cases.json');

const calculatorFields = ['amount', 'fee', 'amountExplanation', 'feeExplanation', 'warning'];
const otherFields = ['amount', 'fee', 'explanation', 'warning', 'error'];
const otherRequest = ['kind', 'direction', 'amount', 'fee', 'local', 'halving', 'instance', 'previous'];
const isOther = (row) => row.page === 'other';
const fieldsOf = (row) => (isOther(row) ? otherFields : calculatorFields);

// The fields the page reads with Module.readAmount before it calculates: on
// the four calculators the one the calculation reads, on the other fees'
// each one filled in that the calculation does not replace, in the page's
// order (the first refused is the one the page names).
function fieldsReadByPage(row) {
    const forward = row.direction === 'forward';
    if (!isOther(row))
        return [forward ? 'amount' : 'fee'];
    return ['amount', 'local', 'previous', 'fee']
        .filter((field) => row[field] !== '' && field !== (forward ? 'fee' : 'amount'));
}

// What is wrong with a reading, as a row of a table of written amounts
// expects it ({read} or {refusal}); '' if nothing. Where the text is read,
// it is noted as "读作 READ元" wherever the text typed, trimmed, differs.
function readingFault(typed, reading, expected) {
    if ('refusal' in expected) {
        return reading.error.includes(expected.refusal) && reading.text === '' && reading.note === ''
            ? '' : `refused with ${JSON.stringify(expected.refusal)} expected`;
    }
    const note = typed.trim() === expected.read ? '' : `读作 ${expected.read}元`;
    return reading.text === expected.read && reading.note === note && reading.error === ''
        ? '' : `read as ${JSON.stringify(expected.read)} with the note ${JSON.stringify(note)} expected`;
}

// Each row of the fee library's table of written amounts through the engine.
function checkWrittenAmounts(module) {
    const table = JSON.parse(fs.readFileSync(writtenAmountTable, 'utf8'));
    let failed = 0;
    for (const entry of table.cases) {
        const reading = module.readAmount(entry.typed);
        const fault = readingFault(entry.typed, reading, entry);
        if (fault) {
            console.log(`FAIL written amount ${entry.name}: ${fault}\n  engine: ${JSON.stringify(reading)}`);
            ++failed;
        }
    }
    return { passed: table.cases.length - failed, failed };
}

// Each row of the fee library's table of sums of claims through the engine.
function checkClaimSums(module) {
    const table = JSON.parse(fs.readFileSync(claimSumTable, 'utf8'));
    let failed = 0;
    for (const entry of table.cases) {
        let sum = { total: '', error: '' };
        for (const [name, claim] of entry.claims) {
            sum = module.addClaim(sum.total, claim, name);
            if (sum.error !== '')
                break;
        }
        const right = 'refusal' in entry ? sum.error.includes(entry.refusal) && sum.total === ''
            : sum.error === '' && sum.total === entry.total;
        if (!right) {
            console.log(`FAIL sum of claims ${entry.name}: engine ${JSON.stringify(sum)}`);
            ++failed;
        }
    }
    return { passed: table.cases.length - failed, failed };
}

// A row of claims as the page adds it: each line filled in read, named
// after it, and added to the total; the first line refused stops it.
function addByPage(module, row) {
    const readings = {};
    let sum = { total: '', error: '' };
    for (const [name, typed] of Object.entries(row.claims)) {
        const reading = module.readAmount(typed);
        readings[name] = reading;
        sum = reading.error !== '' ? { total: '', error: name + reading.error }
            : module.addClaim(sum.total, reading.text, name);
        if (sum.error !== '')
            break;
    }
    const fault = 'refusal' in row.sum ? !sum.error.includes(row.sum.refusal)
        : sum.error !== '' || sum.total !== row.sum.total;
    return { readings, sum, faults: fault ? [`the claims added to ${JSON.stringify(sum)}`] : [],
             request: sum.error === '' ? { ...row, amount: sum.total } : null };
}

// A browser row as the page reads it: each field's reading, checked against
// the row's `reading` (a field it does not name is read as typed), and the
// request the page then makes, or null where a reading refuses the text.
function readByPage(module, row) {
    const readings = {};
    const faults = [];
    const request = { ...row };
    for (const field of fieldsReadByPage(row)) {
        const reading = module.readAmount(row[field]);
        const expected = (row.reading || {})[field] || { read: row[field].trim() };
        const fault = readingFault(row[field], reading, expected);
        if (fault)
            faults.push(`${field}: ${fault}\n  engine: ${JSON.stringify(reading)}`);
        readings[field] = reading;
        request[field] = reading.text;
    }
    const refused = Object.values(readings).some((reading) => reading.error !== '');
    return { readings, faults, request: refused ? null : request };
}

// As the other fees' table reads its `expect`: the figures whole, the error
// and the warning in part, the explanation as parts it holds.
function meetsExpectation(field, text, expected) {
    if (typeof text !== 'string')
        return false;
    if (field === 'amount' || field === 'fee')
        return text === expected;
    return [].concat(expected).every((part) => text.includes(part));
}

// A row as the probe reads it, one JSON line.
function requestLine(row) {
    const keys = isOther(row) ? otherRequest : ['direction', 'amount', 'fee'];
    return JSON.stringify({ page: row.page, ...Object.fromEntries(keys.map((key) => [key, row[key]]))
    }) + '\n';
}

// The row through the engine: the other fees' call, or the four calculators'.
function throughEngine(module, row) {
    if (isOther(row))
        return module.otherFee(row);
    return module.calculate(row.page, row.direction, row.amount, row.fee);
}

// One fee-probe for the whole table: a request per line in, an answer per line out.
function runNative(probe, rows) {
    return new Promise((resolve, reject) => {
        const child = spawn(probe, ['--explain'], {
            env: { ...process.env, QT_QPA_PLATFORM: process.env.QT_QPA_PLATFORM || 'offscreen' },
        });
        let out = '';
        let err = '';
        child.stdout.setEncoding('utf8').on('data', (chunk) => { out += chunk; });
        child.stderr.setEncoding('utf8').on('data', (chunk) => { err += chunk; });
        child.on('error', reject);
        child.on('close', (code, signal) => {
            const lines = out.split('\n').filter((line) => line !== '');
            if (code !== 0 || lines.length !== rows.length) {
                reject(new Error(`fee-probe ended with ${signal || code} after ${lines.length} `
                                 + `of ${rows.length} answers\n${err}`));
                return;
            }
            resolve(lines.map((line) => JSON.parse(line)));
        });
        child.stdin.on('error', () => {}); // a probe that died is reported on close
        child.stdin.end(rows.map(requestLine).join(''));
    });
}

async function main() {
    const [probe, engine, outJson] = process.argv.slice(2);
    if (!outJson) {
        console.error('usage: node check_engine.js FEE_PROBE ENGINE_JS OUT_JSON');
        return 2;
    }
    const rows = cases();
    let module;
    let onPage;
    let native;
    try {
        module = await require(path.resolve(engine))();
        onPage = rows.filter((row) => row.browser).map((row) => ({ row, ...readByPage(module, row) }))
            .concat(claimRows().map((row) => ({ row, ...addByPage(module, row) })));
        const requests = onPage.map((page) => page.request).filter((request) => request);
        native = await runNative(probe, [...rows, ...requests]);
    } catch (error) {
        console.error(error.message);
        console.log(`0 passed, ${rows.length} failed`);
        return 1;
    }

    let passed = 0;
    let failed = 0;
    for (let i = 0; i < rows.length; ++i) {
        const row = rows[i];
        let web;
        try {
            web = throughEngine(module, row);
        } catch (error) {
            web = { thrown: String(error) };
        }
        // For the four calculators an error is a request the probe refused;
        // the other fees answer a refused input with an error text of their own.
        const broken = web.thrown || (!isOther(row) && native[i].error);
        const differing = broken
            ? [web.thrown ? 'thrown' : 'error']
            : fieldsOf(row).filter((field) => native[i][field] !== web[field]);
        for (const field of differing) {
            console.log(`FAIL ${row.name}: ${field}\n  native: ${JSON.stringify(native[i][field])}\n`
                        + `  engine: ${JSON.stringify(web[field])}`);
        }
        const unexpected = broken ? [] : Object.entries(row.expect || {})
            .filter(([field, value]) => !meetsExpectation(field, web[field], value));
        for (const [field, value] of unexpected) {
            console.log(`FAIL ${row.name}: ${field}\n  expected: ${JSON.stringify(value)}\n`
                        + `  engine: ${JSON.stringify(web[field])}`);
        }
        if (differing.length || unexpected.length)
            ++failed;
        else
            ++passed;
    }

    for (const table of [checkWrittenAmounts(module), checkClaimSums(module)]) {
        passed += table.passed;
        failed += table.failed;
    }

    // The browser rows as the page reads them, with the native answers to
    // what it then hands the fee rules, in the order they were asked.
    let answer = rows.length;
    const forBrowser = onPage.map(({ row, readings, sum, faults, request }) => {
        for (const fault of faults)
            console.log(`FAIL ${row.name}, as the page reads it: ${fault}`);
        if (faults.length)
            ++failed;
        else
            ++passed;
        const texts = request ? native[answer++] : null;
        return { ...row, readings, ...(sum ? { sum } : {}),
                 expected: texts && Object.fromEntries(fieldsOf(row).map((field) => [field, texts[field]])) };
    });
    fs.writeFileSync(outJson, JSON.stringify(forBrowser, null, 1) + '\n');
    if (rows.length === 0 || forBrowser.length === 0)
        console.error('the table of cases is empty');
    console.log(`${passed} passed, ${failed} failed`);
    return failed === 0 && forBrowser.length > 0 ? 0 : 1;
}

main().then((code) => { process.exitCode = code; },
            (error) => { console.error(error); process.exitCode = 1; });
