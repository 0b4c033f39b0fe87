#!/usr/bin/env python3
"""Checks, with Python's own XML reader, the section, key and attribute order of a settings document.

Usage: settings_xml_order.py KEYS_TSV FILE KIND   (KIND 0: whole file, 1: sharing, 2: Bluetooth, 3: video edit list)
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

COMPONENTS = {
    'rectangle': ['x', 'y', 'w', 'h'],
    'size': ['w', 'h'],
    'offset': ['x', 'y'],
    'colour': ['red', 'green', 'blue', 'alpha'],
}
RECORDS = {
    'photo': ['x', 'y', 'w', 'h', 'angle', 'saturation', 'contrast', 'vibrance', 'alpha', 'blendMode', 'colorize',
              'red', 'green', 'blue', 'blur', 'blurRadius', 'motionBlur', 'motionBlurRadius', 'motionBlurAngle',
              'mirror', 'filter', 'original', 'crop', 'cropX', 'cropY', 'cropW', 'cropH'],
    'caption': ['x', 'y', 'size', 'pointSize', 'fontName', 'angle', 'alignment', 'red', 'green', 'blue', 'alpha'],
    'QR_code': ['x', 'y', 'w', 'h', 'angle'],
    'action': ['x', 'y', 'w', 'h'],
    'text': ['token', 'value'],
    'clip': ['startTime', 'endTime', 'startSpeed', 'endSpeed', 'startXform', 'startXformX', 'startXformY',
             'startXformSX', 'startXformSY', 'startXformRotation', 'endXform', 'endXformX', 'endXformY',
             'endXformSX', 'endXformSY', 'endXformRotation'],
}
CONTAINERS = {'print_layout': 'photo', 'print_captions': 'caption', 'print_QR_codes': 'QR_code',
              'touch_screen_settings': 'action', 'simple_email_insertions': 'text', 'videoEditList': 'clip'}
REAL = re.compile(r'^-?(inf|nan|\d+(\.\d+)?(e[+-]\d\d+)?)$')
FORMS = {'integer': re.compile(r'^-?\d+$'), 'boolean': re.compile(r'^(true|false)$'), 'real': REAL}

errors = []


def expect(what, actual, expected):
    if actual != expected:
        errors.append(f'{what}: {actual} != {expected}')


def check_keys(section, names, types):
    expect(section.tag + ' children', [child.tag for child in section], names)
    for child in section:
        kind = types.get((section.tag, child.tag))
        if kind in COMPONENTS:
            expect(child.tag + ' attributes', list(child.attrib), COMPONENTS[kind])
            for value in child.attrib.values():
                if not REAL.match(value):
                    errors.append(f'{child.tag}: {value!r} is not a "%g" number')
        elif kind in FORMS and not FORMS[kind].match(child.text or ''):
            errors.append(f'{child.tag}: {child.text!r} is not a {kind}')
        elif child.tag in CONTAINERS:
            for record in child:
                expect(child.tag + ' child', record.tag, CONTAINERS[child.tag])
                expect(record.tag + ' attributes', list(record.attrib), RECORDS[record.tag])


def main():
    keys_path, document_path, document_kind = sys.argv[1], sys.argv[2], int(sys.argv[3])
    keys, types = {}, {}
    for line in open(keys_path, encoding='utf-8'):
        if line.startswith('#'):
            continue
        section, key, kind = line.rstrip('\n').split('\t')[:3]
        keys.setdefault(section, []).append(key)
        section = 'general_settings' if section == 'sharing' else section
        types[(section, key)] = kind

    root = ElementTree.parse(document_path).getroot()
    expect('root', root.tag, 'quillon_ravaz')
    expect('root attributes', list(root.attrib), ['version'])
    sections = {child.tag: child for child in root}

    simple = keys['simple_sharing'][:2] + ['simple_email_insertions'] + keys['simple_sharing'][2:]
    video = keys['video_settings']
    edit_list = video[video.index('videoDuration'):video.index('customVideoEditList') + 1] + ['videoEditList']
    if document_kind == 0:
        expect('sections', list(sections), ['photo_settings', 'print_layout', 'print_captions', 'print_QR_codes',
                                             'general_settings', 'simple_sharing', 'gif_settings', 'video_settings',
                                             'gallery_settings', 'bluetooth_commands'])
        for name in ('photo_settings', 'gif_settings', 'gallery_settings'):
            check_keys(sections[name], keys[name], types)
        check_keys(root, list(sections), types)
        check_keys(sections['general_settings'],
                   keys['general_settings'] + keys['sharing'] + ['touch_screen_settings'], types)
        check_keys(sections['simple_sharing'], simple, types)
        check_keys(sections['video_settings'], video[:1] + edit_list + video[video.index('customVideoEditList') + 1:], types)
    elif document_kind == 1:
        expect('sections', list(sections), ['general_settings', 'simple_sharing'])
        check_keys(sections['general_settings'], keys['sharing'], types)
        check_keys(sections['simple_sharing'], simple, types)
    elif document_kind == 2:
        expect('sections', list(sections), ['bluetooth_commands'])
    else:
        expect('sections', list(sections), ['video_settings'])
        check_keys(sections['video_settings'], edit_list, types)

    for error in errors:
        print(error)
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
