#pragma once
// The start window `DEPART`: the whole start-up runs in its load (two roads: the album disc is
// handed to the viewer's welcome window, the album on a fixed drive gets the function menu),
// then it stays loaded as the hub of the program, its function list `L_fonction` opening the
// windows of the other subsystems.

#include "platform/base/erreurs.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"
#include "shared/basealbum.h"
#include "shared/paramedition.h"

#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace album::start {

class Depart : public Fenetre {
    Q_OBJECT
public:
    explicit Depart(QWidget *parent = nullptr);
    ~Depart() override;
    // Whether the start-up has read the album's marker (step 31): a file missing before that
    // is the program's configuration, after it the album disc's.
    bool marqueurlu() const { return marqueurlu_; }

    // Controls, named as the system names them.
    QLabel *E_depart = nullptr;        // unit\album, version, how to change it
    QLabel *E_struct = nullptr;        // how to create or change an album
    QLabel *E_cdrom = nullptr;         // how to use an album disc
    QListWidget *L_fonction = nullptr; // the function menu
    // Working lists of file and folder names the procedures read; never shown.
    QListWidget *R_fichier = nullptr;
    QListWidget *R_repertoire = nullptr;
    // The data control bound to the album database when needed.
    dao::Data D_photos;

    // Points the directory readers at a folder and returns what they list: the files matching
    // "*.*" (resp. the sub-folders as full paths `<dossier>\<name>`). Failures pass on.
    QStringList listerFichiers(const QString &dossier);
    QStringList listerDossiers(const QString &dossier);

    // The click on an entry of the function list: the entry the user clicked, whatever the
    // list's current row became meanwhile (an activation between press and release clears
    // it); without one, the current entry (tests select a row first).
    void L_fonction_Click(QListWidgetItem *cliquee = nullptr);
    // Procedures of the start window.
    void testrep();
    void envphoto();
    void remettrebase();
    void identcdrom();
    void creatcol(const QString &column);
    void creatrep(const QString &column);
    void transferer();
    // Before the backup goes to a unit that holds no album database yet: true when the backup
    // on C: exists, otherwise says why nothing can be transferred.
    bool sauvegardetransferable();
    // Steps 24 and 28 again for the text `E_depart` holds now: the label grows to show every
    // line (the structure window gives it six), never below its designed height, and the labels,
    // the list and the window's height follow.
    void placerEtiquettes();

    // Number of the step the start-up stopped at when a failure of an unhandled kind stopped
    // it (0 when it ran to its end or took another road). For the tests and the log.
    int etapeArret() const { return etapeArret_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Paint() override;
    // The close box: refused while a burn runs (the program would end under it).
    void Form_Unload(int &cancel) override;
    bool event(QEvent *e) override;
    void cadreRecu(const QMargins &bords) override;

private:
    // How a step of the start-up hands over: the next step to run, or the end of the start-up.
    static constexpr int FinDemarrage = 0;
    void demarrer();
    bool etapesSansGestion();
    int etape(int numero);
    int echecEtape(int numero, const Erreur &e);
    bool cheminsIntrouvables();
    void etape11();
    void etape17();
    void etape18();
    void etape19();
    void etape22a24();
    bool etape25();
    void etape26();
    void messageAlbumAbsent();
    // After the marker: whether the album's database reads whole; the user is told when not.
    void verifierbase();
    // What the user can do about an album database damaged or missing (`etat`).
    void messageBase(basealbum::EtatBase etat);
    // False, after saying so, when the entry's window works on the album database and that
    // database does not read whole.
    bool baseprete(const EntreeMenu &e);
    void etape28();
    void etape29();
    void messageUnitePleine(qint64 octets);
    void messageUniteProtegee();
    void configalbumtrouve();
    void etape30();
    void etape33();
    void etape34();
    void messageAucunAlbum();
    void ouvrir(const QString &fenetre);
    bool controler(int index);
    void cliquer(int index);
    // "Disque non prêt", naming the album's unit.
    void uniteNonPrete();
    // False, after saying so, when the entry's window writes into the album and the album's
    // unit is write-protected.
    bool ecriturePossible(const EntreeMenu &e);

    int etapeArret_ = 0;
    // The two retry counters of the start-up's failure handling and the restarts at step 20.
    int essaisCdrom_ = 0;
    int essaisStockage_ = 0;
    int reprises_ = 0;
    bool marqueurlu_ = false;
    // The album's removable unit does not hold its folder (another key, a new empty one, no
    // key): its marker is read from the program folder's copy and nothing is written on the
    // unit.
    bool horsunite_ = false;
    // The album's removable unit does not hold its database: the start-up reaches the menu
    // without touching it (manuals, columns, attributes), so that the backup can be
    // transferred or the right unit put in place.
    bool absente_ = false;
    // The album's unit takes no write (a write-protected key or card): the album is read as
    // it is, and the entries that would write into it say so.
    bool protege_ = false;
    // The album's database is damaged or missing: the start-up leaves it untouched (attributes,
    // columns) and reaches the menu, whose entries that need it say so.
    bool baseinutilisable_ = false;
    // The album the program last worked on, noted before the known albums' refresh replaces
    // the live configuration: with no album found it is the one restored.
    QString dernier_;
};

// Shared procedures of the menu, acting on the loaded start window (loading it when needed).
// `listefonction` fills the function list for the edition and sets `E_depart`; `verifalbum`
// sets albumcourant.albumvide, showing "ALBUM VIDE" when table photos has no row.
void listefonction();
void verifalbum();

// Registers the real start window in the window registry in place of its placeholder.
void enregistrerDepart();

} // namespace album::start
