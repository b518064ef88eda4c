"""Loopback SMTP server for the mail tests: aiosmtpd on 127.0.0.1, a free port of its own.

    smtp_serveur.py <folder> [--refuser] [--auth <user>:<password>]

Prints "PORT <n>" on its standard output once it accepts connections, writes every message
received to <folder>/<n>.eml (the bytes as received) and <folder>/<n>.env (sender and
recipients), adds a line to <folder>/connexions for each client greeting (EHLO or HELO), and
stops when its standard input closes. --refuser answers 550 to every recipient, so that a
refused send can be tested. --auth offers AUTH PLAIN and LOGIN without TLS (a loopback server)
and accepts only that user and password; the user of each message is written to <n>.auth.
"""
import os
import socket
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class Depot:
    def __init__(self, dossier, refuser):
        self.dossier = dossier
        self.refuser = refuser
        self.nombre = 0

    def noter_connexion(self):
        with open(os.path.join(self.dossier, "connexions"), "a", encoding="utf-8") as f:
            f.write("EHLO\n")

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        self.noter_connexion()
        session.host_name = hostname
        return responses

    async def handle_HELO(self, server, session, envelope, hostname):
        self.noter_connexion()
        session.host_name = hostname
        return "250 {}".format(server.hostname)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuser:
            return "550 destinataire refuse"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.nombre += 1
        base = os.path.join(self.dossier, str(self.nombre))
        # The .eml comes last: the tests wait for it and then read the others.
        if session.authenticated:
            with open(base + ".auth", "w", encoding="utf-8") as f:
                f.write(session.login_data.decode("utf-8") + "\n")
        with open(base + ".env", "w", encoding="utf-8") as f:
            f.write(envelope.mail_from + "\n" + "\n".join(envelope.rcpt_tos) + "\n")
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        return "250 Message accepted for delivery"


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Verificateur:
    def __init__(self, utilisateur, mot_de_passe):
        self.attendu = (utilisateur.encode("utf-8"), mot_de_passe.encode("utf-8"))

    def __call__(self, server, session, envelope, mechanism, auth_data):
        donne = (auth_data.login, auth_data.password)
        return AuthResult(success=donne == self.attendu, auth_data=auth_data)


def main():
    dossier = sys.argv[1]
    options = {}
    if "--auth" in sys.argv:
        utilisateur, _, mot_de_passe = sys.argv[sys.argv.index("--auth") + 1].partition(":")
        options = {"authenticator": Verificateur(utilisateur, mot_de_passe),
                   "auth_require_tls": False}
    controleur = Controller(Depot(dossier, "--refuser" in sys.argv), hostname="127.0.0.1",
                            port=port_libre(), **options)
    controleur.start()
    print("PORT", controleur.port, flush=True)
    sys.stdin.read()
    controleur.stop()


if __name__ == "__main__":
    main()
