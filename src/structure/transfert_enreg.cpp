// The recovery: the order of its steps, the persons' relation lists and the photo rows rebuilt
// from the disc, the database work at the end and the closing report.
#include "structure/transfert.h"

#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumtransf.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "start/basedecote.h"
#include "start/marqueur.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace album::structure {

namespace {

// The four relation lists of a person.
const QStringList Relations = {QStringLiteral("parents"), QStringLiteral("conjoints"),
                               QStringLiteral("enfants"), QStringLiteral("fratrie")};
// Fields copied as they are from a disc row to the rebuilt row.
const QStringList ChampsCopies = {
    QStringLiteral("repertoire"), QStringLiteral("fichier"),   QStringLiteral("annee"),
    QStringLiteral("lieu"),       QStringLiteral("evenement"), QStringLiteral("pixels"),
    QStringLiteral("memoire"),    QStringLiteral("color"),     QStringLiteral("typephoto"),
    QStringLiteral("type"),       QStringLiteral("texte"),     QStringLiteral("audio")};

// Every name of a comma list in order; a name is the text between two commas, kept exactly.
QStringList noms(const QString &liste) {
    return liste.isEmpty() ? QStringList() : liste.split(QLatin1Char(','));
}

// The exact names of the register's rows.
QSet<QString> registre(dao::Database &db) {
    QSet<QString> gardes;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [personnage] FROM [personnages]"));
    for (; !rs.Eof(); rs.MoveNext())
        gardes.insert(rs.Fields(0).toString());
    return gardes;
}

} // namespace

void Transfert::B_recup_Click() {
    pointeurSablier();
    for (QPushButton *b : {B_sup, B_annul, B_person, B_recup, B_doc, B_fin})
        b->setEnabled(false);
    MsgBox(QStringLiteral("La barre de progression peut s'arréter pendant le transfert.\r"
                          "Ne vous inquiétez pas."),
           vbExclamation, QStringLiteral("BARRE DE PROGRESSION"));
    nbrefuses = 0;
    nbechecs = 0;
    try {
        // Thousands of files go into a few dozen folders: each folder is matched once.
        const fichiers::MemoireDossiers dossiers;
        etapesRecuperation();
        finBases();
    } catch (const Erreur &e) {
        pointeurNormal();
        P_recup->setValue(0);
        P_recup->hide();
        afficherProg(QStringLiteral("Transfert interrompu"));
        B_doc->setEnabled(true);
        B_fin->setEnabled(true);
        const QString suite =
            entamee_ ? QStringLiteral("L'album est incomplet: relancer la récupération avec le "
                                      "CDRom source.")
                     : QStringLiteral("La base de données de l'album sera rétablie en quittant.");
        MsgBox(QStringLiteral("Le transfert n'a pas pu être mené à son terme.\r") +
                   e.description() + QStringLiteral("\r") + suite,
               vbExclamation, QStringLiteral("ERREUR TRANSFERT"));
        return;
    }
    recupfaite = true;
    restaurerBase(); // the album's own database kept aside is no longer needed
    afficherProg(QStringLiteral("Transfert terminé:") + QString::number(nbtransf) +
                 QStringLiteral(" photos transférées"));
    compteRendu();
}

// Steps 3 to 11 of the recovery: relations, voices and identity pictures, the four photo
// folders emptied, the photo rows rebuilt, binders created and files copied.
void Transfert::etapesRecuperation() {
    tableperson();
    // From the first deletion on, the album's own database no longer matches its files.
    start::marquerrecuperation(cheminBaseStock());
    entamee_ = true;
    basesauvee_ = true;
    P_recup->show();
    afficherProg(QStringLiteral("Copie des fichiers voix et identité"));
    const QStringList u = unites();
    for (const QString &unite : u)
        for (const char *d : {"VOIX", "IDENTITE", "ACCUEIL"})
            suprepvia(QLatin1String(d), unite);
    transfvi();
    const QStringList dossiers = {QStringLiteral("PHOTOS"), QStringLiteral("MINIATUR"),
                                  QStringLiteral("TEXTE"), QStringLiteral("AUDIO")};
    for (const QString &d : dossiers)
        for (const QString &unite : u)
            suprep(d, unite);
    tablephotos();
    for (const QString &d : dossiers)
        for (const QString &unite : u)
            creatrep(d, unite);
    copiefichiers();
    pointeurNormal();
    B_doc->setEnabled(true);
    B_fin->setEnabled(true);
    P_recup->setValue(0);
    P_recup->hide();
    signalerProgression();
}

// The database work that makes the recovery final. "Transfert terminé" is shown only after
// it succeeded; a failure reaches the user instead of being passed over.
void Transfert::finBases() {
    D_cdrom.Close();
    dao::fermerTout(cheminTempalb());
    if (fichiers::existeFichier(cheminTempalb()))
        fichiers::Kill(cheminTempalb());
    D_stock.Close();
    D_recup.Close();
    const QString base = cheminBaseStock();
    if (!basealbum::compactbd(base))
        throw Erreur(TypeErreur::BaseDeDonnees,
                     QStringLiteral("compactage de ") + base + QStringLiteral(" impossible"));
    if (configprog.sauvc &&
        !basealbum::copiebase(base,
                              basealbum::cheminMiroir(albumtransf.nomalbumtr, albumtransf.nombdtr)))
        throw Erreur(TypeErreur::BaseDeDonnees,
                     QStringLiteral("copie de la base de données sur C: impossible"));
}

// What was skipped or failed is said once, at the end, in numbers.
void Transfert::compteRendu() {
    if (nbrefuses == 0 && nbechecs == 0)
        return;
    QStringList l{QStringLiteral("Le transfert est terminé, mais:")};
    if (nbrefuses > 0)
        l << QString::number(nbrefuses) +
                 QStringLiteral(" nom(s) lu(s) sur le CDRom source ne sont pas des noms de "
                                "fichiers valables et ont été ignorés");
    if (nbechecs > 0)
        l << QString::number(nbechecs) +
                 QStringLiteral(" fichier(s) ou répertoire(s) n'ont pas pu être copiés ou "
                                "supprimés");
    MsgBox(l.join(QLatin1Char('\r')), vbExclamation, QStringLiteral("TRANSFERT INCOMPLET"));
}

// --- Progress ---------------------------------------------------------------------------------

namespace {

// A step's text without its counts ("Création de la table photos:" of "... 120/2000 ...").
QStringView etape(const QString &texte) {
    const auto chiffre =
        std::find_if(texte.cbegin(), texte.cend(), [](QChar c) { return c.isDigit(); });
    return QStringView(texte).left(chiffre - texte.cbegin());
}

} // namespace

// The recovery runs without the event loop: what it shows is painted at once. A new step is
// painted as it starts (it may be long and give no count); its counts, that change thousands
// of times in a second, not more often than a screen shows them: each painting costs as much
// as a file's copy.
void Transfert::peindreProgression(bool nouvelleEtape) {
    if (!nouvelleEtape && peinture_.isValid() && peinture_.elapsed() < IntervallePeintureMs)
        return;
    // A new step paints the whole window: a box just answered leaves its place to paint, and
    // no event loop runs to paint it.
    if (nouvelleEtape && isVisible())
        repaint();
    else
        for (QWidget *w : {static_cast<QWidget *>(E_prog), static_cast<QWidget *>(P_recup)})
            if (w->isVisible())
                w->repaint();
    peinture_.start();
    if (suiviPeinture)
        suiviPeinture(E_prog->text());
}

void Transfert::afficherProg(const QString &texte) {
    const bool nouvelle = etape(texte) != etape(E_prog->text());
    E_prog->setText(texte);
    peindreProgression(nouvelle);
    signalerProgression();
}

void Transfert::progression(int valeur, int maximum) {
    if (maximum >= 0)
        // A run of no step shows an empty bar rather than the busy indicator of a 0..0 range.
        P_recup->setRange(0, std::max(maximum, 1));
    P_recup->setValue(valeur);
    peindreProgression(maximum >= 0);
    signalerProgression();
}

void Transfert::signalerProgression() {
    if (suiviProgression)
        suiviProgression(E_prog->text(), P_recup->value(), P_recup->maximum());
}

// --- Records ----------------------------------------------------------------------------------

void Transfert::extract(const QString &liste, const QSet<QString> &gardes, const QString &soi,
                        QString &resultat) {
    for (const QString &t : noms(liste))
        if (t != soi && gardes.contains(t))
            resultat += t + QLatin1Char(',');
}

// Every relation list names only persons still in the register, "/" when none is left.
void Transfert::tableperson() {
    dao::Database &db = D_stock.Database();
    const QSet<QString> gardes = registre(db);
    D_stock.RecordSource = QStringLiteral("SELECT * FROM [personnages] ORDER BY [personnage]");
    D_stock.Refresh();
    dao::Recordset &rs = D_stock.Recordset();
    dao::enTransaction(db, [&] {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString soi = rs.Fields(QStringLiteral("personnage")).toString();
            QStringList valeurs;
            for (const QString &champ : Relations) {
                QString resultat;
                extract(rs.Fields(champ).toString(), gardes, soi, resultat);
                valeurs << (resultat.isEmpty() ? QStringLiteral("/") : resultat.chopped(1));
            }
            rs.Edit();
            for (int i = 0; i < Relations.size(); ++i)
                rs.setValue(Relations.at(i), valeurs.at(i));
            rs.Update();
        }
    });
}

// The album's photo rows become the disc rows that show a kept person, naming only kept
// persons, with the current album's version as their disc. The register is a hash set and the
// rows are written in one transaction: the disc may hold tens of thousands of rows.
void Transfert::tablephotos() {
    dao::Database &db = D_stock.Database();
    db.Execute(QStringLiteral("DELETE FROM photos"));
    D_cdrom.DatabaseName = cheminTempalb();
    D_cdrom.RecordSource = QStringLiteral("photos");
    D_cdrom.Refresh();
    dao::Recordset &source = D_cdrom.Recordset();
    const int total = source.RecordCount();
    afficherProg(QStringLiteral("Création de la table photos:") + QString::number(total) +
                 QStringLiteral(" lignes à traiter"));
    int creees = 0;
    nblignes = 0;
    const QSet<QString> gardes = registre(db);
    D_stock.RecordSource = QStringLiteral("photos");
    D_stock.Refresh();
    dao::Recordset &cible = D_stock.Recordset();
    const float version = basealbum::valeurVersion(albumtransf.versiontr);
    progression(0, total);
    dao::enTransaction(db, [&] {
        for (; !source.Eof(); source.MoveNext()) {
            ++nblignes;
            QString liste;
            for (const QString &t : noms(source.Fields(QStringLiteral("personnages")).toString()))
                if (gardes.contains(t))
                    liste += t + QLatin1Char(',');
            if (!liste.isEmpty()) {
                // A binder or file that is not one single name would lead outside the album.
                if (!start::nomalbumvalide(
                        source.Fields(QStringLiteral("repertoire")).toString()) ||
                    !start::nomalbumvalide(source.Fields(QStringLiteral("fichier")).toString())) {
                    ++nbrefuses;
                    continue; // the bar does not move for a row not added
                }
                try {
                    cible.AddNew();
                    for (const QString &champ : ChampsCopies)
                        cible.setValue(champ, source.Fields(champ));
                    cible.setValue(QStringLiteral("personnages"), liste.chopped(1));
                    cible.setValue(QStringLiteral("cdromid"), version);
                    cible.Update();
                    ++creees;
                } catch (const Erreur &) {
                    // A row the album's table cannot take (a text too long, a file name met
                    // twice) is left out and counted.
                    cible.CancelUpdate();
                    ++nbrefuses;
                    continue;
                }
            }
            const int valeur = P_recup->value() + 1;
            if (valeur % 10 == 0)
                afficherProg(QStringLiteral("Création de la table photos:") +
                             QString::number(nblignes) + QLatin1Char('/') + QString::number(total) +
                             QStringLiteral(" lignes traitées,") + QString::number(creees) +
                             QStringLiteral(" lignes créées"));
            progression(valeur);
        }
    });
}

} // namespace album::structure
