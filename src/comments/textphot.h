#pragma once
// The viewer-side comment window `TEXTPHOT` (`TEXTCART` in the postcard edition, `TEXTMAR` in
// the wedding edition): a person viewing an album writes comments of his own on its photos,
// text and sound, kept in the comment tree of his program folder and on a comments diskette
// (arbrevisu.h), sends them to the album's owner by e-mail, or burns them on a comments disc
// with the burn panel the disc library attaches.
//
// While the burn panel is shown (`panneaugravure`) every comment handler does nothing.

#include "comments/cadreaudio.h"
#include "comments/editeur.h"
#include "comments/fenetrecom.h"
#include "comments/sonitem.h"
#include "platform/controleimage/controleimage.h"
#include "platform/courrier/courrier.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"

#include <QMap>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace album::comments {

class Textphot;

// The disc library's part: called once while the window loads, after its controls exist and
// before the comment address is read. It makes the burn panel `F_gravure`, connects
// "GRAVER LE CD DE COMMENTAIRES" (`B_grav`), searches the burners and sets `graveurtrouve`;
// it sets `panneaugravure` while its panel is shown. Without it no burner is ever found.
using AttachePanneau = std::function<void(Textphot &)>;
void enregistrerPanneauGravure(AttachePanneau attache);

// The comment message of the photo <p> of the binder <b>: to `adresse`, the subject of the
// kind, the six note lines the owner's window reads, the comment file of the viewer's tree
// (`ext` ".rtf", ".wav" or ".mp3") attached.
courrier::Message messagecommentaire(const QString &adresse, const QString &b, const QString &p,
                                     const QString &ext, bool audio);

// Where a thumbnail is shown while the button is held: its longer side 2000 twips, centred
// about (3190, 5815) (pure; sizes in pixels).
QRectF placeminiaturevisu(int largeur, int hauteur);

class Textphot : public Fenetre {
    Q_OBJECT
public:
    explicit Textphot(QWidget *parent = nullptr);
    ~Textphot() override;

    // --- Controls ---------------------------------------------------------------------------
    QLabel *E_repertoire = nullptr;
    QListWidget *L_repertoire = nullptr;
    QLabel *E_fichier = nullptr;
    QListWidget *L_fichier = nullptr;
    QGroupBox *F_comment = nullptr; // the modes; absent in the postcard edition
    QRadioButton *O_texte = nullptr;
    QRadioButton *O_audio = nullptr;
    QGroupBox *F_texte = nullptr;
    QRadioButton *O_cdrom = nullptr;
    QRadioButton *O_disque = nullptr;
    QRadioButton *O_disket = nullptr;
    QPushButton *B_supp = nullptr;
    QPushButton *B_mail = nullptr;
    QPushButton *B_grav = nullptr;
    QLabel *E_mail = nullptr;
    QLabel *T_format = nullptr;
    QLabel *E_couleur = nullptr;
    QLabel *E_textecdr = nullptr;
    QLabel *E_audiocdr = nullptr; // absent without audio
    ImageControl *L_photo = nullptr;
    QLabel *E_text = nullptr;
    BoiteTexte *T_texte = nullptr;
    TexteRiche *T_clpbd = nullptr;
    QGroupBox *F_traitext = nullptr;
    QPushButton *B_okperson = nullptr;
    QPushButton *B_police = nullptr;
    QPushButton *B_couper = nullptr;
    QPushButton *B_copier = nullptr;
    QPushButton *B_coller = nullptr;
    CadreAudio *F_audio = nullptr; // absent without audio
    QLabel *E_audio = nullptr;
    QPushButton *B_doc = nullptr;
    QPushButton *B_finperson = nullptr;
    QWidget *F_gravure = nullptr; // the burn panel, when the disc library attached one
    dao::Data D_person;
    EditeurTexte *editeur = nullptr;

    QLabel *valeur(const QString &champ) const { return valeurs_.value(champ.toLower()); }

    // --- Window state -----------------------------------------------------------------------
    QString racinedisquette;
    QString adressemail;
    bool panneaugravure = false;
    bool graveurtrouve = false;
    bool modeaudio = false;
    bool photoaffichee = false;
    bool annulchoix = false;
    bool listeappuyee = false;
    QString photocourante;
    QString classeurcourant;
    QString motif = QStringLiteral("*.rtf");
    // The text shown could not be read: nothing is stored over it.
    bool texteillisible = false;
    IdentAudio ident;

    // --- Events -----------------------------------------------------------------------------
    void O_cdrom_Click();
    void O_disque_Click();
    void O_disket_Click();
    void O_texte_Click();
    void O_audio_Click();
    void L_repertoire_Click();
    void L_fichier_MouseDown();
    void L_fichier_MouseMove();
    void L_fichier_MouseUp();
    void B_okperson_Click();
    void B_supp_Click();
    void B_mail_Click();
    void B_finperson_Click();
    void B_doc_Click();
    void B_enregaudio_Click();
    void B_ouvriraudio_Click();
    void B_ecoutaudio_Click();
    void B_supaudio_Click();
    void B_playmp3_Click();
    void B_pausemp3_Click();
    void B_stopmp3_Click();
    // Virtual: the wedding's window ends a recording on the bar's completion and Stop.
    virtual void M_audio_Done(int code);
    void M_audio_PlayClick();
    void M_audio_PauseClick();
    virtual void M_audio_StopClick();
    void M_audio_RecordClick();
    void P_Mp3_PositionChange(qint32 position, qint32 longueur);

    // --- Procedures -------------------------------------------------------------------------
    void identdisket();
    void listerepertoire();
    void listefichier();
    void infophoto();
    // The photo's row and, unless `relireTexte` is false, its text read again.
    void bdphoto(bool relireTexte = true);
    void affichphoto();
    void effacement();
    void veriftexte();
    void affichtexte();
    void texte();
    void supfichcom();
    void rechmail();
    void autsupmail(bool supp, bool mail, bool etiquette, bool grav);
    void envoimail();
    void identaudio();
    void identaudioenr();

    // --- Helpers ----------------------------------------------------------------------------
    QString source() const; // "CDRom", "Disque" or "Disquette"
    QString classeur() const;
    QString photo() const;
    // The folder of the chosen binder's comments in the chosen source (the album disc's
    // comment folder of the kind for "CDRom").
    QString dossiersource(const QString &genre) const;
    // The diskette's folder of the chosen binder, or empty when there is no diskette.
    QString dossierdisquette() const;
    void choisiroption(QRadioButton *o);
    static void selectionner(QListWidget *liste, const QString &texte);

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

    // The second press of "ENREGISTREMENT MICROPHONE": ends the recording and puts it in place
    // in the tree and on the diskette for the photo it was started for, then gives the lists
    // back and enables the four buttons (bar hidden). True when the sound is in place.
    bool finirenregistrement();

private:
    void construire();
    void construireListes();
    void construireInfos();
    void construireDroite();
    void construireAudio();
    void connecter();
    void connecterAudio();
    void couleurstatut(const QColor &fond, const QString &texte);
    void reinitsource();
    void ajoutfichier(const QString &dossier);
    bool trouverligne(dao::Recordset &rs);
    void restaurerlistes();
    void apresmodification(); // the sending buttons after a comment was stored
    bool ecriretexte(const QString &dossier);
    void verrouenreg(bool enreg); // the lists, options and QUITTER wait during a recording
    void disposer(bool copie, bool enreg, bool ecout, bool sup, bool barre, int hautBarre,
                  int largeurEnreg = 5100, int largeurEcout = 5100);
    void placeraudio();

    QMap<QString, QLabel *> valeurs_;
    // The pointer on the lists; its `questionposee` is set by the unsaved-text question.
    PointeurListes pointeur_;
    QString illisibleSignale_;
    QString enregPhoto_, enregClasseur_;
};

// Registers the viewer-side comment window of the bound edition (TEXTPHOT, TEXTCART, TEXTMAR).
void enregistrerFenetreTextphot();

} // namespace album::comments
