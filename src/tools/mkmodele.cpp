// mkmodele <script.sql> <database>: makes a database template from its SQL at build time,
// through the dao layer so that the file carries the layer's declarations, with the
// authenticity value put into it.
#include "platform/dao.h"
#include "platform/erreurs.h"
#include "shared/authenticite.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: mkmodele <script.sql> <base.mdb>\n");
        return 2;
    }
    QFile script(args[1]);
    if (!script.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mkmodele: %s illisible\n", qPrintable(args[1]));
        return 1;
    }
    QString sql = QString::fromUtf8(script.readAll());
    sql.replace(QStringLiteral("@AUTHENTICITE@"),
                QString::number(album::authenticite::valeurAttendue()));
    try {
        album::dao::creerBase(args[2], sql);
    } catch (const album::Erreur &e) {
        std::fprintf(stderr, "mkmodele: %s\n", qPrintable(e.detail()));
        return 1;
    }
    return 0;
}
