#!/usr/bin/python3
"""A mail server on 127.0.0.1 for the delivery tests (aiosmtpd), with STARTTLS or TLS from the
start on a certificate it makes, and a login. Prints "PORT n" once it listens, and stops when the
file "stop" appears in its folder. Each message that arrives is decoded with Python's own email
package into FOLDER/received-N/: envelope.txt (sender, recipients, subject, body lines) and each
attachment under its file name."""
import argparse
import email
import email.policy
import os
import pathlib
import socket
import ssl
import subprocess
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def make_certificate(folder):
    cert, key = folder / "cert.pem", folder / "key.pem"
    subprocess.run(
        # RSA: Wine's check of an ECDSA signature now and then fails a valid one, and the
        # Windows program's delivery test runs under Wine.
        ["openssl", "req", "-x509", "-newkey", "rsa:2048",
         "-nodes", "-keyout", str(key), "-out", str(cert), "-days", "2",
         "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
        check=True, capture_output=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(str(cert), str(key))
    return context


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Handler:
    def __init__(self, folder, refuse, drop_on_data):
        self.folder, self.refuse, self.drop_on_data = folder, refuse, drop_on_data
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refuse:
            return f"550 5.1.1 <{address}>: Recipient address rejected"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.drop_on_data:
            os._exit(0)  # the server gone before it answers the message
        self.count += 1
        out = self.folder / f"received-{self.count}"
        out.mkdir()
        (out / "message.eml").write_bytes(envelope.original_content)
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        lines = [f"from={envelope.mail_from}"]
        lines += [f"to={r}" for r in envelope.rcpt_tos]
        lines.append(f"header-to={message['To']}")
        lines.append(f"subject={message['Subject']}")
        body = message.get_body(preferencelist=("plain",))
        lines += [f"body={line}" for line in body.get_content().splitlines()]
        for part in message.iter_attachments():
            name = part.get_filename()
            lines.append(f"attachment={name}|{part.get_content_type()}")
            (out / name).write_bytes(part.get_payload(decode=True))
        (out / "envelope.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")
        return "250 Message accepted"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("--tls", choices=["starttls", "implicit", "none"], default="starttls")
    parser.add_argument("--user", default="pack")
    parser.add_argument("--password", default="Kitchen27")
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--drop-on-data", action="store_true")
    parser.add_argument("--size-limit", type=int, default=33554432)
    args = parser.parse_args()

    context = make_certificate(args.folder)

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.user
              and auth_data.password.decode() == args.password)
        return AuthResult(success=ok, handled=False)

    port = free_port()
    handler = Handler(args.folder, set(args.refuse), args.drop_on_data)
    settings = dict(hostname="127.0.0.1", port=port, authenticator=authenticate,
                    auth_require_tls=True, data_size_limit=args.size_limit)
    if args.tls == "starttls":
        controller = Controller(handler, tls_context=context, require_starttls=True, **settings)
    elif args.tls == "none":  # offers no STARTTLS: a client that requires it must not go on
        settings.update(auth_require_tls=False)
        controller = Controller(handler, **settings)
    else:
        controller = Controller(handler, ssl_context=context, **settings)
    controller.start()
    print(f"PORT {port}", flush=True)
    stop = args.folder / "stop"
    try:
        while not stop.exists():
            time.sleep(0.05)
    finally:
        controller.stop()


if __name__ == "__main__":
    sys.exit(main())
