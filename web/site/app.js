// The page around the fee rules: the calculator tabs, the two fields and
// their explanations, what is announced, and copying a calculation; and the
// fifth tab, the other fees of 第十三条 and 第十四条 by kind. Every figure,
// note and explanation comes from the compiled fee rules (engine.js), an
// amount typed as people write it ("1,500,000", "12.5万", "壹拾伍万元整") read
// by them too; this script only puts them where they are read.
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
    const printout = byId('printout');
    const fields = [
        { input: amount, caption: byId('amount-caption'), hint: byId('amount-hint'),
          explanation: byId('amount-explanation'), explanationText: byId('amount-explanation-text'),
          reading: readingNote(amount), captionKey: 'amountCaption',
          hintText: (noun) => '输入' + noun + '，单位为元' },
        { input: fee, caption: byId('fee-caption'), hint: byId('fee-hint'),
          explanation: byId('fee-explanation'), explanationText: byId('fee-explanation-text'),
          reading: readingNote(fee), captionKey: 'feeCaption',
          hintText: (noun) => '输入或显示' + noun + '，单位为元' },
    ];

    let currentTab = tabs.find((tab) => tab.getAttribute('aria-selected') === 'true') || tabs[0];
    let calculationText = '';
    // The field the last calculation wrote its figure into, while that
    // figure still follows from what is typed.
    let writtenField = null;
    const announce = announcer(status);
    // 分项相加 under the amount field (claims.js): an edit of its lines is an
    // edit of the amount.
    const claims = claimLines.create(amount, readingNote, () => edited(fields[0]));
    // The address of the calculation shown, '' while none is shown.
    let calculationAddress = '';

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

    // What a pair of live regions says: announce(text) says it, announce.clear()
    // empties both. They speak in turn, the other emptied: the same words
    // twice are then new text in a region that was empty, which a browser
    // reports as a change (the same text set again in one region it may not).
    function announcer(container) {
        const regions = Array.from(container.querySelectorAll('[role="status"]'));
        let speaking = 0;
        const say = (text) => {
            regions[speaking].textContent = '';
            speaking = (speaking + 1) % regions.length;
            regions[speaking].textContent = text;
        };
        say.clear = () => {
            for (const region of regions)
                region.textContent = '';
        };
        return say;
    }

    // Adds id to what describes input, or takes it out.
    function describedBy(input, id, on) {
        const ids = (input.getAttribute('aria-describedby') || '').split(' ')
            .filter((each) => each !== '' && each !== id);
        if (on)
            ids.push(id);
        input.setAttribute('aria-describedby', ids.join(' '));
    }

    // A note under a field: how its text was read ("读作 1500000元"), or why
    // it is not an amount, which marks the field invalid. The field is
    // described by it while it shows.
    function readingNote(input) {
        const note = document.createElement('p');
        note.id = input.id + '-reading';
        note.className = 'note reading';
        note.hidden = true;
        input.closest('.field').append(note);
        const show = (words, refused) => {
            note.textContent = words;
            note.hidden = words === '';
            note.classList.toggle('refused', refused);
            if (refused)
                input.setAttribute('aria-invalid', 'true');
            else
                input.removeAttribute('aria-invalid');
            describedBy(input, note.id, words !== '');
        };
        return { show, clear: () => show('', false) };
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
        describedBy(field.input, field.explanationText.id, describes && text !== '');
    }

    function clearCalculation() {
        for (const field of fields) {
            showExplanation(field, '', false);
            field.reading.clear();
        }
        claims.clearNotes();
        calculationText = '';
        writtenField = null;
        copyFallback.hidden = true;
        announce.clear();
        showAddress('');
        printout.replaceChildren();
    }

    // An edit after a calculation: the figure it wrote into the other field
    // no longer follows from what is typed, and goes with the explanations.
    function edited(field) {
        if (writtenField !== null && writtenField !== field)
            writtenField.input.value = '';
        clearCalculation();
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
        claims.offer(claimLines.pages.includes(tab.dataset.page), nounOf(tab.dataset.amountCaption));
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
        claims.empty();
        clearCalculation();
        otherFees.empty();
    }

    // A calculation as a sheet (sheet.js), put on the printed page; its
    // text is what is copied.
    function keepSheet(sheet) {
        const lines = calculationSheet.lines({ ...sheet, reference: referenceOnly });
        calculationSheet.show(printout, lines);
        return lines.join('\n');
    }

    // Plain text for a note or a letter, as the desktop copies it: the
    // calculator, both fields, how the text read was read or what of it was
    // left unread, any warning, how the written number was reached, and that
    // it is for reference only.
    function textOfCalculation(explanation, readFrom, howRead, unreadNote, warning, claimed) {
        if (explanation === '')
            return '';
        const notes = claimed ? [...claimed.notes] : [];
        if (howRead !== '')
            notes.push(nameOf(readFrom) + howRead);
        if (unreadNote !== '')
            notes.push('注意：' + nameOf(readFrom) + unreadNote);
        return keepSheet({ calculator: currentTab.textContent, kind: '', notes, warning, explanation,
                           inputs: inputsShown(claimed) });
    }

    // The inputs as a sheet lists them: the lines of claims added, if any, then both fields.
    const inputsShown = (claimed) => Object.entries(claimed ? claimed.parts : {})
        .map(([label, value]) => ({ label, value, amount: true }))
        .concat(fields.map((field) => ({ label: nameOf(field), value: field.input.value, amount: true })));

    // Each calculation shown goes into this device's history (history.js),
    // summed up in one line by sheet.js.
    const remember = (address, sheet) => recordCalculation(address, calculationSheet.summary(sheet));

    // Prints the calculation shown, laid out on one page by the print style.
    function printCalculation(text, say) {
        if (text === '')
            say('没有可打印的计算过程');
        else
            window.print();
    }

    // The field the calculation reads is read as people write an amount
    // first: refused, nothing is calculated and the figure the calculation
    // would write is emptied; read, the fee rules get its plain digits and
    // the field what they write back. The other field goes as typed. Forward,
    // the lines of claims filled in are added into the amount first; a line
    // refused is refused as a field is.
    async function calculate(direction) {
        let rules;
        try {
            rules = await engine;
        } catch (error) {
            return;
        }
        const forward = direction === 'forward';
        const [readFrom, written] = forward ? fields : [fields[1], fields[0]];
        clearCalculation();
        const claimed = forward ? claims.add(rules, nameOf(fields[0])) : null;
        // The notes under the lines push the buttons down: the one pressed stays in view.
        const keepInView = () => claimed && document.activeElement.scrollIntoView({ block: 'nearest' });
        if (claimed && claimed.refusal) {
            written.input.value = '';
            announce(claimed.refusal);
            keepInView();
            return;
        }
        const reading = rules.readAmount(readFrom.input.value);
        if (reading.error !== '') {
            written.input.value = '';
            const refusal = nameOf(readFrom) + reading.error;
            readFrom.reading.show(refusal, true);
            announce(refusal);
            return;
        }
        const shown = rules.calculate(currentTab.dataset.page, direction,
                                      forward ? reading.text : amount.value,
                                      forward ? fee.value : reading.text);
        amount.value = shown.amount;
        fee.value = shown.fee;
        writtenField = written;
        readFrom.reading.show(claimed ? claimed.sum : reading.note, false);
        const feeExplanation = claimed ? claimed.sum + '\n' + shown.feeExplanation : shown.feeExplanation;
        showExplanation(fields[0], shown.amountExplanation, forward);
        showExplanation(fields[1], feeExplanation, !forward);

        const unreadNote = forward ? shown.amountExplanation : shown.feeExplanation;
        // The number written, how the text read was read, what a marker in
        // the number's place stands for, what of the text read was left
        // unread, and a fee the page never charges.
        const words = [nameOf(written) + ' ' + written.input.value];
        if (claimed)
            words.push(...claimed.notes, claimed.sum);
        if (reading.note !== '')
            words.push(nameOf(readFrom) + reading.note);
        if (!forward && /^[<>]/.test(shown.amount))
            words.push(shown.amountExplanation);
        if (unreadNote !== '')
            words.push('注意：' + nameOf(readFrom) + unreadNote);
        // A marker's meaning may hold the warning already: said once.
        if (shown.warning !== '' && !words.some((part) => part.includes(shown.warning)))
            words.push(shown.warning);
        announce(words.join(' '));
        calculationText = textOfCalculation(
            forward ? feeExplanation : shown.amountExplanation, readFrom, reading.note, unreadNote,
            shown.warning, claimed);
        const fragment = calculationLink.write({
            page: currentTab.textContent, direction,
            inputs: claimed ? claimed.parts : { [forward ? 'amount' : 'fee']: reading.text },
        });
        showAddress(fragment);
        remember(fragment, { calculator: currentTab.textContent, kind: '', inputs: inputsShown(claimed) });
        keepInView();
    }

    // The address holds the calculation shown (fragment), or none ('') once
    // it is gone; replaced, so that calculating adds no history entry. A
    // fragment the page did not write (a link to an article) stays.
    function showAddress(fragment) {
        const page = location.href.split('#')[0];
        if (fragment !== '') {
            history.replaceState(history.state, '', page + fragment);
            calculationAddress = page + fragment;
        } else if (calculationAddress !== '') {
            if (location.href === calculationAddress)
                history.replaceState(history.state, '', page);
            calculationAddress = '';
        }
    }

    // Opens the calculation a link holds, and returns it; a fragment that
    // cannot be read as one leaves the page empty with a note. Nothing of it
    // is run or written as markup: it only chooses among the page's own names
    // and fills fields.
    function openLink(fragment = location.hash) {
        const calculation = calculationLink.read(fragment, {
            isElement: (id) => document.getElementById(id) !== null,
            pages: tabs.map((tab) => tab.textContent),
            kinds: otherFees.kindNames(),
            other: otherTab.textContent,
        });
        if (calculation === null)
            return null;
        const before = currentTab;
        const tab = tabs.find((each) => each.textContent === calculation.page);
        const read = calculation.direction === 'forward' ? 'amount' : 'fee';
        const given = Object.keys(calculation.inputs || {});
        // Claims are given alone, forward, to a calculator that takes them.
        const claimed = given.length > 0 && given.every((key) => claimLines.names.includes(key));
        if (!calculation.refused)
            selectTab(tab, false);
        const opened = calculation.refused ? false
            : tab === otherTab ? otherFees.open(calculation)
            : claimed ? read === 'amount' && claimLines.pages.includes(tab.dataset.page)
            : given.join() === read;
        if (!opened) {
            selectTab(before, false);
            announce(linkRefused);
            return null;
        }
        if (tab !== otherTab) {
            if (claimed)
                claims.fill(calculation.inputs);
            else
                claims.empty();
            fields[0].input.value = calculation.inputs.amount || '';
            fields[1].input.value = calculation.inputs.fee || '';
            calculate(calculation.direction);
        }
        return calculation;
    }

    // An entry of the history, opened as its link is, with the focus on the
    // button that calculates it, just above the result.
    function reopen(address) {
        const calculation = openLink(address);
        if (calculation === null)
            return;
        const button = calculation.direction === 'forward' ? 'calculate' : 'reverse';
        byId(currentTab === otherTab ? 'other-' + button : button).focus();
    }
    const linkRefused = '链接中的计算无法识别，未作计算。';

    // Copies text through the Clipboard API, else from the text selected in
    // a fallback (the box shown and its text area), and says how it went.
    async function copy(text, fallback, area, say, what = '计算过程') {
        if (text === '') {
            say('没有可复制的' + what);
            return;
        }
        try {
            await navigator.clipboard.writeText(text);
            fallback.hidden = true;
            say('已复制' + what);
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
        say(copied ? '已复制' + what : '浏览器不允许写入剪贴板，' + what + '已选中，请按 Ctrl+C 复制');
    }

    const copyCalculation = () => copy(calculationText, copyFallback, copyText, announce);
    const copyLink = () => copy(calculationAddress, copyFallback, copyText, announce, '链接');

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
        const readings = new Map(texts.map((input) => [input, readingNote(input)]));
        let text = '';
        let address = '';
        // The field the last calculation wrote its figure into, while that
        // figure still follows from what is chosen and typed.
        let written = null;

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
            written = null;
            for (const reading of readings.values())
                reading.clear();
            fallback.hidden = true;
            say.clear();
            showAddress('');
            address = '';
            printout.replaceChildren();
        }

        // Any edit, a kind or choice changed included: the figure the last
        // calculation wrote into another field goes with the result.
        function edited(input) {
            if (written !== null && written !== input)
                written.value = '';
            clearResult();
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
        // shown, how an amount typed was read, the reckoning, and that it is
        // for reference only.
        function textOf(result, notes) {
            return keepSheet({
                calculator: otherTab.textContent, kind: chosen().textContent, notes,
                warning: result.warning, explanation: result.explanation, inputs: inputsShown(),
            });
        }

        function inputsShown() {
            const amountOf = (input) => ({ label: labelOf(input), value: valueOf(input), amount: true });
            const chosenOf = (select) => ({ label: labelOf(select), amount: false, usual: select.value === '',
                                             value: shown(select) ? select.options[select.selectedIndex].textContent : '' });
            return [amountOf(otherAmount), amountOf(local), chosenOf(halving), chosenOf(instance),
                    amountOf(previous), amountOf(otherFee)];
        }

        async function calculateOther(direction) {
            let rules;
            try {
                rules = await engine;
            } catch (error) {
                return;
            }
            const forward = direction === 'forward';
            const writing = forward ? otherFee : otherAmount;
            const request = {
                kind: kind.value, direction, amount: valueOf(otherAmount), fee: otherFee.value,
                local: valueOf(local), halving: choiceOf(halving), instance: choiceOf(instance),
                previous: valueOf(previous),
            };
            clearResult();
            // Each amount filled in that the calculation reads is read as
            // people write it: refused, nothing is calculated; read, the fee
            // rules get its plain digits, and so does the field where they
            // differ from what was typed.
            const notes = [];
            for (const [key, input] of [['amount', otherAmount], ['local', local],
                                        ['previous', previous], ['fee', otherFee]]) {
                if (request[key] === '' || input === writing)
                    continue;
                const reading = rules.readAmount(request[key]);
                if (reading.error !== '') {
                    writing.value = '';
                    const refusal = labelOf(input) + reading.error;
                    readings.get(input).show(refusal, true);
                    say(refusal);
                    return;
                }
                request[key] = reading.text;
                if (reading.note !== '') {
                    input.value = reading.text;
                    readings.get(input).show(reading.note, false);
                    notes.push(labelOf(input) + reading.note);
                }
            }
            const result = rules.otherFee(request);
            if (result.error !== '') {
                // No figure: the one this calculation would have written is emptied.
                writing.value = '';
                say(result.error);
                return;
            }
            if (shown(otherAmount))
                otherAmount.value = result.amount;
            otherFee.value = result.fee;
            written = writing;
            showWithArticleLinks(explanationText, result.explanation);
            explanation.hidden = result.explanation === '';
            say([labelOf(writing) + ' ' + writing.value, ...notes, result.warning]
                .filter((words) => words !== '').join(' '));
            text = textOf(result, notes);
            const inputs = {};
            for (const key of ['amount', 'local', 'previous', 'fee', 'halving', 'instance'])
                if (request[key] !== '' && !(key === 'fee' && forward) && !(key === 'amount' && !forward))
                    inputs[key] = request[key];
            const fragment = calculationLink.write({ page: otherTab.textContent, kind: chosen().textContent,
                                                     direction, inputs });
            showAddress(fragment);
            address = calculationAddress;
            remember(fragment, { calculator: otherTab.textContent, kind: chosen().textContent,
                                 inputs: inputsShown() });
        }

        kind.addEventListener('change', () => {
            otherFee.value = '';
            edited(kind);
            showKind();
        });
        for (const select of [halving, instance])
            select.addEventListener('change', () => edited(select));
        for (const input of texts)
            input.addEventListener('input', () => edited(input));
        byId('other-calculate').addEventListener('click', () => calculateOther('forward'));
        reverseButton.addEventListener('click', () => calculateOther('reverse'));
        byId('other-copy').addEventListener('click', () => copy(text, fallback, area, say));
        byId('other-copy-link').addEventListener('click', () => copy(address, fallback, area, say, '链接'));
        byId('other-print').addEventListener('click', () => printCalculation(text, say));
        showKind();
        const inputOf = { amount: otherAmount, local, previous, fee: otherFee, halving, instance };
        return {
            kindNames: () => Array.from(kind.options, (option) => option.textContent),
            // Opens a link's calculation (the tab chosen): false, and the kind
            // left as it was, where it gives what its kind does not take.
            open(calculation) {
                const option = Array.from(kind.options)
                    .find((each) => each.textContent === calculation.kind);
                const before = kind.selectedIndex;
                kind.selectedIndex = option.index;
                showKind();
                const takes = Object.keys(calculation.inputs).every((key) => shown(inputOf[key]))
                    && (calculation.direction === 'forward' || !reverseButton.hidden);
                if (!takes) {
                    kind.selectedIndex = before;
                    showKind();
                    return false;
                }
                this.empty();
                for (const [key, value] of Object.entries(calculation.inputs))
                    inputOf[key].value = value;
                calculateOther(calculation.direction);
                return true;
            },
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
        field.input.addEventListener('input', () => edited(field));
    byId('calculate').addEventListener('click', () => calculate('forward'));
    byId('reverse').addEventListener('click', () => calculate('reverse'));
    byId('copy').addEventListener('click', copyCalculation);
    byId('copy-link').addEventListener('click', copyLink);
    byId('print').addEventListener('click', () => printCalculation(calculationText, announce));
    const otherFees = otherFeesCalculator();
    const recordCalculation = calculationHistory.start({ say: announcer(byId('history-status')), open: reopen });
    showPage(currentTab);
    openLink();
    // A link opened in a page already open; a link to an article is no calculation.
    window.addEventListener('hashchange', () => openLink());

    // A page kept by the worker of an older version: when the new version's
    // worker takes over with its files, the page says so and offers to
    // reload, and reloads only when asked, so that nothing typed is lost.
    function watchForNewVersion() {
        if (!navigator.serviceWorker.controller)
            return;  // the first visit: the worker takes over what is already new
        const reload = byId('update-reload');
        reload.addEventListener('click', () => location.reload());
        navigator.serviceWorker.addEventListener('controllerchange', () => {
            reload.hidden = false;
            byId('update-note').textContent = '新版本已就绪，重新载入本页即可使用。';
        }, { once: true });
    }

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
            watchForNewVersion();
            const register = () => navigator.serviceWorker.register('sw.js').catch(() => {});
            if (document.readyState === 'complete')
                register();
            else
                window.addEventListener('load', register, { once: true });
        }
    }
})();
