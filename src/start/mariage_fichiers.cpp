// The wedding edition's marker and configuration files.
#include "start/mariage_fichiers.h"

#include "start/interne.h"

#include "platform/base/metriques.h"
#include "platform/base/vb.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "platform/imagerie/picture.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/inivisu.h"
#include "shared/paramedition.h"
#include "start/service.h"

#include <algorithm>
#include <cmath>

namespace album::start::mariage {

namespace {

// A line with no usable number reads as 0, so it falls back to 180 like any value out of range:
// "300" is kept, "301" and "9" give 180.
int gammaligne(const QString &l) {
    const int g = entierligne(l);
    return g < 10 || g > 300 ? 180 : g;
}

} // namespace

void lectfichapp() {
    lirefichapp(DispositionMariage);
}

void majfichapp() {
    // Set before the rewrite, which takes its text from albumcourant. If the rewrite throws, the
    // new date stays in memory and copieconfig is not run.
    albumcourant.datealbum = vb::Format(metriques::aujourdhui(), QStringLiteral("dd/mm/yyyy"));
    reecrirefichapp(DispositionMariage);
    copieconfig();
}

QString texteinisaisie(const ValeursIniSaisie &v) {
    return texteconfig(paramedition().titreinisaisie,
                       {{QStringLiteral("[Stockage]"), v.unite},
                        {QStringLiteral("[Sauvegarde]"), v.sauvegarde},
                        {QStringLiteral("[Gamma]"), v.gamma},
                        {QStringLiteral("[Compression]"), v.compression}});
}

QString texteinialbum(const ValeursIniAlbum &v) {
    return texteconfig(paramedition().titreinialbum,
                       {{QStringLiteral("[Gamma]"), v.gamma},
                        {QStringLiteral("[Accueil]"), v.modeaccueil},
                        {QStringLiteral("[Source]"), v.sourcephotos},
                        {QStringLiteral("[Mode diapo]"), QString::number(v.modediapo)},
                        {QStringLiteral("[DeltaH]"), nombretexte(v.deltah)},
                        {QStringLiteral("[DeltaV]"), nombretexte(v.deltav)}});
}

void lectini() {
    QStringList lignes;
    if (!lirelignesini(dansprog(paramedition().inisaisie), lignes)) {
        creatini();
        return;
    }
    ConfigProg &c = configprog;
    // A value whose line is absent keeps what memory held; a file that exists but could not be
    // read gives no lines and changes nothing.
    for (int i = 0; i < lignes.size(); ++i) {
        const QString &l = lignes[i];
        if (i == 3) {
            albumcourant.unitestock = l + QLatin1Char(':');
        } else if (i == 6) {
            // Lower-cased first, so "OUI" also turns sauvc on; any other text turns it off.
            c.sauvegarde = l.toLower();
            c.sauvc = c.sauvegarde == QLatin1String("oui");
        } else if (i == 9) {
            c.gamma = gammaligne(l);
        } else if (i == 12) {
            c.compression = entierligne(l);
            if (c.compression < 2 || c.compression > 255)
                c.compression = 38;
        }
    }
}

void creatini() {
    configprog.gamma = 180;
    configprog.compression = paramedition().compressiondefaut;
    ecrireinisaisie(valeursinisaisie());
}

void creatinialb() {
    configprog.gamma = 180;
    inivisu.modeaccueil = QStringLiteral("photo");
    // Taken after the two assignments above, so that the text written carries them.
    ValeursIniAlbum v = valeursinialbum();
    v.sourcephotos = QStringLiteral("cdrom");
    v.modediapo = 0;
    ecrireinialbum(v);
}

CorrectionsLues lectinialb() {
    QStringList lignes;
    if (!lirelignesini(dansprog(paramedition().inialbum), lignes)) {
        creatinialb();
        return {};
    }
    // The corrections go back to the caller, while the other values are stored directly in the
    // shared state.
    CorrectionsLues lues;
    for (int i = 0; i < lignes.size(); ++i) {
        const QString &l = lignes[i];
        if (i == 3) {
            configprog.gamma = gammaligne(l);
        } else if (i == 6) {
            inivisu.modeaccueil = l;
        } else if (i == 9) {
            inivisu.sourcephotos = l;
        } else if (i == 12) {
            inivisu.modediapo = delaidiapo(l);
        } else if (i == 15) {
            // Read without rounding, unlike the gamma, because a correction may have a fractional
            // part.
            lues.deltah = vb::Val(l);
        } else if (i == 18) {
            lues.deltav = vb::Val(l);
        }
    }
    return lues;
}

QSize tailleminiature(QSize photo) {
    constexpr int Cote = 150;
    const int l = photo.width(), h = photo.height();
    // Also lets an empty picture through, so the divisor below is always above 150.
    if (l <= Cote && h <= Cote)
        return photo;
    const auto proportion = [](int a, int b) {
        return std::max(1, static_cast<int>(std::nearbyint(double(a) / b * Cote)));
    };
    // 1600 x 1067 gives 150 x 100 (100.03 rounded); 3000 x 8 would give a height of 0, raised to
    // 1.
    return h < l ? QSize(Cote, proportion(h, l)) : QSize(proportion(l, h), Cote);
}

void creatminiature(const Picture &photo, const QString &cible) {
    const QSize t = tailleminiature(QSize(photo.largeur(), photo.hauteur()));
    const Picture miniature = imagerie::taille(photo, t.width(), t.height());
    imagerie::sauve(miniature, fichiers::hoteEcriture(cible), imagerie::FormatBmp,
                    photo.gris() ? 8 : 24, 1);
}

void ecrirecalibration(double deltah, double deltav) {
    ValeursIniAlbum v = valeursinialbum();
    // These defaults stand for a missing file or for lines it lacks; a line that is present
    // replaces its default even when empty.
    v.modeaccueil = QStringLiteral("photo");
    v.sourcephotos = QStringLiteral("cdrom");
    v.modediapo = 0;
    QStringList lignes;
    if (lirelignesini(dansprog(paramedition().inialbum), lignes)) {
        if (lignes.size() > 6)
            v.modeaccueil = lignes[6];
        if (lignes.size() > 9)
            v.sourcephotos = lignes[9];
        if (lignes.size() > 12)
            v.modediapo = delaidiapo(lignes[12]);
    }
    v.deltah = deltah;
    v.deltav = deltav;
    ecrireinialbum(v);
}

} // namespace album::start::mariage
