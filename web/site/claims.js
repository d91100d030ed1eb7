// 分项相加: a case's claims (本金, 利息, 违约金, 其他), each on a line of its
// own, added by the fee rules in exact decimals into the amount the fee is
// reckoned on. The lines stand under the amount field, behind a button that
// opens them; while they are open the amount is their total, not typed.
// Built of nodes, never of markup.
'use strict';

const claimLines = (function () {
    // The link's names of the lines, which are also their captions.
    const names = ['本金', '利息', '违约金', '其他'];
    // The calculators whose amount is what a party claims: a suit's 标的 and
    // the sum to be enforced; not the property a divorce divides, nor what a
    // preservation holds.
    const pages = ['property', 'enforcement'];
    const blank = /^\s*$/;

    // "105000.5" is "105,000.5元", grouped as the copied calculation groups figures.
    function inYuan(plain) {
        const [whole, fraction] = plain.split('.');
        return whole.replace(/\B(?=([0-9]{3})+$)/g, ',') + (fraction ? '.' + fraction : '') + '元';
    }

    // amount: the field the total goes into; makeNote(input): the note under
    // a line ({show(words, refused), clear()}); edited(): called on any
    // change of the lines, which the total written no longer follows.
    function create(amount, makeNote, edited) {
        const field = amount.closest('.field');
        const box = document.createElement('div');
        box.className = 'claims';
        const toggle = document.createElement('button');
        toggle.type = 'button';
        toggle.id = amount.id + '-claims-toggle';
        toggle.className = 'claims-toggle';
        toggle.textContent = '分项相加';
        const group = document.createElement('div');
        group.id = amount.id + '-claims';
        group.setAttribute('role', 'group');
        group.hidden = true;
        toggle.setAttribute('aria-controls', group.id);
        toggle.setAttribute('aria-expanded', 'false');
        box.append(toggle, group);
        field.append(box);

        const lines = names.map((name, index) => {
            const line = document.createElement('div');
            line.className = 'field claim';
            const label = document.createElement('label');
            // The amount's entry again: the same kind of field, with its 元.
            const entry = amount.parentElement.cloneNode(true);
            const input = entry.querySelector('input');
            input.id = `${amount.id}-claim-${index}`;
            input.value = '';
            input.removeAttribute('aria-label');
            input.removeAttribute('aria-describedby');
            label.htmlFor = input.id;
            label.textContent = name;
            line.append(label, entry);
            group.append(line);
            input.addEventListener('input', () => {
                amount.value = '';
                edited();
            });
            return { name, input, note: makeNote(input) };
        });

        const isOpen = () => !group.hidden;
        function open(opened) {
            group.hidden = !opened;
            toggle.setAttribute('aria-expanded', String(opened));
            amount.readOnly = opened;
        }
        // Opening moves what the amount field holds to 本金; closing empties
        // the lines, and the amount is typed again.
        toggle.addEventListener('click', () => {
            if (isOpen()) {
                for (const line of lines)
                    line.input.value = '';
            } else if (!blank.test(amount.value)) {
                lines[0].input.value = amount.value;
                amount.value = '';
            }
            open(!isOpen());
            edited();
        });

        return {
            // Offered where the amount is what claims add up to, named after
            // the amount's caption; elsewhere closed, emptied and hidden.
            offer(offered, noun) {
                box.hidden = !offered;
                group.setAttribute('aria-label', noun + '分项');
                if (!offered || isOpen())
                    this.empty();
            },
            empty() {
                for (const line of lines) {
                    line.input.value = '';
                    line.note.clear();
                }
                open(false);
            },
            clearNotes() {
                for (const line of lines)
                    line.note.clear();
            },
            // The lines a link gives, by name ({本金: '100000'}), opened.
            fill(claims) {
                this.empty();
                open(true);
                for (const line of lines)
                    line.input.value = claims[line.name] || '';
            },
            // null while no line is filled in; else {refusal} for the first
            // line that is no amount or that the total cannot take, shown under
            // it; else the total (plain digits), written into the amount field,
            // with {parts: {name: plain digits}, notes: how a line was read,
            // sum: "本金 100,000元 + 利息 5,000.5元 = 诉讼标的 105,000.5元"}.
            add(rules, noun) {
                const filled = isOpen() ? lines.filter((line) => !blank.test(line.input.value)) : [];
                if (filled.length === 0)
                    return null;
                let total = '';
                const parts = {};
                const notes = [];
                for (const line of filled) {
                    const reading = rules.readAmount(line.input.value);
                    const sum = reading.error !== '' ? { total: '', error: line.name + reading.error }
                        : rules.addClaim(total, reading.text, line.name);
                    if (sum.error !== '') {
                        line.note.show(sum.error, true);
                        return { refusal: sum.error };
                    }
                    // Read as the amount field is: rewritten with the plain digits, noted.
                    line.note.show(reading.note, false);
                    if (reading.note !== '') {
                        line.input.value = reading.text;
                        notes.push(line.name + reading.note);
                    }
                    total = sum.total;
                    parts[line.name] = reading.text;
                }
                amount.value = total;
                const sum = Object.entries(parts).map(([name, plain]) => name + ' ' + inYuan(plain)).join(' + ')
                    + ' = ' + noun + ' ' + inYuan(total);
                return { total, parts, notes, sum };
            },
        };
    }

    return Object.freeze({ names, pages, create });
})();
