#pragma once
// The comment-creation window `Textcom`: where the album's owner writes the text comments of
// the album's photos (and, in the editions that have them, records their audio comments) and
// takes in comments received on a diskette, a disc or by e-mail.
//
// The window opens from the function menu, or from the photo-entry window with `comsaisie`
// set: it then starts on the binder and photo chosen there and hands its own choice back when
// it closes. What an edition does differently is in `ProfilTextcom` (captions, labels, modes)
// or a virtual procedure, which an edition's subclass registered under "Textcom" replaces.

#include "comments/cadreaudio.h"
#include "comments/editeur.h"
#include "comments/fenetrecom.h"
#include "comments/sonitem.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"
#include "platform/grille/grille.h"

#include <QColor>
#include <QMap>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace album::courrier {
class BoiteAuxLettres;
struct MessageLu;
struct Resume;
struct ResultatBoite;
} // namespace album::courrier

namespace album::comments {

struct CommentaireRecu;

// A line of the photo information: its caption and the field of `photos` it shows.
struct ChampInfo {
    QString legende;
    QString champ;
};

// What the editions' tables give the window.
struct ProfilTextcom {
    QString caption;          // design caption
    bool audio = true;        // modes "Texte" and "Audio", the audio frame and caption
    bool depuisSaisie = true; // opened from the photo-entry window too
    bool docTextcom = false;  // "DOC" sets `rubrique` to "textcom" first
    QString legendeClasseur;  // "Classeur" / "Répertoire"
    QString legendeSource;    // caption of the source frame in text mode
    QList<ChampInfo> bloc;    // short fields beside the lists ("Année", "Type")
    QList<ChampInfo> lignes;  // full-width lines under the lists ("Lieu", "Evènement"...)
    QString docaudio;         // the chapter the audio help text points to
    bool etatbase = false;    // E_text first tells what the row's `texte` says (affichtexte)
};
// The profile of the bound edition.
const ProfilTextcom &profiltextcom();

// Where the photo and its thumbnail are shown, in twips of the window (pure; sizes in
// pixels). A photo fills the box 6375 x 4335 at top 3810, proportions kept, centred; a
// thumbnail's longer side is 1995, centred in the column's width, its centre at 3735 + 2085.
QRectF placephoto(int largeur, int hauteur);
QRectF placeminiature(int largeur, int hauteur);
// A byte count as the window writes it: "### ### ### ### " then " octets".
QString tailleoctets(qint64 octets);

class Textcom : public Fenetre {
    Q_OBJECT
public:
    explicit Textcom(QWidget *parent = nullptr);
    ~Textcom() override;

    // --- Controls, named as the system names them -----------------------------------------
    QLabel *E_repertoire = nullptr;
    QListWidget *L_repertoire = nullptr;
    QLabel *E_fichier = nullptr;
    QListWidget *L_fichier = nullptr;
    QLabel *E_verif = nullptr;
    Grille *G_repertoire = nullptr;
    QPushButton *B_mail = nullptr;
    QGroupBox *F_texte = nullptr;
    QRadioButton *O_stockage = nullptr;
    QRadioButton *O_disket = nullptr;
    QRadioButton *O_mail = nullptr;
    QPushButton *B_supp = nullptr;
    QLabel *E_mail = nullptr;
    QLabel *T_format = nullptr;
    QLabel *E_couleur = nullptr;
    QLabel *E_comtexte = nullptr;
    QLabel *E_comaudio = nullptr; // absent (nullptr) in an edition without audio
    ImageControl *L_photo = nullptr;
    QGroupBox *F_commande = nullptr;
    QPushButton *B_finperson = nullptr;
    QGroupBox *F_comment = nullptr; // the mode frame; absent without audio
    QRadioButton *O_texte = nullptr;
    QRadioButton *O_audio = nullptr;
    QPushButton *B_doc = nullptr;
    QLabel *E_admail = nullptr;
    QLineEdit *T_admail = nullptr;
    QPushButton *B_admail = nullptr;
    QLabel *E_text = nullptr;
    BoiteTexte *T_texte = nullptr;
    TexteRiche *T_clpbd = nullptr;
    QGroupBox *F_traitext = nullptr;
    QPushButton *B_okperson = nullptr;
    QPushButton *B_police = nullptr;
    QPushButton *B_couper = nullptr;
    QPushButton *B_copier = nullptr;
    QPushButton *B_coller = nullptr;
    dao::Data D_person;
    EditeurTexte *editeur = nullptr;
    // The audio mode (absent without audio): the frame of four buttons with the bar, the MP3
    // frame and the player, and its help text above it.
    CadreAudio *F_audio = nullptr;
    QLabel *E_audio = nullptr;

    // The value label of a field of the information (`T_annee`, `T_lieu`...); nullptr when
    // the edition shows no such field.
    QLabel *valeur(const QString &champ) const { return valeurs_.value(champ.toLower()); }

    // --- Window state -----------------------------------------------------------------------
    QString photochoisie;
    QString dernierephoto;
    QString dernierclasseur;
    bool photochargee = false;
    bool boutonappuye = false;
    bool refus = false;
    // The chosen photo's stored text could not be read: the box stays read-only and nothing
    // is stored for that photo until another is loaded.
    bool texteillisible = false;
    // The audio mode (the "Audio" option set); false in text mode.
    bool modeaudio = false;
    // The file list's pattern of the mode ("*.rtf" in text mode).
    QString motif = QStringLiteral("*.rtf");
    // The storage's identification of the chosen photo's audio comment, and the external or
    // e-mail source's.
    IdentAudio stock;
    IdentAudio externe;
    // Root of the external medium (its binders' parent, ending with "\"), empty when none.
    QString racineexterne;

    // --- Events -----------------------------------------------------------------------------
    void L_repertoire_Click();
    void L_fichier_MouseDown();
    void L_fichier_MouseMove();
    void L_fichier_MouseUp();
    void O_texte_Click();
    void O_stockage_Click();
    void O_disket_Click();
    void O_mail_Click();
    void B_supp_Click();
    // The mailbox fetch (textcom_mail.cpp).
    void B_mail_Click();
    void rechmail();
    void B_okperson_Click();
    void B_finperson_Click();
    virtual void B_doc_Click();
    void B_admail_Click();
    // Audio mode (textcom_audio.cpp).
    void O_audio_Click();
    void B_enregaudio_Click();
    void B_ouvriraudio_Click();
    void B_ecoutaudio_Click();
    void B_supaudio_Click();
    void B_playmp3_Click();
    void B_pausemp3_Click();
    void B_stopmp3_Click();
    void M_audio_Done(int code);
    void M_audio_PlayClick();
    void M_audio_PauseClick();
    void M_audio_StopClick();
    void M_audio_RecordClick();
    void P_Mp3_PositionChange(qint32 position, qint32 longueur);

    // --- Procedures -------------------------------------------------------------------------
    void listerepertoire();
    void listefichier();
    void verifcom();
    void colonnes();
    void grillerepertoiretexte();
    void effacement();
    void veriftexte();
    void infophoto();
    // The photo's row and, unless `relireTexte` is false, its comment read again.
    void bdphoto(bool relireTexte = true);
    void affichphoto();
    void fichiermousedown();
    void fichiermouseup();
    void texte();
    // The stored-text state the photo's row records, in E_text, then `texte`; a table without
    // `texte` leaves the "Pas de texte" form and loads nothing.
    void affichtexte(const dao::Recordset &rs);
    void adrmail();
    void identaudio();
    void identaudioext();
    void identdisket();
    void creatmailapp();
    void supfichcom();
    void captionaudio();
    void grillerepertoireaudio();

    // The layouts of the audio frame (`autoraudio` / `autmp3` with the arguments of each).
    enum class Disposition {
        Rien,           // nothing selected, audio mode entered
        Occupe,         // copying in
        AvecAudio,      // storage photo with audio; after save
        SansAudio,      // storage photo without audio; after delete
        AutreSource,    // a photo of the external or e-mail source
        Enregistrement, // recording
        EcouteWav,      // bar in the listen row
        EcouteMp3,      // MP3 frame in the listen row
        FinEcoute,      // playback ended: the bar in the record row
        BarreEnreg,     // the bar's Record pressed
    };
    void disposer(Disposition d);
    // The storage folder of the chosen binder's audio comments and its backup copies.
    QString dossieraudio() const;
    QStringList copiesaudio() const;

    // --- Helpers ----------------------------------------------------------------------------
    // The selected binder, and the selected photo item as displayed ("" when none).
    QString classeur() const;
    QString elementphoto() const;
    // The photo name of an item: without the mark "  **".
    static QString nomphoto(const QString &element);
    // Selects in a list the item equal to `texte` (letter case aside), or none, without
    // running its handling.
    static void selectionner(QListWidget *liste, const QString &texte);
    // Selecting the binder from code runs its choice, as a user's click does.
    void choisirclasseur(const QString &c);
    // Sets an option from code: its click handling runs when it was not set.
    void choisiroption(QRadioButton *o);
    // The source chosen: "Stockage", "Externe" or "E_Mail".
    QString source() const;
    // `<prog>\mail\<album>`, the received comments of the album (always on the program folder).
    static QString dossiermail();
    // The folder of the chosen binder in the external or e-mail source ("" for the storage).
    QString dossierexterne() const;
    // What the external or e-mail source may read: the medium's drive root, or
    // `dossiermail()`; "" for the storage.
    QString racinesource() const;
    // Whether a path of the source, its links followed, lies on the source: a link on the
    // medium to elsewhere on the computer is never listed, read nor stored.
    bool surlasource(const QString &chemin) const;
    // Where the photo box and the thumbnail square are, twips of the window.
    static constexpr int GauchePhoto = 0;
    static constexpr int LargeurColonne = 6375;

    // The mailbox fetch: what it did beside the counters `j`, `m` and `k` of `travail`.
    struct Reception {
        int nonconformes = 0; // comment messages of the album left in the mailbox
        int absentes = 0;     // for photos not in the album: left in the mailbox
        int tropgrands = 0;   // texts past the bounds of rtf.h: left in the mailbox
        int enattente = 0;    // would replace a received comment still waiting: left in the mailbox
        int textes = 0, audios = 0; // text and audio comments stored
        QStringList echecs;         // stored nowhere (a local failure): kept in the mailbox
        QStringList nonsupprimes;   // stored, but the server did not delete them
        QList<std::pair<quint32, QString>> stockes; // stored: UID, binder/photo.ext
    };
    // The fetch's closing box, the one account of what it did.
    void finreception(const Reception &b);

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

    // After the information fields of a photo: the photo edition's audio caption; the
    // postcard edition's status line from the field `texte`.
    virtual void infocommentaire(const dao::Recordset &rs);
    // Reading the program configuration again at opening (the wedding edition's backup
    // setting); nothing here.
    virtual void relirecfg() {}

private:
    void construire();
    void construireGauche();
    void construireInfos();
    void construireDroite();
    void construireCommandes();
    void connecter();
    void couleurstatut(const QColor &fond, const QString &texte);
    void retourSaisie();
    bool ouvrirbase();
    QStringList valeurs(const QString &requete, const QVariantList &liees, const QString &champ);
    bool trouverligne(dao::Recordset &rs, const QString &photo, const QString &classeur);
    void stockerfichier(const QString &b, const QString &p);
    void effacerfichier(const QString &b, const QString &p);
    void apresstockage(const QString &b, const QString &p, bool vide);
    void refuserchoix();
    bool listerepertoireexterne();
    void listefichierexterne(const QString &classeur);
    // The audio buttons' captions of the source, and the sender of a received comment.
    void captionsource();
    void expediteur();
    // After a comment of the e-mail source was stored in the album.
    void apresreception();
    void construireAudio();
    void connecterAudio();
    void placeraudio();
    // Writes the chosen photo's `audio` flag (row by photo and binder; none: nothing).
    void ecrireaudio(const QString &photo, const QString &classeur, bool valeur);
    // The caption and layout of the chosen photo after a failed or cancelled change: what its
    // files are.
    void etataudio();
    // While a recording runs, the lists, the sources, the modes and QUITTER are disabled.
    void verrouiller(bool enregistrement);
    // With `comsaisie`: the binder and photo chosen in the photo-entry window are chosen here
    // and that photo is opened as if chosen with the mouse.
    void depuissaisie();

    QMap<QString, QLabel *> valeurs_;
    QStringList legendes_;
    Reception recevoir(courrier::BoiteAuxLettres &boite);
    QString verifiermessage(const courrier::Resume &resume, const QStringList &extensions,
                            CommentaireRecu &c);
    QString stockermessage(quint32 uid, const CommentaireRecu &c, const courrier::ResultatBoite &lu,
                           courrier::MessageLu &m, QSet<QString> &dossiers, Reception &b);
    bool classeurdelalbum(const QString &classeur);
    QSet<QString> commentairesenattente() const;
    bool photodelalbum(const QString &classeur, const QString &photo);
    bool recepencours_ = false;

    // The pointer on the lists; its `questionposee` is set by the unsaved-text question.
    PointeurListes pointeur_;
    int lignepressee_ = -1; // binder list row under the last press
    bool parQuitter_ = false;
    // The text file last reported unreadable (told once while it stays chosen).
    QString illisibleSignale_;
    bool enChargement_ = false;
    // The photo and binder a recording was started for.
    QString enregPhoto_, enregClasseur_;
};

// Registers the window in place of its placeholder.
void enregistrerFenetreTextcom();

} // namespace album::comments
