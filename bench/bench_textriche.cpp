// bench_textriche: what a person waits on when a comment from outside opens in a rich-text
// box: one word of 500,000 characters, 300,000 formatting runs in one paragraph, and
// 100,000 short paragraphs. Each is loaded into a shown box (`LoadFile`) and painted once;
// the goal is under a second for the first two. Median of 3 runs. Runs offscreen unless a
// platform is asked for: it needs no display.
// Usage: bench_textriche

#include "banc.h"

#include "platform/textriche.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace album;

int main(int argc, char **argv) {
    banc::sansAffichage();
    QApplication app(argc, argv);
    QTemporaryDir dossier;
    QByteArray runs, paragraphes;
    for (int i = 0; i < 300000; ++i)
        runs += i % 2 ? "{\\b x}" : "{\\i y}";
    for (int i = 0; i < 100000; ++i)
        paragraphes += "ab\\par ";
    const std::vector<std::pair<const char *, QByteArray>> cas = {
        {"un mot de 500 000 caractères", QByteArray(500000, 'a')},
        {"300 000 segments", runs},
        {"100 000 paragraphes", paragraphes},
    };
    int k = 0;
    for (const auto &[nom, corps] : cas) {
        const QString chemin = dossier.filePath(QStringLiteral("c.rtf"));
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + corps + "}");
        f.close();
        std::vector<qint64> temps;
        for (int r = 0; r < 3; ++r) {
            TexteRiche t;
            t.resize(600, 400);
            t.show();
            QCoreApplication::processEvents();
            QElapsedTimer e;
            e.start();
            t.LoadFile(chemin);
            t.repaint();
            QCoreApplication::processEvents();
            temps.push_back(e.elapsed());
        }
        std::sort(temps.begin(), temps.end());
        std::printf("%-32s %6lld ms\n", nom, static_cast<long long>(temps[1]));
        // The first two have a limit; the third is shown for its time.
        banc::resume(QStringLiteral("rich-text box: ") + QString::fromUtf8(nom), double(temps[1]),
                     {QStringLiteral("limit"), 1000, k++ < 2 ? 1.0 : 0.0});
    }
    return 0;
}
