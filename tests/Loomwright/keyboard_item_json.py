#!/usr/bin/env python3
"""Checks keyboard item JSON with Python's own reader: member order, member types and compact form.

Usage: keyboard_item_json.py FILE   (each line: KIND TAB JSON; KIND is chkbox, radio or text)
Prints one line per input line: "ok" or what is wrong.
"""
import json
import sys

MEMBERS = {
    'chkbox': [('id', str), ('mandatory', bool), ('set', str)],
    'radio': [('id', str), ('group', str), ('set', str)],
    'text': [('id', str), ('value', str), ('fontColor', int), ('fontHeight', int), ('mandatory', bool),
             ('regex', str), ('alignment', int), ('maxChars', int)],
}

with open(sys.argv[1], encoding='utf-8', newline='\n') as lines:
    for line in lines:
        kind, text = line.rstrip('\n').split('\t', 1)
        try:
            members = json.loads(text, object_pairs_hook=lambda pairs: pairs)
        except ValueError as error:
            print('not JSON: %s' % error)
            continue
        expected = MEMBERS[kind]
        names = [name for name, _ in members]
        if names != [name for name, _ in expected]:
            print('members %s' % names)
            continue
        wrong = [name for (name, value), (_, kind_) in zip(members, expected)
                 if type(value) is not kind_]
        if wrong:
            print('types of %s' % wrong)
            continue
        again = json.dumps(dict(members), separators=(',', ':'), ensure_ascii=False)
        print('ok' if again == text else 'not compact: %s' % again)
