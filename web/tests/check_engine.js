'use strict';
// The browser edition's engine must give exactly the desktop's texts: every
// case of cases.js goes through the native fee rules (fee-probe --explain)
// and through engine.js, and every text must be the same string. The other
// fees' rows (page "other") must also give the figures their table expects.
//   node check_engine.js FEE_PROBE ENGINE_JS OUT_JSON
// OUT_JSON receives the cases with the native texts as `expected`, for the
// browser check.
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { cases } = require('./cases.js');

const calculatorFields = ['amount', 'fee', 'amountExplanation', 'feeExplanation', 'warning'];
const otherFields = ['amount', 'fee', 'explanation', 'warning', 'error'];
const otherRequest = ['kind', 'direction', 'amount', 'fee', 'local', 'halving', 'instance', 'previous'];
const isOther = (row) => row.page === 'other';
const fieldsOf = (row) => (isOther(row) ? otherFields : calculatorFields);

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
    let native;
    let module;
    try {
        native = await runNative(probe, rows);
        module = await require(path.resolve(engine))();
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

    const expected = rows.map((row, i) =>
        ({ ...row, expected: Object.fromEntries(fieldsOf(row).map((field) => [field, native[i][field]])) }));
    fs.writeFileSync(outJson, JSON.stringify(expected, null, 1) + '\n');
    if (rows.length === 0)
        console.error('the table of cases is empty');
    console.log(`${passed} passed, ${failed} failed`);
    return failed === 0 && rows.length > 0 ? 0 : 1;
}

main().then((code) => { process.exitCode = code; },
            (error) => { console.error(error); process.exitCode = 1; });
