'use strict';
// The browser edition's engine must give exactly the desktop's texts: every
// case of cases.js goes through the native fee rules (fee-probe --explain)
// and through engine.js, and all four texts must be the same strings.
//   node check_engine.js FEE_PROBE ENGINE_JS OUT_JSON
// OUT_JSON receives the cases with the native texts as `expected`, for the
// browser check.
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { cases } = require('./cases.js');

const fields = ['amount', 'fee', 'amountExplanation', 'feeExplanation', 'warning'];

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
        child.stdin.end(rows.map(({ page, direction, amount, fee }) =>
            JSON.stringify({ page, direction, amount, fee }) + '\n').join(''));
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
        const { name, page, direction, amount, fee } = rows[i];
        let web;
        try {
            web = module.calculate(page, direction, amount, fee);
        } catch (error) {
            web = { error: String(error) };
        }
        const differing = native[i].error || web.error
            ? ['error']
            : fields.filter((field) => native[i][field] !== web[field]);
        for (const field of differing) {
            console.log(`FAIL ${name}: ${field}\n  native: ${JSON.stringify(native[i][field])}\n`
                        + `  engine: ${JSON.stringify(web[field])}`);
        }
        if (differing.length)
            ++failed;
        else
            ++passed;
    }

    const expected = rows.map((row, i) =>
        ({ ...row, expected: Object.fromEntries(fields.map((field) => [field, native[i][field]])) }));
    fs.writeFileSync(outJson, JSON.stringify(expected, null, 1) + '\n');
    if (rows.length === 0)
        console.error('the table of cases is empty');
    console.log(`${passed} passed, ${failed} failed`);
    return failed === 0 && rows.length > 0 ? 0 : 1;
}

main().then((code) => { process.exitCode = code; },
            (error) => { console.error(error); process.exitCode = 1; });
