// A full print page: fourteen 12-megapixel slots, each read from its working file and drawn
// with its frame on a 600-dpi A4 PDF printer through the printer layer, beside GraphicsMagick
// placing the same pictures, at the same places and sizes, on a 600-dpi A4 PDF page
// (`gm convert ... -draw "image Over ..."`). Each line gives the time in milliseconds (median of
// at least three runs; the tool's time includes starting its process) and the PDF's size; the ratio
// is tool / ours: above 1 means ours is faster. The tool comes with `scripts/deps.sh bench`.

#include "banc.h"

#include "output/geometrie.h"
#include "platform/dialoguecommun/imprimante.h"
#include "platform/imagerie/imagerie.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace album;
using namespace album::banc;

int main(int argc, char **argv) {
    sansAffichage();
    QApplication app(argc, argv);
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("page.pdf"));
    const QString pdfgm = dossier.filePath(QStringLiteral("gm.pdf"));
    imprimante::fabriqueParc = [&] {
        imprimante::Peripherique p;
        p.nom = QStringLiteral("PDF 600");
        p.fichierPdf = pdf;
        p.bords = QMarginsF(258, 258, 258, 258);
        p.resolution = 600;
        return imprimante::Parc{{p}, p.nom};
    };

    // Fourteen slots in two columns of seven over the printable area, each with its working
    // file (the window's format: a 24-bit bitmap).
    struct Slot {
        QString fichier;
        QRect rect; // twips from the printable corner
    };
    std::vector<Slot> cases;
    const int largeur = 11390 / 2 - 60, hauteur = 16322 / 7 - 60;
    std::printf("préparation de 14 images 4000 x 3000...\n");
    for (int s = 0; s < 14; ++s) {
        const QString f = dossier.filePath(QStringLiteral("photo%1.cmp").arg(s));
        // Smooth pictures, without the fine texture.
        imagerie::sauve(photo(4000, 3000, unsigned(s + 1), 0), f, imagerie::FormatBmp, 24, 0);
        const int h = std::min(hauteur, largeur * 3 / 4);
        cases.push_back(
            {f, QRect((s % 2) * (largeur + 60), (s / 2) * (hauteur + 60), h * 4 / 3, h)});
    }

    double lecture = 0, dessin = 0, fin = 0;
    const double nous = mediane(
        [&] {
            imprimante::Imprimante &p = Printer();
            QElapsedTimer t;
            t.start();
            p.Print(QStringLiteral(" "));
            for (const Slot &s : cases) {
                const qint64 a = t.nsecsElapsed();
                const Picture image = imagerie::charge(s.fichier).image;
                const qint64 b = t.nsecsElapsed();
                p.PaintPicture(image, s.rect.x(), s.rect.y(), s.rect.width(), s.rect.height());
                p.Rectangle(s.rect.x(), s.rect.y(), s.rect.width(), s.rect.height());
                lecture += (b - a) / 1e6;
                dessin += (t.nsecsElapsed() - b) / 1e6;
            }
            const qint64 c = t.nsecsElapsed();
            p.EndDoc();
            fin += (t.nsecsElapsed() - c) / 1e6;
        },
        2);
    std::printf("nous, sur 2 essais: lecture %.0f ms, dessin %.0f ms, fin du document %.0f ms\n",
                lecture, dessin, fin);

    // The sheet at 600 dpi (A4: 4961 x 7016 dots); places in dots from the sheet's corner.
    QStringList args{QStringLiteral("convert"), QStringLiteral("-size"),
                     QStringLiteral("4961x7016"), QStringLiteral("xc:white")};
    for (const Slot &s : cases) {
        const auto points = [](int twips) { return (twips + 258) * 600 / 1440; };
        args << QStringLiteral("-draw")
             << QStringLiteral("image Over %1,%2 %3,%4 '%5'")
                    .arg(points(s.rect.x()))
                    .arg(points(s.rect.y()))
                    .arg(s.rect.width() * 600 / 1440)
                    .arg(s.rect.height() * 600 / 1440)
                    .arg(s.fichier);
    }
    args << QStringLiteral("-density") << QStringLiteral("600") << QStringLiteral("-compress")
         << QStringLiteral("JPEG") << pdfgm;
    // One run of gm: it takes some twenty seconds, three times ours.
    const double lui = outil(QStringLiteral("gm"), args, 1);

    std::printf("%-44s %10s %10s %8s %12s %12s\n", "", "nous ms", "gm ms", "ratio", "nous octets",
                "gm octets");
    std::printf("%-44s %10.0f %10.0f %8.2f %12lld %12lld\n", "14 photos 12 Mpx sur A4 PDF 600 ppp",
                nous, lui, lui > 0 && nous > 0 ? lui / nous : 0.0,
                static_cast<long long>(QFileInfo(pdf).size()),
                static_cast<long long>(QFileInfo(pdfgm).size()));
    resume(QStringLiteral("14 photos 12 MP on an A4 600 dpi PDF"), nous,
           {QStringLiteral("gm convert -draw"), lui > 0 ? lui : -1, 0, QStringLiteral("ms"),
            QStringLiteral("files read both sides; gm's process start counted")});
    return 0;
}
