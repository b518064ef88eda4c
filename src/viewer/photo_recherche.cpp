// The criteria of the search window, the condition and the search.
#include "viewer/photo.h"

#include "viewer/editionvisu.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao_jet.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/grille/grille.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/formes.h"
#include "shared/liaisons.h"

#include <QCheckBox>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

namespace album::viewer {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

QString minuscules(const QString &s) {
    return vb::Trim(s).toLower();
}

// Entries come back in list order, whatever order the user picked them in; no selection gives an
// empty list.
QStringList selectionnees(const QListWidget *l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected())
            r << l->item(i)->text();
    return r;
}

} // namespace

// --- Lists --------------------------------------------------------------------------------

void Photo::charglistes() {
    // Persons (or countries), then events (details), then places, as the system fills them.
    for (int i : {0, 2, 1})
        remplirListe(i);
}

// Reloads one list from its edition's query. `effacement_` holds the list's index while its
// content changes, so that liste_Click ignores the selection changes this causes; -1 means no list
// is being changed by the window.
void Photo::remplirListe(int i) {
    const EditionVisu &e = editionvisu();
    const ListeVisu &lv = e.listes[i];
    QListWidget *l = listes[i];
    effacement_ = i;
    l->hide();
    l->clear();
    dao::Recordset rs = D_photos.Database().OpenRecordset(lv.requete);
    QStringList valeurs;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Fields(0);
        // Null values are left out rather than shown as empty entries.
        if (!v.isNull())
            valeurs << v.toString();
    }
    // Added before the sort, so in a sorted list the blank entry takes the place the comparison
    // gives it.
    if (i == 0 && e.personnes)
        valeurs << EntreeBlanche;
    // Sorted with the database engine's text comparison rather than Qt's; entries that compare
    // equal keep the order of the query.
    if (lv.trie)
        std::stable_sort(valeurs.begin(), valeurs.end(), [](const QString &a, const QString &b) {
            return dao::jet::comparer(a, b) < 0;
        });
    l->addItems(valeurs);
    ajusterColonnes(i);
    l->show();
    choisis_[i].clear();
    effacement_ = -1;
}

// Prepares the names that may need a second pass over the result, each unmarked. Emptied first:
// with `contenus_` empty, interrogation skips that pass altogether, as in an edition without
// persons.
void Photo::persinc() {
    contenus_.clear();
    if (!editionvisu().personnes)
        return;
    dao::Recordset rs = D_photos.Database().OpenRecordset(
        QStringLiteral("SELECT [personnage] FROM personnages ORDER BY [personnage]"));
    QStringList noms;
    for (; !rs.Eof(); rs.MoveNext())
        noms << rs.Fields(0).toString();
    for (const QString &nom : nomsContenus(noms))
        contenus_.append({nom, false});
}

// The Click of a list: its chosen text rebuilt from the selected entries (at most 15 persons),
// unless the window itself is changing the selection.
void Photo::liste_Click(int i) {
    const bool personnes = i == 0 && editionvisu().personnes;
    // Done before the guards below, so PERSEL is unloaded even when the window itself changes the
    // selection.
    if (personnes)
        formes::decharger(QStringLiteral("PERSEL"));
    if (effacement_ == i)
        return;
    // Set while requetephoto drops the other persons; it writes the final text itself once the
    // loop is over.
    if (personnes && deselectionPersonnes_) {
        choisis_[0].clear();
        return;
    }
    rebatirChoisis(i);
}

// The cut to `PersonnesMax` follows list order, so the persons kept are the topmost selected, not
// the first clicked. The selection in the list is left as it is.
void Photo::rebatirChoisis(int i) {
    QStringList pris = selectionnees(listes[i]);
    if (i == 0 && editionvisu().personnes)
        pris = pris.mid(0, PersonnesMax);
    choisis_[i] = pris.join(QLatin1Char(','));
}

// Only the persons list reacts. The first row records its name like the others but opens no PERSEL
// window.
void Photo::liste_DblClick(int i, int ligne) {
    if (i != 0 || !editionvisu().personnes || ligne < 0)
        return;
    liaisons.nomperson = listes[0]->item(ligne)->text();
    if (ligne != 0)
        formes::forme(QStringLiteral("PERSEL"))->Show();
}

// Empties one criterion without starting a search. liste_Click returns early during
// clearSelection, hence the text is cleared here by hand.
void Photo::etiquette_Click(int i) {
    effacement_ = i;
    listes[i]->clearSelection();
    effacement_ = -1;
    choisis_[i].clear();
}

// --- Years --------------------------------------------------------------------------------

void Photo::A_annee_Change() {
    E_annee->setText(vb::Str(A_annee->value()));
    // Keeps first year <= last year by pushing the other bar: with 1990 as the last year, moving
    // the first to 1995 moves the last to 1995 too. Once the two are equal neither handler moves
    // anything, so they cannot call each other endlessly.
    if (A_annee->value() > A_anneesup->value())
        A_anneesup->setValue(A_annee->value());
}

void Photo::A_anneesup_Change() {
    E_anneesup->setText(vb::Str(A_anneesup->value()));
    if (A_annee->value() > A_anneesup->value())
        A_anneesup->setValue(A_annee->value());
}

void Photo::E_annee_Click() {
    // Back to the whole range. The lower bound goes to its minimum first, which can never push the
    // upper one.
    A_annee->setValue(A_annee->minimum());
    A_anneesup->setValue(A_anneesup->maximum());
}

// --- Options ------------------------------------------------------------------------------

void Photo::tri_Click() {
    // The sort is not part of the condition compared in recherche, so this flag is what forces a
    // new query when only the order changes.
    trichange = true;
    recherche();
}

void Photo::espace_Click() {
    // `trichange` is left alone: the query runs again only if the condition or its values come out
    // different.
    if (liaisons.initfait)
        recherche();
}

// --- The condition and the search -----------------------------------------------------------

Requete Photo::requetephoto() {
    const EditionVisu &e = editionvisu();
    Criteres c;
    c.texteannee = E_annee->text();
    c.texteanneesup = E_anneesup->text();
    for (int i = 0; i < 3; ++i) {
        // The text only tells whether the list counts as a criterion. The entries are read again
        // from the list, since a comma inside an entry would make the joined text ambiguous.
        if (choisis_[i].isEmpty())
            continue;
        const QStringList choisies = selectionnees(listes[i]);
        if (i == 0 && e.personnes)
            c.personnes = choisies;
        else
            c.groupes << GroupeChoisi{e.listes[i].champ, choisies};
    }
    if (e.types)
        c.types = {{QStringLiteral("photos"), QStringLiteral("photo"), C_photo->isChecked()},
                   {QStringLiteral("vidéos"), QStringLiteral("vidéo"), C_video->isChecked()},
                   {QStringLiteral("cinema"), QStringLiteral("cinema"), C_cinema->isChecked()}};
    c.cedisque = O_rechdisk->isChecked();
    c.sansintcdromid = sansintcdromid_;
    // The whole part of the version: 312 hundredths give disc number 3.
    c.numdisque = static_cast<int>(basealbum::centiemes(albumcourant.valversion) / 100);
    Requete r = viewer::requetephoto(c);
    if (r.blanc) {
        // Every other person is dropped from the list; its Click only empties the text.
        deselectionPersonnes_ = true;
        // Starts at 1: the first row keeps its selection.
        for (int k = 1; k < listes[0]->count(); ++k)
            listes[0]->item(k)->setSelected(false);
        deselectionPersonnes_ = false;
        // Must follow the loop, because liste_Click empties this text while
        // `deselectionPersonnes_` is set.
        choisis_[0] = r.personneschoisies;
    }
    criteres_ = r.criteres;
    choixvisu.requete = r.condition;
    choixvisu.valeursrequete = r.valeurs;
    return r;
}

// Forgets the chosen photos before a search. Places count from 1, and preview 0 is not touched
// since it belongs to the row under the pointer. In the cells only the chosen mark goes; their
// photo counters stay until the page is redrawn.
void Photo::effacerChoix() {
    for (int p = 1; p <= PlacesChoix; ++p) {
        choixvisu.choixphotos[p] = {0, 0};
        choixvisu.imagechoix[p].clear();
        choixvisu.attribchoix[p].clear();
        P_apercu[p]->hide();
    }
    for (auto &c : dispo_.cases)
        c[4] = 0;
    nbchoix = 0;
    B_mosaique->setEnabled(false);
    B_diapo->setEnabled(false);
}

void Photo::recherche() {
    // While this is set, A_photo_Change draws nothing, so passerPage can adjust the bar's range
    // and value without showing intermediate pages.
    rechencours_ = true;
    pointeurSablier();
    effacerChoix();
    try {
        const Requete r = requetephoto();
        // An unchanged search keeps the result already held and merely returns to its first page.
        // The first search, a new sort or a new display mode always queries.
        if (!aprecedente_ ||
            !(r.condition == precedente_.condition && r.valeurs == precedente_.valeurs) ||
            trichange || modechange)
            interrogation(r);
        passerPage();
    } catch (const Erreur &e) {
        echecRecherche(e);
    }
}

// Steps 5 to 8: the query, the count, the photos found; the previous result stays until the
// new one is complete.
void Photo::interrogation(const Requete &r) {
    const EditionVisu &e = editionvisu();
    QString tri;
    // The first checked option in the edition's order wins; with none checked, no query runs and
    // the previous result stays.
    for (const TriVisu &t : e.tris)
        if (O_tri.value(t.option)->isChecked() && tri.isEmpty())
            tri = t.tri;
    if (tri.isEmpty())
        return;
    D_photos.setRecordSource(textequery(e.select, r, tri), r.valeurs);
    D_photos.Refresh();
    ++requetesLancees_;
    resultat_ = D_photos.Recordset();
    // Recorded only after the refresh has succeeded, so a query that failed is not mistaken for
    // the current one and can be tried again.
    precedente_ = r;
    aprecedente_ = true;
    choixvisu.nbtrouves = resultat_.RecordCount();
    bool affiner = false;
    if (!contenus_.isEmpty()) {
        // Marks left by the previous search are removed before the selected persons are marked
        // again.
        for (auto &c : contenus_)
            c.second = false;
        for (const QString &choisie : selectionnees(listes[0]))
            for (auto &c : contenus_)
                if (minuscules(choisie) == c.first) {
                    c.second = true;
                    affiner = true;
                }
    }
    // Indexed before any narrowing: `positions_` must give row numbers in the full result, which
    // ligneDe uses even when rechpersinc keeps only some of the photos.
    const QVector<qint32> trouves = indexerResultat();
    if (affiner) {
        rechpersinc();
        return;
    }
    choixvisu.trouves = trouves;
}

// The place of every row of the result by its counter, and the reader of its fields; the
// counters in result order.
QVector<qint32> Photo::indexerResultat() {
    lecteur_ = LecteurLignes(resultat_.champs(), editionvisu());
    positions_.clear();
    positions_.reserve(resultat_.RecordCount());
    QVector<qint32> compteurs;
    compteurs.reserve(resultat_.RecordCount());
    // The column is looked up once, ignoring case, instead of by name on each row. Its absence
    // raises the same error type that echecRecherche takes for an incompatible database.
    const int compteur = [&] {
        const auto &champs = resultat_.champs();
        for (int i = 0; i < champs.size(); ++i)
            if (champs[i].Name.compare(QLatin1String("compteur"), Qt::CaseInsensitive) == 0)
                return i;
        throw Erreur(TypeErreur::ElementIntrouvable, QStringLiteral("compteur"));
    }();
    // Moving to the first record of an empty recordset is an error in DAO, hence the test.
    if (resultat_.RecordCount() > 0)
        resultat_.MoveFirst();
    for (int i = 0; !resultat_.Eof(); resultat_.MoveNext(), ++i) {
        compteurs << resultat_.Fields(compteur).toInt();
        // Row numbers start at 0: counters 12, 40, 7 are stored as 12 at 0, 40 at 1 and 7 at 2.
        positions_.insert(compteurs.back(), i);
    }
    return compteurs;
}

// Reads a found photo by its counter; a counter outside the result gives nothing. It moves the
// current record of `resultat_`, so it must not be called from inside a loop that walks that
// recordset.
std::optional<LigneVisu> Photo::ligneDe(qint32 compteur) {
    const auto it = positions_.constFind(compteur);
    if (it == positions_.cend())
        return std::nullopt;
    resultat_.setAbsolutePosition(it.value());
    return lecteur_.lire(resultat_);
}

// Second pass over the result: garderPhoto decides on each row from its persons text and the
// marked names. The order of the query is kept.
void Photo::rechpersinc() {
    pointeurSablier();
    QStringList choisis;
    for (const auto &c : contenus_)
        if (c.second)
            choisis << c.first;
    QVector<qint32> trouves;
    if (resultat_.RecordCount() > 0)
        resultat_.MoveFirst();
    for (; !resultat_.Eof(); resultat_.MoveNext())
        if (garderPhoto(resultat_.Fields(QStringLiteral("personnages")).toString(), choisis))
            trouves << resultat_.Fields(QStringLiteral("compteur")).toInt();
    choixvisu.trouves = trouves;
    // Replaces the row count set by interrogation; the two must agree, as visuphoto uses this
    // number to bound the positions it asks for.
    choixvisu.nbtrouves = static_cast<qint32>(trouves.size());
}

// Steps 9 to 12: the paging bar, the caption, the first page handed over.
void Photo::passerPage() {
    const EditionVisu &e = editionvisu();
    A_photo->setMinimum(1);
    // At least 1, so an empty result still leaves a valid range of 1 to 1.
    A_photo->setMaximum(std::max<qint32>(1, choixvisu.nbtrouves));
    setCaption(legende(criteres_, choixvisu.nbtrouves, e.motsingulier, e.motpluriel));
    if (configprog.modephoto != QLatin1String("texte")) {
        // A page step moves by a full page: a last cell of index 11 makes 12 photos. The single
        // step moves by `nbcolonnes` photos.
        A_photo->setPageStep(dispo_.dercase + 1);
        A_photo->setSingleStep(dispo_.nbcolonnes);
    } else {
        A_photo->setPageStep(std::max(1, dispo_.lignestable));
        A_photo->setSingleStep(1);
    }
    A_photo->setValue(A_photo->minimum());
    // Set directly, and the page drawn below, because the bar's own handler is silent during a
    // search and a bar already at 1 signals no change.
    debutpage_ = A_photo->value();
    if (configprog.modephoto != QLatin1String("texte")) {
        effacgrille();
        G_photo->setTextMatrix(1, 0, QString());
        visuphoto();
    } else {
        grillephoto();
    }
    B_diapo->setEnabled(choixvisu.nbtrouves > 0);
    rechencours_ = false;
    // Cleared only here, at the end of a successful search: after a failure the flags remain and
    // the next search queries again.
    trichange = false;
    modechange = false;
    choixvisu.rangphoto = 1;
    pointeurNormal();
    Beep();
}

// A field missing from the database (a disc made by another version of the program) is told
// and ends the program in the photo edition; any other failure keeps the previous result.
void Photo::echecRecherche(const Erreur &e) {
    qCInfo(lc) << "recherche:" << e.description() << e.detail();
    // Without this, the paging bar would stay without effect after a failed search.
    rechencours_ = false;
    pointeurNormal();
    if (e.type() != TypeErreur::ElementIntrouvable || !editionvisu().messageincompatible)
        return;
    MsgBox(QStringLiteral("Le logiciel Selvaran installé n'est pas compatible avec ce CD/DVD\r"
                          "Pour utiliser ce CD/DVD:Désinstaller le logiciel Selvaran actuel et "
                          "installer le logiciel Selvaran du CD/DVD"),
           vbExclamation, QStringLiteral("LOGICIEL NON COMPATIBLE"));
    terminer();
}

} // namespace album::viewer
