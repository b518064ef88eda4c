// The function menu of the start window: its entries for the edition (ParamEdition::menu),
// the album check, the click dispatch, and the comment columns older albums lack.
#include "start/depart.h"

#include "start/interne.h"
#include "start/service.h"

#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/formes.h"
#include "shared/gravureencours.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "shared/travail.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>

namespace album::start {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QString CR = QStringLiteral("\r");

// The loaded start window, or nullptr (not loaded, or still its placeholder).
Depart *departCharge() {
    if (!formes::chargee(QStringLiteral("DEPART")))
        return nullptr;
    return formes::de<Depart>(QStringLiteral("DEPART"));
}

QString baseAlbum() {
    return basealbum::cheminBase(albumcourant.unitestock, albumcourant.nomalbum,
                                 albumcourant.nombd);
}

QString dossierAlbum() {
    return albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum;
}

bool sauvegardeC() {
    return configprog.sauvegarde == QLatin1String("oui");
}

// `verifalbum` on a data control: binds it to the album's table photos (of `base`, the
// album's database unless told otherwise).
void verifier(dao::Data &d, const QString &base = baseAlbum()) {
    albumcourant.albumvide = false;
    d.DatabaseName = base;
    d.RecordSource = QStringLiteral("photos");
    d.Refresh();
    if (d.Recordset().RecordCount() == 0) {
        MsgBox(QStringLiteral("L'album ") + albumcourant.nomalbum +
                   QStringLiteral("  ne contient aucune photo."),
               vbExclamation, QStringLiteral("ALBUM VIDE"));
        albumcourant.albumvide = true;
    }
}

bool confirmerRecuperation() {
    const QStringList lignes = {
        QStringLiteral("Cette fonction ne doit être utilisée que pour initier la création d'un ") +
            paramedition().motsalbum + QLatin1Char('.'),
        QStringLiteral("Voir documentation 13.2."),
        QStringLiteral("Tout le contenu de la structure de stockage existante sera détruit."),
        QStringLiteral("Continuer ?"),
    };
    return MsgBox(lignes.join(CR), vbYesNo + vbExclamation,
                  QStringLiteral("RECUPERER UN ALBUM PHOTOS EXISTANT")) == vbYes;
}

} // namespace

void listefonction() {
    Depart *d = departCharge();
    if (!d)
        return;
    d->L_fonction->clear();
    for (const EntreeMenu &e : paramedition().menu)
        if (!e.amovibleseulement || travail.typelecteur == QLatin1String("2"))
            d->L_fonction->addItem(e.texte);
    d->E_depart->setText(dossierAlbum() + QStringLiteral("\nVersion:") + albumcourant.numversion +
                         QStringLiteral("\nPour modifier le numéro de version:\n"
                                        "CREER LA STRUCTURE DE L'ALBUM"));
    d->placerEtiquettes();
}

void verifalbum() {
    if (Depart *d = departCharge()) {
        verifier(d->D_photos);
        return;
    }
    dao::Data d;
    verifier(d);
}

void Depart::L_fonction_Click(QListWidgetItem *cliquee) {
    QListWidgetItem *choisie = cliquee ? cliquee : L_fonction->currentItem();
    if (!choisie)
        return;
    const QList<EntreeMenu> &menu = paramedition().menu;
    int index = -1;
    for (int i = 0; i < menu.size() && index < 0; ++i)
        if (!menu[i].texte.isEmpty() && menu[i].texte == choisie->text())
            index = i;
    try {
        D_photos.DatabaseName = baseAlbum();
        if (index >= 0)
            cliquer(index);
    } catch (const Erreur &e) {
        pointeurNormal();
        D_photos.Close();
        // The album's folders are gone: the database reports its file missing, a folder list
        // its path; either way there is no album to work on.
        bool dossierAbsent = e.type() == TypeErreur::CheminIntrouvable;
        if (!dossierAbsent && e.type() == TypeErreur::FichierIntrouvable)
            essayer([&] { dossierAbsent = !fichiers::existeDossier(dossierAlbum()); });
        // On a removable unit another medium may be in place: the album is kept and the user
        // told which unit to put in place.
        if (dossierAbsent && unitechangeante(albumcourant.unitestock) &&
            !fichiers::existeDossier(dossierAlbum())) {
            messageAlbumAbsent();
            return;
        }
        if (dossierAbsent) {
            MsgBox(paramedition().texteaucunalbum, vbExclamation,
                   QStringLiteral("DEFINIR UN ALBUM PHOTOS"));
            terminer();
        }
        // The album's unit taken away (a removable unit unplugged): the user is told which
        // one, and may put it back and choose again.
        if (e.type() == TypeErreur::DisqueNonPret || e.type() == TypeErreur::PeripheriqueIndispo)
            uniteNonPrete();
        // A database damaged or gone since the start: a window that could not open says why.
        auto etat = basealbum::EtatBase::Utilisable;
        essayer([&] { etat = basealbum::etatbase(baseAlbum()); });
        if (etat != basealbum::EtatBase::Utilisable)
            messageBase(etat);
        // Any other failure ends the click silently.
        qCWarning(lc) << "menu choice not carried out" << index << e.description();
        return;
    }
    D_photos.Close();
}

void Depart::uniteNonPrete() {
    const QString unite = albumcourant.unitestock;
    MsgBox(QStringList{QStringLiteral("Disque non prêt: ") + unite,
                       QStringLiteral("L'album ") + albumcourant.nomalbum +
                           QStringLiteral(" n'est pas accessible."),
                       QStringLiteral("Mettre l'unité ") + unite +
                           QStringLiteral(" en place puis recommencer.")}
               .join(CR),
           vbExclamation, QStringLiteral("ERREUR DISQUE"));
}

bool Depart::ecriturePossible(const EntreeMenu &e) {
    // The windows that write into the album (photos, thumbnails, comments, database, welcome
    // photos) and the backup transfer.
    static const QStringList ecrivent = {QStringLiteral("SAISIE"),    QStringLiteral("SCANNER"),
                                         QStringLiteral("Transfert"), QStringLiteral("Accueil"),
                                         QStringLiteral("Textcom"),   QStringLiteral("CHAMPS")};
    const QString &unite = albumcourant.unitestock;
    if ((!ecrivent.contains(e.fenetre) && e.controle != ControleMenu::AlbumUniteAmovible) ||
        !unitevalide(unite) || !fichiers::protegeEnEcriture(unite + QLatin1Char('\\')))
        return true;
    MsgBox(QStringList{QStringLiteral("L'unité de stockage ") + unite +
                           QStringLiteral(" est protégée en écriture:"),
                       e.texte + QStringLiteral(" est impossible."),
                       QStringLiteral("Retirer la protection de l'unité ") + unite +
                           QStringLiteral(" puis recommencer.")}
               .join(CR),
           vbExclamation, QStringLiteral("UNITE PROTEGEE"));
    return false;
}

// One entry: its check, its documentation key, its window.
void Depart::cliquer(int index) {
    const EntreeMenu &e = paramedition().menu[index];
    if (e.texte == QLatin1String("QUITTER")) {
        if (gravureencours::refuser())
            return;
        QDir::setCurrent(albumcourant.repapp);
        terminer();
    }
    if (!baseprete(e))
        return;
    const bool sablier =
        e.fenetre == QLatin1String("GRAVURE") || e.fenetre == QLatin1String("JAQUETTE");
    if (sablier)
        pointeurSablier();
    if (!ecriturePossible(e) || !controler(index)) {
        pointeurNormal();
        return;
    }
    if (!e.rubrique.isEmpty())
        liaisons.rubrique = e.rubrique;
    if (e.fenetre == QLatin1String("Chargement")) {
        liaisons.initfait = false;
        albumcourant.visuactive = true;
        D_photos.Close();
    }
    if (e.controle == ControleMenu::AlbumUniteAmovible)
        transferer();
    else if (!e.fenetre.isEmpty())
        ouvrir(e.fenetre);
    pointeurNormal();
}

bool Depart::baseprete(const EntreeMenu &e) {
    // The windows that never open the album database: the manuals, the contact, the structure
    // (which lets the user choose or create another album) and the recovery from a disc.
    static const QStringList sansbase = {QStringLiteral("DOC"), QStringLiteral("CONTACT"),
                                         QStringLiteral("Struct"), QStringLiteral("Transfert")};
    if (e.fenetre.isEmpty() || sansbase.contains(e.fenetre))
        return true;
    const basealbum::EtatBase etat = basealbum::etatbase(baseAlbum());
    if (etat == basealbum::EtatBase::Utilisable)
        return true;
    // Without the album's folder, or without the unit's marker (no album there at all), the
    // entry's own handling tells what is missing.
    if (etat == basealbum::EtatBase::Absente &&
        (!fichiers::existeDossier(dossierAlbum()) ||
         !fichiers::existeFichier(cheminfichapp(albumcourant.unitestock))))
        return true;
    if (etat == basealbum::EtatBase::Absente && unitechangeante(albumcourant.unitestock))
        messageAlbumAbsent();
    else
        messageBase(etat);
    return false;
}

// The check of an entry; false when it refuses (its message shown).
bool Depart::controler(int index) {
    const EntreeMenu &e = paramedition().menu[index];
    switch (e.controle) {
    case ControleMenu::Aucun:
        return true;
    case ControleMenu::AlbumNonVide:
        verifalbum();
        return !albumcourant.albumvide;
    case ControleMenu::AlbumAverti:
        verifalbum();
        return true;
    case ControleMenu::AlbumAvertiPays: {
        verifalbum();
        D_photos.RecordSource = basealbum::requetepays();
        D_photos.Refresh();
        if (D_photos.Recordset().RecordCount() <= paramedition().paysmaxjaquettes)
            return true;
        MsgBox(QStringLiteral("Le nombre de pays ne doit pas être supérieur à %1")
                   .arg(paramedition().paysmaxjaquettes),
               vbExclamation, QStringLiteral("CREATION JAQUETTES INTERDITE"));
        return false;
    }
    case ControleMenu::DeuxClasseurs:
        liaisons.initfait = false;
        albumcourant.visuactive = false;
        if (listerDossiers(dossierAlbum() + QStringLiteral("\\photos")).size() >= 2)
            return true;
        MsgBox(paramedition().textenbclasseurs, vbExclamation, paramedition().titrenbclasseurs);
        return false;
    case ControleMenu::Confirmation:
        return confirmerRecuperation();
    case ControleMenu::AlbumUniteAmovible: {
        // A unit that holds no album database yet (a new second unit, or one not in place),
        // or a damaged one, is to receive the album from its backup: the backup is what is
        // checked, and it must exist.
        auto etat = basealbum::EtatBase::Absente;
        essayer([&] { etat = basealbum::etatbase(baseAlbum()); });
        if (!albumcourant.unitestock.isEmpty() && etat != basealbum::EtatBase::Utilisable) {
            if (!sauvegardetransferable())
                return false;
            verifier(D_photos, basealbum::cheminMiroir(albumcourant.nomalbum, albumcourant.nombd));
            D_photos.Close();
        } else {
            verifalbum();
        }
        if (albumcourant.albumvide)
            return false;
        pointeurSablier();
        return !albumcourant.unitestock.isEmpty() &&
               albumcourant.unitestock.compare(QLatin1String("C:"), Qt::CaseInsensitive) != 0;
    }
    }
    return false;
}

// Windows are shown modeless; the start window stays usable behind them.
void Depart::ouvrir(const QString &fenetre) {
    formes::forme(fenetre)->Show();
}

// Makes sure table photos has the Boolean column; an older album gets it (and its backup
// too), with its comment folders, and is told once.
void Depart::creatcol(const QString &column) {
    D_photos.Close();
    const QString miroir = sauvegardeC()
                               ? basealbum::cheminMiroir(albumcourant.nomalbum, albumcourant.nombd)
                               : QString();
    if (!basealbum::verifcolonne(baseAlbum(), column, miroir))
        return;
    creatrep(column);
    MsgBox(QStringLiteral("La structure ") + albumcourant.nomalbum +
               QStringLiteral(" a été modifiée pour permettre la création de commentaires ") +
               column + QLatin1Char('.') + CR + QStringLiteral("Consulter la documentation 12.4."),
           vbExclamation, QStringLiteral("COLONNE ") + column.toUpper());
}

// The comment folders of a column, one per binder, on the unit and on C: with the backup on.
// The first folder that cannot be made (it exists already) ends it silently.
void Depart::creatrep(const QString &column) {
    essayer([&] {
        const QString dossier = dossierAlbum() + QLatin1Char('\\') + column;
        fichiers::MkDir(dossier);
        const QStringList classeurs = listerDossiers(dossierAlbum() + QStringLiteral("\\photos"));
        for (const QString &c : classeurs)
            fichiers::MkDir(dossier + QLatin1Char('\\') + c.right(8));
        if (!sauvegardeC())
            return;
        const QString secours =
            QStringLiteral("C:\\") + albumcourant.nomalbum + QLatin1Char('\\') + column;
        fichiers::MkDir(secours);
        for (const QString &c : classeurs)
            fichiers::MkDir(secours + QLatin1Char('\\') + c.right(8));
    });
}

} // namespace album::start
