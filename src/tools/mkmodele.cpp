// mkmodele <script.sql> [rows.sql ...] <database>: makes a database template from its SQL at
// build time, through the dao layer so that the file carries the layer's declarations, with the
// authenticity value put into it. Further scripts (the demonstration album's rows) run after
// the schema, in the same creation.
#include "platform/base/erreurs.h"
#include "platform/dao/dao.h"
#include "shared/authenticite.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: mkmodele <script.sql> [lignes.sql ...] <base.mdb>\n");
        return 2;
    }
    QString sql;
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        QFile script(args[i]);
        if (!script.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "mkmodele: %s illisible\n", qPrintable(args[i]));
            return 1;
        }
        sql += QString::fromUtf8(script.readAll()) + QLatin1Char('\n');
    }
    sql.replace(QStringLiteral("@AUTHENTICITE@"),
                QString::number(album::authenticite::valeurAttendue()));
    try {
        album::dao::creerBase(args.last(), sql);
    } catch (const album::Erreur &e) {
        std::fprintf(stderr, "mkmodele: %s\n", qPrintable(e.detail()));
        return 1;
    }
    return 0;
}
