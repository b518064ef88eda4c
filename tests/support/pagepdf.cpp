/*
 * Describes PDF printers for the tests and reads their output back through poppler's command-line
 * tools. Each tool runs as a child process with at most 60 seconds to finish, and a failure comes
 * back as a value (null image, -1 or empty list). A rendered page can then go to the row and
 * column scans, which share one darkness threshold.
 */
#include "support/pagepdf.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace album::test {

imprimante::Peripherique pdfImprimante(const QString &nom, const QString &fichier, double bords,
                                       int papier, int orientation) {
    imprimante::Peripherique p;
    p.nom = nom;
    p.fichierPdf = fichier;
    p.bords = QMarginsF(bords, bords, bords, bords);
    p.papier = papier;
    p.orientation = orientation;
    return p;
}

imprimante::Parc parcPdf(const QList<imprimante::Peripherique> &imprimantes) {
    imprimante::Parc p;
    p.imprimantes = imprimantes;
    if (!imprimantes.isEmpty())
        p.defaut = imprimantes.front().nom;
    return p;
}

namespace {

// A tool that cannot start also makes waitForFinished return false, so an absent program and a
// failed one both give an empty string, which the callers read as no result.
QString sortie(const QString &programme, const QStringList &arguments) {
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QImage pagePdf(const QString &fichier, int dpi, int page, bool couleur) {
    QTemporaryDir dossier;
    const QString prefixe = dossier.filePath(QStringLiteral("page"));
    // With -singlefile the page number stays out of the output name, so the file is exactly the
    // prefix plus its extension, as the load below expects.
    QStringList args{
        QStringLiteral("-r"),  QString::number(dpi),         QStringLiteral("-f"),
        QString::number(page), QStringLiteral("-l"),         QString::number(page),
        QStringLiteral("-aa"), QStringLiteral("no"),         QStringLiteral("-aaVector"),
        QStringLiteral("no"),  QStringLiteral("-singlefile")};
    args << (couleur ? QStringLiteral("-png") : QStringLiteral("-gray")) << fichier << prefixe;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QImage image(prefixe + (couleur ? QStringLiteral(".png") : QStringLiteral(".pgm")));
    return couleur ? image.convertToFormat(QImage::Format_RGB32)
                   : image.convertToFormat(QImage::Format_Grayscale8);
}

int pagesPdf(const QString &fichier) {
    const QString info = sortie(QStringLiteral("pdfinfo"), {fichier});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QList<QSize> imagesPdf(const QString &fichier) {
    QList<QSize> tailles;
    const QStringList lignes =
        sortie(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fichier})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are the column titles and a dashed rule. A row such as "1 0 image 640
    // 480" has its width and height in fields 3 and 4, once simplified() has reduced the padding
    // to single spaces.
    for (int i = 2; i < lignes.size(); ++i) {
        const QStringList champs = lignes[i].simplified().split(QLatin1Char(' '));
        if (champs.size() > 4)
            tailles << QSize(champs[3].toInt(), champs[4].toInt());
    }
    return tailles;
}

bool noir(QRgb pixel) {
    return qGray(pixel) < 128;
}

// `y` must lie inside the page; a null image has no width and gives an empty list.
QList<int> colonnesNoires(const QImage &page, int y) {
    QList<int> r;
    for (int x = 0; x < page.width(); ++x)
        if (noir(page.pixel(x, y)))
            r << x;
    return r;
}

QList<int> lignesNoires(const QImage &page, int x) {
    QList<int> r;
    for (int y = 0; y < page.height(); ++y)
        if (noir(page.pixel(x, y)))
            r << y;
    return r;
}

} // namespace album::test
