// The recovery window: its controls in twips, its events, the search for the source disc and
// the storage unit, the working databases, the persons list and the way out.
#include "structure/transfert.h"

#include "platform/base/metriques.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/albumtransf.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/dossierprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "start/basedecote.h"
#include "start/marqueur.h"

#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace album::structure {

namespace {

// Takes the failures that are logged with their technical detail: a damaged disc database, a
// column left unchecked, a working copy that could not be deleted.
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// Design size, twips.
constexpr int LargeurTransfert = 9120;
constexpr int HauteurTransfert = 6600;
// Top of the first line of the album blocks, twips.
constexpr int HautBlocs = 250;
// Highest drive probed: the system's units run from C: to J:.
constexpr int CodeDernierLecteur = 74;

// Joins message lines with a bare carriage return, so two lines "A" and "B" give "A\rB" and a
// single line stays as it is.
QString joindreLignes(const QStringList &l) {
    return l.join(QLatin1Char('\r'));
}

// The height is fixed at 420 twips. The right-hand buttons are placed 520 twips apart (1600, 2120,
// 2640, 3160), which leaves 100 twips between them; a taller button needs new tops in construire.
QPushButton *bouton(Fenetre *f, const QString &nom, const QString &texte, int l, int t, int w) {
    auto *b = f->creer<QPushButton>(nom, l, t, w, 420);
    b->setText(texte);
    return b;
}

QLabel *etiquette(Fenetre *f, const QString &nom, const QString &texte, int l, int t, int w) {
    auto *e = f->creer<QLabel>(nom, l, t, w, 285);
    e->setText(texte);
    return e;
}

// Opening for reading and closing at once: the way the system tests a marker's presence.
bool ouvrable(const QString &chemin) {
    // Only an Erreur counts as "absent"; any other exception goes through to the caller. A file
    // that exists but cannot be opened also gives false.
    try {
        fichiers::Fichier f(chemin, fichiers::Mode::Input);
        f.Close();
        return true;
    } catch (const Erreur &) {
        return false;
    }
}

} // namespace

BlocAlbum blocAlbum(const QString &titre, const QString &version, const QString &date,
                    const std::function<int(const QString &)> &mesure) {
    BlocAlbum b;
    b.lignes = {QStringLiteral("ALBUM PHOTOS"), QStringLiteral("DE ") + titre,
                QStringLiteral("Version ") + version + QStringLiteral(" du ") + date};
    int w = 0;
    for (const QString &l : b.lignes)
        w = std::max(w, mesure(l));
    b.gauche = (LargeurColonneBloc - w) / 2;
    return b;
}

// construire comes before connecter, which hands the control pointers to connect while they would
// otherwise still be null. The size given here is the design size; placerCorrige moves and
// enlarges the window at load.
Transfert::Transfert(QWidget *parent) : Fenetre(QStringLiteral("Transfert"), parent) {
    construire();
    connecter();
    setCaption(QStringLiteral("RECUPERATION ALBUM PHOTOS"));
    Move(0, 0, LargeurTransfert, HauteurTransfert);
}

// Releases the databases only. Deleting the working copy and putting the album's own database back
// belong to Form_Unload.
Transfert::~Transfert() {
    D_cdrom.Close();
    D_stock.Close();
    D_recup.Close();
}

// The album blocks take the top of the window; under them the two album paths, the persons
// list on the left with its buttons on the right, then the progress and the bottom buttons.
void Transfert::construire() {
    // The three labels touch one another: 120 + 4050 = 4170 is the left of E_vers, and 4170 + 640
    // = 4810 that of E_idstock. Changing one width means moving its neighbours.
    E_cdrom = etiquette(this, QStringLiteral("E_cdrom"), QStringLiteral("CDRom "), 120, 1200, 4050);
    E_vers = etiquette(this, QStringLiteral("E_vers"), QStringLiteral("vers"), 4170, 1200, 640);
    E_idstock =
        etiquette(this, QStringLiteral("E_idstock"), QStringLiteral("Stockage "), 4810, 1200, 4050);
    for (QLabel *e : {E_cdrom, E_vers, E_idstock})
        e->setAlignment(Qt::AlignCenter);
    // Several names can be selected at once, since B_sup_Click works on the whole selection. The
    // list stays hidden until preparerBases has filled it from the album's database.
    L_person = creer<QListWidget>(QStringLiteral("L_person"), 120, 1600, 4050, 3100);
    L_person->setSelectionMode(QAbstractItemView::MultiSelection);
    etiqueter(L_person, QStringLiteral("Personnages"));
    L_person->hide();
    B_person =
        bouton(this, QStringLiteral("B_person"), QStringLiteral("PERSONNAGES"), 4810, 1600, 4050);
    B_sup = bouton(this, QStringLiteral("B_sup"), QStringLiteral("SUPPRIMER PERSONNAGES"), 4810,
                   2120, 4050);
    B_annul = bouton(this, QStringLiteral("B_annul"), QStringLiteral("ANNULER"), 4810, 2640, 4050);
    B_recup =
        bouton(this, QStringLiteral("B_recup"), QStringLiteral("RECUPERATION"), 4810, 3160, 4050);
    E_prog = etiquette(this, QStringLiteral("E_prog"), {}, 120, 4850, 8760);
    E_prog->setAlignment(Qt::AlignCenter);
    P_recup = creer<QProgressBar>(QStringLiteral("P_recup"), 120, 5200, 8760, 300);
    etiqueter(P_recup, E_prog);
    P_recup->setTextVisible(false);
    P_recup->setRange(0, 100);
    P_recup->setValue(0);
    P_recup->hide();
    B_doc = bouton(this, QStringLiteral("B_doc"), QStringLiteral("DOC"), 120, 5650, 1500);
    B_fin = bouton(this, QStringLiteral("B_fin"), QStringLiteral("QUITTER"), 7380, 5650, 1500);
    // Zero-sized and hidden: these two serve as containers for names, so they need no place in the
    // layout.
    R_repertoire = creer<QListWidget>(QStringLiteral("R_repertoire"), 0, 0, 0, 0);
    R_fichier = creer<QListWidget>(QStringLiteral("R_fichier"), 0, 0, 0, 0);
    R_repertoire->hide();
    R_fichier->hide();
    // Design-time states.
    B_annul->setEnabled(false);
    // Both buttons stay off until B_sup_Click turns them on, so the user passes through the choice
    // of persons before the recovery can start, even if he removes nobody.
    B_recup->setEnabled(false);
}

void Transfert::connecter() {
    using fin::garde;
    // itemClicked answers the user's clicks only. Refilling the list or clearing its selection in
    // listeperson does not emit it, so B_sup is not turned on by the program's own changes.
    connect(L_person, &QListWidget::itemClicked, this, garde([this] { L_person_Click(); }));
    connect(B_sup, &QPushButton::clicked, this, garde([this] { B_sup_Click(); }));
    connect(B_annul, &QPushButton::clicked, this, garde([this] { B_annul_Click(); }));
    connect(B_person, &QPushButton::clicked, this, garde([this] { B_person_Click(); }));
    connect(B_doc, &QPushButton::clicked, this, garde([this] { B_doc_Click(); }));
    connect(B_fin, &QPushButton::clicked, this, garde([this] { B_fin_Click(); }));
    connect(B_recup, &QPushButton::clicked, this, garde([this] { B_recup_Click(); }));
}

// --- Opening ----------------------------------------------------------------------------------

// This window adds the vertical correction where most windows subtract it.
void Transfert::placerCorrige() {
    // The controls listed go down by corr and the window grows by as much, which keeps the bottom
    // margin: with corr = 300, B_fin goes from 5650 to 5950 and the height from 6600 to 6900. The
    // shift starts from the current positions, so a second call would add it again.
    const int corr = ecran.corrhaut;
    for (QWidget *c : {static_cast<QWidget *>(B_fin), static_cast<QWidget *>(B_doc),
                       static_cast<QWidget *>(B_recup), static_cast<QWidget *>(P_recup),
                       static_cast<QWidget *>(E_prog), static_cast<QWidget *>(B_sup),
                       static_cast<QWidget *>(B_annul)})
        placer(c, twips(c->x()), twips(c->y()) + corr, twips(c->width()), twips(c->height()));
    // When `ecran` holds no size, the screen is measured in pixels and converted. A 15360 by 11520
    // twips screen with corr = 300 puts the window at (15360 - 9120) / 2 = 3120 and (11520 - 6900)
    // / 2 = 2310.
    const int largeur = ecran.largtwips > 0 ? ecran.largtwips : twips(metriques::largeurEcran());
    const int hauteur = ecran.hauttwips > 0 ? ecran.hauttwips : twips(metriques::hauteurEcran());
    const int h = HauteurTransfert + corr;
    Move((largeur - LargeurTransfert) / 2, (hauteur - h) / 2, LargeurTransfert, h);
}

// The message comes before the search so that the user can still insert the disc. identunite only
// records what it finds; a missing disc or unit is refused later, by preparer.
void Transfert::Form_Load() {
    placerCorrige();
    Beep();
    MsgBox(QStringLiteral("Assurez-vous que l'unité de stockage et le CDRom source sont en place"),
           vbExclamation, QStringLiteral("TRANSFERT ALBUM"));
    identunite();
}

// recupinit becomes true once preparerBases has succeeded. Without this test, coming back from the
// PERSON or DOC window would copy the disc's database again and lose the deletions already made.
void Transfert::Form_Activate() {
    if (!recupinit)
        preparer();
}

// Both results are cleared first because albumtransf is shared and could keep the drive of an
// earlier search. Codes 67 to 74 are the letters C to J, eight drives; an empty string afterwards
// means none was found.
void Transfert::identunite() {
    albumtransf.unitecd.clear();
    unitetr.clear();
    for (int code = 67; code <= CodeDernierLecteur; ++code)
        rechunite(QChar(code));
}

// The last qualifying drive in letter order wins, for the disc as for the unit.
void Transfert::rechunite(QChar lettre) {
    // The drive type decides which marker path is tried, and drives of other types are not opened
    // at all. With markers on discs in D: and E:, unitecd ends as "E:".
    const int type = lecteurs::GetDriveType(lettre);
    const QString unite = QString(lettre) + QLatin1Char(':');
    if (type == lecteurs::DRIVE_CDROM && ouvrable(start::cheminfichappracine(lettre)))
        albumtransf.unitecd = unite;
    else if (type == lecteurs::DRIVE_FIXED && ouvrable(start::cheminfichapp(unite)))
        unitetr = unite;
}

// Runs the checks from cheapest to most committing: drives found, same unit, disc marker, album
// marker, the user's agreement, then the databases. Each path that returns false has already
// called Unload, so the caller must not unload again or go on using the window.
bool Transfert::preparer() {
    auto refus = [this](const QString &texte) {
        Beep();
        MsgBox(texte, vbExclamation, QStringLiteral("ERREUR DISQUE"));
        Unload();
        return false;
    };
    if (albumtransf.unitecd.isEmpty())
        return refus(QStringLiteral("Le CDRom source n'a été trouvé dans aucune unité"));
    if (unitetr.isEmpty())
        return refus(QStringLiteral("Le stockage n'a été trouvé dans aucune unité"));
    // Another album's unit would be rebuilt from the current album's marker: refused.
    if (unitetr.compare(albumcourant.unitestock, Qt::CaseInsensitive) != 0)
        return refus(joindreLignes(
            {QStringLiteral("Le stockage trouvé en ") + unitetr +
                 QStringLiteral(" n'est pas l'unité de l'album courant ") + albumcourant.unitestock,
             QStringLiteral("Récupérer l'album depuis son unité de stockage")}));
    // Must follow the test of unitecd above: lireMarqueurCdrom takes its first character, which an
    // empty string does not have.
    if (!lireMarqueurCdrom())
        return false;
    // Widths are measured in pixels with the window's font and turned into twips, the unit of the
    // block's column width.
    const QFontMetrics fm(font());
    auto mesure = [&fm](const QString &t) { return twips(fm.horizontalAdvance(t)); };
    blocCd_ = blocAlbum(albumtransf.titrecd, albumtransf.versioncd, albumtransf.datecd, mesure);
    update();
    try {
        start::lectfichapp();
    } catch (const Erreur &e) {
        return refus(joindreLignes({QStringLiteral("L'album de l'unité de stockage ") + unitetr +
                                        QStringLiteral(" n'a pas pu être lu"),
                                    e.description()}));
    }
    // Copied only once lectfichapp has succeeded. cheminBaseStock and dossierAlbum build their
    // paths from these names, so they have no meaning before this point.
    albumtransf.titretr = albumcourant.titrealbum;
    albumtransf.versiontr = albumcourant.numversion;
    albumtransf.nomalbumtr = albumcourant.nomalbum;
    albumtransf.nombdtr = albumcourant.nombd;
    albumtransf.datetr = albumcourant.datealbum;
    blocTr_ = blocAlbum(albumtransf.titretr, albumtransf.versiontr, albumtransf.datetr, mesure);
    update();
    B_doc->setEnabled(true);
    const QString album = unitetr + QLatin1Char('\\') + albumtransf.nomalbumtr;
    // Asked before any database is set aside or replaced. On No, basesauvee_ is still false and
    // restaurerBase has nothing to put back.
    if (MsgBox(joindreLignes({QStringLiteral("Les données de la table photos de la base de "
                                             "données ") +
                                  album + QStringLiteral("\\donnees\\") + albumtransf.nombdtr +
                                  QStringLiteral(" vont être effacées."),
                              QStringLiteral("Les répertoires et les fichiers des répertoires ") +
                                  album +
                                  QStringLiteral("\\photos et miniatur vont être "
                                                 "supprimés."),
                              QStringLiteral("Continuer ?")}),
               vbYesNo + vbExclamation, QStringLiteral("ATTENTION")) == vbNo) {
        Unload();
        return false;
    }
    return preparerBases();
}

// The disc's marker, line 0 first. Its names become folder and file names, so each must be a
// single name; a marker too short or unreadable is refused like a missing disc.
bool Transfert::lireMarqueurCdrom() {
    const QString chemin = start::cheminfichappracine(albumtransf.unitecd.at(0));
    QStringList l;
    try {
        l = fichiers::lireLignes(chemin);
    } catch (const Erreur &) {
        // An unreadable marker gives no lines: refused below like a missing disc.
    }
    const bool lisible = l.size() >= 5 && start::nomalbumvalide(l.at(0)) &&
                         start::nomalbumvalide(l.at(1)) && vb::IsDate(l.at(4));
    if (!lisible) {
        Beep();
        MsgBox(joindreLignes({QStringLiteral("Le fichier de reconnaissance ") + chemin +
                                  QStringLiteral(" du CDRom source est illisible"),
                              QStringLiteral("Utiliser un CDRom source produit par l'album")}),
               vbExclamation, QStringLiteral("ERREUR DISQUE"));
        Unload();
        return false;
    }
    albumtransf.nomalbumcd = l.at(0);
    albumtransf.nombdcd = l.at(1);
    albumtransf.versioncd = l.at(2);
    albumtransf.titrecd = l.at(3);
    albumtransf.datecd = l.at(4);
    // The limit itself is accepted: a disc dated 01/01/2002 passes, one dated 31/12/2001 is
    // refused.
    if (vb::CDate(albumtransf.datecd) < QDate(2002, 1, 1)) {
        MsgBox(joindreLignes({QStringLiteral("Version du ") + albumtransf.datecd,
                              QStringLiteral("Utiliser un CDRom source plus récent que "
                                             "01/01/2002")}),
               vbExclamation, QStringLiteral("CDROM SOURCE TROP ANCIEN"));
        Unload();
        return false;
    }
    return true;
}

// Answer Yes: the working copy of the disc's database, its comment columns, and that copy in
// place of the album's database, whose own file is kept aside until the recovery is done.
bool Transfert::preparerBases() {
    B_recup->setEnabled(false);
    // A database an interrupted recovery set aside goes back first: it is never overwritten.
    // After a recovery that began and did not end, nothing goes back: the album stays marked
    // incomplete until this recovery ends.
    QString ancienne;
    const start::BaseDeCote avant = start::remettrebasedecote(&ancienne);
    // Decides below whether the album's database is set aside: after an unfinished recovery the
    // copy already kept is the one to preserve, and setting the present file aside would replace
    // it.
    entamee_ = avant == start::BaseDeCote::Inachevee;
    if (avant == start::BaseDeCote::Impossible) {
        Beep();
        MsgBox(joindreLignes({QStringLiteral("Une récupération précédente a été interrompue:"),
                              QStringLiteral("la base de données ") + ancienne +
                                  QStringLiteral(" n'a pas pu être rétablie."),
                              QStringLiteral("Sa copie est conservée dans ") + cheminAlbumtr()}),
               vbExclamation, QStringLiteral("ERREUR DISQUE"));
        Unload();
        return false;
    }
    try {
        const QString source =
            fichiers::joindre(dossierCdrom(), QStringLiteral("donnees\\") + albumtransf.nombdcd);
        // Connections to a former working copy are closed first, since an open file may refuse to
        // be overwritten.
        dao::fermerTout(cheminTempalb());
        fichiers::FileCopy(source, cheminTempalb());
        // A file copied from a CD can keep its read-only attribute, and creatcoltransf has to
        // write columns into this one.
        fichiers::SetAttr(cheminTempalb(), fichiers::vbNormal);
        // The disc's database is checked before anything reads it or replaces the album's.
        if (!basesure(cheminTempalb()))
            return false;
        D_cdrom.DatabaseName = cheminTempalb();
        creatcoltransf(QStringLiteral("Texte"));
        creatcoltransf(QStringLiteral("Audio"));
        D_cdrom.DatabaseName = cheminTempalb();
        const QString base = cheminBaseStock();
        if (entamee_) {
            basesauvee_ = true;
        } else if (fichiers::existeFichier(base)) {
            // Must come before defstock, which overwrites this file. The flag is raised only after
            // the call returns: if it throws, restaurerBase will not try to put back a copy that
            // was not made.
            start::mettrebasedecote(base);
            basesauvee_ = true;
        }
        // The order matters: defstock copies the working copy with its Texte and Audio columns
        // already checked and points D_stock at the result, which listeperson then reads.
        defstock();
        listeperson();
    } catch (const Erreur &e) {
        // listeperson shows the hourglass and, if its query throws, does not reach its own return
        // to the arrow.
        pointeurNormal();
        Beep();
        MsgBox(joindreLignes({QStringLiteral("La base de données du CDRom source n'a pas pu "
                                             "être mise en place."),
                              e.description()}),
               vbExclamation, QStringLiteral("ERREUR DISQUE"));
        Unload();
        return false;
    }
    E_cdrom->setText(QStringLiteral("CDRom ") + albumtransf.unitecd + QLatin1Char('\\') +
                     albumtransf.nomalbumcd);
    E_idstock->setText(QStringLiteral("Stockage ") + unitetr + QLatin1Char('\\') +
                       albumtransf.nomalbumtr);
    L_person->show();
    for (QPushButton *b : {B_sup, B_person, B_doc, B_fin})
        b->setEnabled(true);
    B_annul->setEnabled(false);
    recupinit = true;
    return true;
}

// Whether the copy of the disc's database passed SQLite's check; otherwise the owner is told
// and the window closes, the album untouched.
bool Transfert::basesure(const QString &copie) {
    // Only the two error types that mean a damaged file or one that is no database are handled
    // here. Others, such as a read failure, are thrown again and end in the general message of
    // preparerBases.
    try {
        dao::verifierBase(copie);
        return true;
    } catch (const Erreur &e) {
        if (e.type() != TypeErreur::BaseDeDonnees && e.type() != TypeErreur::PasUneBase)
            throw;
        qCWarning(lc) << "base du CDRom endommagée" << e.detail();
    }
    dao::fermerTout(copie);
    pointeurNormal();
    Beep();
    MsgBox(joindreLignes({QStringLiteral("La base de données du CDRom source est endommagée:"),
                          QStringLiteral("l'album ne peut pas être récupéré depuis ce disque."),
                          QStringLiteral("L'album du Stockage n'a pas été modifié.")}),
           vbExclamation, QStringLiteral("ERREUR DISQUE"));
    Unload();
    return false;
}

// The column check of the album database, applied to the working copy; the backup's database
// receives the same column when the backup is on.
void Transfert::creatcoltransf(const QString &colonne) {
    // D_cdrom is closed so that the column can be added with no other user of the file. An empty
    // `miroir` means the backup is off. A failure is only logged and the preparation goes on; the
    // connections are closed in both cases, ready for the copy in defstock.
    D_cdrom.Close();
    const QString miroir = configprog.sauvegarde == QLatin1String("oui")
                               ? basealbum::cheminMiroir(albumcourant.nomalbum, albumcourant.nombd)
                               : QString();
    try {
        basealbum::verifcolonne(cheminTempalb(), colonne, miroir);
    } catch (const Erreur &e) {
        qCWarning(lc) << "colonne" << colonne << "non vérifiée:" << e.detail();
    }
    dao::fermerTout(cheminTempalb());
}

// Copies the working copy over the album's database, with the connections to both files closed
// first. Besides the preparation, B_annul_Click uses it to undo deletions. D_stock and D_recup
// then name the same file.
void Transfert::defstock() {
    const QString base = cheminBaseStock();
    D_stock.Close();
    D_recup.Close();
    dao::fermerTout(base);
    dao::fermerTout(cheminTempalb());
    fichiers::FileCopy(cheminTempalb(), base);
    D_stock.DatabaseName = base;
    D_recup.DatabaseName = base;
}

void Transfert::listeperson() {
    pointeurSablier();
    L_person->clear();
    D_stock.RecordSource = QStringLiteral("SELECT [personnage] FROM [personnages] ORDER BY "
                                          "[personnage]");
    // Runs the query set just above; the recordset must be taken after it. With no person in the
    // table the loop does not run and the list stays empty.
    D_stock.Refresh();
    for (dao::Recordset &rs = D_stock.Recordset(); !rs.Eof(); rs.MoveNext())
        L_person->addItem(rs.Fields(QStringLiteral("personnage")).toString());
    L_person->clearSelection();
    pointeurNormal();
}

// --- Persons ----------------------------------------------------------------------------------

void Transfert::L_person_Click() {
    B_sup->setEnabled(true);
}

// Names compare exactly, as the recovery compares them; one pass over the register deletes
// the first row of each selected name.
void Transfert::B_sup_Click() {
    // With ANNE twice in the register and ANNE selected, the first row removes the name from the
    // set and is deleted; the second no longer finds it and stays. The pass stops as soon as the
    // set is empty.
    QSet<QString> choisis;
    for (const QListWidgetItem *i : L_person->selectedItems())
        choisis.insert(i->text());
    // With nothing selected no row is touched, yet the buttons below still change: this is how the
    // user keeps everybody and goes on to the recovery.
    if (!choisis.isEmpty()) {
        dao::Database &db = D_stock.Database();
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("personnages"));
        dao::enTransaction(db, [&] {
            for (; !rs.Eof() && !choisis.isEmpty(); rs.MoveNext())
                if (choisis.remove(rs.Fields(QStringLiteral("personnage")).toString()))
                    rs.Delete();
        });
    }
    // Refilling the list drops the selection, which is why B_sup goes off until the next click on
    // a name.
    listeperson();
    B_sup->setEnabled(false);
    for (QPushButton *b : {B_annul, B_person, B_recup})
        b->setEnabled(true);
}

// The deletions were made in the album's database, not in the working copy, so copying the latter
// again brings back all the persons removed since the opening, not just the last ones. B_recup
// keeps the state it had.
void Transfert::B_annul_Click() {
    D_stock.Close();
    defstock();
    listeperson();
    B_sup->setEnabled(true);
    B_annul->setEnabled(false);
    B_person->setEnabled(false);
}

void Transfert::B_person_Click() {
    // Set before the window is shown, so that it is already in place when PERSON opens.
    liaisons.persontransf = true;
    formes::forme(QStringLiteral("PERSON"))->Show();
}

void Transfert::B_doc_Click() {
    liaisons.rubrique = QStringLiteral("recup");
    formes::forme(QStringLiteral("DOC"))->Show();
}

// --- Leaving ----------------------------------------------------------------------------------

void Transfert::B_fin_Click() {
    quitter();
}

void Transfert::quitter() {
    Unload();
}

// `cancel` is left alone, so closing is not refused. The data controls are closed before
// restaurerBase because D_stock and D_recup name the very file it may replace. A working copy that
// cannot be deleted is only logged and does not prevent the album's database from being put back.
void Transfert::Form_Unload(int &cancel) {
    (void)cancel;
    recupinit = false;
    D_cdrom.Close();
    D_stock.Close();
    D_recup.Close();
    try {
        dao::fermerTout(cheminTempalb());
        if (fichiers::existeFichier(cheminTempalb()))
            fichiers::Kill(cheminTempalb());
    } catch (const Erreur &e) {
        qCWarning(lc) << "tempalb.mdb non supprimé:" << e.detail();
    }
    restaurerBase();
}

// Without a completed recovery the album keeps its own database: the disc's copy only stands
// in its place while the user chooses the persons. Once the recovery began, the album's own
// database no longer matches its files and stays aside (remettrebasedecote puts nothing back).
void Transfert::restaurerBase() {
    if (!basesauvee_)
        return;
    // Lowered before the attempt, so a second unload does not repeat it, even after a failure.
    basesauvee_ = false;
    try {
        // After a completed recovery the rebuilt database stays and the copy kept aside is
        // dropped. The Impossible result is turned into an Erreur so that it reaches the same
        // message as a failure thrown by the calls, with the place of the copy.
        if (recupfaite)
            start::oublierbasedecote();
        else if (start::remettrebasedecote() == start::BaseDeCote::Impossible)
            throw Erreur(TypeErreur::AccesChemin, cheminBaseStock());
    } catch (const Erreur &e) {
        MsgBox(joindreLignes({QStringLiteral("La base de données de l'album n'a pas pu être "
                                             "rétablie."),
                              QStringLiteral("Sa copie est conservée dans ") + cheminAlbumtr(),
                              e.description()}),
               vbExclamation, QStringLiteral("ERREUR DISQUE"));
    }
}

// --- Drawing ----------------------------------------------------------------------------------

void Transfert::Form_Paint() {
    QPainter p(this);
    const int hauteurLigne = p.fontMetrics().height();
    // drawText takes the baseline, not the top of the text, hence the ascent added to HautBlocs.
    // Line i is then i font heights lower.
    const int base = pixels(HautBlocs) + p.fontMetrics().ascent();
    auto dessiner = [&](const BlocAlbum &b, int colonne) {
        for (int i = 0; i < b.lignes.size(); ++i)
            p.drawText(pixels(colonne + b.gauche), base + i * hauteurLigne, b.lignes.at(i));
    };
    // Before the preparation has read the markers both blocks are empty and nothing is drawn. The
    // columns start at 0 and 4690 twips, and being 4290 wide they are 400 apart.
    dessiner(blocCd_, 0);
    dessiner(blocTr_, EcartColonnesBloc);
}

// --- Paths ------------------------------------------------------------------------------------

QString Transfert::cheminTempalb() {
    // Falls back on repapp() when albumcourant holds no program folder, so the path can be formed
    // even before an album is read.
    const QString prog = albumcourant.repapp.isEmpty() ? repapp() : albumcourant.repapp;
    return fichiers::joindre(prog, QStringLiteral("tempalb.mdb"));
}

QString Transfert::cheminAlbumtr() {
    return start::cheminbasedecote();
}

QString Transfert::cheminBaseStock() const {
    return basealbum::cheminBase(unitetr, albumtransf.nomalbumtr, albumtransf.nombdtr);
}

// Uses the name of the album being rebuilt on whichever unit is given; the name found on the disc,
// which may differ, serves only in dossierCdrom.
QString Transfert::dossierAlbum(const QString &unite) {
    return fichiers::joindre(unite, albumtransf.nomalbumtr);
}

QString Transfert::dossierCdrom() {
    return fichiers::joindre(albumtransf.unitecd, albumtransf.nomalbumcd);
}

// With unitetr "D:" and sauvc set, the result is "D:", "C:"; without sauvc, or when unitetr is
// "C:", it is unitetr alone. The storage unit always comes first.
QStringList Transfert::unites() const {
    QStringList u{unitetr};
    if (configprog.sauvc && unitetr.compare(QLatin1String("C:"), Qt::CaseInsensitive) != 0)
        u << QStringLiteral("C:");
    return u;
}

// Only a way to create the window is registered: none is built here, and each call of the function
// makes a new one.
void enregistrerFenetreTransfert() {
    formes::enregistrer(QStringLiteral("Transfert"), [] { return new Transfert; });
}

} // namespace album::structure
