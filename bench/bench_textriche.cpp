// bench_textriche: what a person waits on when a comment opens in a rich-text box.
// 1. Comments from outside: one word of 500,000 characters, 300,000 formatting runs in one
//    paragraph, and 100,000 short paragraphs. Each is loaded into a shown box (`LoadFile`) and
//    painted once; the goal is under a second for the first two. All three are past the
//    bounds of bornes.h now: the figure is the time to refuse them.
// 2. A long comment as a word processor writes it (paragraphs, bold, italic, colour, accents
//    as \'hh), of 5 MB and 10 MB (the bound of bornes.h): loaded, set to Arial 10 as the
//    comment windows do, and painted, with the time of each step (reading the RTF, building
//    the document, the font, the first paint).
// 3. The shapes of a hostile comment at the bounds of bornes.h and past them: shown or refused,
//    the window never held more than 3 s.
// Median of 3 runs. Runs offscreen unless a platform is asked for: it needs no display.
// Usage: bench_textriche

#include "banc.h"
#include "grandtexte.h"

#include "platform/base/erreurs.h"
#include "platform/texte/bornes.h"
#include "platform/texte/rtf.h"
#include "platform/texte/rtfdocument.h"
#include "platform/texte/textriche.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace album;

namespace {

bool ecrireFichier(const QString &chemin, const QByteArray &octets) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

qint64 median3(std::vector<qint64> temps) {
    std::sort(temps.begin(), temps.end());
    return temps[temps.size() / 2];
}

void exterieurs(const QTemporaryDir &dossier) {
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
        if (!ecrireFichier(chemin,
                           "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + corps + "}"))
            return;
        std::vector<qint64> temps;
        bool refuse = false;
        for (int r = 0; r < 3; ++r) {
            TexteRiche t;
            t.resize(600, 400);
            t.show();
            QCoreApplication::processEvents();
            QElapsedTimer e;
            e.start();
            try {
                t.LoadFile(chemin);
            } catch (const rtf::TexteTropGrand &) {
                refuse = true; // past the bounds of bornes.h: refused before any layout
            }
            t.repaint();
            QCoreApplication::processEvents();
            temps.push_back(e.elapsed());
        }
        const qint64 m = median3(temps);
        std::printf("%-32s %6lld ms%s\n", nom, static_cast<long long>(m),
                    refuse ? " (refused)" : "");
        // The first two have a limit; the third is shown for its time.
        banc::resume(QStringLiteral("rich-text box: ") + QString::fromUtf8(nom), double(m),
                     {QStringLiteral("limit"), 1000, k++ < 2 ? 1.0 : 0.0});
    }
}

// What one road of a comment window costs, in ms: until the text is shown (loaded, in Arial
// 10, painted once), the longest stretch without a paint on the way (the load itself, then
// each turn of the event loop while Qt lays the rest out), and until the whole text is laid
// out (the scroll bar's range settled).
struct Chargement {
    double montre = 0, plusLonguePause = 0, toutMisEnPage = 0;
};

// The road the comment windows take: LoadFileEnPolice. `ancien` is the road they took
// before, kept for comparison: LoadFile, then select all, SelFontName, SelFontSize, caret 0.
Chargement chargerCommentaire(const QString &chemin, bool ancien) {
    TexteRiche t;
    t.resize(600, 400);
    t.show();
    QCoreApplication::processEvents();
    Chargement r;
    QElapsedTimer e;
    e.start();
    if (ancien) {
        t.LoadFile(chemin);
        t.setSelStart(0);
        t.setSelLength(int(t.Text().size()));
        t.setSelFontName(QStringLiteral("Arial"));
        t.setSelFontSize(10);
        t.setSelStart(0);
    } else {
        t.LoadFileEnPolice(chemin, QStringLiteral("Arial"), 10);
    }
    t.repaint();
    r.montre = r.plusLonguePause = double(e.nsecsElapsed()) / 1e6;
    // The rest of the layout runs on the event loop's timers, from the top down: until the
    // last paragraph has its lines.
    while (t.document()->lastBlock().layout()->lineCount() == 0) {
        QElapsedTimer tour;
        tour.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        r.plusLonguePause = std::max(r.plusLonguePause, double(tour.nsecsElapsed()) / 1e6);
    }
    r.toutMisEnPage = double(e.nsecsElapsed()) / 1e6;
    return r;
}

void longsCommentaires(const QTemporaryDir &dossier) {
    struct Cas {
        const char *nom;
        qsizetype octets;
        double but; // ms
    };
    for (const Cas &c : {Cas{"commentaire RTF de 5 Mo", 5 << 20, 1000},
                         Cas{"commentaire RTF de 10 Mo (la borne)", (10 << 20) - 8192, 3000}}) {
        const QByteArray octets = banc::commentaireRtf(c.octets);
        const QString chemin = dossier.filePath(QStringLiteral("long.rtf"));
        if (!ecrireFichier(chemin, octets))
            return;
        // The steps inside the load, on their own.
        const double lecture = banc::mediane([&] { rtf::lire(octets); }, {3, false});
        const rtf::DocumentRtf doc = rtf::lire(octets);
        const double construction = banc::mediane(
            [&] {
                QTextDocument d;
                rtf::versDocument(doc, d);
            },
            {3, false});
        std::vector<Chargement> fois;
        for (int r = 0; r < 3; ++r)
            fois.push_back(chargerCommentaire(chemin, false));
        std::sort(fois.begin(), fois.end(),
                  [](const Chargement &a, const Chargement &b) { return a.montre < b.montre; });
        const Chargement m = fois[1];
        const Chargement avant = chargerCommentaire(chemin, true);
        std::printf("%s (%lld octets, %lld paragraphes): shown in %.0f ms\n", c.nom,
                    static_cast<long long>(octets.size()),
                    static_cast<long long>(doc.paragraphes.size()), m.montre);
        banc::ligneTemps("reading the RTF (rtf::lire)", lecture, 50);
        banc::ligneTemps("building a QTextDocument (rtf::versDocument)", construction, 50);
        banc::ligneTemps("longest stretch without a paint", m.plusLonguePause, 50);
        banc::ligneTemps("whole text laid out", m.toutMisEnPage, 50);
        banc::ligneTemps("former road (LoadFile, then Arial 10 on a selection)", avant.montre, 50);
        banc::resume(QStringLiteral("rich-text box: ") + QString::fromUtf8(c.nom), m.montre,
                     {QStringLiteral("limit"), c.but, 1.0, QStringLiteral("ms"),
                      QStringLiteral("loaded, Arial 10, painted")});
    }
}

// The shapes of a hostile comment at the bounds and past them (34 MB, a million paragraphs):
// each loaded as the comment windows load it (LoadFileEnPolice) into a shown box, until the
// whole text is laid out or the load refused; the longest stretch without a paint is the
// time the window does not answer. Goal: under 3 s for every shape.
void formes(const QTemporaryDir &dossier) {
    using banc::Forme;
    struct Cas {
        const char *nom;
        Forme forme;
        qsizetype octets;
    };
    const Cas cas[] = {
        {"un mot de 50 000 caractères", Forme::UnMot, 50000},
        {"un mot de 34 Mo", Forme::UnMot, 34 << 20},
        {"un paragraphe de 50 000 caractères", Forme::UnParagraphe, 50000},
        {"un paragraphe de 10 Mo", Forme::UnParagraphe, 10 << 20},
        {"50 000 paragraphes", Forme::Paragraphes, 7 * 49990},
        {"un million de paragraphes", Forme::Paragraphes, 7 * 1000000},
        {"hexadécimal de 10 Mo hors image", Forme::Hexadecimal, 10 << 20},
        {"image de 10 Mo", Forme::Image, (10 << 20) - 100},
        {"groupes profonds, 10 Mo", Forme::Groupes, (10 << 20) - 100},
    };
    for (const Cas &c : cas) {
        const QString chemin = dossier.filePath(QStringLiteral("forme.rtf"));
        if (!ecrireFichier(chemin, banc::formeRtf(c.forme, c.octets)))
            return;
        TexteRiche t;
        t.resize(600, 400);
        t.show();
        QCoreApplication::processEvents();
        QElapsedTimer e;
        e.start();
        bool refuse = false;
        try {
            t.LoadFileEnPolice(chemin, QStringLiteral("Arial"), 10);
        } catch (const Erreur &) {
            refuse = true;
        }
        t.repaint();
        double pause = double(e.nsecsElapsed()) / 1e6;
        while (!refuse && t.document()->lastBlock().layout()->lineCount() == 0) {
            QElapsedTimer tour;
            tour.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            pause = std::max(pause, double(tour.nsecsElapsed()) / 1e6);
        }
        const double tout = double(e.nsecsElapsed()) / 1e6;
        std::printf("%-36s %s: longest stretch without a paint %.0f ms, all %.0f ms\n", c.nom,
                    refuse ? "refused" : "shown  ", pause, tout);
        banc::resume(QStringLiteral("hostile comment: ") + QString::fromUtf8(c.nom), pause,
                     {QStringLiteral("limit"), 3000, 1.0, QStringLiteral("ms"),
                      refuse ? QStringLiteral("refused") : QStringLiteral("shown, laid out")});
    }
}

} // namespace

int main(int argc, char **argv) {
    banc::sansAffichage();
    QApplication app(argc, argv);
    QTemporaryDir dossier;
    exterieurs(dossier);
    formes(dossier);
    longsCommentaires(dossier);
    return 0;
}
