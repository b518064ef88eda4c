#pragma once
// The photo e-mail window `ENVOI` ("ENVOI PHOTOS"): one album photo, made smaller for mail,
// sent with its text and audio comments to one recipient, and the history of what was sent.
//
// Paths: the working file "tailcomp.jpg" (shared with the scanner window), the history
// `<prog>\ENVPHOTO\brivalon.mdb` (by edition) and the staging folder `<prog>\envoi` are all
// in the program folder, absolute: nothing depends on the current folder.
//
// The message goes out through the mail layer (`courrier::envoyer`, the settings of
// `courrier.ini`); a history row is written only after the server took the message.

#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace album {
class Grille;
class TexteRiche;
namespace son {
class MMControl;
class Mp3P;
} // namespace son
} // namespace album

namespace album::output {

// What the editions change in the window.
struct ProfilEnvoi {
    QString nomliste;     // "L_evenement", "L_pays", "L_classeur"
    QString legendeliste; // label over the first list
    QString champ;        // field of `photos` the first list shows
    QString ordreliste;   // ORDER BY of the listed photos (empty: the table's order)
    QString ordreapercu;  // ORDER BY of the preview query (empty: none)
    QString motnote;      // first word of the note
    QString aide;         // first help line
    QString legendetexte; // caption of the text comment box, before the name
    QStringList colonnes; // grid headings
    QList<int> largeurs;  // grid widths, twips
    // Lines 3 to 6 of the note from the photo's row (field name -> value).
    std::function<QStringList(const std::function<QVariant(const QString &)> &)> lignes;
};
const ProfilEnvoi &profilenvoi();

// The table statement of the history of the bound edition (no `audio` in the postcard one).
QString tableenvoi();
// `<prog>\ENVPHOTO` and `<prog>\ENVPHOTO\brivalon.mdb` (by edition), `<prog>\envoi`,
// `<prog>\tailcomp.jpg`.
QString dossierhisto();
QString basehisto();
QString dossierenvoi();
QString fichiertravail();

// The compression search: the first factor from 2 up whose file is not larger than
// `reference` bytes, given sizes strictly falling as the factor rises; 255 when even 255
// gives a larger file. `tailles` measures several factors at once (the window encodes them
// side by side), at most `parallele` a round. With an `estimation` (2..255) the first round
// measures around it, then the search gallops away from it until the answer is bracketed,
// then splits the bracket: a good estimate ends it in one round. Without one, the bracket
// 2..255 is split from the start (a bisection with `parallele` 1: about eight sizes).
using Tailles = std::function<QList<qint64>(const QList<int> &facteurs)>;
int recherchecompression(const Tailles &tailles, qint64 reference, int estimation = 0,
                         int parallele = 3);
int recherchecompression(const std::function<qint64(int)> &taille, qint64 reference);
// The search on a picture (grey pictures as one component): the factor and its JPEG bytes.
struct Compression {
    int facteur = 2;
    QByteArray octets;
};
Compression compresser(const Picture &image, qint64 reference);

// "Gamma=1,8" (the regional decimal symbol, no trailing zeros).
QString legendegamma(int valeur);
// The number picture of the attachment frame, "### ### ### ### ".
QString formattaille(double valeur);

class Envoi : public Fenetre {
    Q_OBJECT
public:
    explicit Envoi(QWidget *parent = nullptr);
    ~Envoi() override;

    // --- Controls: the event list and the message ----------------------------------------------
    QLabel *E_evenement = nullptr;
    QListWidget *L_evenement = nullptr; // L_pays, L_classeur by edition
    QLabel *E_fichier = nullptr;
    QListWidget *L_fichint = nullptr;
    QListWidget *L_fichier = nullptr;
    QScrollBar *A_fich = nullptr;
    ImageControl *L_miniat = nullptr;
    ImageControl *L_photo = nullptr;
    ImageControl *L_initial = nullptr;
    QGroupBox *F_redim = nullptr;
    QLabel *E_compress = nullptr;
    QScrollBar *A_compress = nullptr;
    QLabel *E_resize = nullptr;
    QScrollBar *A_resize = nullptr;
    QLabel *E_gamma = nullptr;
    QScrollBar *A_gamma = nullptr;
    QLabel *E_message = nullptr;
    TexteRiche *T_photo = nullptr;
    // --- Controls: the sending frame -------------------------------------------------------------
    QGroupBox *F_envoi = nullptr;
    QLabel *E_dest = nullptr;
    QComboBox *L_dest = nullptr;
    QLabel *E_mail = nullptr;
    QLineEdit *T_mail = nullptr;
    QPushButton *B_envoi = nullptr;
    QLabel *E_histo = nullptr;
    Grille *G_envoi = nullptr;
    QLabel *E_aide = nullptr;
    QPushButton *B_doc = nullptr;
    QPushButton *B_finenvoi = nullptr;
    // --- Controls: the attachment frame ----------------------------------------------------------
    QGroupBox *F_pjoint = nullptr;
    QCheckBox *C_photo = nullptr;
    QCheckBox *C_texte = nullptr;
    QCheckBox *C_audio = nullptr;
    TexteRiche *T_comment = nullptr;
    son::MMControl *M_audio = nullptr; // absent in the postcard edition
    QFrame *F_MP3 = nullptr;
    QToolButton *B_playmp3 = nullptr;
    QToolButton *B_pausemp3 = nullptr;
    QToolButton *B_stopmp3 = nullptr;
    son::Mp3P *P_Mp3 = nullptr;

    dao::Data D_photo;
    dao::Data D_envoi;

    // --- Window state -----------------------------------------------------------------------
    bool initencours = false;
    QString texteprec;
    qint64 tailleorig = 0;
    double rapredim = 1.0;
    long long largredim = 0, hautredim = 0;
    QString lignetexte, ligneaudio;
    QString fichchoisi, repchoisi, extaudio;
    bool pausemp3 = false;
    // The chosen photo's row as it was when chosen: the note is built from it.
    QMap<QString, QVariant> lignechoisie;
    // The note as the window wrote it (the user cannot change it).
    QString notefixe;

    // --- Handlers ---------------------------------------------------------------------------
    void L_evenement_Click();
    void A_fich_Change();
    void L_fichier_MouseMove(int y);
    void L_fichier_MouseDown();
    void L_fichier_MouseUp();
    void A_compress_Change();
    void A_resize_Change();
    void A_resize_Scroll(int valeur);
    void A_gamma_Change(int valeur);
    void L_dest_Click();
    void B_envoi_Click();
    void B_finenvoi_Click();
    void B_doc_Click();
    void C_texte_Click();
    void C_audio_Click();
    void B_playmp3_Click();
    void B_pausemp3_Click();
    void B_stopmp3_Click();
    void M_audio_PlayClick();
    void M_audio_PauseClick();
    void M_audio_StopClick();

    // --- Procedures -------------------------------------------------------------------------
    void createnvoi();
    void grillehisto();
    void listedest();
    void listefichier();
    void tailleminiat();
    void taillephoto();
    void initenvoi();
    bool initphoto();
    void modiftaille();
    void affichmessage();
    void affichpj();
    void initwave();
    void initmp3();
    void autorwav(bool play, bool pause, bool stop);
    void autmp3(bool play, bool pause, bool stop);
    // Stops and closes both previews.
    void arretaudio();

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void construire();
    void construirePhoto();
    void construireEnvoi();
    void construirePj();
    void connecter();
    void ouvrirhisto();
    QString legendecompress() const;
    long long tailleko() const;
    QVariant champ(const QString &nom) const;
    void rangfichier(int y, bool bouton);
    void restaurernote();
    // `causeIci`: the cause is the message itself (address, photo), not the mail settings.
    bool echecenvoi(const QString &raison, bool causeIci = false);
    bool souris_ = false; // the button is held on the photo list
};

void enregistrerFenetreEnvoi();

} // namespace album::output
