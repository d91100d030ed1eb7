// This device's history: the latest 50 calculations, newest first, each its
// address (link.js), a summary and its time, kept in the browser's storage
// under one key and never sent anywhere. Storage refused, full or unreadable
// leaves the calculator working, the history kept while the page is open and
// a note saying so once. Stored text goes into the page as text only.
'use strict';

const calculationHistory = (function () {
    const key = 'tessivar-history';
    const version = 1;
    const most = 50;
    const kept = '，计算历史只保留到关闭本页为止。';
    const byId = (id) => document.getElementById(id);
    const isEntry = (entry) => typeof entry?.time === 'number' && !isNaN(new Date(entry.time))
        && typeof entry.address === 'string' && entry.address.startsWith('#')
        && typeof entry.summary === 'string';
    const two = (number) => String(number).padStart(2, '0');
    // "2026-12-15 14:03", in this device's time.
    const when = (time, date = new Date(time)) => `${date.getFullYear()}-${two(date.getMonth() + 1)}-`
        + `${two(date.getDate())} ${two(date.getHours())}:${two(date.getMinutes())}`;

    // say(text) announces; open(address) opens a calculation. Returns
    // record(address, summary).
    function start({ say, open }) {
        const [list, empty, note, clear, undo] = ['list', 'empty', 'note', 'clear', 'undo']
            .map((name) => byId('history-' + name));
        let storage = null;  // while it takes what is kept
        let entries = [];
        let before = null;  // the entries before a removal, while it may be undone
        let untold = null;  // a problem met while loading, said with the first calculation

        function problem(words) {
            if (!note.hidden)
                return;
            note.textContent = words;
            note.hidden = false;
            if (untold === null)
                untold = words;
            else
                say(words);
        }

        function read() {
            let text;
            try {
                storage = localStorage;
                text = storage.getItem(key);
            } catch (error) {
                storage = null;
                return problem('此浏览器不允许本页保存数据' + kept);
            }
            try {
                const stored = JSON.parse(text) ?? { version, entries: [] };
                if (stored.version !== version || !Array.isArray(stored.entries))
                    throw new Error('not this page\'s history');
                entries = stored.entries.filter(isEntry).slice(0, most);
            } catch (error) {
                entries = [];
                problem('本机保存的计算历史无法读取，已重新开始记录。');
            }
        }

        function keep(changed) {
            entries = changed;
            try {
                storage?.setItem(key, JSON.stringify({ version, entries }));
            } catch (error) {
                storage = null;
                problem((error.name === 'QuotaExceededError' ? '浏览器的存储空间已满' : '此浏览器不允许本页保存数据')
                        + kept);
            }
            show();
        }

        function button(text, id, action) {
            const element = document.createElement('button');
            element.type = 'button';
            element.id = id;
            element.append(...text);
            element.addEventListener('click', action);
            return element;
        }

        function show() {
            list.replaceChildren(...entries.map((entry, index) => {
                const time = document.createElement('time');
                time.dateTime = new Date(entry.time).toISOString();
                time.textContent = when(entry.time);
                const item = document.createElement('li');
                item.append(button([time, ' ', entry.summary], 'history-entry-' + index, () => open(entry.address)),
                            button(['删除'], 'history-remove-' + index, () => remove(index)));
                // Named "删除 2026-12-15 14:03 财产案件：…": which entry it removes.
                item.lastChild.setAttribute('aria-labelledby', `history-remove-${index} history-entry-${index}`);
                return item;
            }));
            list.hidden = clear.hidden = entries.length === 0;
            empty.hidden = !list.hidden;
            undo.hidden = before === null;
        }

        // The focus goes to the next entry's 删除, else the one before, else 撤销.
        function remove(index) {
            before = entries;
            keep(entries.filter((entry, at) => at !== index));
            (byId('history-remove-' + Math.min(index, entries.length - 1)) || undo).focus();
            say(`已删除 ${when(before[index].time)} 的计算，可撤销`);
        }

        clear.addEventListener('click', () => {
            before = entries;
            keep([]);
            undo.focus();
            say(`已清空计算历史（${before.length} 条），可撤销`);
        });
        undo.addEventListener('click', () => {
            const restored = before;
            before = null;
            keep(restored);
            byId('history-entry-0').focus();
            say(`已恢复 ${restored.length} 条计算`);
        });
        // Another page of this site changed it, or cleared the storage (no key).
        addEventListener('storage', (event) => {
            if ((event.key ?? key) === key && storage !== null) {
                before = null;
                read();
                show();
            }
        });
        read();
        show();
        untold ??= '';

        // The calculation shown, first, in place of an entry of the same
        // address (reopened, or reloaded with it).
        return function record(address, summary) {
            if (untold)
                say(untold);
            untold = '';
            before = null;
            keep([{ time: Date.now(), address, summary },
                  ...entries.filter((entry) => entry.address !== address)].slice(0, most));
        };
    }

    return Object.freeze({ start });
})();
