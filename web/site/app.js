// The page around the fee rules: the calculator tabs, the two fields and
// their explanations, what is announced, and copying a calculation; and the
// fifth tab, the other fees of 第十三条 and 第十四条 by kind. Every figure,
// note and explanation comes from the compiled fee rules (engine.js); this
// script only puts them where they are read.
'use strict';

(function () {
    const byId = (id) => document.getElementById(id);
    const tabs = Array.from(document.querySelectorAll('[role="tab"]'));
    const panel = byId('calculator');
    const otherTab = byId('tab-other');
    const otherPanel = byId('other-calculator');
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
    const announce = announcer(status);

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

    // What a live region says: announce(text) says it, announce.clear()
    // empties the region and drops what was about to be said.
    function announcer(region) {
        let announcing = 0;
        const say = (text) => {
            // Emptied first, so that the same words twice are announced twice.
            const turn = ++announcing;
            region.textContent = '';
            setTimeout(() => {
                if (turn === announcing)
                    region.textContent = text;
            }, 100);
        };
        say.clear = () => {
            announcing++;
            region.textContent = '';
        };
        return say;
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
        announce.clear();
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
        const other = tab === otherTab;
        panel.hidden = other;
        otherPanel.hidden = !other;
        if (!other)
            showPage(tab);
        amount.value = '';
        fee.value = '';
        clearCalculation();
        otherFees.empty();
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
        // A marker's meaning may hold the warning already: said once.
        if (shown.warning !== '' && !words.some((part) => part.includes(shown.warning)))
            words.push(shown.warning);
        announce(words.join(' '));
        calculationText = textOfCalculation(
            forward ? shown.feeExplanation : shown.amountExplanation, readFrom, unreadNote);
        copyFallback.hidden = true;
    }

    // Copies text through the Clipboard API, else from the text selected in
    // a fallback (the box shown and its text area), and says how it went.
    async function copy(text, fallback, area, say) {
        if (text === '') {
            say('没有可复制的计算过程');
            return;
        }
        try {
            await navigator.clipboard.writeText(text);
            fallback.hidden = true;
            say('已复制计算过程');
            return;
        } catch (error) {
            // Refused, or no Clipboard API here: copied from a selected text.
        }
        area.value = text;
        fallback.hidden = false;
        area.focus();
        area.select();
        let copied = false;
        try {
            copied = document.execCommand('copy');
        } catch (error) {
            copied = false;
        }
        say(copied ? '已复制计算过程' : '浏览器不允许写入剪贴板，计算过程已选中，请按 Ctrl+C 复制');
    }

    const copyCalculation = () => copy(calculationText, copyFallback, copyText, announce);

    // Writes text into container, each "第…条" that names an article of the
    // regulation below a link to it; built of nodes, never parsed as HTML.
    function showWithArticleLinks(container, text) {
        container.replaceChildren();
        let last = 0;
        for (const match of text.matchAll(/第[〇一二三四五六七八九十百]+条/g)) {
            if (!document.getElementById(match[0]))
                continue;
            const link = document.createElement('a');
            link.href = '#' + match[0];
            link.textContent = match[0];
            container.append(text.slice(last, match.index), link);
            last = match.index + match[0].length;
        }
        container.append(text.slice(last));
    }

    // The fifth tab: one fee of 第十三条 or 第十四条, by kind. Each kind's
    // option says what it takes (make_site.py writes them from the kinds'
    // data): an amount, a range per case, whether it is an acceptance fee,
    // which halving, the instance and a changed claim apply to, and whether
    // its fee can be reversed into an amount.
    function otherFeesCalculator() {
        const kind = byId('other-kind');
        const amountField = byId('other-amount-field');
        const amountCaption = byId('other-amount-caption');
        const amountNote = byId('other-amount-note');
        const local = byId('other-local');
        const localField = byId('other-local-field');
        const localNote = byId('other-local-note');
        const acceptance = byId('other-acceptance');
        const halving = byId('other-halving');
        const instance = byId('other-instance');
        const previous = byId('other-previous');
        const previousField = byId('other-previous-field');
        const otherAmount = byId('other-amount');
        const otherFee = byId('other-fee');
        const feeCaption = byId('other-fee-caption');
        const kindNote = byId('other-kind-note');
        const reverseButton = byId('other-reverse');
        const explanation = byId('other-explanation');
        const explanationText = byId('other-explanation-text');
        const fallback = byId('other-copy-fallback');
        const area = byId('other-copy-text');
        const say = announcer(byId('other-status'));
        const texts = [otherAmount, local, previous, otherFee];
        let text = '';

        const chosen = () => kind.options[kind.selectedIndex] || kind.options[0];
        const shown = (element) => !element.closest('[hidden]');
        const valueOf = (input) => (shown(input) ? input.value : '');
        const choiceOf = (select) => (shown(select) ? select.value : '');
        const labelOf = (input) => document.querySelector(`label[for="${input.id}"]`).textContent;
        // A range per case, as "50元至300元"; none where the fee is one figure.
        const rangeOf = (data) => (data.rangeFrom && data.rangeTo && data.rangeFrom !== data.rangeTo
            ? `${data.rangeFrom}元至${data.rangeTo}元` : '');

        function note(element, words) {
            element.textContent = words;
            element.hidden = words === '';
        }

        function clearResult() {
            showWithArticleLinks(explanationText, '');
            explanation.hidden = true;
            text = '';
            fallback.hidden = true;
            say.clear();
        }

        // Shows the fields the kind chosen takes, with its captions and notes.
        function showKind() {
            const data = chosen().dataset;
            const takesAmount = data.amount !== undefined;
            const isAcceptance = data.acceptance === 'true';
            amountField.hidden = !takesAmount;
            amountCaption.textContent = data.amount || '';
            note(amountNote, data.amountOptional || '');
            const range = rangeOf(data);
            localField.hidden = range === '';
            note(localNote, range === '' ? '' : '每件交纳' + range + (data.localStandard === 'true'
                ? '，按当地规定的交纳标准（第十三条末款）；不填则显示范围'
                : '；填写本地的每件交纳标准，不填则显示范围'));
            acceptance.hidden = !isAcceptance;
            previousField.hidden = !(isAcceptance && takesAmount);
            feeCaption.textContent = isAcceptance ? '案件受理费' : '申请费';
            note(kindNote, [data.article || '', data.fullName || ''].filter((part) => part).join('：'));
            reverseButton.hidden = data.reversible !== 'true';
        }

        // Plain text for a note or a letter: the kind, every field and choice
        // shown, the reckoning, and that it is for reference only.
        function textOf(result) {
            const lines = [otherTab.textContent, labelOf(kind) + '：' + chosen().textContent];
            for (const input of [otherAmount, local])
                if (shown(input))
                    lines.push(labelOf(input) + '：' + input.value);
            for (const select of [halving, instance])
                if (shown(select))
                    lines.push(labelOf(select) + '：' + select.options[select.selectedIndex].textContent);
            for (const input of [previous, otherFee])
                if (shown(input))
                    lines.push(labelOf(input) + '：' + input.value);
            if (result.warning !== '')
                lines.push('注意：' + result.warning);
            lines.push('', result.explanation, '', referenceOnly);
            return lines.join('\n');
        }

        async function calculateOther(direction) {
            let rules;
            try {
                rules = await engine;
            } catch (error) {
                return;
            }
            const result = rules.otherFee({
                kind: kind.value, direction, amount: valueOf(otherAmount), fee: otherFee.value,
                local: valueOf(local), halving: choiceOf(halving), instance: choiceOf(instance),
                previous: valueOf(previous),
            });
            const forward = direction === 'forward';
            clearResult();
            if (result.error !== '') {
                // No figure: the one this calculation would have written is emptied.
                (forward ? otherFee : otherAmount).value = '';
                say(result.error);
                return;
            }
            if (shown(otherAmount))
                otherAmount.value = result.amount;
            otherFee.value = result.fee;
            showWithArticleLinks(explanationText, result.explanation);
            explanation.hidden = result.explanation === '';
            const written = forward ? otherFee : otherAmount;
            say([labelOf(written) + ' ' + written.value, result.warning]
                .filter((words) => words !== '').join(' '));
            text = textOf(result);
        }

        kind.addEventListener('change', () => {
            otherFee.value = '';
            clearResult();
            showKind();
        });
        for (const select of [halving, instance])
            select.addEventListener('change', clearResult);
        for (const input of texts)
            input.addEventListener('input', clearResult);
        byId('other-calculate').addEventListener('click', () => calculateOther('forward'));
        reverseButton.addEventListener('click', () => calculateOther('reverse'));
        byId('other-copy').addEventListener('click', () => copy(text, fallback, area, say));
        showKind();
        return {
            // Leaving the tab empties its fields, as leaving any calculator does.
            empty() {
                for (const input of texts)
                    input.value = '';
                clearResult();
            },
        };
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
    const otherFees = otherFeesCalculator();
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
