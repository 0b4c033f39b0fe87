#!/usr/bin/env python3
"""Sends finished messages with smtplib, one connection per message as the hub does:
STARTTLS with the given authority, login, send, quit. Prints "SECONDS <s>" for the sending loop.

  smtp_replay.py PORT CA_FILE USER PASSWORD MESSAGE_FILE...
"""
import json
import smtplib
import ssl
import sys
import time


def main(port, ca_file, user, password, files):
    context = ssl.create_default_context(cafile=ca_file)
    messages = []
    for path in files:
        with open(path, "rb") as source:
            data = source.read()
        with open(path[:-4] + ".json") as source:
            envelope = json.load(source)
        messages.append((envelope["mail_from"], envelope["rcpt_tos"], data))
    start = time.monotonic()
    for sender, recipients, data in messages:
        with smtplib.SMTP("127.0.0.1", port) as client:
            client.starttls(context=context)
            client.login(user, password)
            client.sendmail(sender, recipients, data)
    print("SECONDS %.6f" % (time.monotonic() - start), flush=True)


if __name__ == "__main__":
    main(int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:])
