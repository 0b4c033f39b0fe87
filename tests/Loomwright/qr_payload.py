#!/usr/bin/env python3
"""Reads a QR code text the way a tablet would and prints what it finds, one line each:
the address before the query, then every payload member in order as name=value:type.

Usage: qr_payload.py KEY NONCE COUNTER TEXT [PASSWORD]
A "c" query member is deciphered (ChaCha20, RFC 8439); a "j" member is checked against "auth", the SHA-1
of the payload and PASSWORD. A "pw" member is read backwards and deciphered. Exits 1 on any mismatch.
"""
import hashlib
import json
import sys
import urllib.parse

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms


def decipher(key, nonce, counter, hex_text):
    full_nonce = counter.to_bytes(4, 'little') + nonce
    decryptor = Cipher(algorithms.ChaCha20(key, full_nonce), mode=None).decryptor()
    return (decryptor.update(bytes.fromhex(hex_text)) + decryptor.finalize()).decode('utf-8')


def main():
    key, nonce, counter = bytes.fromhex(sys.argv[1]), bytes.fromhex(sys.argv[2]), int(sys.argv[3])
    text = sys.argv[4]
    base, query = text.split('?', 1)
    members = dict(pair.split('=', 1) for pair in query.split('&'))
    if set(members) == {'c'}:
        payload = decipher(key, nonce, counter, urllib.parse.unquote(members['c'], errors='strict'))
    elif list(members) == ['auth', 'j']:
        payload = urllib.parse.unquote(members['j'], errors='strict')
        signed = (payload + sys.argv[5]).encode('cp1252', errors='replace')
        if hashlib.sha1(signed).hexdigest() != members['auth']:
            print('auth does not match')
            return 1
    else:
        print('unexpected query: ' + query)
        return 1
    pairs = json.loads(payload, object_pairs_hook=list)
    if json.dumps(json.loads(payload), separators=(',', ':'), ensure_ascii=False) != payload:
        print('payload is not compact: ' + payload)
        return 1
    print(base)
    for name, value in pairs:
        if name == 'pw':
            value = decipher(key, nonce, counter, value[::-1])
        print('%s=%s:%s' % (name, value, type(value).__name__))
    return 0


if __name__ == '__main__':
    sys.exit(main())
