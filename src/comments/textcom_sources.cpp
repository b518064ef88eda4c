// The sources "Externe" and "E_Mail" of the comment-creation window: a comments diskette or
// disc, and the comments received by e-mail in the program folder. They are outside input:
// names read there are bound values in every query, only plain names are listed or opened, and
// nothing is read or written outside the medium's root and `<prog>\mail\<album>`.
#include "comments/arbrevisu.h"
#include "comments/fichcom.h"
#include "comments/listecom.h"
#include "comments/recepmail.h"
#include "comments/textcom.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/paramedition.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// The plain text of a comment file, empty when it cannot be read.
QString textelu(const QString &chemin, bool *lu = nullptr) {
    try {
        const QString t = EditeurTexte::textebrut(chemin);
        if (lu)
            *lu = true;
        return t;
    } catch (const Erreur &e) {
        qCInfo(lc) << "comment text not read" << chemin << e.description();
        if (lu)
            *lu = false;
        return {};
    }
}

} // namespace

QString Textcom::dossiermail() {
    return fichiers::joindre(dansprog(QStringLiteral("mail")), albumcourant.nomalbum);
}

QString Textcom::dossierexterne() const {
    const QString b = classeur();
    if (source() == QLatin1String("Externe"))
        return racineexterne + b;
    if (source() == QLatin1String("E_Mail"))
        return fichiers::joindre(dossiermail(), b);
    return {};
}

// What the source may read: the medium's whole drive, or the received comments' folder.
QString Textcom::racinesource() const {
    if (source() == QLatin1String("Externe"))
        return racineexterne.left(3);
    if (source() == QLatin1String("E_Mail"))
        return dossiermail();
    return {};
}

bool Textcom::surlasource(const QString &chemin) const {
    const QString r = racinesource();
    return !r.isEmpty() && fichiers::dansDossier(chemin, r);
}

// The comments medium: the first drive from A: to H: holding the marker at its root, a
// removable one (its binders at the root) or a disc (its binders under the album's folder).
void Textcom::identdisket() {
    racineexterne.clear();
    for (char l = 'A'; l <= 'H' && racineexterne.isEmpty(); ++l) {
        const QString lecteur = QString(QLatin1Char(l)) + QStringLiteral(":\\");
        if (!fichiers::existeFichier(lecteur + nomsupport()))
            continue;
        const int type = lecteurs::GetDriveType(QLatin1Char(l));
        if (type == lecteurs::DRIVE_REMOVABLE)
            racineexterne = lecteur;
        else if (type == lecteurs::DRIVE_CDROM && nomsimple(albumcourant.nomalbum))
            racineexterne = lecteur + albumcourant.nomalbum + QLatin1Char('\\');
    }
    if (!racineexterne.isEmpty())
        return;
    Beep();
    MsgBox(QStringLiteral("Si vous voulez transférer un texte externe\rMettre en place le support "
                          "de sauvegarde\rReselectionner le fichier"),
           vbExclamation, QStringLiteral("SUPPORT DE SAUVEGARDE"));
    choisiroption(O_stockage);
}

// The binders of the medium or of the received comments: the folders named after a binder of
// the album that hold comments of the kind. False when there is no medium (the storage was
// chosen instead, and is listed).
bool Textcom::listerepertoireexterne() {
    QString racine;
    if (source() == QLatin1String("Externe")) {
        identdisket();
        if (racineexterne.isEmpty())
            return false;
        racine = racineexterne;
    } else {
        racine = dossiermail();
    }
    const QString borne = racinesource();
    for (const QString &b : classeurscommentes(racine, motif, borne))
        if (classeurdansalbum(D_person.Database(), b))
            L_repertoire->addItem(b);
    return true;
}

// The photos of a binder of the source that are photos of the album (any binder); in text
// mode marked "  **" when the source's text differs from the album's (a text that cannot be
// read is marked: it is not the album's).
void Textcom::listefichierexterne(const QString &b) {
    const QString dossier = dossierexterne();
    E_text->hide();
    pointeurSablier();
    for (const QString &p : photoscommentees(D_person.Database(), dossier, motif, racinesource())) {
        if (modeaudio) {
            L_fichier->addItem(p);
            continue;
        }
        bool lu = false;
        const QString source = textelu(fichiers::joindre(dossier, p + QStringLiteral(".rtf")), &lu);
        const QString stocke = textelu(fichiercom(Genre::Texte, b, p, QStringLiteral(".rtf")));
        L_fichier->addItem(!lu || source != stocke ? p + QStringLiteral("  **") : p);
    }
    pointeurNormal();
    if (!modeaudio)
        E_text->show();
}

void Textcom::creatmailapp() {
    QStringList dossiers = {dansprog(QStringLiteral("mail")), dossiermail(),
                            fichiers::joindre(dossiermail(), QStringLiteral("exptexte"))};
    if (profiltextcom().audio)
        dossiers << fichiers::joindre(dossiermail(), QStringLiteral("expaudio"));
    for (const QString &d : dossiers) {
        try {
            fichiers::creerDossiers(d);
        } catch (const Erreur &e) {
            qCInfo(lc) << "dossier des commentaires reçus non créé" << d << e.description();
        }
    }
}

void Textcom::O_disket_Click() {
    dernierephoto.clear();
    dernierclasseur.clear();
    effacement();
    listerepertoire();
    if (source() != QLatin1String("Externe"))
        return; // no medium: the storage is shown
    T_texte->setLocked(true);
    disposer(Disposition::Rien);
    captionsource();
}

void Textcom::O_mail_Click() {
    dernierephoto.clear();
    dernierclasseur.clear();
    effacement();
    listerepertoire();
    T_texte->setLocked(true);
    disposer(Disposition::Rien);
    captionsource();
}

void Textcom::captionsource() {
    if (!F_audio)
        return;
    const QString s = source();
    const QString suffixe = s == QLatin1String("Externe")  ? QStringLiteral(" EXTERNE")
                            : s == QLatin1String("E_Mail") ? QStringLiteral(" E-MAIL")
                                                           : QString();
    const QString article = suffixe.isEmpty() ? QStringLiteral("UN") : QStringLiteral("L'");
    F_audio->B_ouvriraudio->setText(QStringLiteral("COPIER ") + article + QLatin1Char(' ') +
                                    QStringLiteral("ENREGISTREMENT") + suffixe);
    F_audio->B_ecoutaudio->setText(QStringLiteral("ECOUTER L' ENREGISTREMENT") + suffixe);
}

// The sender of the received comment chosen: its sender file's first line, as plain text
// without control characters, and the file's date.
void Textcom::expediteur() {
    const QString fichier =
        fichiers::joindre(fichiers::joindre(dossiermail(), modeaudio ? QStringLiteral("expaudio")
                                                                     : QStringLiteral("exptexte")),
                          photochoisie + QStringLiteral(".txt"));
    try {
        const QStringList lignes =
            fichiers::decouperLignes(lireexpediteur(fichiers::lireOctets(fichier)));
        QString ligne = lignes.isEmpty() ? QString() : lignes.first();
        ligne.removeIf([](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
        const QString date =
            QStringLiteral("    ") +
            vb::Format(fichiers::FileDateTime(fichier).date(), QStringLiteral("dd/mm/yyyy"));
        // A long sender is shortened in its middle so that the date stays in sight; the whole
        // line is the label's tooltip.
        const QFontMetrics fm(E_mail->font());
        const int place = E_mail->contentsRect().width() -
                          fm.horizontalAdvance(QStringLiteral("Exp: ") + date) - 4;
        E_mail->setText(QStringLiteral("Exp: ") + fm.elidedText(ligne, Qt::ElideMiddle, place) +
                        date);
        E_mail->setToolTip(QStringLiteral("Exp: ") + ligne + date);
    } catch (const Erreur &e) {
        qCInfo(lc) << "sender file not read" << fichier << e.description();
        E_mail->setText(QStringLiteral("Expéditeur:"));
    }
}

void Textcom::identaudioext() {
    externe = comments::identaudio(dossierexterne(), photochoisie, Variante::Mp3);
    if (!externe.ext.isEmpty() &&
        !surlasource(fichiers::joindre(dossierexterne(), photochoisie + externe.ext)))
        externe = {};
}

void Textcom::B_supp_Click() {
    supfichcom();
}

// The received comment of the chosen photo, of the chosen kind, with its sender file; the
// binder's folder goes when nothing is left in it.
void Textcom::supfichcom() {
    if (source() != QLatin1String("E_Mail") || photochoisie.isEmpty())
        return;
    const QString b = classeur();
    const QString dossier = fichiers::joindre(dossiermail(), b);
    if (!modeaudio) {
        killcom(fichiers::joindre(dossier, photochoisie + QStringLiteral(".rtf")));
        killcom(fichiers::joindre(dossiermail(), QStringLiteral("exptexte\\") + photochoisie +
                                                     QStringLiteral(".txt")));
        editeur->sansModif([this] { T_texte->clear(); });
    } else {
        killaudio(dossier, photochoisie);
        killcom(fichiers::joindre(dossiermail(), QStringLiteral("expaudio\\") + photochoisie +
                                                     QStringLiteral(".txt")));
        disposer(Disposition::Rien);
    }
    if (fichiersde(dossier, QStringLiteral("*.*")).isEmpty()) {
        try {
            fichiers::RmDir(dossier);
        } catch (const Erreur &e) {
            qCInfo(lc) << "dossier reçu non supprimé" << dossier << e.description();
        }
        listerepertoire();
    }
    motif = modeaudio ? QStringLiteral("*.wav;*.mp3") : QStringLiteral("*.rtf");
    B_supp->hide();
    E_mail->hide();
    listefichier();
}

void Textcom::apresreception() {
    if (source() == QLatin1String("E_Mail"))
        supfichcom();
}

} // namespace album::comments
