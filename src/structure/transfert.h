#pragma once
// The recovery window `Transfert` (photo edition): rebuilds the current album on its storage
// unit from an album disc of the same album. The disc's database takes the place of the
// album's, the user drops the persons he does not keep, and the recovery keeps the photos that
// show at least one kept person and copies their files, voices and identity pictures from the
// disc.
//
// Everything read from the disc is outside input: album, binder, file, voice and identity
// names must each be one single file or folder name (start::nomalbumvalide); a row or person
// naming anything else is skipped and counted in the closing report, so nothing is ever
// written outside the album folder.
//
// The album's own database is saved in the program folder before the disc's copy is put in
// its place, and put back whenever the window is left without a completed recovery.

#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QFontMetrics;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace album::structure {

// An album block drawn on the window: three lines and the left edge, in twips from the
// column's left, at which every line starts so that the widest is centred in the column.
struct BlocAlbum {
    QStringList lignes;
    int gauche = 0;
};
// Column width of a block, and the offset of the current album's column, twips.
inline constexpr int LargeurColonneBloc = 4290;
inline constexpr int EcartColonnesBloc = 4690;
// The block of an album: "ALBUM PHOTOS", "DE " title, "Version " version " du " date; `mesure`
// gives a text's width in whole twips.
BlocAlbum blocAlbum(const QString &titre, const QString &version, const QString &date,
                    const std::function<int(const QString &)> &mesure);

class Transfert : public Fenetre {
    Q_OBJECT
public:
    explicit Transfert(QWidget *parent = nullptr);
    ~Transfert() override;

    // --- Controls, named as the system names them -----------------------------------------
    QLabel *E_cdrom = nullptr;
    QLabel *E_vers = nullptr;
    QLabel *E_idstock = nullptr;
    QListWidget *L_person = nullptr;
    QPushButton *B_person = nullptr;
    QPushButton *B_sup = nullptr;
    QPushButton *B_annul = nullptr;
    QPushButton *B_recup = nullptr;
    QPushButton *B_doc = nullptr;
    QPushButton *B_fin = nullptr;
    QLabel *E_prog = nullptr;
    QProgressBar *P_recup = nullptr;
    // Working lists of folder and file names the procedures read; never shown.
    QListWidget *R_repertoire = nullptr;
    QListWidget *R_fichier = nullptr;
    dao::Data D_cdrom; // the working copy of the disc's database, <prog>\tempalb.mdb
    dao::Data D_stock; // the database of the album being rebuilt
    dao::Data D_recup;

    // --- Working state (lives as long as the window) --------------------------------------
    QString unitetr;        // storage unit of the album being rebuilt, "X:"
    bool recupinit = false; // the first activation prepared the window
    int nbtransf = 0;       // rows of the rebuilt table photos
    int nblignes = 0;       // disc rows processed by tablephotos
    // Names read from the disc that are not one single name (rows and persons skipped), and
    // file operations that failed for another reason than a file missing on the disc.
    int nbrefuses = 0;
    int nbechecs = 0;
    // The recovery ran to its end, database work included.
    bool recupfaite = false;

    // Called after every change of the progress text or bar (label, value, maximum): the
    // recovery never lets the message loop run, so this is how a caller follows it.
    std::function<void(const QString &texte, int valeur, int maximum)> suiviProgression;
    // Called with the text each time the progress is painted during a recovery (tests).
    std::function<void(const QString &texte)> suiviPeinture;

    // --- Events -----------------------------------------------------------------------------
    void L_person_Click();
    void B_sup_Click();
    void B_annul_Click();
    void B_person_Click();
    void B_doc_Click();
    void B_fin_Click();
    void B_recup_Click();

    // --- Procedures -------------------------------------------------------------------------
    void identunite();
    void rechunite(QChar lettre);
    // The preparation of the first activation; false when the window was unloaded.
    bool preparer();
    void creatcoltransf(const QString &colonne);
    bool basesure(const QString &copie);
    void defstock();
    void listeperson();
    void tableperson();
    // Appends to `resultat` each name of `liste` that is kept and is not `soi`, with a comma.
    static void extract(const QString &liste, const QSet<QString> &gardes, const QString &soi,
                        QString &resultat);
    void tablephotos();
    void suprepvia(const QString &dossier, const QString &unite);
    void suprep(const QString &dossier, const QString &unite);
    void creatrep(const QString &dossier, const QString &unite);
    void copiefichiers();
    void copierep(const QString &dossier, const QString &unite);
    void copieaudio(const QString &unite);
    void transfvi();

    // Paths the window works with.
    static QString cheminTempalb();  // <prog>\tempalb.mdb
    static QString cheminAlbumtr();  // <prog>\albumtr.mdb, the album's own database kept aside
    QString cheminBaseStock() const; // unitetr\nomalbumtr\donnees\nombdtr
    // The two album blocks as drawn (empty until the preparation read the markers).
    const BlocAlbum &blocCdrom() const { return blocCd_; }
    const BlocAlbum &blocStock() const { return blocTr_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Paint() override;
    void Form_Unload(int &cancel) override;

private:
    void construire();
    void connecter();
    void placerCorrige();
    bool lireMarqueurCdrom();
    bool preparerBases();
    void quitter();
    void restaurerBase();
    // Progress text and bar: set, painted (peindreProgression), reported to
    // `suiviProgression`.
    void afficherProg(const QString &texte);
    // Paints the step's text and bar now: at once for a new step, else at most every
    // IntervallePeintureMs.
    void peindreProgression(bool nouvelleEtape);
    void progression(int valeur, int maximum = -1);
    void signalerProgression();
    // The recovery's steps after the user's go-ahead, and its database work at the end.
    void etapesRecuperation();
    void finBases();
    void compteRendu();
    // Copies one disc file to a target and gives it normal attributes. False when the source
    // is missing on the disc (no failure); any other failure is counted in `nbechecs`.
    bool copierFichier(const QString &source, const QString &cible);
    // The album folder on a unit: `<unite>\<nomalbumtr>`; the disc's album folder.
    static QString dossierAlbum(const QString &unite);
    static QString dossierCdrom();
    // The units the file steps run on: unitetr, then C: when the backup is on (never twice
    // when the storage unit is C: itself).
    QStringList unites() const;

    BlocAlbum blocCd_, blocTr_;
    bool basesauvee_ = false; // the album's own database is kept aside in albumtr.mdb
    bool entamee_ = false;    // the album's files began to be replaced: never put back
    // Binder and file of the row copiefichiers stands on (copierep and copieaudio read them).
    QString repcourant_, fichcourant_;
    // When the progress was last painted (peindreProgression).
    static constexpr qint64 IntervallePeintureMs = 40;
    QElapsedTimer peinture_;
};

// Registers the recovery window in the window registry in place of its placeholder.
void enregistrerFenetreTransfert();

} // namespace album::structure
