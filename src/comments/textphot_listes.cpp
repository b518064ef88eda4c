// The viewer-side comment window's sources, lists, photo choice, information and pictures,
// clearing, unsaved-text guard, and its buttons SUPPRIMER, QUITTER and DOC.
#include "comments/arbrevisu.h"
#include "comments/listecom.h"
#include "comments/textcom.h"
#include "comments/textphot.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/formes.h"
#include "shared/gravureencours.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"

#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace album::comments {

namespace {

// Drives the window from source to binder to photo. Choosing a source refills the binder list, a
// binder refills the photo list, and a photo is previewed on press or drag, then fully loaded on
// release. The steps share classeurcourant and photocourante (what was last taken in),
// photoaffichee (something is shown whose text may need guarding) and annulchoix (the user refused
// to drop unsaved text). Paths built for the diskette depend on racinedisquette, which identdisket
// refreshes, so it runs before they are used.
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr double CoteMiniature = 2000;

// `<lecteur>:\<album>\<folder>\<binder>\<photo><ext>`.
QString cheminalbum(const QString &dossier, const QString &b, const QString &p,
                    const QString &ext) {
    return albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum +
           QLatin1Char('\\') + dossier + QLatin1Char('\\') + b + QLatin1Char('\\') + p + ext;
}

} // namespace

// Fits the miniature's longer side to 2000 and centres it in an area 6380 wide and 4170 high that
// starts 3730 down. A 3000 x 2000 picture gives l = 2000 and h = 1333.3, placed at x = 2190 and y
// = 5148.3. A square one takes the else branch and lands at 2190, 4815. The constant is a double,
// so the ratio is not truncated.
QRectF placeminiaturevisu(int largeur, int hauteur) {
    // An empty size gives an empty rectangle and also keeps the divisions below away from zero.
    if (largeur <= 0 || hauteur <= 0)
        return {};
    double l, h;
    if (largeur > hauteur) {
        l = CoteMiniature;
        h = CoteMiniature * hauteur / largeur;
    } else {
        h = CoteMiniature;
        l = CoteMiniature * largeur / hauteur;
    }
    return {(6380 - l) / 2, (4170 - h) / 2 + 3730, l, h};
}

// The comments diskette: marked again at each search; a diskette drive that does not take the
// marker disables the option (and, were it the source, the album disc is shown instead).
void Textphot::identdisket() {
    const Disquette d = comments::identdisket();
    racinedisquette = d.racine;
    // Any state other than Presente or Echec leaves the option as it was.
    if (d.etat == Disquette::Etat::Presente) {
        O_disket->setEnabled(true);
    } else if (d.etat == Disquette::Etat::Echec) {
        if (O_disket->isChecked()) {
            // Signals are held back so that nothing connected to O_cdrom's signals starts
            // relisting in the middle of the search.
            const QSignalBlocker b(O_cdrom);
            O_cdrom->setChecked(true);
        }
        O_disket->setEnabled(false);
    }
}

// An empty result means no diskette, and callers test for it before writing or deleting there. The
// root is that of the last identdisket, and no separator is added between it and the lower-cased
// binder.
QString Textphot::dossierdisquette() const {
    return racinedisquette.isEmpty() ? QString() : racinedisquette + classeur().toLower();
}

// genre matters only for the album disc, which keeps texts and sounds in separate folders. In the
// tree and on the diskette both kinds share the binder's folder and are told apart by extension.
// Any source other than those two falls through to the album disc.
QString Textphot::dossiersource(const QString &genre) const {
    const QString b = classeur();
    if (source() == QLatin1String("Disque"))
        return dossierarbre(b);
    if (source() == QLatin1String("Disquette"))
        return racinedisquette + b.toLower();
    return albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum +
           QLatin1Char('\\') + genre + QLatin1Char('\\') + b;
}

void Textphot::listerepertoire() {
    // Clearing, filling and resetting the current row would otherwise emit selection signals for
    // choices the user never made.
    const QSignalBlocker bloque(L_repertoire);
    L_repertoire->clear();
    identdisket();
    const QString s = source();
    if (s == QLatin1String("CDRom")) {
        try {
            dao::Recordset rs = D_person.Database().OpenRecordset(
                QStringLiteral("SELECT DISTINCT [repertoire] FROM photos ORDER BY [repertoire]"));
            if (rs.RecordCount() > 0)
                for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                    L_repertoire->addItem(rs.Fields(0).toString());
        } catch (const Erreur &e) {
            // A failed read is only logged; the list keeps whatever was added before the failure,
            // possibly nothing.
            qCWarning(lc) << "classeurs non lus" << e.description();
        }
    } else {
        const bool disquette = s == QLatin1String("Disquette");
        const QString racine = disquette ? racinedisquette : arbrecom();
        // Binders come from folders holding files that match motif, so the list follows the text
        // or audio mode. A diskette may carry comments for other albums, hence its binders are
        // checked against this album's database; those of the tree are listed unchecked.
        for (const QString &b : classeurscommentes(racine, motif))
            if (!disquette || classeurdansalbum(D_person.Database(), b))
                L_repertoire->addItem(b);
    }
    L_repertoire->setCurrentRow(-1);
}

// Refills the photo list for the selected binder, hidden while it changes; with no binder selected
// it stays empty. The album disc lists every photo in the binder, the other sources only those
// with a comment of the current kind.
void Textphot::listefichier() {
    identdisket();
    L_fichier->hide();
    L_fichier->clear();
    const QString b = classeur();
    if (!b.isEmpty()) {
        if (source() == QLatin1String("CDRom")) {
            try {
                dao::Recordset rs = D_person.Database().OpenRecordset(
                    QStringLiteral("SELECT DISTINCT [fichier] FROM photos WHERE [repertoire] = ? "
                                   "ORDER BY [fichier]"),
                    {b});
                if (rs.RecordCount() > 0)
                    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                        L_fichier->addItem(rs.Fields(0).toString());
            } catch (const Erreur &e) {
                qCWarning(lc) << "photos non lues" << b << e.description();
            }
        } else {
            ajoutfichier(dossiersource(QStringLiteral("texte")));
        }
    }
    // No photo is chosen yet, so the text box stays read-only until L_fichier_MouseUp unlocks it.
    T_texte->setLocked(true);
    L_fichier->show();
}

// The files of the kind in a folder whose photo is one of the album's (any binder).
void Textphot::ajoutfichier(const QString &dossier) {
    L_fichier->addItems(photoscommentees(D_person.Database(), dossier, motif));
}

// A source chosen: everything shown is cleared and the binders are listed again.
void Textphot::reinitsource() {
    photoaffichee = false;
    annulchoix = false;
    photocourante.clear();
    classeurcourant.clear();
    effacement();
    listerepertoire();
    T_texte->setLocked(true);
    if (F_audio)
        disposer(false, false, false, false, false, F_audio->ligne(2));
}

void Textphot::O_cdrom_Click() {
    if (panneaugravure)
        return;
    reinitsource();
    autsupmail(false, false, false, false);
}

void Textphot::O_disque_Click() {
    if (panneaugravure)
        return;
    reinitsource();
    // The count is that of the list reinitsource has just refilled, so this must come after it:
    // with no commented binder in the tree, B_grav stays disabled.
    autsupmail(false, false, false, L_repertoire->count() > 0 && graveurtrouve);
}

void Textphot::O_disket_Click() {
    if (panneaugravure)
        return;
    identdisket();
    if (racinedisquette.isEmpty()) {
        {
            // The option is checked silently and its handler then called by hand, so the fallback
            // does not depend on a signal to run it.
            const QSignalBlocker b(O_cdrom);
            O_cdrom->setChecked(true);
        }
        O_cdrom_Click();
        return;
    }
    reinitsource();
    autsupmail(false, false, false, false);
}

void Textphot::L_repertoire_Click() {
    if (panneaugravure || classeur().isEmpty())
        return;
    if (photoaffichee)
        veriftexte();
    if (annulchoix) {
        restaurerlistes();
        return;
    }
    const QString b = classeur();
    // Clicking the binder already shown keeps its photo list and only marks the content as shown
    // again; a different one clears the photo and relists.
    if (b != classeurcourant) {
        effacement();
        if (modeaudio && F_audio)
            disposer(false, false, false, false, false, F_audio->ligne(2));
        listefichier();
    } else {
        photoaffichee = true;
    }
    classeurcourant = b;
    photocourante.clear();
    autsupmail(false, false, false, graveurtrouve);
}

// The owner kept his text: the lists go back to what is shown.
void Textphot::restaurerlistes() {
    // Both flags are reset before L_repertoire_Click is called again; otherwise it would ask about
    // the text a second time, or come straight back here. With classeurcourant reselected, that
    // call takes its same-binder branch.
    annulchoix = false;
    photoaffichee = false;
    selectionner(L_fichier, photocourante);
    selectionner(L_repertoire, classeurcourant);
    L_repertoire_Click();
}

void Textphot::L_fichier_MouseDown() {
    if (panneaugravure)
        return;
    // The unsaved text is settled before anything is loaded, since infophoto would replace it. On
    // refusal listeappuyee is not set by this press.
    if (photoaffichee)
        veriftexte();
    if (annulchoix) {
        selectionner(L_fichier, photocourante);
        return;
    }
    listeappuyee = true;
    if (!photo().isEmpty() && photo() != photocourante)
        infophoto();
    photocourante = photo();
}

// Dragging with the button held previews each photo passed over; staying on the same one reads
// nothing again.
void Textphot::L_fichier_MouseMove() {
    if (panneaugravure || !listeappuyee || photo() == photocourante)
        return;
    infophoto();
    photocourante = photo();
}

void Textphot::L_fichier_MouseUp() {
    if (panneaugravure || photo().isEmpty())
        return;
    // The press (or the move) already read this photo's text: a text of some megabytes is
    // read once per choice, not again at the release.
    const bool dejaLu = listeappuyee && photo() == photocourante;
    pointeurSablier();
    L_photo->hide();
    autsupmail(false, false, false, false);
    // The database fields are refreshed in any case; only the text is skipped when the press or
    // move has already loaded it.
    bdphoto(!dejaLu);
    affichphoto();
    if (!L_photo->picture().vide())
        L_photo->show();
    B_okperson->setEnabled(!texteillisible);
    photoaffichee = true;
    pointeurNormal();
    if (modeaudio && F_audio) {
        if (source() == QLatin1String("CDRom")) {
            dao::Recordset rs;
            // On the album disc, the photo's row decides whether listening is offered; a missing
            // row counts as no sound.
            const bool audio = trouverligne(rs) && drapeau(rs, QStringLiteral("audio"));
            disposer(true, true, audio, false, false, F_audio->ligne(1));
        } else {
            disposer(true, true, true, true, false, F_audio->ligne(1));
        }
    }
    // Forgetting the photo makes a new press on the same one load it again, as L_fichier_MouseDown
    // skips a photo equal to photocourante.
    photocourante.clear();
    listeappuyee = false;
    editeur->saisietexte = false;
    // Sending by e-mail is offered only for comments in the tree, and only when rechmail found a
    // usable address.
    if (source() == QLatin1String("Disque") && !adressemail.isEmpty())
        autsupmail(true, true, true, graveurtrouve);
    else
        autsupmail(true, false, false, graveurtrouve);
    T_texte->setLocked(texteillisible);
}

// Looks the photo up by file and binder together, as either alone may match several rows. True
// leaves rs on the first match; false covers both no row and a failed read, so callers must not
// read rs then.
bool Textphot::trouverligne(dao::Recordset &rs) {
    try {
        rs = D_person.Database().OpenRecordset(
            QStringLiteral("SELECT * FROM photos WHERE [fichier] = ? AND [repertoire] = ?"),
            {photo(), classeur()});
        if (rs.RecordCount() == 0)
            return false;
        rs.MoveFirst();
        return true;
    } catch (const Erreur &e) {
        qCWarning(lc) << "ligne de la photo non lue" << photo() << e.description();
        return false;
    }
}

// The labels are emptied first, so a photo without a row shows blanks and "Non" rather than the
// previous photo's values. valeurs_ maps each field name to the label that shows it.
void Textphot::bdphoto(bool relireTexte) {
    for (QLabel *v : valeurs_)
        v->clear();
    dao::Recordset rs;
    const bool trouvee = trouverligne(rs);
    if (trouvee)
        for (auto i = valeurs_.constBegin(); i != valeurs_.constEnd(); ++i)
            i.value()->setText(texteChamp(rs, i.key()));
    const auto ouiNon = [&](const QString &champ) {
        return trouvee && drapeau(rs, champ) ? QStringLiteral("Oui") : QStringLiteral("Non");
    };
    E_couleur->setText(QStringLiteral("Couleur:") + ouiNon(QStringLiteral("color")));
    E_textecdr->setText(QStringLiteral("Texte CDRom:") + ouiNon(QStringLiteral("texte")));
    if (E_audiocdr)
        E_audiocdr->setText(QStringLiteral("Audio CDRom:") + ouiNon(QStringLiteral("audio")));
    if (!modeaudio && relireTexte)
        affichtexte();
}

// The quick view used while pressing or dragging: fields, text and the small picture. The
// full-size one waits for the release, in affichphoto.
void Textphot::infophoto() {
    bdphoto();
    if (photo().isEmpty())
        return;
    montrerminiature(
        L_photo,
        cheminalbum(QStringLiteral("miniatur"), classeur(), photo(), paramedition().extminiature),
        placeminiaturevisu);
}

void Textphot::affichphoto() {
    montrerphoto(L_photo, cheminalbum(QStringLiteral("photos"), classeur(), photo(),
                                      QStringLiteral(".jpg")));
}

void Textphot::effacement() {
    effacerphoto(*this, valeurs_);
    E_textecdr->setText(QStringLiteral("Texte CDRom:"));
    if (E_audiocdr)
        E_audiocdr->setText(QStringLiteral("Audio CDRom:"));
    photocourante.clear();
}

// Leaves its answer in annulchoix: true means the user keeps the unsaved text, and the caller must
// then drop the new choice. An unmodified text asks nothing and gives false.
void Textphot::veriftexte() {
    annulchoix = false;
    if (!editeur->textemodif)
        return;
    pointeur_.questionposee = true;
    annulchoix = !abandontexte(editeur);
}

// The album's own comments are never deleted from this window.
void Textphot::B_supp_Click() {
    // L_fichier_MouseUp enables the delete button for the album disc too, so this test is what
    // stops the deletion there.
    if (panneaugravure || source() == QLatin1String("CDRom"))
        return;
    supfichcom();
}

void Textphot::B_finperson_Click() {
    if (gravureencours::refuser() || panneaugravure)
        return;
    if (photoaffichee)
        veriftexte();
    if (annulchoix) {
        restaurerlistes();
        return;
    }
    editeur->textemodif = false; // given up, or nothing to give up: no second question
    Unload();
}

void Textphot::B_doc_Click() {
    if (panneaugravure)
        return;
    liaisons.rubrique = paramedition().fenetrecomvisu.toLower();
    formes::forme(QStringLiteral("DOC"))->Show();
}

} // namespace album::comments
