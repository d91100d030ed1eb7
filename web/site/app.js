// The page around the fee rules: the calculator tabs, the two fields and
// their explanations, what is announced, and copying a calculation. Every
// figure, note and explanation comes from the compiled fee rules
// (engine.js); this script only puts them where they are read.
'use strict';

(function () {
    const byId = (id) => document.getElementById(id);
    const tabs = Array.from(document.querySelectorAll('[role="tab"]'));
    const panel = byId('calculator');
    const amount = byId('amount');
    const fee = byId('fee');
    const status = byId('status');
    const copyFallback = byId('copy-fallback');
    const copyText = byId('copy-text');
    const referenceOnly = byId('reference-only').textContent;
    const fields = [
        { input: amount, caption: byId('amount-caption'), hint: byId('amount-hint'),
          explanation: byId('amount-explanation'), explanationText: byId('amount-explanation-text'),
          captionKey: 'amountCaption',
          hintText: (noun) => '输入' + noun + '，单位为元' },
        { input: fee, caption: byId('fee-caption'), hint: byId('fee-hint'),
          explanation: byId('fee-explanation'), explanationText: byId('fee-explanation-text'),
          captionKey: 'feeCaption',
          hintText: (noun) => '输入或显示' + noun + '，单位为元' },
    ];

    let currentTab = tabs.find((tab) => tab.getAttribute('aria-selected') === 'true') || tabs[0];
    let calculationText = '';
    let announcing = 0;

    const engine = typeof createFeeModule === 'function'
        ? createFeeModule() : Promise.reject(new Error('engine.js did not load'));
    engine.then(() => {
        document.documentElement.dataset.engine = 'ready';
        performance.mark('tessivar-engine-ready');
    }, () => {
        document.documentElement.dataset.engine = 'failed';
        announce('此浏览器无法运行计算程序，请换用较新的浏览器。');
    });

    // What a caption names: "执  行  费：" is "执行费".
    const nounOf = (caption) => caption.replace(/[ \u3000：]/g, '');
    const nameOf = (field) => nounOf(field.caption.textContent);

    function announce(text) {
        // Emptied first, so that the same words twice are announced twice.
        const turn = ++announcing;
        status.textContent = '';
        setTimeout(() => {
            if (turn === announcing)
                status.textContent = text;
        }, 100);
    }

    // An explanation is reached by Tab as well as by a screen reader's
    // reading, named after its field and described by its text: a paragraph
    // that takes the focus would otherwise be named by its own text and
    // heard twice, and a name alone would leave the text unsaid. A field is
    // described by its hint and, where its text was read only in part, by
    // that short note (the text, not the note's name); the whole breakdown
    // is heard where it stands.
    function showExplanation(field, text, describes) {
        field.explanationText.textContent = text;
        field.explanation.hidden = text === '';
        if (text === '') {
            field.explanation.removeAttribute('tabindex');
        } else {
            field.explanation.tabIndex = 0;
            field.explanation.setAttribute('aria-label', nameOf(field) + '的说明');
        }
        field.input.setAttribute('aria-describedby', field.hint.id
            + (describes && text !== '' ? ' ' + field.explanationText.id : ''));
    }

    function clearCalculation() {
        for (const field of fields)
            showExplanation(field, '', false);
        calculationText = '';
        copyFallback.hidden = true;
        announcing++;
        status.textContent = '';
    }

    function showPage(tab) {
        for (const field of fields) {
            const caption = tab.dataset[field.captionKey];
            field.caption.textContent = caption;
            // Named without the spaces and colon that align the captions.
            field.input.setAttribute('aria-label', nounOf(caption));
            field.hint.textContent = field.hintText(nounOf(caption));
        }
        byId('page-description').textContent = tab.dataset.description;
        panel.setAttribute('aria-labelledby', tab.id);
    }

    // Selecting another calculator empties both fields, as on the desktop.
    function selectTab(tab, focus) {
        if (focus)
            tab.focus();
        if (tab === currentTab)
            return;
        for (const other of tabs) {
            const selected = other === tab;
            other.setAttribute('aria-selected', String(selected));
            other.tabIndex = selected ? 0 : -1;
        }
        currentTab = tab;
        showPage(tab);
        amount.value = '';
        fee.value = '';
        clearCalculation();
    }

    // Plain text for a note or a letter, as the desktop copies it: the
    // calculator, both fields, what of the text read was left unread, how the
    // written number was reached, and that it is for reference only.
    function textOfCalculation(explanation, readFrom, unreadNote) {
        if (explanation === '')
            return '';
        const lines = [currentTab.textContent];
        for (const field of fields)
            lines.push(nameOf(field) + '：' + field.input.value);
        if (unreadNote !== '')
            lines.push('注意：' + nameOf(readFrom) + unreadNote);
        lines.push('', explanation, '', referenceOnly);
        return lines.join('\n');
    }

    async function calculate(direction) {
        let rules;
        try {
            rules = await engine;
        } catch (error) {
            return;
        }
        const shown = rules.calculate(currentTab.dataset.page, direction, amount.value, fee.value);
        amount.value = shown.amount;
        fee.value = shown.fee;
        const forward = direction === 'forward';
        showExplanation(fields[0], shown.amountExplanation, forward);
        showExplanation(fields[1], shown.feeExplanation, !forward);

        const [readFrom, written] = forward ? fields : [fields[1], fields[0]];
        const unreadNote = forward ? shown.amountExplanation : shown.feeExplanation;
        // The number written, what a marker in its place stands for, what of
        // the text read was left unread, and a fee the page never charges.
        const words = [nameOf(written) + ' ' + written.input.value];
        if (!forward && /^[<>]/.test(shown.amount))
            words.push(shown.amountExplanation);
        if (unreadNote !== '')
            words.push('注意：' + nameOf(readFrom) + unreadNote);
        if (shown.warning !== '')
            words.push(shown.warning);
        announce(words.join(' '));
        calculationText = textOfCalculation(
            forward ? shown.feeExplanation : shown.amountExplanation, readFrom, unreadNote);
        copyFallback.hidden = true;
    }

    async function copyCalculation() {
        if (calculationText === '') {
            announce('没有可复制的计算过程');
            return;
        }
        try {
            await navigator.clipboard.writeText(calculationText);
            copyFallback.hidden = true;
            announce('已复制计算过程');
            return;
        } catch (error) {
            // Refused, or no Clipboard API here: copied from a selected text.
        }
        copyText.value = calculationText;
        copyFallback.hidden = false;
        copyText.focus();
        copyText.select();
        let copied = false;
        try {
            copied = document.execCommand('copy');
        } catch (error) {
            copied = false;
        }
        announce(copied ? '已复制计算过程' : '浏览器不允许写入剪贴板，计算过程已选中，请按 Ctrl+C 复制');
    }

    for (const tab of tabs)
        tab.addEventListener('click', () => selectTab(tab, true));
    document.querySelector('[role="tablist"]').addEventListener('keydown', (event) => {
        const index = tabs.indexOf(currentTab);
        const next = {
            ArrowRight: index + 1, ArrowDown: index + 1, ArrowLeft: index - 1, ArrowUp: index - 1,
            Home: 0, End: tabs.length - 1,
        }[event.key];
        if (next === undefined)
            return;
        event.preventDefault();
        selectTab(tabs[(next + tabs.length) % tabs.length], true);
    });
    for (const field of fields)
        field.input.addEventListener('input', clearCalculation);
    byId('calculate').addEventListener('click', () => calculate('forward'));
    byId('reverse').addEventListener('click', () => calculate('reverse'));
    byId('copy').addEventListener('click', copyCalculation);
    showPage(currentTab);

    // Kept for use offline, where a worker may run: over http from localhost
    // or https. (From file:// the manifest could not be read and would be
    // reported as an error.) The worker is registered once the page has
    // loaded: on a first visit, fetching every file for it would otherwise
    // compete with the page's own.
    if (location.protocol === 'https:' || location.protocol === 'http:') {
        const manifest = document.createElement('link');
        manifest.rel = 'manifest';
        manifest.href = 'manifest.webmanifest';
        document.head.appendChild(manifest);
        if ('serviceWorker' in navigator && window.isSecureContext) {
            const register = () => navigator.serviceWorker.register('sw.js').catch(() => {});
            if (document.readyState === 'complete')
                register();
            else
                window.addEventListener('load', register, { once: true });
        }
    }
})();
