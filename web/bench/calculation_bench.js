'use strict';
// Time per calculation: the fee rules built natively, the same rules in
// WebAssembly (the same C++ driver, calculation_bench.cpp, under Node.js),
// and the page's own path, engine.js's calculate() from JavaScript strings to
// JavaScript strings, on the driver's inputs. Runs the three in turn for
// several rounds, as this machine's speed wanders, and prints each round and
// the medians of the figures and of the ratios to native.
//   node calculation_bench.js NATIVE_DRIVER WASM_DRIVER_JS ENGINE_JS [ROUNDS]
const { execFileSync } = require('node:child_process');
const path = require('node:path');

const [native, wasm, engineJs, roundsText = '5'] = process.argv.slice(2);
const rounds = Number(roundsText);
const repetitions = 9;

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// "typed 1008.1\npasted 162572.8\n" -> { typed: 1008.1, pasted: 162572.8 }
function readDriver(file, args) {
    const out = execFileSync(file, args, { encoding: 'utf8' });
    return Object.fromEntries(out.trim().split('\n').map((line) => {
        const [name, ns] = line.split(' ');
        return [name, Number(ns)];
    }));
}

// As the driver times fees::calculate: about 0.2 s a repetition, the median.
function timeEngine(engine, cases) {
    let sink = 0;
    const runOnce = () => {
        for (const c of cases) {
            const shown = engine.calculate(c.page, c.direction, c.amount, c.fee);
            sink += shown.amount.length + shown.fee.length + shown.amountExplanation.length
                + shown.feeExplanation.length;
        }
    };
    let start = process.hrtime.bigint();
    runOnce();
    const once = Number(process.hrtime.bigint() - start) / 1e9;
    const times = [];
    const loops = Math.max(1, Math.floor(0.2 / Math.max(once, 1e-9)));
    for (let r = 0; r < repetitions; ++r) {
        start = process.hrtime.bigint();
        for (let i = 0; i < loops; ++i)
            runOnce();
        times.push(Number(process.hrtime.bigint() - start) / (loops * cases.length));
    }
    if (sink === 0)
        throw new Error('the engine wrote nothing');
    return median(times);
}

async function main() {
    const sets = JSON.parse(execFileSync(native, ['--cases'], { encoding: 'utf8', maxBuffer: 1 << 26 }));
    const engine = await require(path.resolve(engineJs))();
    const names = Object.keys(sets);
    const results = [];
    for (let round = 1; round <= rounds; ++round) {
        const result = { native: readDriver(native, []), wasm: readDriver(process.execPath, [wasm]), engine: {} };
        for (const name of names)
            result.engine[name] = timeEngine(engine, sets[name]);
        results.push(result);
        console.log(`round ${round}: ` + names.map((name) =>
            `${name} native ${result.native[name].toFixed(0)} ns, WebAssembly ${result.wasm[name].toFixed(0)} ns, `
            + `engine.js ${result.engine[name].toFixed(0)} ns`).join('; '));
    }
    console.log(`median of ${rounds} rounds, ns per calculation (ratios: median of the rounds' ratios, range):`);
    for (const name of names) {
        const of = (key) => results.map((result) => result[key][name]);
        const ratio = (key) => results.map((result) => result[key][name] / result.native[name]);
        const show = (values) => `${median(values).toFixed(2)} (${Math.min(...values).toFixed(2)} to ${Math.max(...values).toFixed(2)})`;
        console.log(`  ${name} (${sets[name].length} calculations): native ${median(of('native')).toFixed(0)}, `
            + `WebAssembly ${median(of('wasm')).toFixed(0)}, engine.js ${median(of('engine')).toFixed(0)}; `
            + `WebAssembly / native ${show(ratio('wasm'))}, engine.js / native ${show(ratio('engine'))}`);
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
