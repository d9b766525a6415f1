#!/usr/bin/env python3
"""Writes the common word list the level generator reads (content/words/common.txt) from Debian's
wamerican-small list, less the words scripts/words/excluded.txt names and Roman numerals.

    scripts/words/make-word-list.py [SMALL-LIST] [OUT]

It keeps the words of 3 to 8 small letters a to z (no proper nouns, no apostrophes), in capitals,
sorted. The file is front-coded to stay small in the page's download: each word is the number of
letters it shares with the word before (one digit), then the rest of it, with no separator; a
digit begins the next word. The excluded words that the list holds go to excluded.txt beside it, so
that a generated level can name those its pad spells.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROMAN = re.compile(r'm{0,3}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})')
# Real words that read as Roman numerals too.
ROMAN_WORDS = {'mix'}


def read_excluded():
    words = set()
    with open(os.path.join(HERE, 'excluded.txt')) as f:
        for line in f:
            line = line.split('#', 1)[0].strip()
            if line:
                words.add(line)
    return words


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else '/usr/share/dict/american-english-small'
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, '..', '..', 'content', 'words', 'common.txt')
    excluded = read_excluded()
    kept, left_out = set(), set()
    with open(source, encoding='utf-8') as f:
        for line in f:
            w = line.strip()
            if not re.fullmatch(r'[a-z]{3,8}', w):
                continue
            roman = ROMAN.fullmatch(w) and w not in ROMAN_WORDS
            (left_out if w in excluded or roman else kept).add(w)
    words = sorted(w.upper() for w in kept)
    text, before = [], ''
    for w in words:
        shared = 0
        while shared < min(len(before), len(w), 9) and before[shared] == w[shared]:
            shared += 1
        text.append(str(shared) + w[shared:])
        before = w
    with open(out, 'w') as f:
        f.write(''.join(text) + '\n')
    with open(os.path.join(os.path.dirname(out), 'excluded.txt'), 'w') as f:
        f.write(','.join(sorted(w.upper() for w in left_out & excluded)) + '\n')
    print(f'{len(words)} words to {out}, {len(left_out & excluded)} excluded beside it')


if __name__ == '__main__':
    main()
