#!/usr/bin/env python3
"""Fills the unfinished messages of a Qt catalogue with the translation an earlier version
of it had for the same source text, whatever its context: a text that moved to another
class keeps its translation. Usage: carry-translations.py EARLIER.ts CURRENT.ts"""
import sys
import xml.etree.ElementTree as ET


def translations(root):
    known = {}
    for message in root.iter('message'):
        source = message.findtext('source')
        translation = message.find('translation')
        if source is None or translation is None or not (translation.text or '').strip():
            continue
        if translation.get('type') in ('unfinished', 'vanished', 'obsolete'):
            continue
        known.setdefault(source, translation.text)
    return known


def main(earlier_path, current_path):
    known = translations(ET.parse(earlier_path).getroot())
    tree = ET.parse(current_path)
    carried = 0
    for message in tree.getroot().iter('message'):
        translation = message.find('translation')
        source = message.findtext('source')
        if translation is None or translation.get('type') != 'unfinished' or source not in known:
            continue
        translation.text = known[source]
        del translation.attrib['type']
        carried += 1
    with open(current_path, 'wb') as out:
        out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(out, encoding='utf-8', xml_declaration=False)
        out.write(b'\n')
    print(f'{carried} translations carried over')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
