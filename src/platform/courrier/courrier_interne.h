#pragma once
// What the sending and receiving halves of the mail layer share (internal to the layer).

#include "platform/courrier/courrier.h"

#include <QByteArray>

namespace album::courrier::interne {

// libcurl's global start, once per process; false when the library cannot start.
bool curlPret();
// The host path of the trusted authorities' file of the settings, empty for the system's. A
// path that cannot be resolved is handed over as written: libcurl then fails to read it, and
// the exchange fails rather than trust another set of authorities.
QByteArray fichierCertificats(const Reglages &r);
// The server part of a URL: an IPv6 address in brackets.
QString hoteUrl(const QString &serveur);

} // namespace album::courrier::interne
