// A full print page: fourteen 12-megapixel slots, each read from its working file and drawn
// with its frame on a 600-dpi A4 PDF printer through the printer layer, beside GraphicsMagick
// placing the same pictures, at the same places and sizes, on a 600-dpi A4 PDF page
// (`gm convert ... -draw "image Over ..."`). Each line gives the time in milliseconds (best of
// the runs; the tool's time includes starting its process) and the PDF's size; the ratio is
// tool / ours: above 1 means ours is faster. The tool comes with `scripts/deps.sh bench`.

#include "output/geometrie.h"
#include "platform/imagerie.h"
#include "platform/imprimante.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>

using namespace album;

namespace {

// A photo-like picture: smooth lighting, soft shapes and grain.
Picture photo(int w, int h, unsigned graine) {
    QImage im(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar *p = im.scanLine(y);
        unsigned s = graine * 2654435761u + unsigned(y) * 40503u;
        for (int x = 0; x < w; ++x, p += 3) {
            s = s * 1103515245u + 12345u;
            const double u = double(x) / w, v = double(y) / h;
            const double forme = std::sin(u * 9 + graine) * std::cos(v * 7) * 60;
            const int grain = int((s >> 16) % 17) - 8;
            p[0] = uchar(std::clamp(int(120 + 80 * u + forme) + grain, 0, 255));
            p[1] = uchar(std::clamp(int(100 + 90 * v - forme / 2) + grain, 0, 255));
            p[2] = uchar(std::clamp(int(140 - 60 * u * v + forme / 3) + grain, 0, 255));
        }
    }
    return Picture(im);
}

double mesure(const std::function<bool()> &f, int fois) {
    double meilleur = -1;
    for (int i = 0; i < fois; ++i) {
        QElapsedTimer t;
        t.start();
        if (!f())
            return -1;
        const double ms = t.nsecsElapsed() / 1e6;
        meilleur = meilleur < 0 ? ms : std::min(meilleur, ms);
    }
    return meilleur;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
        imagerie::sauve(photo(4000, 3000, unsigned(s + 1)), f, imagerie::FormatBmp, 24, 0);
        const int h = std::min(hauteur, largeur * 3 / 4);
        cases.push_back({f, QRect((s % 2) * (largeur + 60), (s / 2) * (hauteur + 60),
                                  h * 4 / 3, h)});
    }

    double lecture = 0, dessin = 0, fin = 0;
    const double nous = mesure(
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
            return true;
        },
        3);
    std::printf("nous, sur 3 essais: lecture %.0f ms, dessin %.0f ms, fin du document %.0f ms\n",
                lecture, dessin, fin);

    double outil = -1;
    const QString gm = QStandardPaths::findExecutable(QStringLiteral("gm"));
    if (!gm.isEmpty()) {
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
        outil = mesure(
            [&] {
                QProcess pr;
                pr.start(gm, args);
                return pr.waitForFinished(600000) && pr.exitCode() == 0;
            },
            3);
    }

    std::printf("%-44s %10s %10s %8s %12s %12s\n", "", "nous ms", "gm ms", "ratio", "nous octets",
                "gm octets");
    std::printf("%-44s %10.0f %10.0f %8.2f %12lld %12lld\n",
                "14 photos 12 Mpx sur A4 PDF 600 ppp", nous, outil,
                outil > 0 && nous > 0 ? outil / nous : 0.0,
                static_cast<long long>(QFileInfo(pdf).size()),
                static_cast<long long>(QFileInfo(pdfgm).size()));
    return 0;
}
