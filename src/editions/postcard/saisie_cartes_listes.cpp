// The postcard entry window's lists of countries and details, the clearing of the
// classification, the remembered entry, the fields a record writes and the entry checks.
#include "editions/postcard/saisie_cartes.h"

#include "entry/combosimple.h"
#include "platform/dialogues/dialogues.h"
#include "platform/imagerie/imagerie.h"
#include "shared/basealbum.h"
#include "shared/liaisons.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

#include <optional>

namespace album::cartes {

namespace {

const QString ligneChamps = QStringLiteral("\rUtiliser MODIFIER CHAMPS BASE DE DONNEES");

} // namespace

// A row whose country or detail is missing (a database edited elsewhere) adds no line.
void SaisieCartes::listepays() {
    L_pays->hide();
    L_pays->remplir(listedistincte(QStringLiteral("SELECT DISTINCT[pays] FROM photos "),
                                   QStringLiteral("pays")));
    L_pays->show();
}

void SaisieCartes::listedetail() {
    L_detail->hide();
    L_detail->remplir(listedistincte(QStringLiteral("SELECT DISTINCT[detail] FROM photos"),
                                     QStringLiteral("detail")));
    L_detail->show();
}

void SaisieCartes::charglistes() {
    listelieu();
    listedetail();
    listepays();
    listefichier();
}

void SaisieCartes::aucuneselection() {
    L_pays->setListIndex(-1);
    L_lieu->setListIndex(-1);
    L_detail->setListIndex(-1);
}

void SaisieCartes::effac() {
    aucuneselection();
    anneegardee.reset();
    A_annee->setValue(A_annee->minimum());
    E_annee->setText({});
}

void SaisieCartes::effpers() {
    effac();
}

// The binder click: the three texts cleared, the year back to the first year.
void SaisieCartes::effacesaisie() {
    L_pays->setText({});
    L_lieu->setText({});
    L_detail->setText({});
    anneegardee.reset();
    A_annee->setValue(A_annee->minimum());
}

// A card has no persons: nothing to ask.
bool SaisieCartes::choixpersonnes() {
    choixpers.clear();
    return true;
}

void SaisieCartes::memoriser() {
    paysmemo = L_pays->text();
    lieumemo = L_lieu->text();
    detailmemo = L_detail->text();
    anneememo = anneegardee.value_or(A_annee->value());
}

void SaisieCartes::restituer() {
    L_pays->setText(paysmemo);
    L_lieu->setText(lieumemo);
    L_detail->setText(detailmemo);
}

// The remembered entry offered again for a card that has no row yet. The year label is shown
// again even when the year bar does not move (it may have been emptied by `effac`).
void SaisieCartes::proposermemo() {
    restituer();
    if (anneememo > 0)
        A_annee->setValue(anneememo);
    garderannee(anneememo);
    montrerannee();
}

void SaisieCartes::notenouveaux(dao::Recordset &rs) {
    rs.FindFirst({{QStringLiteral("pays"), paysmemo}});
    nouveaupays = rs.NoMatch();
    rs.FindFirst({{QStringLiteral("lieu"), lieumemo}});
    nouveaulieu = rs.NoMatch();
    rs.FindFirst({{QStringLiteral("detail"), detailmemo}});
    nouveaudetail = rs.NoMatch();
}

void SaisieCartes::rechargenouveaux() {
    if (nouveaupays)
        listepays();
    if (nouveaulieu)
        listelieu();
    if (nouveaudetail)
        listedetail();
    nouveaupays = nouveaulieu = nouveaudetail = false;
}

// The year bar at its minimum records an unknown year; a year kept outside the bar is
// recorded as it is.
void SaisieCartes::ecrirechamps(dao::Recordset &rs) {
    rs.setValue(QStringLiteral("inconnu"), anneeinconnue());
    rs.setValue(QStringLiteral("annee"), anneegardee.value_or(A_annee->value()));
    rs.setValue(QStringLiteral("pays"), L_pays->text());
    rs.setValue(QStringLiteral("lieu"), L_lieu->text());
    rs.setValue(QStringLiteral("detail"), L_detail->text());
}

// A row of unknown year stands at the first year whatever year it holds (the first year may
// have been set lower since); a known year the bar cannot reach (the first year set above it
// since) is shown and kept as it is. The unknown year is white on light red, a year black on
// white.
void SaisieCartes::bdphoto() {
    effac();
    if (!trouverligne(classeur(), photo()))
        return;
    dao::Recordset &rs = D_photos.Recordset();
    const bool inconnu = rs.Fields(QStringLiteral("inconnu")).toBool();
    const int annee = rs.Fields(QStringLiteral("annee")).toInt();
    A_annee->setValue(inconnu ? A_annee->minimum() : annee);
    garderannee(inconnu ? 0 : annee);
    L_pays->setText(rs.Fields(QStringLiteral("pays")).toString());
    L_lieu->setText(rs.Fields(QStringLiteral("lieu")).toString());
    L_detail->setText(rs.Fields(QStringLiteral("detail")).toString());
    const bool minimum = anneeinconnue();
    colorerannee(minimum, imagerie::couleurQB(minimum ? 12 : 15),
                 imagerie::couleurQB(minimum ? 15 : 0));
}

// Missing values (no year check: a card may have no year), then lengths against the fields'
// sizes read from the table definition, then the photo file.
void SaisieCartes::erreursaisie() {
    erreur = false;
    const QString nom = photo();
    const QString lieu = L_lieu->text();
    const QString detail = L_detail->text();
    const QString pays = L_pays->text();

    std::optional<QString> manque;
    if (nom.isEmpty())
        manque = QStringLiteral("manque photo");
    else if (lieu.isEmpty())
        manque = QStringLiteral("manque lieu");
    else if (detail.isEmpty())
        manque = QStringLiteral("manque détail");
    else if (pays.isEmpty())
        manque = QStringLiteral("manque pays");
    else if (classeur().isEmpty())
        manque = QStringLiteral("manque classeur");
    if (manque)
        messagerreur(*manque);

    dao::Database &db = D_photos.Database();
    auto taille = [&db](const char *champ) {
        return basealbum::tailleChamp(db, QStringLiteral("photos"), QString::fromUtf8(champ));
    };
    auto trop = [&taille](const QString &debut, const char *champ) {
        return debut + QString::number(taille(champ)) + QStringLiteral(" caractères)");
    };
    if (nom.size() > taille("fichier"))
        messagerreur(trop(QStringLiteral("Nom de fichier trop long(max:"), "fichier"));
    else if (lieu.size() > taille("lieu"))
        messagerreur(trop(QStringLiteral("Nom de lieu trop long(max:"), "lieu") + ligneChamps);
    else if (detail.size() > taille("detail"))
        messagerreur(trop(QStringLiteral("Nom de détail trop long(max:"), "detail") + ligneChamps);
    else if (pays.size() > taille("pays"))
        messagerreur(trop(QStringLiteral("Nom de pays trop long(max:"), "pays") + ligneChamps);

    verifierfichierimage();
}

// Only a retouch stays pending after its return; a scan or an opened file ends there. There is
// no persons list to refill.
void SaisieCartes::retourscanner() {
    if (!liaisons.acquisencours)
        return;
    if (liaisons.classacquis.isEmpty() || liaisons.fichacquis.isEmpty())
        return;
    choisir(L_repertoire, {});
    if (liaisons.modeacquis != QLatin1String("retouche"))
        liaisons.acquisencours = false;
    reprendreacquis();
}

} // namespace album::cartes
