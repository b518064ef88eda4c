"""Loopback SMTP server for the mail tests: aiosmtpd on 127.0.0.1, a free port of its own.

    smtp_serveur.py <folder> [--refuser]

Prints "PORT <n>" on its standard output once it accepts connections, writes every message
received to <folder>/<n>.eml (the bytes as received) and <folder>/<n>.env (sender and
recipients), and stops when its standard input closes. --refuser answers 550 to every
recipient, so that a refused send can be tested.
"""
import os
import socket
import sys

from aiosmtpd.controller import Controller


class Depot:
    def __init__(self, dossier, refuser):
        self.dossier = dossier
        self.refuser = refuser
        self.nombre = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuser:
            return "550 destinataire refuse"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.nombre += 1
        base = os.path.join(self.dossier, str(self.nombre))
        with open(base + ".env", "w", encoding="utf-8") as f:
            f.write(envelope.mail_from + "\n" + "\n".join(envelope.rcpt_tos) + "\n")
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        return "250 Message accepted for delivery"


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    dossier = sys.argv[1]
    controleur = Controller(Depot(dossier, "--refuser" in sys.argv), hostname="127.0.0.1",
                            port=port_libre())
    controleur.start()
    print("PORT", controleur.port, flush=True)
    sys.stdin.read()
    controleur.stop()


if __name__ == "__main__":
    main()
