#!/usr/bin/env python3
"""Prints a keyboard settings file as lxml reads it: one line per element, indented by depth, with its
tag and its attributes in document order (name=value), so a test can compare structure and order.

Usage: keyboard_file_dump.py FILE
"""
import sys

from lxml import etree


def dump(element, depth):
    attributes = ' '.join('%s=%s' % (name, value) for name, value in element.attrib.items())
    print('%s%s %s' % ('  ' * depth, element.tag, attributes))
    for child in element:
        if isinstance(child.tag, str):
            dump(child, depth + 1)


tree = etree.parse(sys.argv[1], etree.XMLParser(remove_blank_text=True))
if tree.docinfo.encoding.upper() != 'UTF-8':
    print('encoding %s' % tree.docinfo.encoding)
dump(tree.getroot(), 0)
