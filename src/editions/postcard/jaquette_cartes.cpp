// The postcard jackets: the cards counted, ranked within their country, the front of
// thumbnails and the back of countries composed and written; the front printed.

#include "editions/postcard/jaquette_cartes.h"

#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dao/dao_jet.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/formes.h"
#include "shared/paramedition.h"

#include <algorithm>
#include <tuple>

namespace album::cartes {

using disc::arrondi;

namespace {

const QChar CR(u'\r');

QString base() {
    return albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
           QStringLiteral("\\donnees\\") + albumcourant.nombd;
}

// A card without a country is one of the empty country's. The column's collation (case
// folded), which COALESCE loses, is named again: "france" is France.
const QString ColonnePays = QStringLiteral("COALESCE([pays], '') COLLATE NOCASE");

} // namespace

QList<int> rangs(const QStringList &paysTries) {
    QList<int> r;
    int rang = 0;
    QString courant = paysTries.isEmpty() ? QString() : paysTries.first();
    for (const QString &p : paysTries) {
        ++rang;
        if (dao::jet::comparer(p, courant) != 0) {
            courant = p;
            rang = 1;
        }
        r.append(rang);
    }
    return r;
}

QList<Pays> listepays(dao::Database &db) {
    dao::Recordset rs = db.OpenRecordset(basealbum::requetepays());
    QList<Pays> pays;
    for (; !rs.Eof(); rs.MoveNext())
        pays.append(
            {rs.Fields(QStringLiteral("pays")).toString(), rs.Fields(QStringLiteral("n")).toInt()});
    std::stable_sort(pays.begin(), pays.end(), [](const Pays &a, const Pays &b) {
        return dao::jet::comparer(a.first, b.first) < 0;
    });
    return pays;
}

QString etiquettepays(const cartes::Pays &p) {
    return p.first + QLatin1Char(':') + QString::number(p.second);
}

EtiquettePays etiquetteajustee(const Pays &p, int largeur) {
    // A pixel of white each side: a label never touches its neighbours.
    const int place = largeur - 30;
    const QString entier = etiquettepays(p);
    for (double points = 8; points >= 6.5; points -= 0.5)
        if (disc::mesure(entier, points, false).width() <= place)
            return {entier, points};
    const QString compte = QLatin1Char(':') + QString::number(p.second);
    const int reste = place - disc::mesure(compte, 6.5, false).width();
    return {disc::eliderMilieu(p.first, 6.5, false, reste) + compte, 6.5};
}

QString titrejaqav(const disc::Album &a) {
    return QStringLiteral("CARTES POSTALES ") + a.titre + CR + QStringLiteral("Version ") +
           a.version + QStringLiteral(" du ") + a.date;
}

// "des 1 pays et régions suivants" would read wrong: one country is named in the singular.
QString titrejaqar(const disc::Album &a, int nbcartes, int nbpays) {
    const QString cartes = QString::number(nbcartes) +
                           (nbcartes > 1 ? QStringLiteral(" cartes") : QStringLiteral(" carte"));
    const QString pays = nbpays == 1 ? QStringLiteral(" du pays ou de la région suivant:")
                                     : QStringLiteral(" des ") + QString::number(nbpays) +
                                           QStringLiteral(" pays et régions suivants:");
    return titrejaqav(a) + CR + QStringLiteral("Cet Album contient ") + cartes + pays;
}

// The bottom (twips) of the ink of the back's title drawn in that size: what is drawn, not
// what the font announces, since the lines' spacing may exceed the font's height.
static int bastitre(const QString &titre, double points) {
    disc::Toile t(8533, 6691);
    t.texte(QRect(0, 0, 8533, 6691), titre, points, false, disc::Placement::HautCentre);
    const QImage &im = t.image();
    for (int y = im.height() - 1; y >= 0; --y)
        for (int x = 0; x < im.width(); ++x)
            if (qGray(im.pixel(x, y)) < 255)
                return (y + 1) * 15;
    return 0;
}

// The list's top and the title's size: the list centred below 500 twips, unless its frame
// would then cross the title's lines (many countries), when the list goes down as far as the
// picture allows, and further the title's type gets smaller.
static std::pair<int, double> placerliste(const QString &titre, int lignes) {
    int haut = 500 + arrondi((6691 - 500 - lignes * 180) / 2.0);
    const int plusbas = 6691 - lignes * 180 - 100 - 15;
    double points = 10;
    for (;;) {
        // The frame's top line lies 50 twips above the list, a pixel under the title at least.
        const int voulu = bastitre(titre, points) + 15 + 50;
        if (voulu <= haut)
            return {haut, points};
        if (voulu <= plusbas || points <= 6)
            return {std::min(voulu, plusbas), points};
        points -= 0.5;
    }
}

DosCartes dos(const disc::Album &album, int nbcartes, const QList<cartes::Pays> &pays) {
    DosCartes d;
    disc::Toile t(8533, 6691);
    const int nb = int(pays.size());
    const QString titre = titrejaqar(album, nbcartes, nb);
    d.lignes = std::max(1, (nb + 3) / 4);
    double points = 10;
    std::tie(d.hautliste, points) = placerliste(titre, d.lignes);
    t.texte(QRect(0, 0, 8533, 6691), titre, points, false, disc::Placement::HautCentre);
    for (int i = 0; i < nb; ++i) {
        disc::Toile etiquette(1925, 180);
        const EtiquettePays e = etiquetteajustee(pays[i], 1925 - 15);
        etiquette.texte(QRect(0, 0, 1925 - 15, 180), e.texte, e.points, false,
                        disc::Placement::Centre);
        // The label's last 15 twips stay white: a gap between neighbouring columns.
        t.incruste(etiquette.image(), (i / d.lignes) * 1925 + 435,
                   d.hautliste + (i % d.lignes) * 180, 1925 - 15, 180);
    }
    t.pointilles(369, 0, 6691);
    t.pointilles(8165, 0, 6691);
    t.cadre(QRect(416, d.hautliste - 50, 7700, d.lignes * 180 + 150));
    const QImage gauche = disc::bande(QStringLiteral("Cartes Postales ") +
                                          QStringLiteral(" Version ") + album.version,
                                      6000, 300, 12);
    t.incruste(gauche, 30, 6691 - 6000 - 100);
    t.incruste(gauche.transformed(QTransform().rotate(180)), 8200, 100);
    d.image = t.picture();
    return d;
}

void classer(dao::Database &db) {
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT compteur, ") + ColonnePays +
                                         QStringLiteral(" AS pays FROM photos ORDER BY ") +
                                         ColonnePays + QStringLiteral(", [lieu], compteur"));
    QList<qint64> cles;
    QStringList liste;
    for (; !rs.Eof(); rs.MoveNext()) {
        cles.append(rs.Fields(0).toLongLong());
        liste.append(rs.Fields(1).toString());
    }
    const QList<int> r = rangs(liste);
    dao::Transaction t(db);
    for (int i = 0; i < cles.size(); ++i)
        db.Execute(QStringLiteral("UPDATE photos SET ordre = ? WHERE compteur = ?"),
                   {r[i], cles[i]});
    t.CommitTrans();
}

QStringList vignettesface(dao::Database &db, const QString &dossierAlbum) {
    dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT repertoire, fichier FROM photos ORDER BY ordre, ") +
                         ColonnePays + QStringLiteral(", [lieu], compteur"));
    const QString miniatures = dossierAlbum + QStringLiteral("\\miniatur\\");
    QStringList vignettes;
    for (; !rs.Eof() && vignettes.size() < 132; rs.MoveNext()) {
        QString hote;
        try {
            hote = fichiers::hote(miniatures + rs.Fields(0).toString() + QLatin1Char('\\') +
                                  rs.Fields(1).toString() + QStringLiteral(".jpg"));
        } catch (const Erreur &) {
            // A thumbnail without a host path is left out (empty name below).
        }
        vignettes.append(hote);
    }
    return vignettes;
}

// Opening: refusals first (nothing written, `ordre` untouched), then the ranking in one
// transaction, then the three pictures.
bool JaquetteCartes::charger() {
    QStringList vignettes;
    QList<cartes::Pays> pays;
    try {
        dao::Database db(base());
        nbphotos = db.OpenRecordset(QStringLiteral("photos")).RecordCount();
        if (nbphotos == 0) {
            pointeurNormal();
            MsgBox(QStringLiteral("Aucune carte dans cet Album "), vbExclamation,
                   QStringLiteral("AUCUNE CARTE"));
            return false;
        }
        pays = listepays(db);
        nbpays = int(pays.size());
        if (nbpays >= 133) {
            pointeurNormal();
            MsgBox(QStringLiteral("Nombre de pays dans l'album ") + albumcourant.nomalbum +
                       QLatin1Char('=') + QString::number(nbpays) + CR +
                       QStringLiteral("La création de jaquettes est possible jusqu'à 132 pays."),
                   vbExclamation, QStringLiteral("NOMBRE DE PAYS TROP GRAND"));
            return false;
        }
        classer(db);
        vignettes =
            vignettesface(db, albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum);
    } catch (const Erreur &e) {
        pointeurNormal();
        MsgBox(QStringList{QStringLiteral("Les cartes de l'album ") + albumcourant.nomalbum +
                               QStringLiteral(" ne peuvent pas être lues."),
                           e.detail().isEmpty() ? e.description() : e.detail()}
                   .join(CR),
               vbExclamation, QStringLiteral("CREATION JAQUETTE"));
        return false;
    }
    if (!ecrire(disc::install132(disc::lignesinstallation(QStringLiteral("brisomel"))),
                QStringLiteral("install.bmp")))
        return false;
    const disc::Album album{albumcourant.titrealbum, albumcourant.numversion,
                            albumcourant.datealbum};
    const disc::FaceVignettes f = disc::grillevignettes(titrejaqav(album), vignettes);
    nbparligne = f.n;
    hauttitre = f.hauttitre;
    if (!ecrire(f.image, QStringLiteral("jaqav.bmp")))
        return false;
    if (ecran800())
        echpage = 0.5;
    return ecrire(dos(album, nbphotos, pays).image, QStringLiteral("jaqar.bmp"));
}

// The front and the installation strip turned half a turn, moved by the calibration; the fold
// and the frame on the sheet's own places.
void JaquetteCartes::imprav() {
    if (ecran800())
        chargeravant();
    imprimeravantgrille();
}

} // namespace album::cartes
