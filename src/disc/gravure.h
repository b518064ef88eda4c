#pragma once
// The album-disc window `GRAVURE`: burns the album onto a CD or DVD that another computer
// opens in the viewer of its edition: the album folder tree, the album marker at the disc's
// root, the program's installation archive and, when the owner allows it, the address file
// naming where viewers may send comments. The photo edition also offers to add a postcard
// album found on a fixed drive, as a second album with its own marker.
//
// The burn session (session.h) runs with this window's seven button groups.

#include "disc/session.h"
#include "platform/dialoguecommun/dialoguecommun.h"
#include "platform/dialogues/fenetre.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace album::disc {

// What the album disc differs by between the editions.
struct ProfilGravure {
    QStringList dossiers;        // album folders, in the order they go on the disc
    QStringList manuels;         // files of the album folder put in \A\ .
    QString logiciel;            // "brivalon" in "logiciel brivalon" of the information text
    QString preparation;         // capacity test's preparation text
    QString capacite;            // capacity message, first line
    QString besoin;              // capacity message, need label
    bool legendeversion = false; // caption "... Version v du date" (postcard, wedding)
    bool adresseexige = false;   // the address box is unticked whenever the address is empty
    bool deuxiemealbum = false;  // a postcard album may join the disc
    QString ecriture;            // writing label of the progress
};
const ProfilGravure &profilgravure();

// The archive the user must point to: its path's last 12 characters, in lower case.
inline const QString ArchiveInstallation = QStringLiteral("brivalon.zip");
// Whether a chosen path is the installation archive (only its last 12 characters count).
bool estArchive(const QString &chemin);
// Whether a postcard album's name can sit beside the album `nomalbum` on one disc: a single
// valid name, not the album's own in any case (the folders would merge).
bool nomcartAdmis(const QString &nomcart, const QString &nomalbum);

class Gravure;

// The session of the window: its seven groups, the index as burner number, a blank disc
// leading to the archive step.
class SessionAlbum : public SessionGravure {
public:
    SessionAlbum(Gravure &fenetre, QWidget *hote);

protected:
    void autorbouton(const LigneBoutons &ligne) override;
    int numeroGraveur(int index) const override { return index; }
    void disqueVierge() override;
    bool racineVideVierge() const override { return true; }
    void avantAnnuler() override;
    QString libelleEcriture() const override;
    QString messageReussite() const override;

private:
    Gravure &f_;
};

class Gravure : public Fenetre {
    Q_OBJECT
public:
    explicit Gravure(QWidget *parent = nullptr);
    ~Gravure() override;

    // --- Controls beyond the session's --------------------------------------------------------
    QLabel *E_info = nullptr;
    QLabel *E_mail = nullptr;
    QLineEdit *T_mail = nullptr;
    QCheckBox *C_mail = nullptr;
    QPushButton *B_zip = nullptr;
    QPushButton *B_doc = nullptr;
    QGroupBox *F_gravure = nullptr;
    CommonDialog U_dialog;
    SessionAlbum *session = nullptr;

    // --- Window variables ----------------------------------------------------------------------
    QString fichzip;
    bool zipfaux = false;
    qint64 tailleimage = 0;
    bool deuxalbums = false;
    QString unitecart;
    QString nomcart;
    QString versioncart;

    // --- Procedures ----------------------------------------------------------------------------
    void dimensionecran();
    // The information text: eight lines, the two-album text when `deux`.
    QString texteinfo(bool deux) const;
    // The archive dialog. False when the user cancelled (nothing is changed).
    bool ouvrirzip();
    void imagalbum();
    void imagtot();
    // The photo edition's search for a postcard album on a fixed drive, and its question.
    void chercherCartes();
    // The album's marker and database and the accepted archive exist; otherwise the box
    // naming the first one missing, and false.
    bool essentielsPresents();

    // --- Events --------------------------------------------------------------------------------
    void B_zip_Click();
    void C_mail_Click();
    void T_mail_Change();
    void B_fingravure_Click();
    void B_doc_Click();

    // The album's paths: marker X:\classbv\apphotos.txt, album folder X:\A.
    QString marqueur() const;
    QString dossieralbum() const;

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    void construire();
    bool adresseAGraver() const;
    void remplirAlbum();
};

// Registers `GRAVURE` and attaches the burn panel to the comment window of the bound edition.
void enregistrerFenetresDisque();

} // namespace album::disc
