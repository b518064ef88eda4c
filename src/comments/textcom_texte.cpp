// The text side of the comment-creation window: loading the chosen photo's text, storing or
// clearing it in the album, the options "Texte" and "Stockage", QUITTER and DOC.
#include "comments/fenetrecom.h"
#include "comments/fichcom.h"
#include "comments/textcom.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/texte/bornes.h"
#include "platform/texte/rtfdocument.h"
#include "shared/albumcourant.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "start/marqueur.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QColor Vert(0, 255, 0);    // QBColor 10
const QColor Jaune(255, 255, 0); // QBColor 14
const QColor Blanc(255, 255, 255);
const QString TitreStockage = QStringLiteral("ENREG STOCKAGE");

QString nomcomplet(const QString &b, const QString &p) {
    return b + QLatin1Char('\\') + p;
}

bool introuvable(const Erreur &e) {
    return e.type() == TypeErreur::FichierIntrouvable || e.type() == TypeErreur::CheminIntrouvable;
}

// A comment file the owner replaces may have come read-only from a disc: it is made writable
// first, as it is left after every store.
void ecrivable(const QString &chemin) {
    if (fichiers::existeFichier(chemin) && (fichiers::GetAttr(chemin) & fichiers::vbReadOnly) != 0)
        fichiers::SetAttr(chemin, fichiers::vbNormal);
}

// The copy on C: of a stored text, when the backup is on; a failure is told, the text itself
// being stored.
void sauvegarder(const QString &fichier, const QString &b, const QString &p) {
    const QString sauv = dossiersauv(Genre::Texte, b);
    if (sauv.isEmpty())
        return;
    try {
        fichiers::creerDossiers(sauv);
        const QString copie = fichiers::joindre(sauv, p + QStringLiteral(".rtf"));
        ecrivable(copie);
        fichiers::FileCopy(fichier, copie);
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("La copie de sauvegarde du texte ") + nomcomplet(b, p) +
                   QStringLiteral(" sur le disque c:\\ a échoué\r") + e.description(),
               vbExclamation, QStringLiteral("SAUVEGARDE"));
    }
}

void attributsnormaux(const QString &chemin) {
    try {
        fichiers::SetAttr(chemin, fichiers::vbNormal);
    } catch (const Erreur &e) {
        qCInfo(lc) << "attributs non remis" << chemin << e.description();
    }
}

} // namespace

void Textcom::affichtexte(const dao::Recordset &rs) {
    const QString n = nomcomplet(classeur(), photochoisie);
    const QString absent =
        QStringLiteral("Pas de texte ") + n + QStringLiteral(" dans le Stockage");
    bool avec = false;
    try {
        // A photo whose row went meanwhile records no text.
        avec = rs.RecordCount() > 0 && rs.Fields(QStringLiteral("texte")).toBool();
    } catch (const Erreur &e) {
        if (e.type() == TypeErreur::ElementIntrouvable)
            couleurstatut(Jaune, absent);
        else
            qCWarning(lc) << "état du texte non lu" << n << e.description();
        return;
    }
    if (avec)
        couleurstatut(Vert, QStringLiteral("Texte ") + n + QStringLiteral(" dans le Stockage"));
    else
        couleurstatut(Jaune, absent);
    texte();
}

// The chosen photo's text from the chosen source. A text that cannot be read (damaged, or a
// unit that does not answer) is told once and leaves the box read-only: nothing may be stored
// over a file the owner could not see.
void Textcom::texte() {
    editeur->sansModif([this] { T_texte->clear(); });
    texteillisible = false;
    const QString b = classeur(), p = photochoisie, s = source();
    const bool stockage = s == QLatin1String("Stockage");
    if (stockage)
        T_texte->setBackColor(Blanc);
    const QString chemin = stockage
                               ? fichiercom(Genre::Texte, b, p, QStringLiteral(".rtf"))
                               : fichiers::joindre(dossierexterne(), p + QStringLiteral(".rtf"));
    const QString n = nomcomplet(b, p);
    const QString present = stockage ? QStringLiteral(" dans le Stockage,enregistré")
                            : s == QLatin1String("Externe") ? QStringLiteral(" Externe")
                                                            : QStringLiteral(" Email");
    const QString absent =
        stockage ? QStringLiteral(" dans le Stockage") : QStringLiteral(" Externe");
    try {
        if (!stockage && !surlasource(chemin))
            throw Erreur(TypeErreur::FichierIntrouvable, chemin);
        editeur->charger(chemin);
    } catch (const Erreur &e) {
        editeur->sansModif([this] { T_texte->clear(); });
        if (introuvable(e)) {
            illisibleSignale_.clear();
            couleurstatut(Jaune, QStringLiteral("Pas de texte ") + n + absent);
            return;
        }
        texteillisible = true;
        T_texte->setLocked(true);
        B_okperson->setEnabled(false);
        couleurstatut(Jaune, QStringLiteral("Texte ") + n + QStringLiteral(" illisible") +
                                 (stockage ? QStringLiteral(" dans le Stockage") : QString()));
        if (illisibleSignale_ != chemin) {
            illisibleSignale_ = chemin;
            // A received text lies in the program folder: its path as found on the disk.
            QString affiche = chemin;
            if (s == QLatin1String("E_Mail"))
                try {
                    affiche = fichiers::hote(chemin);
                } catch (const Erreur &) {
                }
            MsgBox(QStringLiteral("Le texte de la photo ") + n +
                       QStringLiteral(" ne peut pas être lu:\r") + affiche + QLatin1Char('\r') +
                       EditeurTexte::raison(e) +
                       QStringLiteral("\rIl est laissé tel quel et ne peut pas être modifié ici."),
                   vbExclamation, QStringLiteral("COMMENTAIRE TEXTE"));
        }
        return;
    }
    illisibleSignale_.clear();
    couleurstatut(Vert, QStringLiteral("Texte ") + n + present);
    if (!stockage)
        return;
    // A stored text whose row says it has none: the row follows the file.
    try {
        dao::Recordset rs;
        if (trouverligne(rs, p, b) && !rs.Fields(QStringLiteral("texte")).toBool()) {
            rs.Edit();
            rs.setValue(QStringLiteral("texte"), true);
            rs.Update();
            grillerepertoiretexte();
            sauvegarder(chemin, b, p);
        }
    } catch (const Erreur &e) {
        qCWarning(lc) << "drapeau texte non rétabli" << b << p << e.description();
    }
}

void Textcom::stockerfichier(const QString &b, const QString &p) {
    const QString chemin = fichiercom(Genre::Texte, b, p, QStringLiteral(".rtf"));
    // What no window could show again is not stored.
    rtf::verifierBornes(rtf::depuisDocument(*T_texte->document()), chemin);
    ecrivable(chemin);
    T_texte->SaveFile(chemin);
    sauvegarder(chemin, b, p);
}

void Textcom::effacerfichier(const QString &b, const QString &p) {
    const QString chemin = fichiercom(Genre::Texte, b, p, QStringLiteral(".rtf"));
    if (fichiers::existeFichier(chemin))
        fichiers::Kill(chemin);
    const QString sauv = dossiersauv(Genre::Texte, b);
    if (!sauv.isEmpty())
        killcom(fichiers::joindre(sauv, p + QStringLiteral(".rtf")));
}

// "ENREG STOCKAGE": the file is written (or deleted) first; only then do the flag, the labels
// and the album's date follow, so they never tell of a text that is not stored.
void Textcom::B_okperson_Click() {
    const QString b = classeur(), p = photochoisie;
    if (b.isEmpty() || p.isEmpty() || texteillisible)
        return;
    dao::Recordset rs;
    try {
        if (!trouverligne(rs, p, b)) {
            MsgBox(QStringLiteral("La photo ") + nomcomplet(b, p) +
                       QStringLiteral(" n'est pas enregistrée dans la base de l'album:\rson texte "
                                      "n'est pas stocké."),
                   vbExclamation, TitreStockage);
            return;
        }
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("La base de données de l'album ne peut pas être lue:\r") +
                   e.description(),
               vbExclamation, QStringLiteral("BASE DE DONNEES"));
        return;
    }
    const bool vide = EditeurTexte::textevide(T_texte->Text());
    try {
        if (vide)
            effacerfichier(b, p);
        else
            stockerfichier(b, p);
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("Le texte de la photo ") + nomcomplet(b, p) +
                   (vide ? QStringLiteral(" n'a pas pu être supprimé:\r")
                         : QStringLiteral(" n'a pas pu être enregistré:\r")) +
                   fichiercom(Genre::Texte, b, p, QStringLiteral(".rtf")) + QLatin1Char('\r') +
                   EditeurTexte::raison(e) + QStringLiteral("\rLe texte affiché est conservé."),
               vbExclamation, TitreStockage);
        return;
    }
    try {
        rs.Edit();
        rs.setValue(QStringLiteral("texte"), !vide);
        rs.Update();
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("La photo ") + nomcomplet(b, p) +
                   QStringLiteral(" n'a pas pu être mise à jour dans la base de données:\r") +
                   e.description(),
               vbExclamation, QStringLiteral("BASE DE DONNEES"));
        return;
    }
    apresstockage(b, p, vide);
}

void Textcom::apresstockage(const QString &b, const QString &p, bool vide) {
    if (vide) {
        couleurstatut(Jaune, QStringLiteral("Pas de texte ") + nomcomplet(b, p) +
                                 QStringLiteral(" dans le Stockage"));
        E_comtexte->setText(QStringLiteral("Texte:Non"));
        dernierephoto.clear();
    } else {
        E_comtexte->setText(QStringLiteral("Texte:Oui"));
        couleurstatut(Vert, QStringLiteral("Texte ") + nomcomplet(b, p) +
                                QStringLiteral(" dans le Stockage,enregistré"));
        attributsnormaux(fichiercom(Genre::Texte, b, p, QStringLiteral(".rtf")));
        const QString sauv = dossiersauv(Genre::Texte, b);
        if (!sauv.isEmpty())
            attributsnormaux(fichiers::joindre(sauv, p + QStringLiteral(".rtf")));
    }
    bdphoto();
    editeur->textemodif = false;
    try {
        start::majfichapp();
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("La date de l'album n'a pas pu être mise à jour:\r") +
                   e.description(),
               vbExclamation, QStringLiteral("ALBUM"));
    }
    // The received copy goes only now that the text is in the album, while the source is
    // still the e-mail.
    apresreception();
    choisiroption(O_stockage);
    B_okperson->setEnabled(true);
    grillerepertoiretexte();
}

void Textcom::O_texte_Click() {
    choisiroption(O_stockage);
    selectionner(L_repertoire, {});
    L_fichier->clear();
    dernierephoto.clear();
    // The binder is chosen anew: its choice must list its photos again.
    dernierclasseur.clear();
    montrertexte(*this);
    E_verif->setText(QStringLiteral("Textes stockage"));
    F_texte->setTitle(profiltextcom().legendeSource);
    G_repertoire->setTextMatrix(0, 1, QStringLiteral("Textes"));
    F_traitext->show();
    motif = QStringLiteral("*.rtf");
    modeaudio = false;
    T_texte->setLocked(true);
    if (profiltextcom().audio)
        setCaption(QStringLiteral("ENREGISTREMENT DE TEXTES DE COMMENTAIRES (Stockage ") +
                   albumcourant.numversion + QLatin1Char(')'));
    verifcom();
    grillerepertoiretexte();
    if (!enChargement_)
        depuissaisie();
}

// The storage source: the display cleared, the binders listed again and the last binder and
// photo chosen shown again.
void Textcom::O_stockage_Click() {
    effacement();
    listerepertoire();
    selectionner(L_repertoire, dernierclasseur);
    listefichier();
    grillerepertoiretexte();
    selectionner(L_fichier, dernierephoto);
    if (!dernierephoto.isEmpty()) {
        photochoisie = nomphoto(dernierephoto);
        infophoto();
        affichphoto();
        if (!L_photo->picture().vide())
            L_photo->show();
    }
    T_texte->setLocked(true);
    T_texte->setBackColor(QColor(255, 255, 255));
    captionsource();
}

void Textcom::B_finperson_Click() {
    refus = false;
    if (photochargee)
        veriftexte();
    if (refus) {
        refuserchoix();
        return;
    }
    parQuitter_ = true;
    if (!Unload())
        parQuitter_ = false;
}

void Textcom::B_doc_Click() {
    if (profiltextcom().docTextcom)
        liaisons.rubrique = QStringLiteral("textcom");
    formes::forme(QStringLiteral("DOC"))->Show();
}

} // namespace album::comments
