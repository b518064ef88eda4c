// The lists of the entry window, the choices of binder, photo, place, event, persons, year and
// type, and what each button and option does.
#include "entry/combosimple.h"
#include "entry/etatsaisie.h"
#include "entry/saisie.h"
#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/dao/dao_jet.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "start/logiciel.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace album::entry {

namespace {

// Sorted as the database compares names: case folded, accents kept distinct.
QStringList trie(QStringList elements) {
    std::stable_sort(elements.begin(), elements.end(), [](const QString &a, const QString &b) {
        return dao::jet::comparer(a, b) < 0;
    });
    return elements;
}

// The values of the one column of a query of the window's data control, nulls left out.
QStringList valeurs(dao::Data &data, const QString &requete, const QString &champ) {
    data.RecordSource = requete;
    data.Refresh();
    dao::Recordset &rs = data.Recordset();
    QStringList r;
    if (rs.RecordCount() == 0)
        return r;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Fields(champ);
        if (!v.isNull())
            r << v.toString();
    }
    return r;
}

// Whether the edition's table `photos` has that field (its place, event lists come from it).
bool champphotos(const QString &nom) {
    return paramedition().champsphotos.contains(nom, Qt::CaseInsensitive);
}

void afficherFenetre(const QString &nom) {
    formes::forme(nom)->Show();
}

} // namespace

namespace {

bool estPhoto(const QString &f) {
    return f.toLower().endsWith(QLatin1String("jpg"));
}

} // namespace

QStringList Saisie::photosclasseur(const QString &dossier) {
    QStringList photos;
    for (const QString &f : fichiers::listeFichiers(dossier, QStringLiteral("*.*")))
        if (estPhoto(f))
            photos << f;
    return photos;
}

namespace {

// The photos of a binder as last read, with the state of its folder then: the files, and how
// many of them bear each list name (two files may differ in case only).
struct NomsClasseur {
    fichiers::EtatDossier etat;
    QSet<QString> fichiers;
    QHash<QString, int> noms;
    void prendre(const QString &f) {
        if (!fichiers.contains(f)) {
            fichiers.insert(f);
            ++noms[Saisie::nomliste(f)];
        }
    }
    void oter(const QString &f) {
        if (fichiers.remove(f)) {
            const auto n = noms.find(Saisie::nomliste(f));
            if (n != noms.end() && --*n <= 0)
                noms.erase(n);
        }
    }
};

// The kept names of a binder brought to its state `etat` by the files its folder's watch told
// changed. False when the watch cannot tell.
bool suivre(NomsClasseur &k, const fichiers::EtatDossier &etat) {
    QStringList presents, otes;
    if (!fichiers::nomsChanges(k.etat, etat, presents, otes))
        return false;
    for (const QString &f : otes)
        k.oter(f);
    for (const QString &f : presents)
        if (estPhoto(f))
            k.prendre(f);
    k.etat = etat;
    return true;
}

} // namespace

QString Saisie::photoenregistree(const QString &dossierPhotos, const QString &nom) {
    // Touched on the GUI thread only; keyed by host folder.
    static QHash<QString, NomsClasseur> memoire;
    const QString cherche = nom.toLower();
    for (const QString &d : fichiers::listeDossiers(dossierPhotos)) {
        const QString classeur = d.right(8).toLower();
        const QString dossier = fichiers::joindre(dossierPhotos, classeur);
        // Read before the listing: a change made while it is read moves the state again.
        const fichiers::EtatDossier etat = fichiers::etatDossier(dossier);
        const auto trouve = memoire.find(etat.hote);
        if (etat.existe && trouve != memoire.end() && trouve->etat.stable &&
            (trouve->etat.memeDossier(etat) || suivre(*trouve, etat))) {
            if (trouve->noms.contains(cherche))
                return classeur;
            continue;
        }
        NomsClasseur lus{etat, {}, {}};
        for (const QString &f : photosclasseur(dossier))
            lus.prendre(f);
        const bool present = lus.noms.contains(cherche);
        if (etat.existe)
            memoire.insert(etat.hote, std::move(lus));
        if (present)
            return classeur;
    }
    return {};
}

// Up to the last "." rather than the first: a name with dots of its own ("vacances.2020.jpg")
// stays itself, as it is recorded and as its thumbnail and comments are named.
QString Saisie::nomliste(const QString &fichier) {
    const qsizetype point = fichier.lastIndexOf(QLatin1Char('.'));
    return (point < 0 ? fichier : fichier.left(point)).toLower();
}

QString Saisie::fichierphoto() const {
    const int rang = L_fichier->currentRow();
    if (!photo().isEmpty() && rang >= 0 && rang < R_fichier->count())
        return R_fichier->item(rang)->text();
    return photo() + QStringLiteral(".jpg");
}

QString Saisie::chemin(const QString &racine, const QString &dossier, const QString &classeur,
                       const QString &nom, const QString &extension) const {
    return racine + QLatin1Char('\\') + albumcourant.nomalbum + QLatin1Char('\\') + dossier +
           QLatin1Char('\\') + classeur + QLatin1Char('\\') + nom + extension;
}

bool Saisie::nomphotovalide(const QString &nom) {
    // The database holds UTF-8 text: such a name would be recorded with "?" in place of its
    // bytes, and its row would lead to no file.
    if (fichiers::octetsEtrangers(nom))
        return refusernom(fichiers::nomAffichable(nom),
                          QStringLiteral("(lettres écrites par un autre système: renommer le "
                                         "fichier ") +
                              fichiers::nomAffichable(fichierphoto()) + QLatin1Char(')'));
    bool valide = !nom.contains(QLatin1String(".."));
    for (const QChar c : nom)
        if (c == u'\\' || c == u'/' || c == u':' || c.unicode() < 32 || c.unicode() == 127)
            valide = false;
    if (!valide)
        return refusernom(nom,
                          QStringLiteral("(séparateur, \":\", \"..\" ou caractère de contrôle)"));
    // Characters no file name of the system may hold: the file layer refuses them (bad file
    // name), so the photo could be neither shown nor recorded; the scanner never saves one.
    for (const QChar c : nom)
        if (QStringLiteral("*?\"<>|").contains(c))
            return refusernom(nom, QStringLiteral("(caractère * ? \" < > ou |: renommer le "
                                                  "fichier ") +
                                       fichierphoto() + QLatin1Char(')'));
    return true;
}

// The refusal of a photo name, with why; always false.
bool Saisie::refusernom(const QString &nom, const QString &raison) {
    Beep();
    MsgBox(QStringLiteral("La photo ") + nom + QStringLiteral(" porte un nom incorrect\r") +
               raison +
               QStringLiteral("\rEnregistrer cette photo sous un autre nom dans l'écran "
                              "d'Acquisition"),
           vbExclamation, QStringLiteral("NOM DE PHOTO INCORRECT"));
    return false;
}

QStringList Saisie::listedistincte(const QString &requete, const QString &champ) {
    QStringList r = valeurs(D_photos, requete, champ);
    r.removeAll(QString());
    return trie(r);
}

bool Saisie::uniteprete() const {
    return fichiers::existeDossier(albumcourant.unitestock + QLatin1Char('\\') +
                                   albumcourant.nomalbum + QStringLiteral("\\photos"));
}

void Saisie::surunite(const std::function<void()> &f, bool garder) {
    const SaisieTapee tapee = garder ? saisietapee() : SaisieTapee{};
    if (!uniteprete()) {
        tapee_ = tapee;
        uniteabsente();
        return;
    }
    const bool visible = isVisible();
    try {
        f();
        if (garder)
            tapee_ = {}; // ran on the unit: what was typed went where the user meant it
    } catch (const Erreur &) {
        // Whatever the failure said (path not found, file not found, database missing), it
        // came from the unit taken away.
        if (uniteprete())
            throw;
        // A handler that hid the window to open another one (comments) shows it again.
        if (visible && !estDechargee() && !isVisible())
            show();
        tapee_ = tapee;
        uniteabsente();
    }
}

Saisie::SaisieTapee Saisie::saisietapee() const {
    SaisieTapee t;
    if (photo().isEmpty())
        return t;
    t.classeur = classeur();
    t.photo = photo();
    t.lieu = L_lieu ? L_lieu->text() : QString();
    t.evenement = L_evenement ? L_evenement->text() : QString();
    t.type = L_type ? texte(L_type) : QString();
    t.annee = A_annee->value();
    if (L_person)
        for (const QListWidgetItem *e : L_person->selectedItems())
            t.personnes << e->text();
    return t;
}

// Each time that photo is chosen again (a press and its release choose it twice) its own
// entry is given back, until ENREGISTRER runs on the unit; any other photo forgets it.
void Saisie::rendresaisie() {
    if (tapee_.photo.isEmpty())
        return;
    if (tapee_.photo != photo() || tapee_.classeur != classeur()) {
        tapee_ = {};
        return;
    }
    const SaisieTapee &t = tapee_;
    if (L_lieu)
        L_lieu->setText(t.lieu);
    if (L_evenement)
        L_evenement->setText(t.evenement);
    if (L_type)
        choisir(L_type, t.type);
    A_annee->setValue(t.annee);
    if (L_person) {
        L_person->clearSelection();
        for (const QString &nom : t.personnes)
            for (QListWidgetItem *e : L_person->findItems(nom, Qt::MatchExactly))
                e->setSelected(true);
    }
}

// The choice the unit could not serve is undone: the photo, and the binder too when its photo
// list could not be read, so that choosing it again reads it again. The entry waits for a
// photo as after a binder's click. A photo pressed with the mouse stays selected: the list
// would select it again as it handles the press (a second box), and a new press on it chooses
// it again anyway.
void Saisie::uniteabsente() {
    pointeurNormal();
    souristenue = false;
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        choisir(L_fichier, {});
    if (L_fichier->count() == 0)
        choisir(L_repertoire, {});
    L_fichier->show();
    comfonction(false, false, false, false, false, false);
    B_okalbum->setEnabled(false);
    G_photo->hide();
    L_photo[0]->hide();
    if (L_photo[1])
        L_photo[1]->hide();
    E_compression->clear();
    const QString unite = albumcourant.unitestock;
    Beep();
    MsgBox(QStringLiteral("Disque non prêt: ") + unite + QLatin1Char('\r') +
               QStringLiteral("L'album ") + albumcourant.nomalbum +
               QStringLiteral(" n'est pas accessible.") + QLatin1Char('\r') +
               QStringLiteral("Mettre l'unité ") + unite +
               QStringLiteral(" en place puis recommencer."),
           vbExclamation, QStringLiteral("ERREUR DISQUE"));
}

void Saisie::panneaucapture(bool visible) {
    if (L_photo[2])
        L_photo[2]->setVisible(visible);
}

void Saisie::charglistes() {
    listelieu();
    listevenement();
    listeperson();
    listefichier();
}

void Saisie::listerep() {
    const QSignalBlocker b(L_repertoire);
    L_repertoire->clear();
    R_repertoire->clear();
    const QString photos = albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
                           QStringLiteral("\\photos");
    QStringList classeurs;
    for (const QString &d : fichiers::listeDossiers(photos)) {
        R_repertoire->addItem(fichiers::joindre(photos, d));
        classeurs << d.right(8).toLower();
    }
    L_repertoire->addItems(trie(classeurs));
}

// Lists the JPEG photos of the chosen binder. Other files stay in the folder: they are the
// user's, and a listing never deletes anything.
void Saisie::listefichier() {
    const QSignalBlocker b(L_fichier);
    L_fichier->hide();
    L_fichier->clear();
    R_fichier->clear();
    const QString dossier = albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
                            QStringLiteral("\\photos\\") + classeur();
    if (!classeur().isEmpty()) {
        for (const QString &f : photosclasseur(dossier)) {
            R_fichier->addItem(f);
            L_fichier->addItem(nomliste(f));
        }
    }
    L_fichier->show();
}

// An edition without persons has no table `personnages`: its list stays empty.
void Saisie::listeperson() {
    if (!L_person)
        return;
    const QSignalBlocker b(L_person);
    L_person->clear();
    if (!paramedition().personnes)
        return;
    L_person->addItems(
        trie(valeurs(D_photos, QStringLiteral("SELECT DISTINCT[personnage] FROM personnages "),
                     QStringLiteral("personnage"))));
}

// The place and event lists stay empty when the edition's photos have no such field.
void Saisie::listelieu() {
    L_lieu->hide();
    L_lieu->remplir(
        champphotos(QStringLiteral("lieu"))
            ? trie(valeurs(D_photos, QStringLiteral("SELECT DISTINCT[lieu] FROM photos"),
                           QStringLiteral("lieu")))
            : QStringList{});
    L_lieu->show();
}

void Saisie::listevenement() {
    if (!L_evenement)
        return;
    L_evenement->hide();
    L_evenement->remplir(
        champphotos(QStringLiteral("evenement"))
            ? trie(valeurs(D_photos, QStringLiteral("SELECT DISTINCT[evenement] FROM photos"),
                           QStringLiteral("evenement")))
            : QStringList{});
    L_evenement->show();
}

void Saisie::restitpers() {
    for (const QString &nom : persmemo.split(QLatin1Char(','), Qt::SkipEmptyParts))
        for (int i = 0; i < L_person->count(); ++i)
            if (L_person->item(i)->text() == nom)
                L_person->item(i)->setSelected(true);
}

void Saisie::champers() {
    choixpers.clear();
    for (int i = 0; i < L_person->count(); ++i) {
        if (!L_person->item(i)->isSelected())
            continue;
        if (!choixpers.isEmpty())
            choixpers += QLatin1Char(',');
        choixpers += L_person->item(i)->text();
    }
}

void Saisie::effpers() {
    L_person->clearSelection();
    L_lieu->setListIndex(-1);
    L_evenement->setListIndex(-1);
    A_annee->setValue(A_annee->minimum());
}

void Saisie::comfonction(bool eajout, bool emodif, bool esupp, bool vajout, bool vmodif,
                         bool vsupp) {
    O_ajout->setEnabled(eajout);
    O_modif->setEnabled(emodif);
    O_supp->setEnabled(esupp);
    const std::pair<QRadioButton *, bool> valeurs[] = {
        {O_ajout, vajout}, {O_modif, vmodif}, {O_supp, vsupp}};
    for (auto [o, v] : valeurs) {
        const QSignalBlocker b(o);
        o->setAutoExclusive(false);
        o->setChecked(v);
        o->setAutoExclusive(true);
    }
}

void Saisie::A_annee_Change() {
    E_annee->setText(vb::Str(A_annee->value()));
    QPalette p = E_annee->palette();
    p.setColor(QPalette::Window,
               A_annee->value() == A_annee->minimum() ? QColor(255, 0, 0) : QColor(0, 0, 192));
    p.setColor(QPalette::WindowText, QColor(255, 255, 255));
    E_annee->setPalette(p);
}

void Saisie::B_comment_Click() {
    liaisons.comsaisie = true;
    Hide();
    afficherFenetre(QStringLiteral("Textcom"));
}

void Saisie::B_config_Click() {
    acquis(false, {});
    calculphoto();
    afficherFenetre(QStringLiteral("Config"));
}

void Saisie::B_doc_Click() {
    liaisons.rubrique = QStringLiteral("saisie");
    afficherFenetre(QStringLiteral("DOC"));
}

void Saisie::B_okalbum_Click() {
    if (O_ajout->isChecked())
        ajout();
    else if (O_modif->isChecked())
        modif();
    else if (O_supp->isChecked())
        supp();
    etatsaisie.bdmodif = true;
}

void Saisie::B_oksource_Click() {
    if (O_scanner->isChecked() || O_ouvrir->isChecked()) {
        acquis(false,
               O_scanner->isChecked() ? QStringLiteral("scanner") : QStringLiteral("ouvrir"));
        calculphoto();
        afficherFenetre(QStringLiteral("SCANNER"));
        return;
    }
    if (!O_capture || !O_capture->isChecked())
        return;
    acquis(true, QStringLiteral("capture"));
    if (!start::lancerlogiciel(configprog.logcapture)) {
        panneaucapture(false);
        MsgBox(QStringLiteral("Chemin d'accès du logiciel capture incorrect"), vbExclamation,
               QStringLiteral("LOGICIEL CAPTURE"));
    }
}

void Saisie::B_person_Click() {
    acquis(false, {});
    calculphoto();
    afficherFenetre(QStringLiteral("PERSON"));
}

void Saisie::B_retouche_Click() {
    panneaucapture(false);
    calculphoto();
    liaisons.modeacquis = QStringLiteral("retouche");
    liaisons.acquisencours = true;
    liaisons.retourdoc = false;
    afficherFenetre(QStringLiteral("SCANNER"));
}

void Saisie::E_person_Click() {
    L_person->clearSelection();
    choixpers.clear();
}

void Saisie::O_fonction_Click() {
    B_okalbum->setEnabled(true);
}

// Clearing the entry when a binder is chosen (the postcard edition clears its own lists).
void Saisie::effacesaisie() {
    L_lieu->setText({});
    L_evenement->setText({});
    choisir(L_type, QStringLiteral("photo"));
    L_person->clearSelection();
    A_annee->setValue(A_annee->minimum());
}

void Saisie::L_repertoire_Click() {
    comfonction(false, false, false, false, false, false);
    effacesaisie();
    G_photo->hide();
    L_photo[0]->hide();
    panneaucapture(false);
    B_okalbum->setEnabled(false);
    E_compression->clear();
    if (!verifencours)
        listefichier();
    calculphoto();
    if (G_verif->Rows() > 1)
        colorerligne(G_verif, 1);
}

// The remembered entry offered again for a photo that has no row yet.
void Saisie::proposermemo() {
    L_lieu->setText(lieumemo);
    L_evenement->setText(evenementmemo);
    choisir(L_type, typememo);
    if (!lieumemo.isEmpty())
        restitpers();
    else
        effpers();
    if (anneememo > 0)
        A_annee->setValue(anneememo);
}

void Saisie::L_fichier_Click() {
    L_photo[0]->hide();
    souristenue = false;
    if (photo().isEmpty() || !nomphotovalide(photo()))
        return;
    B_okalbum->setEnabled(true);
    majphoto();
    if (!trouverligne(classeur(), photo())) {
        comfonction(true, false, true, true, false, false);
        proposermemo();
        L_photo[1]->show();
        B_comment->setEnabled(false);
    } else {
        comfonction(false, true, true, false, true, false);
        bdphoto();
        affichgrille();
        // A photo that could not be shown leaves the box empty, not an empty frame.
        if (!L_photo[0]->picture().vide())
            L_photo[0]->show();
        B_comment->setEnabled(true);
    }
    rendresaisie();
}

void Saisie::L_fichier_MouseDown() {
    souristenue = true;
    comfonction(false, false, false, false, false, false);
    if (!photo().isEmpty())
        infophoto();
}

void Saisie::L_fichier_MouseMove() {
    if (!photo().isEmpty() && souristenue && photo() != fichaffich)
        infophoto();
}

} // namespace album::entry
