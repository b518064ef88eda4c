// The wedding edition's structure window: its welcome message, defaults, tree and creation.
#include "editions/wedding/struct_mariage.h"

#include "platform/base/metriques.h"
#include "platform/base/texte1252.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/dossierprog.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "start/configfich.h"
#include "start/decouverte.h"
#include "start/depart.h"
#include "start/marqueur.h"
#include "start/service.h"
#include "structure/struct_edition.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>

namespace album::mariage {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QString CR = QStringLiteral("\r");

QString lignes(const QStringList &l) {
    return l.join(CR);
}

// `<prog>\<nom>`.
QString dansprog(const QString &nom) {
    return fichiers::joindre(albumcourant.repapp.isEmpty() ? repapp() : albumcourant.repapp, nom);
}

// `<unite>\<album>` of the album being made; its name must be one folder name.
QString dossierAlbum(const QString &unite) {
    if (!start::nomalbumvalide(albumcourant.nomalbum))
        throw Erreur(TypeErreur::NomFichierIncorrect, albumcourant.nomalbum);
    return fichiers::joindre(unite, albumcourant.nomalbum);
}

QLabel *etiquette(QWidget *parent, const QString &nom, const QString &texte, int l, int t, int w) {
    auto *e = new QLabel(texte, parent);
    Fenetre::nommer(e, nom);
    Fenetre::placer(e, l, t, w, 285);
    return e;
}

QLineEdit *boite(QWidget *parent, const QString &nom, QLabel *e, int l, int t, int w) {
    auto *b = new QLineEdit(parent);
    Fenetre::nommer(b, nom);
    Fenetre::placer(b, l, t, w, 315);
    Fenetre::etiqueter(b, e);
    return b;
}

// Digits only: the version of a wedding album is a whole number as typed ("07" is kept).
bool chiffres(const QString &v) {
    if (v.isEmpty())
        return false;
    for (const QChar c : v)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

StructMariage::StructMariage() {
    construireMariage();
}

// The welcome frame "ALBUM DE MARIAGE": the title after "de:", the wedding place and date on
// the next row, then the version, album date and button rows of the shared frame.
void StructMariage::construireMariage() {
    E_bienvenue->setText(QStringLiteral("ALBUM DE MARIAGE"));
    E_de->setText(QStringLiteral("de:"));
    E_de->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placer(E_de, 390, 690, 500, 285);
    placer(T_titre, 900, 660, 5490, 315);
    E_lieumar =
        etiquette(C_accueil, QStringLiteral("E_lieumar"), QStringLiteral("à:"), 390, 1080, 500);
    T_lieumar = boite(C_accueil, QStringLiteral("T_lieumar"), E_lieumar, 900, 1050, 2850);
    E_datmar =
        etiquette(C_accueil, QStringLiteral("E_datmar"), QStringLiteral("le:"), 3900, 1080, 400);
    T_datmar = boite(C_accueil, QStringLiteral("T_datmar"), E_datmar, 4300, 1050, 2090);
    // The version row goes down a little to leave the place row room.
    for (QWidget *w : {static_cast<QWidget *>(E_version), static_cast<QWidget *>(T_version),
                       static_cast<QWidget *>(E_date), static_cast<QWidget *>(T_date),
                       static_cast<QWidget *>(B_accueil)})
        placer(w, twips(w->x()), twips(w->y()) + 180, twips(w->width()), twips(w->height()));
    // No demonstration album and no register of persons in this edition.
    B_addemo->hide();
    B_person->hide();
    connect(T_lieumar, &QLineEdit::textEdited, this,
            fin::garde([this] { retirerHorsCodePage(T_lieumar, QStringLiteral("le lieu")); }));
    connect(T_datmar, &QLineEdit::textEdited, this,
            fin::garde([this] { retirerHorsCodePage(T_datmar, QStringLiteral("la date")); }));
}

QString StructMariage::refusCaractere(QLineEdit *champ, int code) const {
    if (champ != T_version)
        return Struct::refusCaractere(champ, code);
    if (code >= '0' && code <= '9')
        return {};
    return QStringLiteral("Seuls chiffres sont acceptés");
}

// --- New album ------------------------------------------------------------------------------

void StructMariage::initstruct() {
    T_nomapp->setText(QStringLiteral("xxxxxxxx"));
    E_donnees->setText(T_nomapp->text() + QStringLiteral(".MDB"));
    T_titre->setText(structure::textesStruct().titrenouvelalbum);
    albumcourant.numversion = QStringLiteral("1");
    T_version->setText(QStringLiteral("1"));
    const QString aujourdhui = vb::Format(metriques::aujourdhui(), QStringLiteral("dd/mm/yyyy"));
    T_datmar->setText(aujourdhui);
    T_date->setText(aujourdhui);
    T_lieumar->setText(QStringLiteral("Paris"));
    T_nomapp->setEnabled(true);
    if (travail.derlecteur == 0)
        start::rechdisque();
    // The highest fixed drive is offered first: C: is the backup's unit.
    const int code = std::max<int>('C', travail.derlecteur);
    A_stockage->setMaximum(std::max(code, derniereUnite()));
    if (A_stockage->value() == code)
        A_stockage_Change();
    else
        A_stockage->setValue(code);
    A_stockage->setEnabled(true);
    B_app->setEnabled(true);
    B_accueil->setEnabled(false);
    C_sauv->setChecked(false);
    configprog.sauvc = false;
    L_repertoire->clear();
    B_taille->setEnabled(false);
    B_supstock->setEnabled(false);
    autorep(false);
}

void StructMariage::remplirAccueil() {
    Struct::remplirAccueil();
    T_datmar->setText(albumcourant.datemariage);
    T_lieumar->setText(albumcourant.lieumariage);
}

// --- Welcome message ------------------------------------------------------------------------

bool StructMariage::verifierAccueil(QString &date, QString &version, bool &nouvelleUnite) {
    nouvelleUnite = false;
    if (!debutAccueil(date))
        return false;
    // Each text must fit its box as the viewer shows it, and hold only what the marker can.
    const struct {
        QLineEdit *boite;
        const char *titre;
        const char *texte;
        const char *quoi;
    } textes[] = {{T_titre, "TITRE TROP LONG", "Titre trop long", "le titre"},
                  {T_lieumar, "LIEU TROP LONG", "Lieu trop long", "le lieu"},
                  {T_datmar, "DATE TROP LONGUE", "Date trop longue", "la date"}};
    for (const auto &t : textes) {
        if (fontMetrics().horizontalAdvance(t.boite->text()) > t.boite->width())
            return refuserAccueil(QString::fromUtf8(t.titre), QString::fromUtf8(t.texte), false);
        const QString hors = texte1252::horsCodePage(t.boite->text());
        if (!hors.isEmpty())
            return refuserAccueil(QStringLiteral("ERREUR TEXTE"),
                                  QStringLiteral("Caractère non accepté dans ") +
                                      QString::fromUtf8(t.quoi) + QStringLiteral(": ") + hors,
                                  false);
    }
    const QString v = T_version->text();
    const double valeur = vb::Val(v);
    // Digits only: a pasted text does not go through the key filter.
    if (!chiffres(v) || valeur < 1 || valeur > 99)
        return refuserAccueil(QStringLiteral("ERREUR FORMAT VERSION"),
                              QStringLiteral("La version doit être 1à 99"), true);
    if (!albumcourant.numversion.isEmpty() && vb::Val(albumcourant.numversion) > valeur)
        return refuserAccueil(
            QStringLiteral("NUMERO DE VERSION"),
            QStringLiteral("Le numéro de version ne peut inférieur au numéro actuel"), true);
    version = v;
    return true;
}

start::Marqueur StructMariage::marqueurSaisi(const QString &date, const QString &version) {
    start::Marqueur m = Struct::marqueurSaisi(date, version);
    m.datemariage = T_datmar->text();
    m.lieumariage = T_lieumar->text();
    return m;
}

// Besides the shared check: `C:\<name>1` receives the reduced copy of the album disc's photos;
// a folder of that name holding an album (or a backup) would receive that copy's writes and
// deletions.
bool StructMariage::verifierUnicite() {
    if (!Struct::verifierUnicite())
        return false;
    const QString copie = QStringLiteral("C:\\") + albumcourant.nomalbum + QStringLiteral("1");
    bool album = false;
    try {
        album = fichiers::existeDossier(copie + QStringLiteral("\\donnees"));
    } catch (const Erreur &e) {
        qCInfo(lc) << "reduced copy not checked" << copie << e.description();
        album = false; // C: not in place: nothing there to meet
    }
    if (!album)
        return true;
    MsgBox(lignes({QStringLiteral("Le nom d'album ") + albumcourant.nomalbum +
                       QStringLiteral(" ne peut pas être utilisé: ") + copie +
                       QStringLiteral(" contient un album,"),
                   QStringLiteral("qui recevrait la copie des photos du CD/DVD sur C:."),
                   QStringLiteral("Changer le nom d'album")}),
           vbCritical, QStringLiteral("NOM D'ALBUM NON VALABLE"));
    return false;
}

// --- The album on its units -----------------------------------------------------------------

void StructMariage::copieunite(const QString &unite) {
    const ParamEdition &p = paramedition();
    const QString dossier = dossierAlbum(unite);
    fichiers::MkDir(dossier);
    dossierscrees << dossier;
    for (const QString &rep : p.repalbum)
        fichiers::MkDir(fichiers::joindre(dossier, rep));
    for (const QString &rep : p.repclasseur)
        for (const QString &classeur : p.classeursexemple)
            fichiers::MkDir(fichiers::joindre(dossier, rep + QLatin1Char('\\') + classeur));
    for (const QString &rtf : {p.manuelvisu, p.rtfalbum})
        fichiers::FileCopy(dansprog(rtf), fichiers::joindre(dossier, rtf));
}

// A row is added and saved, which proves the copy a writable database; then `photos` is
// emptied whatever rows the template holds.
void StructMariage::preparerBase(const QString &base) {
    D_photos.DatabaseName = base;
    D_photos.RecordSource = QStringLiteral("photos");
    D_photos.Refresh();
    dao::Recordset &rs = D_photos.Recordset();
    rs.AddNew();
    rs.setValue(QStringLiteral("fichier"), QStringLiteral("toto"));
    rs.Update();
    D_photos.Database().Execute(QStringLiteral("DELETE FROM photos"));
    D_photos.Close();
    dao::fermerTout(base);
}

void StructMariage::etapesCreation() {
    const ParamEdition &p = paramedition();
    const bool sauvegarde = C_sauv->isChecked();
    const QString unite = albumcourant.unitestock;
    pointeurSablier();
    uniteencours = unite;
    copieunite(unite);
    configprog.sauvegarde = sauvegarde ? QStringLiteral("oui") : QStringLiteral("non");
    if (sauvegarde) {
        uniteencours = QStringLiteral("C:");
        copieunite(uniteencours);
    }
    uniteencours = unite;
    const QString base = basealbum::cheminBase(unite, albumcourant.nomalbum, albumcourant.nombd);
    fichiers::FileCopy(basealbum::cheminModele(dansprog({}), p.modelebase), base);
    preparerBase(base);
    if (sauvegarde) {
        uniteencours = QStringLiteral("C:");
        fichiers::FileCopy(
            base, basealbum::cheminBase(uniteencours, albumcourant.nomalbum, albumcourant.nombd));
    }
    uniteencours.clear();
    listerep();
    albumcourant.lecteur = unite.left(1);
    start::creatini();
    start::creatinialb();
    B_app->setEnabled(false);
    B_accueil->setEnabled(true);
    defapp();
    start::copieconfig();
    // The context is read back from the marker just written on this unit (a search of the
    // units could stop at another album's marker on an earlier letter).
    start::lectfichapp();
    pointeurNormal();
    MsgBox(lignes({QStringLiteral("Les répertoires exemples mariag01 et mariag02,ont été "
                                  "rajoutés à votre album."),
                   QStringLiteral("Vous pourrez par la suite,supprimer ces répertoires dans cet "
                                  "écran par Classeurs/SUPPRIMER")}),
           vbExclamation, QStringLiteral("UNITE DE STOCKAGE DEFINIE"));
    start::listefonction();
    if (sauvegarde)
        configprog.sauvc = true;
    setCaption(QStringLiteral("CREATION STRUCTURE"));
    listeapp();
    selectionforcee = true;
    L_app->setCurrentRow(indexApp(albumcourant.nomalbum));
    selectionforcee = false;
    albumcourant.albumstock = true;
    autorep(true);
    selectionnerAjout();
    // The two sample folders just made are the two binders an album needs.
    MsgBox(lignes({QStringLiteral("L'album a déjà les 2 classeurs nécessaires: mariag01 et "
                                  "mariag02."),
                   QStringLiteral("Pour créer d'autres classeurs:Utilisez Classeurs/Ajouter"),
                   QStringLiteral(" -Vous pourrez alors tester l'album créé:"),
                   QStringLiteral("   -Quitter l'écran de création d'album:bouton QUITTER."),
                   QStringLiteral("   -Vous pouvez alors:"),
                   QStringLiteral("          -Visualiser l'album:VISUALISATION ALBUM"),
                   QStringLiteral("          -Placer des photos dans l'album:ACQUISITION DES "
                                  "PHOTOS"),
                   QStringLiteral("          -Voir les utilitaires et la documentation.")}),
           vbExclamation, QStringLiteral("CREATION DES CLASSEURS"));
    albumcree = true;
}

} // namespace album::mariage
