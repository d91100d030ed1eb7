#!/usr/bin/env python3
"""The browser edition's page in headless Chromium, used with clicks, typing
and keys as a person uses it: the table's rows marked for the browser must
show each amount typed read as the engine reads it (the plain digits with
"读作 …元", or the message that refuses it and no figure) and the desktop's
own figures and explanations for what it read, on the four calculators and
on the other fees' (every kind at least once); a result edited or calculated
again, the same words announced twice; copying, switching
calculators, links into the regulation, a phone's width, the keyboard alone,
use offline and from file://, the accessibility engine, and no load with a
resource blocked or a console error. Claims typed into the lines of 分项相加
must add up exactly to the total the engine check wrote, with that total's
native fee, and show their sum and parts wherever the calculation goes. Starts and stops its own server on
127.0.0.1 and its own Chromium; exits 1 if any check failed.

    python3 web/tests/check_browser.py --site SITE --cases CASES_JSON --axe AXE_JS
"""
import argparse
import base64
import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException, TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

from nginx_server import Nginx
from served_process import ServedProcess

TOP = Path(__file__).resolve().parents[2]
WAIT = 15  # seconds a condition may take to come true on a slow machine
AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice']
COPIED = '已复制计算过程'

# Installed before any of the page's own scripts, so that nothing the
# page's policy blocks goes unseen.
CSP_LISTENER = """
window.cspViolations = [];
document.addEventListener('securitypolicyviolation', (event) => {
    window.cspViolations.push(`${event.violatedDirective} blocked ${event.blockedURI || 'inline'}`
                              + ` at ${event.sourceFile}:${event.lineNumber}`);
});
"""

# The fields' values, and each explanation's text as rendered (so with its
# line breaks), empty while it is not shown.
SHOWN = """
const shown = (id) => {
    const element = document.getElementById(id);
    return element.getClientRects().length ? element.innerText : '';
};
return {amount: document.getElementById('amount').value, fee: document.getElementById('fee').value,
        amountExplanation: shown('amount-explanation'), feeExplanation: shown('fee-explanation')};
"""

# The other fees' calculator as shown: a field's value only while it is shown.
OTHER_SHOWN = """
const shown = (id) => document.getElementById(id).getClientRects().length > 0;
return {amount: shown('other-amount') ? document.getElementById('other-amount').value : '',
        fee: document.getElementById('other-fee').value,
        explanation: shown('other-explanation') ? document.getElementById('other-explanation').innerText : ''};
"""

FOCUSED = """
const element = document.activeElement;
const style = getComputedStyle(element);
const rect = element.getBoundingClientRect();
return {
    name: element.id || (element.tagName === 'A' ? 'a:' + element.textContent : element.tagName),
    style: `outline ${style.outlineStyle} ${style.outlineWidth}, box-shadow ${style.boxShadow}`,
    indicator: (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0)
        || style.boxShadow !== 'none',
    inView: rect.bottom > 0 && rect.top < innerHeight,
};
"""

OVERFLOW = """
const page = document.documentElement;
if (page.scrollWidth <= page.clientWidth)
    return null;
const wide = [...document.querySelectorAll('body *')].filter((element) =>
    element.getBoundingClientRect().right > page.clientWidth
    || element.scrollWidth > element.clientWidth);
return `${page.scrollWidth} px wide in ${page.clientWidth} px: `
    + wide.slice(-3).map((element) => element.outerHTML.replace(/\\s+/g, ' ').slice(0, 80)).join(' ');
"""

SMALL_TARGETS = """
return [...document.querySelectorAll('button, input, select, [role="tab"], header a, .toc a')]
    .filter((element) => element.getClientRects().length)
    .map((element) => [element.id || element.textContent, element.getBoundingClientRect()])
    .filter(([, rect]) => rect.width < 44 || rect.height < 44)
    .map(([name, rect]) => `${name}: ${rect.width.toFixed(1)}×${rect.height.toFixed(1)}`);
"""

RUN_AXE = """
const done = arguments[arguments.length - 1];
axe.run(document, arguments[0]).then(
    (result) => done(result.violations.map((violation) =>
        `${violation.id} (${violation.impact}): ${violation.help}\\n` + violation.nodes.slice(0, 5)
            .map((node) => `    ${node.target.join(' ')}: ${node.failureSummary.replace(/\\n/g, ' ')}`)
            .join('\\n'))),
    (error) => done(['axe did not run: ' + error]));
"""


class Results:
    def __init__(self, only=()):
        self.passed = 0
        self.failed = 0
        self.only = set(only)  # the groups to run while working on one part; all when empty

    def check(self, name, ok, detail=''):
        if ok:
            self.passed += 1
            print(f'PASS {name}', flush=True)
        else:
            self.failed += 1
            print(f'FAIL {name}' + (f'\n  {detail}' if detail else ''), flush=True)

    def group(self, function, *args):
        # A step that cannot be taken fails its group; the other groups still run.
        if self.only and function.__name__ not in self.only:
            return
        try:
            function(*args)
        except Exception as error:
            self.check(function.__name__.replace('_', ' '), False, f'{type(error).__name__}: {error}')


class Server(ServedProcess):
    def __init__(self, site):
        self.process = subprocess.Popen(
            [sys.executable, str(TOP / 'scripts/serve-web.py'), str(site), '--port', '0'],
            stdout=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()
        if not self.url.startswith('http://127.0.0.1:'):
            self.stop()
            raise SystemExit(f'check_browser.py: the server did not start ({self.url!r})')


def start_chromium(profile):
    options = webdriver.ChromeOptions()
    for flag in ('--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--window-size=1280,900', f'--user-data-dir={profile}'):
        options.add_argument(flag)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.set_script_timeout(120)
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': CSP_LISTENER})
    return driver


def is_other(row):
    return row['page'] == 'other'


def input_id(row, field):
    return f'other-{field}' if is_other(row) else field


def refusal(row):
    """The first field the page reads whose text is not an amount, and why; else None."""
    return next(((field, reading['error']) for field, reading in row['readings'].items()
                 if reading['error']), None)


def written(row):
    """What a calculation announces first: the figure it writes, the fee forward, the
    amount in reverse; where a field read is not an amount, or the other fees refuse
    the input, why, in its place."""
    if refusal(row):
        return refusal(row)[1]
    if is_other(row) and row['expected']['error']:
        return row['expected']['error']
    return row['expected']['fee' if row['direction'] == 'forward' else 'amount']


def on_page(row, amount_shown=True):
    """What the page shows of a row's expected texts: all but the warning, which it says.
    Where a field read is not an amount, or the other fees refuse the input, the texts
    typed with the figure to be written emptied and no explanation."""
    expected = row['expected']
    forward = row['direction'] == 'forward'
    if not is_other(row):
        if expected is None:
            return {'amount': row['amount'] if forward else '', 'fee': '' if forward else row['fee'],
                    'amountExplanation': '', 'feeExplanation': ''}
        return {key: value for key, value in expected.items() if key != 'warning'}
    if expected is None or expected['error']:
        return {'amount': row['amount'] if forward and amount_shown else '',
                'fee': '' if forward else row['fee'], 'explanation': ''}
    return {'amount': expected['amount'] if amount_shown else '', 'fee': expected['fee'],
            'explanation': expected['explanation']}


# Under each field, how its text was read or why it is not an amount; whether
# the field is marked invalid; the announcement.
READINGS = """
return Object.fromEntries(arguments[0].map((id) => {
    const note = document.getElementById(id + '-reading');
    return [id, {note: note && !note.hidden ? note.textContent : '', value: document.getElementById(id).value,
                 invalid: document.getElementById(id).getAttribute('aria-invalid') === 'true'}];
}));
"""


def reading_faults(page, row, status):
    """What differs from the row's readings under its fields and in the announcement:
    the message under the first field refused, named after it, the field invalid; or
    each note under its field, the field holding the plain digits, the note announced."""
    ids = {field: input_id(row, field) for field in row['readings']}
    shown = page.js(READINGS, list(ids.values()))
    refused = refusal(row)
    wrong = []
    for field, reading in row['readings'].items():
        under = shown[ids[field]]
        if refused and field == refused[0]:
            if not (under['note'].endswith(reading['error']) and under['note'] != reading['error']
                    and under['invalid']):
                wrong.append(f'under {field}: {under}, expected the message {reading["error"]!r}'
                             ' named after the field, the field invalid')
            elif under['note'] not in status:
                wrong.append(f'the announcement {status!r} does not hold {under["note"]!r}')
        elif refused:
            if under['note'] or under['invalid']:
                wrong.append(f'under {field}: {under}, expected nothing after the refusal of {refused[0]}')
        elif under != {'note': reading['note'], 'value': under['value'], 'invalid': False} \
                or (reading['note'] and under['value'] != reading['text']):
            wrong.append(f'under {field}: {under}, expected the note {reading["note"]!r}'
                         f' and {reading["text"]!r} in the field')
        elif reading['note'] and reading['note'] not in status:
            wrong.append(f'the announcement {status!r} does not hold {reading["note"]!r}')
    return wrong


def first_row(rows, **wanted):
    return next(row for row in rows if all(row[key] == value for key, value in wanted.items()))


def first_with(rows, field):
    """The first row that fills in `field` and gives a figure."""
    return next(row for row in rows if row[field] and row['expected'] and not row['expected']['error'])


class Page:
    """The page in the browser, and what a person does with it."""

    def __init__(self, driver, results):
        self.driver = driver
        self.results = results
        self.loaded = None  # the load whose blocked resources and console are still to be checked

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def press_to_focus(self, keys, expected, wrong, shift=False):
        """Presses keys (with Shift held, if asked) and notes in `wrong` where the
        focus did not land on `expected`, shows no indicator or is out of view
        (results stand below the buttons: a pressed button must stay in view)."""
        actions = ActionChains(self.driver)
        if shift:
            actions.key_down(Keys.SHIFT).send_keys(keys).key_up(Keys.SHIFT)
        else:
            actions.send_keys(keys)
        actions.perform()
        focused = self.js(FOCUSED)
        if focused['name'] != expected:
            wrong.append(f'{keys!r} focused {focused["name"]}, expected {expected}')
        elif not focused['indicator']:
            wrong.append(f'{expected} shows no focus indicator ({focused["style"]})')
        elif not focused['inView']:
            wrong.append(f'{expected} is focused out of view')

    def wait(self, condition, what):
        return WebDriverWait(self.driver, WAIT).until(lambda _: condition(), f'waited for {what}')

    def element(self, selector):
        return self.driver.find_element(By.CSS_SELECTOR, selector)

    def load(self, url, label):
        """Opens url, or reloads the page without one, until its engine is ready."""
        self.check_clean()
        if url:
            self.driver.get(url)
        else:
            self.driver.refresh()
        self.loaded = label
        state = self.wait(lambda: self.js('return document.documentElement.dataset.engine'),
                          'the engine')
        if state != 'ready':
            raise AssertionError(f'the engine {state} at {label}')

    def check_clean(self):
        """Nothing blocked by the page's policy, no console error or warning, since the last load."""
        if self.loaded is None:
            return
        problems = self.js('return window.cspViolations ? window.cspViolations.splice(0)'
                           ' : ["the policy listener is missing"]')
        problems += [entry['message'] for entry in self.driver.get_log('browser')
                     if entry['level'] in ('SEVERE', 'WARNING')]
        self.results.check(f'nothing blocked, no console error or warning: {self.loaded}', not problems,
                           '\n  '.join(problems))
        self.loaded = None

    def select_tab(self, key):
        self.element(f'[role="tab"][data-page="{key}"]').click()

    def type_into(self, field_id, text):
        field = self.element('#' + field_id)
        field.click()
        field.send_keys(Keys.CONTROL, 'a')
        field.send_keys(Keys.DELETE)
        if text:
            field.send_keys(text)

    def status(self):
        return self.element('#status').text

    def wait_status(self, wanted):
        """Whether the announcement comes to hold `wanted`."""
        try:
            return self.wait(lambda: wanted in self.status(), f'#status {wanted!r}')
        except TimeoutException:
            return False

    def calculate(self, row):
        if is_other(row):
            self.calculate_other(row)
            return
        self.select_tab(row['page'])
        self.type_into('amount', row['amount'])
        self.type_into('fee', row['fee'])
        self.element('#calculate' if row['direction'] == 'forward' else '#reverse').click()

    def calculate_other(self, row):
        """Chooses the row's kind, types every field shown and sets every choice shown."""
        self.select_tab('other')
        Select(self.element('#other-kind')).select_by_value(row['kind'])
        for field in ('amount', 'local', 'previous', 'fee'):
            if self.element(f'#other-{field}').is_displayed():
                self.type_into(f'other-{field}', row[field])
            elif row[field]:
                raise AssertionError(f'{row["name"]}: the page shows no field for {field} {row[field]!r}')
        for choice in ('halving', 'instance'):
            if self.element(f'#other-{choice}').is_displayed():
                Select(self.element(f'#other-{choice}')).select_by_value(row[choice])
            elif row[choice]:
                raise AssertionError(f'{row["name"]}: the page offers no choice of {choice}')
        self.element('#other-calculate' if row['direction'] == 'forward' else '#other-reverse').click()

    def other_status(self):
        return self.element('#other-status').text

    def check_shown(self, row, name):
        """The row's expected figures and explanations to the byte, and the written figure
        (or the error in its place) and any warning announced."""
        other = is_other(row)
        script, status = (OTHER_SHOWN, self.other_status) if other else (SHOWN, self.status)
        amount_shown = not other or self.element('#other-amount').is_displayed()
        expected = on_page(row, amount_shown)
        try:
            self.wait(lambda: self.js(script) == expected, 'the results')
        except TimeoutException:
            pass
        shown = self.js(script)
        wrong = [f'{key}: {shown[key]!r}, expected {value!r}'
                 for key, value in expected.items() if shown[key] != value]
        for said in (written(row), (row['expected'] or {}).get('warning', '')):
            if not wrong and said:
                try:
                    self.wait(lambda: said in status(), f'the announcement {said!r}')
                except TimeoutException:
                    wrong.append(f'the announcement {status()!r} does not hold {said!r}')
        if not wrong:
            wrong = reading_faults(self, row, status())
        self.results.check(name, not wrong, '\n  '.join(wrong))

    def accessible(self, selector):
        """What Chromium tells a screen reader of an element: its name, description and
        whether it is invalid."""
        root = self.driver.execute_cdp_cmd('DOM.getDocument', {})['root']['nodeId']
        node = self.driver.execute_cdp_cmd('DOM.querySelector', {'nodeId': root, 'selector': selector})
        ax = self.driver.execute_cdp_cmd('Accessibility.getPartialAXTree',
                                         {'nodeId': node['nodeId'], 'fetchRelatives': False})['nodes'][0]
        properties = {entry['name']: entry['value'].get('value') for entry in ax.get('properties', [])}
        return (ax.get('name', {}).get('value', ''), ax.get('description', {}).get('value', ''),
                properties.get('invalid', 'false'))

    def grant_clipboard(self):
        self.driver.execute_cdp_cmd('Browser.grantPermissions', {
            'origin': self.js('return location.origin'),
            'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite']})

    def copy_refused(self, button='#copy', fallback='#copy-fallback'):
        """Copies where the Clipboard API is refused, as some browsers refuse it."""
        self.js("navigator.clipboard.writeText = () =>"
                " Promise.reject(new DOMException('refused', 'NotAllowedError'));")
        self.element(button).click()
        self.wait(lambda: self.element(fallback).is_displayed(), 'the copy fallback')


# Which of a status's two live regions speaks, and what each holds.
SPEAKING = """
return [...document.querySelectorAll(`#${arguments[0]} [role="status"]`)].map((region) => region.textContent);
"""


def check_calculations(page, url, rows):
    page.load(url, 'over http')
    for row in rows:
        page.calculate(row)
        page.check_shown(row, row['name'])
        if row.get('then') == 'edit':
            check_edit_after_result(page, row)
        elif row.get('then') == 'again':
            check_announced_again(page, row)


def check_edit_after_result(page, row):
    """An edit of the field read clears the figure the calculation wrote into the
    other field, the explanations, the notes and the announcement."""
    read, other = ('amount', 'fee') if row['direction'] == 'forward' else ('fee', 'amount')
    before = page.js(SHOWN)[read]
    page.element('#' + read).send_keys('0')
    left = page.js(SHOWN)
    notes = page.js(READINGS, ['amount', 'fee'])
    wanted = {read: before + '0', other: '', 'amountExplanation': '', 'feeExplanation': ''}
    page.results.check(f'an edit of the {read} clears the {other} written: {row["name"]}',
                       left == wanted and page.status() == ''
                       and not any(note['note'] for note in notes.values()),
                       f'left {left}, expected {wanted}; #status {page.status()!r}; notes {notes}')


def check_announced_again(page, row):
    """The same calculation twice is announced twice: the same words, in the region
    that was silent, the other emptied; each a change a screen reader is told of."""
    status = 'other-status' if is_other(row) else 'status'
    first = page.js(SPEAKING, status)
    page.element(('#other-' if is_other(row) else '#')
                 + ('calculate' if row['direction'] == 'forward' else 'reverse')).click()
    try:
        page.wait(lambda: page.js(SPEAKING, status) != first, 'the second announcement')
    except TimeoutException:
        pass
    second = page.js(SPEAKING, status)
    said = [text for text in first if text]
    page.results.check(f'the same result announced twice: {row["name"]}',
                       len(said) == 1 and written(row) in said[0] and sorted(second) == sorted(first)
                       and second != first,
                       f'the regions held {first}, then {second}')
    page.check_shown(row, 'calculated again: ' + row['name'])


def check_descriptions(page, rows):
    """What a screen reader is told of the fields and explanations, as Chromium
    gives it: a field is named without its caption's spaces and colon and
    described by its hint, and by what is under it (how its text was read, or
    why it is not an amount), or by a note on its text where the fee rules read
    it only in part, never by the whole breakdown; an explanation that takes
    the focus is named after its field and described by its text (named by its
    own text, it would be heard twice)."""
    accessible = page.accessible
    read = first_row(rows, page='enforcement', direction='forward', amount='1,500,000')
    partial = next(row for row in rows if row['direction'] == 'forward' and not refusal(row)
                   and row['expected']['amountExplanation'])
    refused = next(row for row in rows if row['direction'] == 'forward' and refusal(row))
    wrong = []
    # [row, [selector, described by, not described by, invalid]]
    for row, expected in (
            (read, [('#amount', read['readings']['amount']['note'], None, 'false'),
                    ('#fee', '单位为元', read['expected']['feeExplanation'], 'false')]),
            (partial, [('#amount', partial['expected']['amountExplanation'], None, 'false')]),
            (refused, [('#amount', refusal(refused)[1], None, 'true')])):
        page.calculate(row)
        page.check_shown(row, 'descriptions: ' + row['name'])
        captions = {'#amount': page.element('#amount-caption').text, '#fee': page.element('#fee-caption').text}
        for selector, described, not_described, invalid in expected:
            name = ''.join(captions[selector].replace('：', '').split())
            shown_name, description, shown_invalid = accessible(selector)
            if shown_name != name:
                wrong.append(f'{row["name"]}: {selector} is named {shown_name!r}, not {name!r}')
            if described not in description:
                wrong.append(f'{row["name"]}: {selector} is described {description!r}, without {described!r}')
            if not_described and not_described in description:
                wrong.append(f'{row["name"]}: {selector} is described by the whole breakdown')
            if shown_invalid != invalid:
                wrong.append(f'{row["name"]}: {selector} is invalid: {shown_invalid}, not {invalid}')
        for field in ('amount', 'fee'):
            text = row['expected'] and row['expected'][field + 'Explanation']
            if not text:
                continue
            noun = ''.join(captions['#' + field].replace('：', '').split())
            shown_name, description, _ = accessible(f'#{field}-explanation')
            if shown_name != noun + '的说明':
                wrong.append(f'{row["name"]}: #{field}-explanation is named {shown_name!r},'
                             f' not {noun + "的说明"!r}')
            if description.split() != text.split():
                wrong.append(f'{row["name"]}: #{field}-explanation is described {description!r},'
                             ' not by its text')
    page.results.check('descriptions: fields and explanations as a screen reader hears them',
                       not wrong, '\n  '.join(wrong))


def on_paper(figure):
    """A figure as the copied and printed calculation writes it: digits grouped, then 元."""
    return re.sub(r'([0-9]+)(\.[0-9]+)?', lambda number: f'{int(number[1]):,}' + (number[2] or ''),
                  figure) + ('' if figure.endswith('元') else '元')


def today():
    date = datetime.date.today()
    return f'{date.year}年{date.month}月{date.day}日'


def sheet_faults(text):
    """What a copied or printed calculation lacks of its layout: the regulation's name,
    the date, and no line left ending in "、"."""
    wrong = [f'no {part!r}' for part in ('《诉讼费用交纳办法》', '计算日期：' + today()) if part not in text]
    return wrong + [f'a line ends in 、: {line!r}' for line in text.split('\n') if line.endswith('、')]


def check_copying(page, rows):
    check = page.results.check
    page.grant_clipboard()
    page.element('[role="tab"][aria-selected="false"]').click()  # another calculator: nothing calculated
    page.element('#copy').click()
    check('copy with nothing calculated says so', page.wait_status('没有可复制的计算过程'),
          f'#status {page.status()!r}')

    reference = page.element('#reference-only').get_property('textContent')
    for direction, explanation in (('forward', 'feeExplanation'), ('reverse', 'amountExplanation')):
        row = next(row for row in rows if row['direction'] == direction and row['expected'][explanation])
        expected = row['expected']
        page.calculate(row)
        page.check_shown(row, 'to copy: ' + row['name'])
        page.element('#copy').click()
        announced = page.wait_status(COPIED)
        copied = page.driver.execute_async_script(
            'const done = arguments[0];'
            'navigator.clipboard.readText().then(done, (error) => done("refused: " + error));')
        check(f'the clipboard holds both figures, the explanation and the reference: {row["name"]}',
              announced and expected[explanation] in copied and copied.endswith(reference)
              and f'：{on_paper(expected["amount"])}\n' in copied and f'：{on_paper(expected["fee"])}\n' in copied
              and not sheet_faults(copied), f'#status {page.status()!r}, clipboard {copied!r} {sheet_faults(copied)}')

    page.copy_refused()
    selected = page.js('const area = document.getElementById("copy-text");'
                       'return document.activeElement === area && area.selectionStart === 0'
                       ' && area.selectionEnd === area.value.length ? area.value : null;')
    check('a refused clipboard shows the calculation selected for copying',
          selected == copied and page.wait_status('复制'),
          f'selected {selected!r}, #status {page.status()!r}')


def check_switching(page, rows):
    """Away from a calculation on each of the four calculators in turn."""
    tabs = page.driver.find_elements(By.CSS_SELECTOR, '[role="tab"][data-amount-caption]')
    keys = [tab.get_attribute('data-page') for tab in tabs]
    for here, there in zip(keys, keys[1:] + keys[:1]):
        row = first_row(rows, page=here)
        page.calculate(row)
        page.wait(lambda: page.js(SHOWN) == on_page(row), f'the results of {row["name"]}')
        page.select_tab(there)
        shown = page.js(SHOWN)
        tab = page.element(f'[role="tab"][data-page="{there}"]')
        captions = [page.element('#amount-caption').text, page.element('#fee-caption').text]
        wanted = [tab.get_attribute('data-amount-caption'), tab.get_attribute('data-fee-caption')]
        page.results.check(f'switching from {here} to {there} empties the fields and explanations',
                           not any(shown.values()) and captions == wanted
                           and tab.get_attribute('aria-selected') == 'true',
                           f'shown {shown}, captions {captions}, expected {wanted}')


def check_article_links(page, url):
    def brought_into_view(target):
        try:
            return page.wait(lambda: page.js(
                'const top = document.getElementById(arguments[0]).getBoundingClientRect().top;'
                'return top >= 0 && top < innerHeight && scrollY > 0;', target), f'{target} in view')
        except TimeoutException:
            return False

    link = page.driver.find_elements(By.CSS_SELECTOR, '.toc a')[-2]
    chapter = page.js('return decodeURIComponent(arguments[0].hash.slice(1));', link)
    link.click()
    page.results.check(f'the contents link to {chapter} brings it into view', brought_into_view(chapter))
    page.load(url + '#第十四条', 'an address of 第十四条')
    page.results.check('an address of 第十四条 opens the page at the article',
                       brought_into_view('第十四条'))


# The narrow screens the page must fit: what, its width in CSS px, device
# pixels to a CSS px, and the text size the reader has set. A 360 px phone at
# 200 % zoom is 180 CSS px wide.
NARROW = (
    ('360 px wide', 360, 2, 16),
    ('320 px wide', 320, 2, 16),
    ('360 px wide, text at 200 %', 360, 2, 32),
    ('360 px phone at 200 % zoom', 180, 4, 16),
)

# Each tab's label on one line within its tab, and no tab over another.
TABS_LAID_OUT = """
const tabs = [...document.querySelectorAll('[role="tab"]')];
const faults = [];
for (const tab of tabs) {
    const range = document.createRange();
    range.selectNodeContents(tab);
    const lines = new Set([...range.getClientRects()].map((rect) => Math.round(rect.top))).size;
    if (lines !== 1)
        faults.push(`${tab.textContent} over ${lines} lines`);
    if (tab.scrollWidth > tab.clientWidth)
        faults.push(`${tab.textContent} wider than its tab`);
}
tabs.forEach((one, index) => tabs.slice(index + 1).forEach((other) => {
    const a = one.getBoundingClientRect();
    const b = other.getBoundingClientRect();
    if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
        faults.push(`${one.textContent} overlaps ${other.textContent}`);
}));
return faults;
"""

# Every field shown whose text is wider than the field, cut.
FIELDS_CUT = """
return [...document.querySelectorAll('input')]
    .filter((input) => input.getClientRects().length && input.scrollWidth > input.clientWidth)
    .map((input) => `${input.id}: ${input.value} needs ${input.scrollWidth} px of ${input.clientWidth}`);
"""


class Narrow:
    """The page on a narrow screen, at a text size, while in the with block."""

    def __init__(self, page, width, scale, text_size):
        self.page, self.width, self.scale, self.text_size = page, width, scale, text_size

    def __enter__(self):
        self.page.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                         {'width': self.width, 'height': 740,
                                          'deviceScaleFactor': self.scale, 'mobile': True})
        self.page.driver.execute_cdp_cmd('Page.setFontSizes', {
            'fontSizes': {'standard': self.text_size, 'fixed': self.text_size * 13 // 16}})
        self.page.wait(lambda: self.page.js('return innerWidth') == self.width
                       and self.page.js('return parseFloat(getComputedStyle(document.body).fontSize)')
                       == self.text_size, f'a width of {self.width} px, text of {self.text_size} px')

    def __exit__(self, *_):
        self.page.driver.execute_cdp_cmd('Page.setFontSizes', {'fontSizes': {'standard': 16, 'fixed': 13}})
        self.page.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})


def check_narrow(page, where, what):
    """On the screen as it is: nothing wider than it, every target 44×44 px, the tabs laid
    out and no field's text cut."""
    overflow = page.js(OVERFLOW)
    page.results.check(f'{where}: nothing wider than the screen', overflow is None, overflow)
    small = page.js(SMALL_TARGETS)
    page.results.check(f'{where}: {what} are 44×44 px or more', not small, '\n  '.join(small))
    tabs = page.js(TABS_LAID_OUT)
    page.results.check(f'{where}: each tab\'s label on one line, no tab over another', not tabs,
                       '\n  '.join(tabs))
    cut = page.js(FIELDS_CUT)
    page.results.check(f'{where}: no field\'s text cut', not cut, '\n  '.join(cut))


def check_phone(page, rows):
    """On each narrow screen the calculation with the longest explanations, and the one
    that writes the longest figure."""
    longest = max((row for row in rows if row['expected']),
                  key=lambda row: len(row['expected']['amountExplanation'])
                  + len(row['expected']['feeExplanation']))
    widest = max((row for row in rows if row['expected'] and not refusal(row)),
                 key=lambda row: len(written(row)))
    for where, width, scale, text_size in NARROW:
        with Narrow(page, width, scale, text_size):
            for row in (longest, widest):
                page.calculate(row)
                page.check_shown(row, f'{where}: {row["name"]}')
                check_narrow(page, f'{where}, {row["name"]}', 'buttons, tabs, fields and links')


def check_keyboard(page, url, rows):
    """From the top of the page to a copied calculation, with keys alone."""
    page.load(url, 'keyboard only')
    page.grant_clipboard()
    tabs = page.driver.find_elements(By.CSS_SELECTOR, '[role="tab"]')
    ids = [tab.get_attribute('id') for tab in tabs]
    start = page.element('[role="tab"][aria-selected="true"]').get_attribute('id')
    # The walk through the tab list ends on the last of the four calculators,
    # left of the other fees.
    calculators = page.driver.find_elements(By.CSS_SELECTOR, '[role="tab"][data-amount-caption]')
    key = calculators[-1].get_attribute('data-page')
    forward = first_row(rows, page=key, direction='forward', fee='')
    reverse = first_row(rows, page=key, direction='reverse', amount='')
    wrong = []

    def press(keys, expected, shift=False):
        page.press_to_focus(keys, expected, wrong, shift)

    press(Keys.TAB, 'a:跳到计算器')
    ActionChains(page.driver).send_keys(Keys.ENTER).perform()
    press(Keys.TAB, start)  # the skip link leads past the header to the calculators
    for name in ('a:版权', 'a:执行标准', 'a:计算器', 'a:跳到计算器'):
        press(Keys.TAB, name, shift=True)
    for name in ('a:计算器', 'a:执行标准', 'a:版权', start):
        press(Keys.TAB, name)
    unselected = []
    for keys, expected in ((Keys.ARROW_RIGHT, ids[(ids.index(start) + 1) % len(ids)]),
                           (Keys.ARROW_LEFT, start), (Keys.HOME, ids[0]), (Keys.END, ids[-1]),
                           (Keys.HOME, ids[0]), (Keys.ARROW_LEFT, ids[-1]),
                           (Keys.ARROW_LEFT, calculators[-1].get_attribute('id'))):
        press(keys, expected)
        if page.element('#' + expected).get_attribute('aria-selected') != 'true':
            unselected.append(f'{keys!r} left {expected} unselected')
    page.results.check('keyboard: arrow keys, Home and End switch calculators', not unselected,
                       '\n  '.join(unselected))

    press(Keys.TAB, 'amount')
    ActionChains(page.driver).send_keys(forward['amount']).perform()
    press(Keys.TAB, 'fee')
    press(Keys.TAB, 'calculate')
    press(Keys.SPACE, 'calculate')
    page.check_shown(forward, 'keyboard: Space on 计算: ' + forward['name'])
    # A shown explanation is reached by Tab, after the buttons.
    shown = [name for name, key in (('amount-explanation', 'amountExplanation'),
                                    ('fee-explanation', 'feeExplanation'))
             if forward['expected'][key]]
    walk = ['reverse', 'copy', 'copy-link', 'print', *shown]
    for name in walk:
        press(Keys.TAB, name)
    for name in (*reversed(walk[:-1]), 'calculate', 'fee'):
        press(Keys.TAB, name, shift=True)
    ActionChains(page.driver).key_down(Keys.CONTROL).send_keys('a').key_up(Keys.CONTROL) \
        .send_keys(reverse['fee']).perform()
    press(Keys.TAB, 'calculate')
    press(Keys.TAB, 'reverse')
    press(Keys.ENTER, 'reverse')
    page.check_shown(reverse, 'keyboard: Enter on 反算标的: ' + reverse['name'])
    press(Keys.TAB, 'copy')
    press(Keys.ENTER, 'copy')
    page.results.check('keyboard: Enter on 复制计算过程 copies', page.wait_status(COPIED),
                       f'#status {page.status()!r}')
    page.results.check('keyboard: focus order, each focus visible', not wrong, '\n  '.join(wrong))


def check_at_320(page, what, prepare=lambda: None):
    """What is shown (after PREPARE, on the narrow screen) fits a phone 320 px wide."""
    try:
        page.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                    {'width': 320, 'height': 740, 'deviceScaleFactor': 2, 'mobile': True})
        page.wait(lambda: page.js('return innerWidth') == 320, 'a width of 320 px')
        prepare()
        overflow = page.js(OVERFLOW)
        small = page.js(SMALL_TARGETS)
        page.results.check(f'{what}, 320 px wide: nothing wider than the screen, targets 44×44 px or more',
                           overflow is None and not small, f'{overflow} {small}')
    finally:
        page.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})


def audit_page(page, axe_source, label, rules):
    if not page.js('return typeof axe === "object"'):
        page.js(axe_source)
    violations = page.driver.execute_async_script(
        RUN_AXE, {'runOnly': rules, 'resultTypes': ['violations']})
    page.results.check(f'accessibility: {label}', not violations, '\n  '.join(violations))


def check_accessibility(page, url, rows, other_rows, axe_source):
    def audit(label, rules):
        audit_page(page, axe_source, label, rules)

    page.load(url, 'accessibility')
    try:
        for scheme, rules in (('light', {'type': 'tag', 'values': AXE_TAGS}),
                              ('dark', {'type': 'rule', 'values': ['color-contrast']})):
            page.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {
                'features': [{'name': 'prefers-color-scheme', 'value': scheme}]})
            # A calculator with a note under the field read, and with the message that
            # refuses its text; then each with a calculation, the last one copied.
            for label, row in (('a reading noted', next(row for row in rows if any(
                                    reading['note'] for reading in row['readings'].values()))),
                               ('a text that is not an amount', next(row for row in rows if refusal(row)))):
                page.calculate(row)
                page.check_shown(row, f'to audit, {scheme}: {row["name"]}')
                audit(f'{label}, {scheme}', rules)
            for key in dict.fromkeys(row['page'] for row in rows):
                row = first_row(rows, page=key)
                page.calculate(row)
                page.wait_status(written(row))
                audit(f'{key} with a calculation, {scheme}', rules)
            page.copy_refused()
            audit(f'the copy fallback, {scheme}', rules)
            page.element('#第十四条 a').click()
            audit(f'the regulation at 第十四条, {scheme}', rules)
            # The other fees refused, with a range per case, and with every field they have
            # shown, whose calculation the copy fallback then shows.
            for label, row in (('an error', next(row for row in other_rows
                                                 if row['expected'] and row['expected']['error'])),
                               ('a text that is not an amount', next(row for row in other_rows if refusal(row))),
                               ('a local standard', first_with(other_rows, 'local')),
                               ('a changed claim', first_with(other_rows, 'previous'))):
                page.calculate(row)
                page.check_shown(row, f'to audit, {scheme}: {row["name"]}')
                audit(f'other fees with {label}, {scheme}', rules)
            page.copy_refused('#other-copy', '#other-copy-fallback')
            audit(f'the other fees\' copy fallback, {scheme}', rules)
    finally:
        page.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': []})


# What each kind's option says it takes, and what the page shows for it.
OTHER_CONTROLS = """
const shown = (id) => document.getElementById(id).getClientRects().length > 0;
const text = (id) => shown(id) ? document.getElementById(id).textContent : '';
return {amount: shown('other-amount'), amountCaption: text('other-amount-caption'),
        amountNote: text('other-amount-note'), local: shown('other-local'), localNote: text('other-local-note'),
        halving: shown('other-halving'), instance: shown('other-instance'), previous: shown('other-previous'),
        reverse: shown('other-reverse'), feeCaption: text('other-fee-caption')};
"""


def check_other_kinds(page, url, rows):
    """Every kind offered is typed into in the browser rows, and each shows the fields its
    option says it takes: the amount with its caption and note, the range per case with
    the local standard (第十三条末款), the acceptance fee's choices, and 反算标的."""
    page.load(url, 'the other fees\' kinds')
    page.select_tab('other')
    kinds = Select(page.element('#other-kind'))
    offered = [option.get_attribute('value') for option in kinds.options]
    groups = [group.get_attribute('label')
              for group in page.driver.find_elements(By.CSS_SELECTOR, '#other-kind optgroup')]
    untried = sorted(set(offered) - {row['kind'] for row in rows})
    page.results.check('other fees: every kind offered is tried in the browser', not untried,
                       f'never tried: {untried}')
    page.results.check('other fees: the kinds grouped as the regulation groups them',
                       [group.partition('（')[0] for group in groups] == ['案件受理费', '申请费', '海事案件申请费'],
                       f'groups {groups}')
    wrong = []
    for kind in offered:
        kinds.select_by_value(kind)
        option = page.element(f'#other-kind option[value="{kind}"]')
        data = {name: option.get_attribute('data-' + name) for name in (
            'amount', 'amount-optional', 'range-from', 'range-to', 'local-standard', 'acceptance',
            'reversible')}
        shown = page.js(OTHER_CONTROLS)
        ranged = bool(data['range-from']) and data['range-from'] != data['range-to']
        acceptance = data['acceptance'] == 'true'
        wanted = {
            'amount': data['amount'] is not None,
            'amountCaption': data['amount'] or '',
            'local': ranged,
            'halving': acceptance,
            'instance': acceptance,
            'previous': acceptance and data['amount'] is not None,
            'reverse': data['reversible'] == 'true',
            'feeCaption': '案件受理费' if acceptance else '申请费',
        }
        differing = [f'{key}: {shown[key]!r}, expected {value!r}'
                     for key, value in wanted.items() if shown[key] != value]
        if data['amount-optional'] and data['amount-optional'] not in shown['amountNote']:
            differing.append(f'the amount note {shown["amountNote"]!r} lacks {data["amount-optional"]!r}')
        if ranged and f'{data["range-from"]}元至{data["range-to"]}元' not in shown['localNote']:
            differing.append(f'the local note {shown["localNote"]!r} shows no range')
        if ranged and (data['local-standard'] == 'true') != ('第十三条末款' in shown['localNote']):
            differing.append(f'the local note {shown["localNote"]!r} and the local standard differ')
        if differing:
            wrong.append(f'{kind}: ' + '; '.join(differing))
    page.results.check('other fees: each kind shows the fields it takes', not wrong, '\n  '.join(wrong))


def check_other_explanation(page, rows):
    """Each article an explanation names is a link to its paragraph; any edit clears the
    result; leaving the tab empties the fields."""
    row = first_with(rows, 'previous')
    page.calculate(row)
    page.check_shown(row, 'explanation: ' + row['name'])
    links = page.js("""
        return [...document.querySelectorAll('#other-explanation a')].map((a) =>
            [a.textContent, decodeURIComponent(a.hash.slice(1)), a.getAttribute('href')]);""")
    named = page.js(r"return document.getElementById('other-explanation-text').textContent"
                    r".match(/第[〇一二三四五六七八九十百]+条/g) || [];")
    page.results.check('other fees: every article the explanation names is a link to it',
                       [text for text, _, _ in links] == named and named
                       and all(text == target == href[1:] for text, target, href in links),
                       f'named {named}, links {links}')
    article = links[-1][0]
    page.element('#other-explanation a:last-of-type').click()
    try:
        page.wait(lambda: page.js(
            'const top = document.getElementById(arguments[0]).getBoundingClientRect().top;'
            'return top >= 0 && top < innerHeight;', article), f'{article} in view')
        followed = True
    except TimeoutException:
        followed = False
    page.results.check(f'other fees: the link to {article} brings it into view', followed)

    # Each edit after a result forward and one reversed: the figure written, the
    # explanation, the notes and the announcement go.
    reverse = next(row for row in rows if row['direction'] == 'reverse'
                   and row['expected'] and not row['expected']['error'])
    stale = []
    for action, edited, edit in (
            ('typing in the amount', row, lambda: page.element('#other-amount').send_keys('1')),
            ('typing in the former amount', row, lambda: page.element('#other-previous').send_keys('1')),
            ('another halving', row,
             lambda: Select(page.element('#other-halving')).select_by_value('mediation')),
            ('another instance', row, lambda: Select(page.element('#other-instance')).select_by_value('appeal')),
            ('another kind', row, lambda: Select(page.element('#other-kind')).select_by_value('labour')),
            ('typing in the fee', reverse, lambda: page.element('#other-fee').send_keys('1'))):
        page.calculate(edited)
        page.check_shown(edited, f'before {action}: {edited["name"]}')
        edit()
        figure = 'fee' if edited['direction'] == 'forward' else 'amount'
        left = page.js(f"""return [document.getElementById('other-explanation').hidden,
                                  document.getElementById('other-status').textContent,
                                  document.getElementById('other-{figure}').value,
                                  [...document.querySelectorAll('.reading')].some((note) => !note.hidden)];""")
        if left != [True, '', '', False]:
            stale.append(f'{action} after {edited["name"]} left [explanation hidden, announcement,'
                         f' {figure}, a note shown] {left}')
    page.results.check('other fees: any edit clears the result and the figure written', not stale,
                       '\n  '.join(stale))

    page.calculate(row)
    page.check_shown(row, 'before switching: ' + row['name'])
    page.select_tab('property')
    page.select_tab('other')
    left = page.js(OTHER_SHOWN)
    page.results.check('other fees: switching calculators empties the fields',
                       not any(left.values()) and not page.element('#calculator').is_displayed(),
                       f'left {left}')


def check_other_copying(page, rows):
    page.grant_clipboard()
    row = first_with(rows, 'previous')
    page.calculate(row)
    page.check_shown(row, 'to copy: ' + row['name'])
    page.element('#other-copy').click()
    try:
        page.wait(lambda: COPIED in page.other_status(), 'the copy announced')
    except TimeoutException:
        pass
    copied = page.driver.execute_async_script(
        'const done = arguments[0];'
        'navigator.clipboard.readText().then(done, (error) => done("refused: " + error));')
    kind = page.js("const kind = document.getElementById('other-kind');"
                   "return kind.options[kind.selectedIndex].textContent;")
    reference = page.element('#reference-only').get_property('textContent')
    expected = row['expected']
    page.results.check('other fees: the clipboard holds the kind, the figures, the explanation'
                       ' and the reference', COPIED in page.other_status() and kind in copied
                       and f'：{on_paper(expected["fee"])}\n' in copied
                       and f'：{on_paper(row["previous"])}\n' in copied and not sheet_faults(copied)
                       and expected['explanation'] in copied and copied.endswith(reference),
                       f'announced {page.other_status()!r}, clipboard {copied!r} {sheet_faults(copied)}')


def check_other_phone(page, rows):
    """On each narrow screen, with every field of the calculator shown and its longest explanation."""
    row = max((row for row in rows if row['local']), key=lambda row: len(row['expected']['explanation']))
    for where, width, scale, text_size in NARROW:
        with Narrow(page, width, scale, text_size):
            page.calculate(row)
            page.check_shown(row, f'{where}: {row["name"]}')
            check_narrow(page, f'other fees, {where}', 'buttons, choices and fields')


def check_other_keyboard(page, url, rows):
    """To the other fees, a kind chosen, a fee and its amount reversed, with keys alone."""
    page.load(url, 'the other fees by keyboard')
    page.grant_clipboard()
    forward = next(row for row in rows if row['kind'] == 'property' and row['direction'] == 'forward'
                   and not row['halving'] and not row['instance'] and not row['previous']
                   and not row['expected']['error'])
    reverse = next(row for row in rows if row['kind'] == 'property' and row['direction'] == 'reverse'
                   and not row['halving'] and not row['expected']['error'])
    wrong = []

    def press(keys, expected, shift=False):
        page.press_to_focus(keys, expected, wrong, shift)

    page.element('[role="tab"][aria-selected="true"]').click()
    press(Keys.END, 'tab-other')
    press(Keys.TAB, 'other-kind')
    kinds = Select(page.element('#other-kind'))
    for _ in kinds.options:
        if kinds.first_selected_option.get_attribute('value') == forward['kind']:
            break
        ActionChains(page.driver).send_keys(Keys.ARROW_DOWN).perform()
    press(Keys.TAB, 'other-amount')
    ActionChains(page.driver).send_keys(forward['amount']).perform()
    for name in ('other-halving', 'other-instance', 'other-previous', 'other-fee', 'other-calculate'):
        press(Keys.TAB, name)
    press(Keys.SPACE, 'other-calculate')
    page.check_shown(forward, 'keyboard: Space on 计算: ' + forward['name'])
    press(Keys.TAB, 'other-reverse')
    press(Keys.TAB, 'other-copy')
    press(Keys.TAB, 'other-copy-link')
    press(Keys.TAB, 'other-print')
    press(Keys.TAB, 'other-explanation')
    for name in ('other-print', 'other-copy-link', 'other-copy', 'other-reverse', 'other-calculate', 'other-fee'):
        press(Keys.TAB, name, shift=True)
    ActionChains(page.driver).key_down(Keys.CONTROL).send_keys('a').key_up(Keys.CONTROL) \
        .send_keys(reverse['fee']).perform()
    press(Keys.TAB, 'other-calculate')
    press(Keys.TAB, 'other-reverse')
    press(Keys.ENTER, 'other-reverse')
    page.check_shown(reverse, 'keyboard: Enter on 反算标的: ' + reverse['name'])
    press(Keys.TAB, 'other-copy')
    press(Keys.ENTER, 'other-copy')
    try:
        page.wait(lambda: COPIED in page.other_status(), 'the copy announced')
        copied = True
    except TimeoutException:
        copied = False
    page.results.check('other fees, keyboard: Enter on 复制计算过程 copies', copied,
                       f'#other-status {page.other_status()!r}')
    page.results.check('other fees, keyboard: focus order, each focus visible', not wrong,
                       '\n  '.join(wrong))


def check_offline(page, server, row):
    page.driver.execute_async_script('navigator.serviceWorker.ready.then(() => arguments[0]());')
    if not page.js('return navigator.serviceWorker.controller !== null'):
        page.load(None, 'over http, kept by the service worker')
    page.wait(lambda: page.js('return navigator.serviceWorker.controller !== null'),
              'the worker to control the page')
    server.stop()
    try:
        urllib.request.urlopen(server.url, timeout=5)
        raise AssertionError(f'{server.url} still answers')
    except urllib.error.URLError:
        pass
    page.load(None, 'offline')
    page.calculate(row)
    page.check_shown(row, 'offline: ' + row['name'])


LINK_REFUSED = '链接中的计算无法识别'

# Fragments that hold no calculation the page can read, and whether the page
# says so: each opens it empty and runs nothing of what it holds; a link to a
# part of the page is no calculation.
FRAGMENTS = (
    ('an unknown calculator', '#不存在的案件/计算/标的=150000', True),
    ('an unknown kind', '#其他费用/不存在的种类/计算/标的=150000', True),
    ('10000 characters', '#财产案件/计算/标的=' + '1' * 10000, True),
    ('a script element', '#<script>window.ran=1</script>', True),
    ('markup as an amount', '#财产案件/计算/标的=<img src=x onerror="window.ran=1">', True),
    ('a broken percent-encoding', '#%E0%A4%A', True),
    ('a javascript: text', '#javascript:window.ran=1', True),
    ('claims on a calculator that takes none', '#离婚案件/计算/本金=100000', True),
    ('claims beside the amount', '#财产案件/计算/标的=1/本金=100000', True),
    ('claims on the other fees', '#其他费用/财产案件/计算/本金=100000', True),
    ('a link to an article', '#第十三条', False),
    ('a link to the regulation', '#regulation', False),
)

# What a fragment may have changed: the fields, the announcement, the
# elements of the page and what a script in it would have set.
OPENED = """
return {values: [...document.querySelectorAll('input, textarea')].map((input) => input.value).join(''),
        status: document.getElementById('status').textContent,
        elements: document.getElementsByTagName('*').length, ran: window.ran === undefined ? '' : 'ran'};
"""


def reopen(page, url, label):
    """Opens url as a new page, not as a move within the one shown."""
    page.check_clean()
    page.driver.get('about:blank')
    page.load(url, label)


def no_alert(page):
    try:
        page.driver.switch_to.alert.dismiss()
        return False
    except NoAlertPresentException:
        return True


def check_links(page, url, site, rows, other_rows):
    """A calculation's address, opened anew served and from file://, shows it again; a
    calculation adds no history entry; 复制链接 copies the address."""
    def plain(row, unread):
        return (row['expected'] and not row['expected'].get('error') and not row[unread]
                and not any(reading['note'] or reading['error'] for reading in row['readings'].values()))
    linked = [next(row for row in rows if row['direction'] == 'forward' and plain(row, 'fee')),
              next(row for row in rows if row['direction'] == 'reverse' and plain(row, 'amount')),
              next(row for row in other_rows if row['direction'] == 'forward' and row['halving']
                   and plain(row, 'fee'))]
    with tempfile.TemporaryDirectory() as folder:
        saved = Path(folder) / 'tessivar'
        shutil.copytree(site, saved)
        for where, base in (('served', url), ('file://', (saved / 'index.html').as_uri())):
            for row in linked:
                reopen(page, base, where)
                entries = page.js('return history.length')
                page.calculate(row)
                page.check_shown(row, f'to link, {where}: {row["name"]}')
                link = page.js('return location.href')
                page.results.check(f'the address holds the calculation, no new history entry, {where}: '
                                   f'{row["name"]}', '#' in link and page.js('return history.length') == entries,
                                   f'{link}, {page.js("return history.length")} entries from {entries}')
                if where == 'served':
                    page.grant_clipboard()
                    page.element('#other-copy-link' if is_other(row) else '#copy-link').click()
                    copied = page.driver.execute_async_script(
                        'const done = arguments[0];'
                        'navigator.clipboard.readText().then(done, (error) => done("refused: " + error));')
                    page.results.check(f'复制链接 copies the address: {row["name"]}', copied == link,
                                       f'copied {copied!r}, the address {link!r}')
                reopen(page, link, f'a link, {where}')
                page.check_shown(row, f'a link opened, {where}: {row["name"]}')
            for name, fragment, refused in FRAGMENTS:
                reopen(page, base, where)
                before = page.js(OPENED)
                reopen(page, base + fragment, f'{name}, {where}')
                if refused:
                    page.wait_status(LINK_REFUSED)
                opened = page.js(OPENED)
                expected = {**before, 'status': opened['status'] if refused else ''}
                page.results.check(f'a fragment with {name} opens the page empty'
                                   + (' with the note' if refused else '') + f', runs nothing, {where}',
                                   opened == expected and (LINK_REFUSED in opened['status']) == refused
                                   and no_alert(page), f'{opened}, before {before}')


# What the printed page must not hold: the controls, the navigation, the
# regulation and the credits.
NOT_PRINTED = ('复制计算过程', '复制链接', '跳到计算器', '执行标准', '第一章', '版权', '离婚案件财产案件',
               '本机计算历史')


def printed_text(page):
    """The page printed to PDF on A4 by Chromium, as pdftotext reads it."""
    pdf = base64.b64decode(page.driver.execute_cdp_cmd('Page.printToPDF', {
        'paperWidth': 8.27, 'paperHeight': 11.69, 'printBackground': False})['data'])
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / 'printed.pdf'
        path.write_bytes(pdf)
        return subprocess.run(['pdftotext', '-layout', str(path), '-'], capture_output=True,
                              text=True, check=True).stdout


def check_printing(page, url, rows, other_rows):
    """打印 prints the calculation shown; printed to PDF by Chromium, it is one A4 page
    with the date, the calculator and kind, the figures in 元, the breakdown with its
    articles, the warning and the reference-only sentence, and nothing else of the page."""
    page.load(url, 'to print')
    page.js('window.print = () => { window.printed = (window.printed || 0) + 1; };')
    page.element('#print').click()
    page.results.check('打印 with nothing calculated says so and prints nothing',
                       page.wait_status('没有可打印的计算过程') and not page.js('return window.printed'),
                       f'#status {page.status()!r}')
    printed = [max((row for row in rows if row['direction'] == 'forward' and row['expected']),
                   key=lambda row: len(row['expected']['feeExplanation'])),
               next((row for row in rows if row['expected'] and row['expected']['warning']), None),
               next(row for row in other_rows
                    if row['expected'] and not row['expected']['error'] and row['halving'])]
    reference = page.element('#reference-only').get_property('textContent')
    for row in filter(None, printed):
        page.calculate(row)
        page.check_shown(row, 'to print: ' + row['name'])
        page.element('#other-print' if is_other(row) else '#print').click()
        expected = row['expected']
        explanation = expected['explanation'] if is_other(row) else (
            expected['feeExplanation'] if row['direction'] == 'forward' else expected['amountExplanation'])
        text = printed_text(page)
        pages = text.rstrip('\f').count('\f') + 1
        # Lines may be wrapped anywhere on paper: compared without white space.
        flat = ''.join(text.split())
        wanted = [today(), page.js('return document.querySelector(\'[role="tab"][aria-selected="true"]\')'
                                   '.textContent'),
                  '：' + on_paper(written(row)), *explanation.split('\n'), expected['warning'], reference]
        if is_other(row):
            wanted.append(page.js("const kind = document.getElementById('other-kind');"
                                  "return kind.options[kind.selectedIndex].textContent;"))
        missing = [part for part in wanted if ''.join(part.split()) not in flat]
        extra = [part for part in NOT_PRINTED if part in flat]
        page.results.check(f'打印: one A4 page with the calculation alone: {row["name"]}',
                           page.js('return window.printed') and pages == 1 and not missing and not extra,
                           f'{pages} pages, missing {missing}, not to be printed {extra}:\n{text}')


# The history's entries as listed, newest first.
LISTED = "return [...document.querySelectorAll('#history-list li button:first-child')].map((b) => b.textContent);"

# 50 entries kept before, the first one's summary markup, and one that is no entry.
SEEDED = """
const entries = Array.from({length: 50}, (_, index) => ({time: Date.now() - index * 60000,
    address: '#财产案件/计算/标的=' + (index + 1), summary: 'seeded ' + index}));
entries[0].summary = '<img src=x onerror="window.ran = 1">';
localStorage.setItem('tessivar-history', JSON.stringify({version: 1, entries: [...entries, {time: 'now'}]}));
"""

# Storage that fails as browsers fail it, installed before the page's scripts, and
# what the note says: what it holds cannot be read; refused (blocked cookies, some
# browsers from file://); full.
STORAGE_FAULTS = (
    ('unreadable', "try { localStorage.setItem('tessivar-history', '{\"version\": 1, \"entries\": [') }"
                   " catch (error) {}", '无法读取'),
    ('refused', "Object.defineProperty(window, 'localStorage', {get() {"
                " throw new DOMException('refused', 'SecurityError'); }});", '不允许'),
    ('full', "Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };",
     '已满'),
)


def check_history(page, url, rows, other_rows, axe_source):
    """This device's history: each calculation listed newest first with its time, the
    same one twice listed once, kept across a reload, reopened with one activation,
    removed one by one and all at once (and undone) with keys alone, each change
    announced, and gone after clearing and a reload. Storage that cannot be read, is
    refused or full leaves the calculator working, with one note shown and said once."""
    forward = next(row for row in rows if row['direction'] == 'forward' and row['expected']
                   and not row['fee'] and not refusal(row))
    other = next(row for row in other_rows if row['expected'] and not row['expected']['error']
                 and not refusal(row))
    listed = lambda: page.js(LISTED)
    history_status = lambda: page.element('#history-status').text
    wrong = []

    def press(keys, expected):
        page.press_to_focus(keys, expected, wrong)

    def said(words, what):
        try:
            page.wait(lambda: words in history_status(), what)
        except TimeoutException:
            wrong.append(f'{what}: #history-status {history_status()!r}, without {words!r}')

    page.load(url, 'the history')
    page.js('localStorage.clear();')
    page.load(url, 'the history, empty')
    page.results.check('history: none at first', listed() == [] and page.element('#history-empty').is_displayed()
                       and not page.element('#history-clear').is_displayed(), f'{listed()}')
    for row in (forward, other, other):
        page.calculate(row)
        page.check_shown(row, 'to keep: ' + row['name'])
    page.wait(lambda: len(listed()) >= 2, 'the entries')
    time = re.compile(datetime.date.today().isoformat() + r' [0-2][0-9]:[0-5][0-9] ')
    entries = listed()
    tab = lambda row: page.element(f'[role="tab"][data-page="{row["page"]}"]').text
    page.results.check('history: newest first, each with its time, calculator and figure, a repeat listed once',
                       len(entries) == 2 and all(time.match(entry) and tab(row) in entry
                                                 and on_paper(written(row)) in entry
                                                 for entry, row in zip(entries, (other, forward))),
                       f'{entries}')
    page.load(url, 'the history across a reload')
    page.results.check('history: kept across a reload', listed() == entries, f'{listed()}, before {entries}')
    page.element('#history-entry-1').click()
    page.check_shown(forward, 'history: reopened with one click: ' + forward['name'])
    page.results.check('history: the reopened entry first, the focus on 计算',
                       page.js('return document.activeElement.id') == 'calculate'
                       and [time.sub('', entry) for entry in listed()]
                       == [time.sub('', entry) for entry in reversed(entries)],
                       f'{listed()}, focused {page.js("return document.activeElement.id")}')

    # With keys alone: 删除 the first (named after its entry), 清空历史, 撤销, 清空历史.
    name = page.accessible('#history-remove-1')[0]
    if name != '删除 ' + listed()[1]:
        wrong.append(f'#history-remove-1 is named {name!r}')
    page.js("document.getElementById('history-remove-0').focus();")
    press(Keys.ENTER, 'history-remove-0')
    said('已删除', 'removed')
    if len(listed()) != 1:
        wrong.append(f'after 删除: {listed()}')
    press(Keys.TAB, 'history-clear')
    press(Keys.ENTER, 'history-undo')
    said('已清空', 'cleared')
    if listed():
        wrong.append(f'after 清空历史: {listed()}')
    press(Keys.ENTER, 'history-entry-0')
    said('已恢复', 'restored')
    for name in ('history-remove-0', 'history-clear'):
        press(Keys.TAB, name)
    press(Keys.ENTER, 'history-undo')
    page.results.check('history: removed, cleared and restored with keys alone, each said', not wrong,
                       '\n  '.join(wrong))
    page.load(url, 'the history cleared')
    page.results.check('history: none after clearing and a reload', listed() == [], f'{listed()}')
    page.js(SEEDED)
    page.load(url, 'the history, 50 kept')
    before = listed()
    page.calculate(forward)
    page.check_shown(forward, 'to keep a 51st: ' + forward['name'])
    page.results.check('history: the 50 newest kept, stored text shown as text, what is no entry left out',
                       len(before) == 50 and before[0].endswith('<img src=x onerror="window.ran = 1">')
                       and not page.js('return window.ran || document.querySelector("#history-list img")')
                       and len(listed()) == 50 and on_paper(written(forward)) in listed()[0]
                       and listed()[1:] == before[:49], f'{len(before)} entries, then {listed()[:2]}')

    for fault, script, words in STORAGE_FAULTS:
        installed = page.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': script})
        try:
            reopen(page, url, f'the history, storage {fault}')
            wrong = []
            for row in (forward, other):
                page.js("for (const region of document.querySelectorAll('#history-status p'))"
                        " region.textContent = '';")
                page.calculate(row)
                page.check_shown(row, f'storage {fault}: {row["name"]}')
                if row is forward:
                    said(words, 'the note said')
                elif words in history_status():
                    wrong.append(f'the note said again: {history_status()!r}')
                if on_paper(written(row)) not in (listed() or [''])[0]:
                    wrong.append(f'not listed first: {listed()}')
            note = page.element('#history-note')
            page.results.check(f'history: storage {fault} leaves the calculator working, listed,'
                               ' one note said once', note.is_displayed() and words in note.text and not wrong,
                               f'note {note.text!r}\n  ' + '\n  '.join(wrong))
        finally:
            page.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument',
                                        {'identifier': installed['identifier']})
    # The note and 撤销 shown, on a narrow phone and to the accessibility engine.
    page.element('#history-remove-0').click()
    check_at_320(page, 'history')
    audit_page(page, axe_source, 'the history with its note and 撤销', {'type': 'tag', 'values': AXE_TAGS})


CLAIM_NAMES = ('本金', '利息', '违约金', '其他')

# 分项相加 as shown: the button, its lines with what is under each, and the amount.
CLAIMS = """
const toggle = document.getElementById('amount-claims-toggle');
const lines = [...document.querySelectorAll('#amount-claims input')];
const under = (id) => { const note = document.getElementById(id + '-reading'); return note.hidden ? '' : note.textContent; };
return {offered: toggle.getClientRects().length > 0, expanded: toggle.getAttribute('aria-expanded'),
        open: !document.getElementById('amount-claims').hidden, lines: lines.map((input) => input.value),
        notes: lines.map((input) => under(input.id)),
        invalid: lines.map((input) => input.getAttribute('aria-invalid') === 'true'),
        amountNote: under('amount'), readOnly: document.getElementById('amount').readOnly,
        address: decodeURIComponent(location.hash)};
"""


def enter_claims(page, row):
    """Opens 分项相加 on the row's calculator, types its lines and presses 计算."""
    page.select_tab(row['page'])
    if page.element('#amount-claims-toggle').get_attribute('aria-expanded') != 'true':
        page.element('#amount-claims-toggle').click()
    for index, name in enumerate(CLAIM_NAMES):
        page.type_into(f'amount-claim-{index}', row['claims'].get(name, ''))
    page.element('#calculate').click()


def claims_shown(row, noun):
    """What the page shows for a row of claims: the total's fee with the sum first in
    its explanation, or the message under the line refused and no figure."""
    if row['sum']['error']:
        return {'amount': '', 'fee': '', 'amountExplanation': '', 'feeExplanation': ''}, row['sum']['error']
    sum_line = (' + '.join(f'{name} {on_paper(reading["text"])}' for name, reading in row['readings'].items())
                + f' = {noun} {on_paper(row["sum"]["total"])}')
    expected = {key: value for key, value in row['expected'].items() if key != 'warning'}
    expected['feeExplanation'] = sum_line + '\n' + expected['feeExplanation']
    return expected, sum_line


def claims_faults(page, row, linked=False):
    """What differs from a row of claims on the page: the figures and explanations, the
    lines (each read holding what it was read as, as a link gives it; the one refused and
    those after it as typed) and what is under each, the announcement (a refusal said
    once) and the address."""
    noun = ''.join(page.element('#amount-caption').text.replace('：', '').split())
    expected, said = claims_shown(row, noun)
    try:
        page.wait(lambda: page.js(SHOWN) == expected and said in page.status(), 'the results')
    except TimeoutException:
        pass
    shown = page.js(SHOWN)
    wrong = [f'{key}: {shown[key]!r}, expected {value!r}' for key, value in expected.items() if shown[key] != value]
    if page.status().count(said) != 1:
        wrong.append(f'the announcement {page.status()!r} does not hold {said!r} once')
    claims = page.js(CLAIMS)
    refused = row['sum']['error']
    read = list(row['readings'])
    lines = [row['readings'][name]['text'] if name in read and not (refused and name == read[-1])
             else row['claims'].get(name, '') for name in CLAIM_NAMES]
    # Under each line read, how it was read (plain digits from a link need no note);
    # under the one refused (the last read), why.
    notes = [(refused if refused and name == read[-1] else '' if linked else row['readings'][name]['note'])
             if name in read else '' for name in CLAIM_NAMES]
    wanted = {'offered': True, 'expanded': 'true', 'open': True, 'lines': lines, 'notes': notes,
              'invalid': [bool(refused) and note == refused for note in notes],
              'amountNote': '' if refused else said, 'readOnly': True,
              'address': '' if refused else f'#{page.js(SELECTED_TAB)}/计算/' + '/'.join(
                  f'{name}={row["readings"][name]["text"]}' for name in read)}
    wrong += [f'{key}: {claims[key]!r}, expected {value!r}' for key, value in wanted.items() if claims[key] != value]
    return wrong


SELECTED_TAB = 'return document.querySelector(\'[role="tab"][aria-selected="true"]\').textContent;'


def check_claims(page, url, rows, axe_source):
    """分项相加: lines of claims typed as people write amounts, added exactly into the
    amount the fee is reckoned on; the sum and its parts in the explanation, the
    announcement, the copy, the printed page and the link, which opens it again; a line
    refused blocks the calculation with its message, said once."""
    page.load(url, 'claims')
    page.grant_clipboard()
    page.js('window.print = () => {};')
    reference = page.element('#reference-only').get_property('textContent')
    printed = False
    for row in rows:
        enter_claims(page, row)
        wrong = claims_faults(page, row)
        page.results.check(f'claims: {row["name"]}', not wrong, '\n  '.join(wrong))
        if row['sum']['error'] or wrong:
            continue
        noun = ''.join(page.element('#amount-caption').text.replace('：', '').split())
        _, sum_line = claims_shown(row, noun)
        parts = [f'{name}：{on_paper(reading["text"])}\n' for name, reading in row['readings'].items()]
        page.element('#copy').click()
        page.wait_status(COPIED)
        copied = page.driver.execute_async_script(
            'const done = arguments[0];'
            'navigator.clipboard.readText().then(done, (error) => done("refused: " + error));')
        missing = [part for part in [*parts, f'：{on_paper(row["sum"]["total"])}\n', sum_line + '\n',
                                     row['expected']['feeExplanation'], reference] if part not in copied]
        page.results.check(f'claims copied with their parts and sum: {row["name"]}',
                           not missing and not sheet_faults(copied),
                           f'missing {missing} {sheet_faults(copied)} in {copied!r}')
        if not printed:
            printed = True
            page.element('#print').click()
            flat = ''.join(printed_text(page).split())
            missing = [part for part in [*parts, sum_line] if ''.join(part.split()) not in flat]
            page.results.check(f'claims printed with their parts and sum: {row["name"]}', not missing,
                               f'missing {missing} in {flat!r}')
        link = page.js('return location.href')
        reopen(page, link, 'a link with claims')
        wrong = claims_faults(page, row, linked=True)
        page.results.check(f'claims: a link opened: {row["name"]}', not wrong, '\n  '.join(wrong))
        page.grant_clipboard()
        page.js('window.print = () => {};')

    # An edit of a line clears the result and the total; closing empties the lines.
    row = next(row for row in rows if not row['sum']['error'])
    enter_claims(page, row)
    page.wait(lambda: page.js(SHOWN)['fee'] == row['expected']['fee'], 'the fee')
    page.element('#amount-claim-0').send_keys('0')
    left = page.js(SHOWN)
    page.results.check('claims: an edit of a line clears the total, the fee and the explanations',
                       not any(left.values()) and page.status() == '', f'left {left}, #status {page.status()!r}')
    page.element('#amount-claims-toggle').click()
    closed = page.js(CLAIMS)
    page.results.check('claims: closing empties the lines and the amount is typed again',
                       closed['expanded'] == 'false' and not closed['open'] and not any(closed['lines'])
                       and not closed['readOnly'], f'{closed}')

    # Keyboard alone, the lines closed: what the amount holds moves to 本金 as they open.
    page.type_into('amount', row['claims']['本金'])
    wrong = []
    page.press_to_focus(Keys.TAB, 'amount-claims-toggle', wrong)
    page.press_to_focus(Keys.ENTER, 'amount-claims-toggle', wrong)
    for index, name in enumerate(CLAIM_NAMES):
        page.press_to_focus(Keys.TAB, f'amount-claim-{index}', wrong)
        if index and row['claims'].get(name):
            ActionChains(page.driver).send_keys(row['claims'][name]).perform()
    page.press_to_focus(Keys.TAB, 'fee', wrong)
    page.press_to_focus(Keys.TAB, 'calculate', wrong)
    page.press_to_focus(Keys.SPACE, 'calculate', wrong)
    wrong += claims_faults(page, row)
    page.results.check('claims, keyboard: 分项相加 opened with Enter, the lines in order, calculated',
                       not wrong, '\n  '.join(wrong))

    # A refused line and a result, audited light and dark and at 320 px.
    refused = next(row for row in rows if row['sum']['error'])
    widest = max((row for row in rows if not row['sum']['error']),
                 key=lambda row: len(row['expected']['feeExplanation']))
    try:
        for scheme, rules in (('light', {'type': 'tag', 'values': AXE_TAGS}),
                              ('dark', {'type': 'rule', 'values': ['color-contrast']})):
            page.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {
                'features': [{'name': 'prefers-color-scheme', 'value': scheme}]})
            for shown in (refused, widest):
                enter_claims(page, shown)
                page.wait(lambda: not claims_faults(page, shown), 'the claims shown')
                audit_page(page, axe_source, f'claims, {scheme}: {shown["name"]}', rules)
    finally:
        page.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': []})

    def show_widest():
        enter_claims(page, widest)
        page.wait(lambda: not claims_faults(page, widest), 'the claims shown')

    check_at_320(page, 'claims', show_widest)


def check_saved_copy(page, site, row):
    with tempfile.TemporaryDirectory() as folder:
        saved = Path(folder) / 'tessivar'
        shutil.copytree(site, saved)
        page.load((saved / 'index.html').as_uri(), 'a saved copy (file://)')
        page.calculate(row)
        page.check_shown(row, 'file://: ' + row['name'])
        page.check_clean()



# --- The site as a host serves it: nginx with the sample configuration, and
# a new version reaching a page kept by the service worker.

SAMPLE_CONFIG = TOP / 'web/nginx/tessivar.conf'
DAYS_OLD = 10  # an HTTP cache takes a file this old and sent without Cache-Control as fresh for a day


def dated_copy(site, folder):
    """A copy of the site to change, its files dated DAYS_OLD days back, readable by
    nginx's workers."""
    copy = Path(folder) / 'site'
    shutil.copytree(site, copy)
    then = time.time() - DAYS_OLD * 86400
    for path in (copy, *copy.iterdir()):
        path.chmod(0o755 if path.is_dir() else 0o644)
        os.utime(path, (then, then))
    Path(folder).chmod(0o755)
    return copy


def next_version(copy):
    """Makes the copy the next version: its page and script changed as a release changes
    them, and the worker's cache named anew. Returns the new cache's name."""
    def change(name, edit):
        path = copy / name
        old = path.read_text(encoding='utf-8')
        new = edit(old)
        if new == old:
            raise AssertionError(f'{name}: nothing to change')
        path.write_text(new, encoding='utf-8')
    change('index.html', lambda text: text.replace('<meta name="generator" content="Tessivar ',
                                                   '<meta name="generator" content="Tessivar next ', 1))
    change('app.js', lambda text: text + "\ndocument.documentElement.dataset.next = 'app.js';\n")
    cache = re.search(r"const cacheName = '([^']+)';", (copy / 'sw.js').read_text()).group(1)
    change('sw.js', lambda text: text.replace(f"'{cache}'", f"'{cache}-next'", 1))
    return cache + '-next'


CONTROLLED = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.ready.then(() => done(navigator.serviceWorker.controller !== null));
"""

# Whether the worker now in charge keeps the named cache, and no other.
IN_CHARGE = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then((registration) => caches.keys().then((names) =>
    done(!!registration && !!registration.active && registration.active.state === 'activated'
         && !registration.installing && !registration.waiting
         && names.filter((name) => name.startsWith('tessivar-')).join() === arguments[0])));
"""

# The note that a new version is ready: its words as shown, whether a live
# region holds them, and its button.
UPDATE_NOTE = """
const note = document.getElementById('update-note');
const button = document.getElementById('update-reload');
return {text: note && note.getClientRects().length ? note.textContent : '',
        live: !!note && !!note.closest('[role="status"], [aria-live="polite"], [aria-live="assertive"]'),
        button: button && button.getClientRects().length ? button.textContent : ''};
"""

VERSION_SHOWN = """
return {page: document.querySelector('meta[name="generator"]').content.includes(' next '),
        script: document.documentElement.dataset.next === 'app.js'};
"""


def served_by_worker(page):
    if not page.driver.execute_async_script(CONTROLLED):
        page.load(None, 'over http, kept by the service worker')
    page.wait(lambda: page.js('return navigator.serviceWorker.controller !== null'),
              'the worker to control the page')


def check_update(page, where, start, site, row):
    """A visit, then a new version published with its files dated as a host dates them:
    on the next load the page says, while a calculation is shown, that a new version is
    ready and offers to reload, and reloading shows the new page and script."""
    with tempfile.TemporaryDirectory() as folder:
        copy = dated_copy(site, folder)
        with start(copy) as server:
            page.load(server.url, f'{where}: the version first visited')
            served_by_worker(page)
            cache = next_version(copy)
            page.load(None, f'{where}: the version kept, the next one published')
            page.calculate(row)
            page.wait(lambda: page.driver.execute_async_script(IN_CHARGE, cache),
                      'the new worker in charge with its cache alone')
            try:
                page.wait(lambda: page.js(UPDATE_NOTE)['text'], 'the note of a new version')
            except TimeoutException:
                pass
            note = page.js(UPDATE_NOTE)
            page.results.check(f'{where}: a new version is announced with a button to reload',
                               '新版本' in note['text'] and note['live'] and note['button'] in ('重新载入', '刷新'),
                               f'{note}')
            page.check_shown(row, f'{where}: the calculation stays while the new version waits: {row["name"]}')
            if note['button']:
                page.js('window.beforeReload = true;')
                page.element('#update-reload').click()
                page.wait(lambda: page.js('return window.beforeReload === undefined'
                                          ' && document.documentElement.dataset.engine === "ready"'),
                          'the page reloaded')
            else:
                page.load(None, f'{where}: reloaded')
            shown = page.js(VERSION_SHOWN)
            page.results.check(f'{where}: reloaded, the new page and script are shown', shown == {
                'page': True, 'script': True}, f'new page {shown["page"]}, new script {shown["script"]}')
            page.check_clean()


def meta_policy(site):
    return re.search(r'http-equiv="Content-Security-Policy" content="([^"]+)"',
                     (Path(site) / 'index.html').read_text(encoding='utf-8')).group(1)


def directives(policy):
    return {part.strip() for part in policy.split(';') if part.strip()}


# Each file a host serves: its type, and how long a browser may keep it unasked.
SERVED = (
    ('', 'text/html; charset=utf-8', 'no-cache'),
    ('index.html', 'text/html; charset=utf-8', 'no-cache'),
    ('sw.js', 'application/javascript; charset=utf-8', 'no-cache'),
    ('app.js', 'application/javascript; charset=utf-8', 'no-cache'),
    ('engine.js', 'application/javascript; charset=utf-8', 'no-cache'),
    ('style.css', 'text/css; charset=utf-8', 'no-cache'),
    ('manifest.webmanifest', 'application/manifest+json; charset=utf-8', 'no-cache'),
    ('icon-maskable-512.png', 'image/png', 'max-age=86400'),
)

# What a host must not serve: a folder's listing, a dot file, a file a link
# leads to outside the site.
REFUSED = (
    ('a folder', 'folder/', lambda copy: (copy / 'folder').mkdir()),
    ('a dot file', '.secret', lambda copy: (copy / '.secret').write_text('secret')),
    ('a link out of the site', 'outside.txt',
     lambda copy: (copy / 'outside.txt').symlink_to(copy.parent / 'outside.txt')),
)


def fetched(url):
    try:
        with urllib.request.urlopen(url, timeout=WAIT) as answer:
            return answer.status, answer.headers, answer.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, b''


def check_headers(server, copy, results):
    """The sample configuration sends each file with its type, the page's policy and its
    caching, and refuses what is no file of the site."""
    policy = directives(meta_policy(copy))
    for name, kind, cache in SERVED:
        status, headers, _ = fetched(server.url + name)
        sent = directives(headers.get('Content-Security-Policy', ''))
        wrong = [f'{key}: {value!r}' for key, value, wanted in (
            ('status', status, 200), ('Content-Type', headers.get('Content-Type'), kind),
            ('Cache-Control', headers.get('Cache-Control'), cache),
            ('X-Content-Type-Options', headers.get('X-Content-Type-Options'), 'nosniff')) if value != wanted]
        if not policy <= sent:
            wrong.append(f'the policy lacks {sorted(policy - sent)}')
        results.check(f'nginx: /{name} served as {kind}, {cache}, with the page\'s policy', not wrong,
                      ', '.join(wrong))
    (copy.parent / 'outside.txt').write_text('outside')
    for what, name, make in REFUSED:
        make(copy)
        status, _, body = fetched(server.url + name)
        results.check(f'nginx: {what} is not served', status in (403, 404), f'{status}: {body[:80]!r}')


def png_size(data):
    return (int.from_bytes(data[16:20], 'big'), int.from_bytes(data[20:24], 'big')) \
        if data[:8] == b'\x89PNG\r\n\x1a\n' else None


def check_installable(page, server):
    """What a phone needs to install the site to its home screen: Chromium finds nothing
    missing, and the manifest names an id and PNG icons of 192 and 512 px, one maskable,
    each of the size it says."""
    errors = page.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {})['installabilityErrors']
    page.results.check('the site can be installed to a home screen', not errors, f'{errors}')
    manifest = json.loads(fetched(server.url + 'manifest.webmanifest')[2])
    wrong, sizes = [], set()
    for icon in manifest['icons']:
        if icon['type'] != 'image/png':
            continue
        size = png_size(fetched(server.url + icon['src'])[2])
        if not size or icon['sizes'] != f'{size[0]}x{size[1]}':
            wrong.append(f'{icon["src"]} is {size}, said to be {icon["sizes"]}')
        sizes.add((icon['sizes'], icon.get('purpose', 'any')))
    missing = {('192x192', 'any'), ('512x512', 'any'), ('512x512', 'maskable')} - sizes
    page.results.check('the manifest: an id, PNG icons of 192 and 512 px and a maskable one',
                       manifest.get('id') and not missing and not wrong,
                       f'id {manifest.get("id")!r}, missing {sorted(missing)}, {wrong}')


def check_on_nginx(page, site, row):
    """The site served by nginx with the sample configuration: loaded and used, its headers,
    installable, and offline once nginx has stopped."""
    with tempfile.TemporaryDirectory() as folder:
        copy = dated_copy(site, folder)
        with Nginx(copy, SAMPLE_CONFIG) as server:
            page.load(server.url, 'nginx')
            page.calculate(row)
            page.check_shown(row, 'nginx: ' + row['name'])
            check_headers(server, copy, page.results)
            check_installable(page, server)
            check_offline(page, server, row)  # stops nginx
            page.check_clean()


def check_nginx_updates(page, site, row):
    """The update path on nginx as a fresh install serves a folder (Last-Modified, no
    Cache-Control), and with the sample configuration."""
    check_update(page, 'update on nginx without Cache-Control', lambda copy: Nginx(copy), site, row)
    check_update(page, 'update on nginx with the sample configuration',
                 lambda copy: Nginx(copy, SAMPLE_CONFIG), site, row)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True, type=Path)
    parser.add_argument('--cases', required=True, type=Path)
    parser.add_argument('--axe', required=True, type=Path)
    parser.add_argument('--only', default='', help='comma-separated check_ function names (to try one part)')
    parser.add_argument('--nginx', action='store_true',
                        help='a few checks with the site served by nginx, in place of all of them')
    args = parser.parse_args()
    table = json.loads(args.cases.read_text(encoding='utf-8'))
    every_row = [row for row in table if row.get('browser')]
    claim_rows = [row for row in table if 'claims' in row]
    rows = [row for row in every_row if not is_other(row)]
    other_rows = [row for row in every_row if is_other(row)]
    if not rows or not other_rows or not claim_rows:
        raise SystemExit(f'check_browser.py: no rows for the browser in {args.cases}')
    axe_source = args.axe.read_text(encoding='utf-8')

    results = Results(filter(None, args.only.split(',')))
    if args.nginx:
        return check_with_nginx(args.site, rows, results)
    server = Server(args.site)
    with tempfile.TemporaryDirectory() as profile:
        driver = start_chromium(profile)
        try:
            page = Page(driver, results)
            results.group(check_calculations, page, server.url, every_row)
            results.group(check_descriptions, page, rows)
            results.group(check_copying, page, rows)
            results.group(check_switching, page, rows)
            results.group(check_article_links, page, server.url)
            results.group(check_phone, page, rows)
            results.group(check_keyboard, page, server.url, rows)
            results.group(check_other_kinds, page, server.url, other_rows)
            results.group(check_other_explanation, page, other_rows)
            results.group(check_other_copying, page, other_rows)
            results.group(check_other_phone, page, other_rows)
            results.group(check_other_keyboard, page, server.url, other_rows)
            results.group(check_printing, page, server.url, rows, other_rows)
            results.group(check_links, page, server.url, args.site, rows, other_rows)
            results.group(check_history, page, server.url, rows, other_rows, axe_source)
            results.group(check_claims, page, server.url, claim_rows, axe_source)
            results.group(check_accessibility, page, server.url, rows, other_rows, axe_source)
            results.group(check_offline, page, server, rows[0])  # stops the server
            results.group(check_update, page, 'update on the simple server', Server, args.site, rows[0])
            results.group(check_saved_copy, page, args.site, rows[-1])
            results.group(page.check_clean)
        finally:
            driver.quit()
            server.stop()
    print(f'{results.passed} passed, {results.failed} failed')
    return 1 if results.failed else 0


def check_with_nginx(site, rows, results):
    """The few checks that differ on a real web server; the rest is the same on any."""
    with tempfile.TemporaryDirectory() as profile:
        driver = start_chromium(profile)
        try:
            page = Page(driver, results)
            results.group(check_on_nginx, page, site, rows[0])
            results.group(check_nginx_updates, page, site, rows[0])
        finally:
            driver.quit()
    print(f'{results.passed} passed, {results.failed} failed (nginx)')
    return 1 if results.failed else 0


if __name__ == '__main__':
    sys.exit(main())
