// A calculation laid out for a note, a letter or paper: the title with the
// regulation's name, the date, the calculator (and kind), each input with
// 元 and its digits grouped, the notes and warning, the breakdown one step a
// line, and that it is for reference only. The copied text is its lines; the
// printed page shows the same lines, written as text, never as markup.
'use strict';

const calculationSheet = (function () {
    // "1500000.5" is "1,500,000.5", "<10000" is "<10,000"; other text stays.
    const grouped = (figure) => figure.replace(/[0-9]+(\.[0-9]+)?/g, (number, decimals) =>
        number.slice(0, number.length - (decimals || '').length).replace(/\B(?=([0-9]{3})+$)/g, ',')
        + (decimals || ''));
    const inYuan = (figure) => grouped(figure) + (figure.endsWith('元') ? '' : '元');

    function today() {
        const now = new Date();
        return `${now.getFullYear()}年${now.getMonth() + 1}月${now.getDate()}日`;
    }

    // sheet: {calculator, kind (or ''), inputs: [{label, value, amount, usual}]
    // (an empty value left out; usual: a choice as it usually is), notes:
    // [line], warning, explanation, reference}.
    function lines(sheet) {
        const result = ['诉讼费用计算（依据《诉讼费用交纳办法》）', '计算日期：' + today(),
                        '计算器：' + sheet.calculator];
        if (sheet.kind)
            result.push('费用种类：' + sheet.kind);
        for (const input of sheet.inputs)
            if (input.value !== '')
                result.push(input.label + '：' + (input.amount ? inYuan(input.value) : input.value));
        result.push(...sheet.notes);
        if (sheet.warning && !sheet.notes.some((line) => line.includes(sheet.warning)))
            result.push('注意：' + sheet.warning);
        result.push('', '计算过程：', ...sheet.explanation.split('\n'), '', sheet.reference);
        return result;
    }

    // One line for a list of calculations: the calculator (and kind) and
    // each input given, a choice left as it usually is left out.
    function summary(sheet) {
        return [sheet.calculator, sheet.kind].filter((part) => part).join('·') + '：'
            + sheet.inputs.filter((input) => input.value !== '' && !input.usual)
                .map((input) => input.label + ' ' + (input.amount ? inYuan(input.value) : input.value))
                .join('，');
    }

    // The sheet on the printed page: the title a heading, each line a paragraph.
    function show(container, sheetLines) {
        container.replaceChildren(...sheetLines.filter((line) => line !== '').map((line, index) => {
            const element = document.createElement(index === 0 ? 'h2' : 'p');
            element.textContent = line;
            return element;
        }));
    }

    return Object.freeze({ lines, summary, show });
})();
