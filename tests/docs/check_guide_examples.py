#!/usr/bin/python3
"""Runs every worked example of the user guide through fee-probe.

The guide's examples stand in Markdown tables whose header is exactly
| 页面 | 操作 | 输入 | 读作 | 结果 | 提示 |, and a fenced block right after a
comment <!-- 核对：PAGE OPERATION INPUT --> quotes a whole explanation.
The browser edition's 其他费用 stands in tables headed
| 种类 | 操作 | 输入 | 本地标准 | 情形 | 结果 | 提示 |, a kind named as
texts/texts.json names it; every kind there needs at least one row, so that
a kind added without a worked example fails here. All are read from the
guide's own text, so that what a reader is shown is what the program does.

    check_guide_examples.py --probe PATH/fee-probe --guide docs/guide/README.md
                            [--texts texts/texts.json]
"""
from pathlib import Path
import argparse
import json
import os
import re
import subprocess
import sys

HEADER = ["页面", "操作", "输入", "读作", "结果", "提示"]
PAGES = {"离婚案件": "divorce", "财产案件": "property",
         "执行案件": "enforcement", "诉讼保全": "preservation"}
OPERATIONS = {"计算": "forward", "反算标的": "reverse"}
EMPTY = "（空）"   # a field left empty
NOTHING = "无"     # the program says nothing besides the number
CHECK_COMMENT = re.compile(r"^<!-- 核对：(\S+) (\S+) `(.*)` -->$")

OTHER_HEADER = ["种类", "操作", "输入", "本地标准", "情形", "结果", "提示"]
# A 其他费用 explanation quoted whole: the comment holds the row's first five cells.
OTHER_CHECK_COMMENT = re.compile(r"^<!-- 核对其他费用：(.*) -->$")
# What the 情形 cell may say, "；" between two; each names its article.
HALVINGS = {"调解或撤诉（第十五条）": "mediation",
            "简易程序（第十六条）": "simplified",
            "反诉或第三人请求合并审理（第十八条）": "counterclaim"}
INSTANCES = {"上诉（第十七条）": "appeal", "再审（第十九条）": "retrial"}
PREVIOUS = re.compile(r"变更前 `([^`]*)`（第二十一条）")
REFUSED = "（不能计算）"  # the page reckons nothing and says why
TEXTS = Path(__file__).resolve().parents[2] / "texts" / "texts.json"


class GuideError(Exception):
    pass


def cells(line):
    # A row is "| a | b |"; no example holds a "|" of its own.
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def code_text(cell, where):
    """The text of a cell: one code span, or （空） for an empty field."""
    if cell == EMPTY:
        return ""
    match = re.fullmatch(r"`([^`]*)`", cell)
    if not match:
        raise GuideError(f"{where}: expected `text` or {EMPTY}, found {cell!r}")
    return match.group(1)


def said_besides(cell, where):
    """The 提示 cell: 无, or one or more code spans in the order shown."""
    if cell == NOTHING:
        return ""
    spans = re.findall(r"`([^`]*)`", cell)
    if not spans or re.sub(r"`[^`]*`", "", cell).strip(" ，、"):
        raise GuideError(f"{where}: expected {NOTHING} or `text` …, found {cell!r}")
    return " ".join(spans)


def request(page, operation, typed, where):
    if page not in PAGES:
        raise GuideError(f"{where}: unknown page {page!r} (one of {', '.join(PAGES)})")
    if operation not in OPERATIONS:
        raise GuideError(f"{where}: unknown operation {operation!r} (计算 or 反算标的)")
    forward = OPERATIONS[operation] == "forward"
    return {"page": PAGES[page], "direction": OPERATIONS[operation],
            "amount": typed if forward else "", "fee": "" if forward else typed}


def fee_kinds(path):
    """The kinds of 其他费用 by their Chinese names, as texts.json lists them."""
    with open(path, encoding="utf-8") as texts:
        groups = json.load(texts)["feeKinds"]["groups"]
    return {kind["name"]: kind["id"] for group in groups for kind in group["kinds"]}


def circumstances(cell, where):
    """The 情形 cell: 无, or what halves the fee, which instance, the amount
    before a change, "；" between them."""
    chosen = {"halving": "", "instance": "", "previous": ""}
    if cell == NOTHING:
        return chosen
    for part in cell.split("；"):
        previous = PREVIOUS.fullmatch(part)
        if part in HALVINGS and not chosen["halving"]:
            chosen["halving"] = HALVINGS[part]
        elif part in INSTANCES and not chosen["instance"]:
            chosen["instance"] = INSTANCES[part]
        elif previous and not chosen["previous"]:
            chosen["previous"] = previous.group(1)
        else:
            known = [*HALVINGS, *INSTANCES, "变更前 `金额`（第二十一条）"]
            raise GuideError(f"{where}: unknown or repeated 情形 {part!r} "
                             f"(无, or of {', '.join(known)}, \"；\" between two)")
    return chosen


def other_request(row, kinds, where):
    """The fee-probe request of a 其他费用 row's first five cells."""
    kind, operation, typed, local, circumstance = row
    if kind not in kinds:
        raise GuideError(f"{where}: unknown kind {kind!r}: name it as texts/texts.json does")
    if operation not in OPERATIONS:
        raise GuideError(f"{where}: unknown operation {operation!r} (计算 or 反算标的)")
    forward = OPERATIONS[operation] == "forward"
    typed = code_text(typed, where)
    return {"page": "other", "kind": kinds[kind], "direction": OPERATIONS[operation],
            "amount": typed if forward else "", "fee": "" if forward else typed,
            "local": "" if local == NOTHING else code_text(local, where),
            **circumstances(circumstance, where)}


def fenced_after(lines, i, where):
    """The text of the fenced block on the line after line i, and its end."""
    if i + 1 >= len(lines) or not lines[i + 1].startswith("```"):
        raise GuideError(f"{where}: a fenced block must follow the comment")
    end = i + 2
    while end < len(lines) and not lines[end].startswith("```"):
        end += 1
    if end == len(lines):
        raise GuideError(f"{where}: the fenced block is not closed")
    return "\n".join(lines[i + 2:end]), end


def read_other_examples(lines, kinds):
    rows, blocks = [], []
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.lstrip().startswith("|") and cells(line) == OTHER_HEADER:
            i += 2
            while i < len(lines) and lines[i].lstrip().startswith("|"):
                where = f"line {i + 1}"
                row = cells(lines[i])
                if len(row) != len(OTHER_HEADER):
                    raise GuideError(f"{where}: {len(row)} cells, expected {len(OTHER_HEADER)}")
                result = REFUSED if row[5] == REFUSED else code_text(row[5], where)
                rows.append({"where": where, "request": other_request(row[:5], kinds, where),
                             "result": result, "said": said_besides(row[6], where)})
                i += 1
            continue
        match = OTHER_CHECK_COMMENT.match(line.strip())
        if match:
            where = f"line {i + 1}"
            row = cells(match.group(1))
            if len(row) != 5:
                raise GuideError(f"{where}: the comment holds {len(row)} cells, expected the "
                                 f"five of {' | '.join(OTHER_HEADER[:5])}")
            text, end = fenced_after(lines, i, where)
            blocks.append({"where": where, "request": other_request(row, kinds, where),
                           "text": text})
            i = end + 1
            continue
        i += 1
    return rows, blocks


def read_examples(lines):
    rows, blocks = [], []
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.lstrip().startswith("|") and cells(line) == HEADER:
            i += 2  # the header and its |---| line
            while i < len(lines) and lines[i].lstrip().startswith("|"):
                where = f"line {i + 1}"
                row = cells(lines[i])
                if len(row) != len(HEADER):
                    raise GuideError(f"{where}: {len(row)} cells, expected {len(HEADER)}")
                page, operation = row[0], row[1]
                typed = code_text(row[2], where)
                rows.append({"where": where, "request": request(page, operation, typed, where),
                             "read": code_text(row[3], where),
                             "result": code_text(row[4], where),
                             "said": said_besides(row[5], where)})
                i += 1
            continue
        match = CHECK_COMMENT.match(line.strip())
        if match:
            where = f"line {i + 1}"
            page, operation, typed = match.groups()
            text, end = fenced_after(lines, i, where)
            blocks.append({"where": where, "request": request(page, operation, typed, where),
                           "text": text})
            i = end + 1
            continue
        i += 1
    return rows, blocks


def run_probe(probe, requests):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    feed = "".join(json.dumps(r, ensure_ascii=False) + "\n" for r in requests)
    done = subprocess.run([probe, "--explain"], input=feed.encode(), capture_output=True,
                          env=environment, check=False)
    if done.returncode != 0:
        raise GuideError(f"fee-probe ended with {done.returncode}: {done.stderr.decode()}")
    answers = [json.loads(line) for line in done.stdout.decode().splitlines() if line.strip()]
    if len(answers) != len(requests):
        raise GuideError(f"fee-probe gave {len(answers)} answers to {len(requests)} requests")
    for request, answer in zip(requests, answers):
        # 其他费用 answers carry "error" always, empty unless the page refuses
        # the calculation; a line fee-probe cannot take has nothing else.
        if "error" in answer and (request["page"] != "other" or "fee" not in answer):
            raise GuideError(f"fee-probe: {answer['error']} (asked {request})")
    return answers


def other_shown(request, answer):
    """What 其他费用 shows: the figure reckoned, and what it says beside it."""
    if answer["error"]:
        return REFUSED, answer["error"]
    forward = request["direction"] == "forward"
    return (answer["fee"] if forward else answer["amount"]), answer["warning"]


def shown(request, answer):
    """What the page shows after the calculation, as the window composes it."""
    forward = request["direction"] == "forward"
    read = answer["amount"] if forward else answer["fee"]
    result = answer["fee"] if forward else answer["amount"]
    said = []
    # Only a marker starts with "<" or ">"; its meaning is the amount's explanation.
    if not forward and result[:1] in ("<", ">"):
        said.append(answer["amountExplanation"])
    # The field read from explains only what of its text was left unread.
    note = answer["amountExplanation"] if forward else answer["feeExplanation"]
    if note:
        said.append(note)
    # A warning the marker's meaning holds already is not said twice.
    if answer["warning"] and not any(answer["warning"] in part for part in said):
        said.append(answer["warning"])
    explanation = answer["feeExplanation"] if forward else answer["amountExplanation"]
    # Said in one breath: a line break of an explanation is a pause, written as a blank.
    return read, result, " ".join(said).replace("\n", " "), explanation


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--probe", required=True)
    parser.add_argument("--guide", required=True)
    parser.add_argument("--texts", default=str(TEXTS))
    arguments = parser.parse_args()
    with open(arguments.guide, encoding="utf-8") as guide:
        lines = guide.read().splitlines()
    try:
        kinds = fee_kinds(arguments.texts)
        rows, blocks = read_examples(lines)
        other_rows, other_blocks = read_other_examples(lines, kinds)
        # A table whose header changed would otherwise leave nothing checked.
        if not rows:
            raise GuideError(f"no table headed | {' | '.join(HEADER)} | in {arguments.guide}")
        shown_kinds = {row["request"]["kind"] for row in other_rows}
        missing = [name for name, kind in kinds.items() if kind not in shown_kinds]
        if missing:
            raise GuideError(f"no row of a table headed | {' | '.join(OTHER_HEADER)} | for "
                             f"{'、'.join(missing)}")
        answers = run_probe(arguments.probe, [r["request"] for r in
                                              rows + blocks + other_rows + other_blocks])
    except GuideError as error:
        print(f"{arguments.guide}: {error}", file=sys.stderr)
        return 1
    other_answers = answers[len(rows) + len(blocks):]
    answers = answers[:len(rows) + len(blocks)]

    failures = []
    for row, answer in zip(rows, answers):
        read, result, said, _ = shown(row["request"], answer)
        for name, guide_says, program_says in (("读作", row["read"], read),
                                               ("结果", row["result"], result),
                                               ("提示", row["said"], said)):
            if guide_says != program_says:
                failures.append(f"{row['where']}: {row['request']}\n  {name}: the guide says "
                                f"{guide_says!r}\n  {name}: the program shows {program_says!r}")
    for block, answer in zip(blocks, answers[len(rows):]):
        explanation = shown(block["request"], answer)[3]
        if block["text"] != explanation:
            failures.append(f"{block['where']}: {block['request']}\n  the guide quotes:\n"
                            f"{block['text']}\n  the program explains:\n{explanation}")
    for row, answer in zip(other_rows, other_answers):
        result, said = other_shown(row["request"], answer)
        for name, guide_says, program_says in (("结果", row["result"], result),
                                               ("提示", row["said"], said)):
            if guide_says != program_says:
                failures.append(f"{row['where']}: {row['request']}\n  {name}: the guide says "
                                f"{guide_says!r}\n  {name}: the program shows {program_says!r}")
    for block, answer in zip(other_blocks, other_answers[len(other_rows):]):
        explanation = "" if answer["error"] else answer["explanation"]
        if block["text"] != explanation:
            failures.append(f"{block['where']}: {block['request']}\n  the guide quotes:\n"
                            f"{block['text']}\n  the program explains:\n{explanation}")
    for failure in failures:
        print(f"{arguments.guide}: {failure}", file=sys.stderr)
    print(f"{len(rows) + len(other_rows)} examples and {len(blocks) + len(other_blocks)} "
          f"explanations checked, {len(failures)} differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
