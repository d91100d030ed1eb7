// A calculation as the address's fragment, and back: the calculator, for
// 其他费用 the kind, the direction and the inputs, each a segment, e.g.
// "#财产案件/计算/标的=150000", "#财产案件/计算/本金=100000/利息=5000.5" or
// "#其他费用/侵害人格权的案件/计算/标的=150000/本地=300/减半=调解",
// percent-encoded. The fragment never leaves the browser. What it holds is
// only compared with the page's own names and figures, never run or written
// as markup: anything else is refused whole.
'use strict';

const calculationLink = (function () {
    const directions = { 计算: 'forward', 反算标的: 'reverse' };
    // The keys a link may give, the input each stands for; a line of claims
    // (分项相加) stands for itself, and only on the four calculators.
    const claims = ['本金', '利息', '违约金', '其他'];
    const amounts = { 标的: 'amount', 费用: 'fee', 本地: 'local', 变更前: 'previous',
                      ...Object.fromEntries(claims.map((name) => [name, name])) };
    const choices = {
        减半: { key: 'halving', values: { 调解: 'mediation', 简易: 'simplified', 反诉: 'counterclaim' } },
        审级: { key: 'instance', values: { 上诉: 'appeal', 再审: 'retrial' } },
    };
    // Longer than any calculation the page writes.
    const longest = 600;
    // The plain digits the amount reader hands the fee rules.
    const plainAmount = /^-?[0-9]{1,30}(\.[0-9]{1,20})?$/;

    const nameOf = (table, value) => Object.keys(table).find((name) => table[name] === value);

    // calculation: {page (the tab's label), kind (其他费用's kind, by name, or
    // absent), direction ('forward' or 'reverse'), inputs: {key: value}}.
    function write(calculation) {
        const segments = [calculation.page].map(encodeURIComponent);
        if (calculation.kind)
            segments.push(encodeURIComponent(calculation.kind));
        segments.push(encodeURIComponent(nameOf(directions, calculation.direction)));
        for (const [key, value] of Object.entries(calculation.inputs)) {
            if (value === '')
                continue;
            const choice = Object.keys(choices).find((name) => choices[name].key === key);
            const name = choice || nameOf(amounts, key);
            segments.push(encodeURIComponent(name) + '='
                          + encodeURIComponent(choice ? nameOf(choices[choice].values, value) : value));
        }
        return '#' + segments.join('/');
    }

    // What a fragment asks for: null where it asks for no calculation (none,
    // or a link to an element of the page, isElement(id)); {refused: true}
    // where it cannot be read as one; else the calculation, as write takes it.
    // pages: the calculators' labels; kinds: 其他费用's kinds, by name; other:
    // the label of 其他费用.
    function read(fragment, { isElement, pages, kinds, other }) {
        const raw = fragment.replace(/^#/, '');
        if (raw === '')
            return null;
        const refused = { refused: true };
        if (raw.length > longest)
            return refused;
        let segments;
        try {
            if (isElement(decodeURIComponent(raw)))
                return null;
            segments = raw.split('/').map((segment) => segment.split('=').map(decodeURIComponent));
        } catch (error) {
            return refused;
        }
        const single = () => { const parts = segments.shift() || ['']; return parts.length === 1 ? parts[0] : ''; };
        const page = single();
        if (!pages.includes(page))
            return refused;
        const calculation = { page, direction: '', inputs: {} };
        if (page === other) {
            calculation.kind = single();
            if (!kinds.includes(calculation.kind))
                return refused;
        }
        const direction = single();
        if (!Object.hasOwn(directions, direction))
            return refused;
        calculation.direction = directions[direction];
        for (const [name, value, ...rest] of segments) {
            if (rest.length || value === undefined)
                return refused;
            let key;
            let given;
            if (Object.hasOwn(choices, name) && Object.hasOwn(choices[name].values, value)) {
                key = choices[name].key;
                given = choices[name].values[value];
            } else if (Object.hasOwn(amounts, name) && plainAmount.test(value)
                       && !(page === other && claims.includes(name))) {
                key = amounts[name];
                given = value;
            } else {
                return refused;
            }
            if (Object.hasOwn(calculation.inputs, key))
                return refused;
            calculation.inputs[key] = given;
        }
        return calculation;
    }

    return Object.freeze({ write, read });
})();
