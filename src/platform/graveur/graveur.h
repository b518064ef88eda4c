#pragma once
// The CD/DVD burning control, image half: the disc image is described with the control's own
// operations (`ClearAll`, `CreateDir`, `InsertFile`, `InsertDir`), laid out by `Prepare` and
// measured by `ImageSize`, as the album windows drive it. The layout is libisofs's: ISO 9660
// level 3 (files beyond 4 GiB stay whole), Joliet names for Windows readers and Rock Ridge
// names for Linux readers, so an album disc reads the same on both.
//
// - Destination paths are image paths: `\` is the root, `\album\photos` (or with a trailing
//   `\`, or `/` as separator) a folder under it. Missing folders on the way are created.
// - Sources are system paths (`X:\album\photos`, through fichiers::hote) or host paths.
// - Names on the image: a created folder or an inserted file keeps the name as the caller wrote
//   it (the last component of the path given to InsertFile); the content of an inserted folder
//   keeps the names found on disk. The names the caller writes match without regard to case,
//   as a Windows reader sees them: a folder inserted where one exists merges with it, a file
//   replaces the file of that name. The content of a folder from disk keeps its exact names
//   (two names differing only in case are two entries, as Rock Ridge keeps them). Hidden
//   entries (dot names) of an inserted folder are left out, as the system's listings leave
//   them out.
// - Symbolic links are never followed out of the album: a link to a file inside the bound
//   (`LimiteLiens`) goes on the disc as that file's content; a link to a folder, to nothing, or
//   to anything outside the bound is left off and listed in nomsRefuses(), so that the window
//   can tell the user before burning. A disc never carries a link: the other computer could
//   not follow it.
// - The operations answer true when the entry went into the image. A missing source, an
//   unusable name or a file where a folder is wanted is left off and answers false; the
//   callers do not examine it (what cannot be found is left off the disc without a message).
// - Sizes are 64-bit: a DVD image is beyond 2^31 bytes. Nothing is written to measure.
//
// Talking to libisofs (graveur_iso.cpp) is separate from reading its answers (the pure
// functions below), which tests check by tables.

#include "platform/base/erreurs.h"
#include "platform/graveur/graveur_lecteur.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace album::graveur {

// Bytes of one image block.
constexpr qint64 octetsBloc = 2048;

// One entry of the image description: a folder, or a file with its host path.
struct NoeudImage {
    QString nom;    // name on the image; empty for the root
    QString source; // host path of a file's content; empty for a folder
    bool dossier = true;
    std::vector<std::unique_ptr<NoeudImage>> enfants; // folders only, in insertion order

    // The child of that name: the exact name first, else one differing only in case;
    // nullptr when none.
    NoeudImage *enfant(const QString &nomEnfant) const;
    // The child of exactly that name; nullptr when none.
    NoeudImage *enfantExact(const QString &nomEnfant) const;
    // Adds a child (whose name no child has yet) and returns it.
    NoeudImage *ajouter(std::unique_ptr<NoeudImage> noeud);
    // Drops every child.
    void vider();
    // Number of files below this folder, and of folders (this one excluded).
    qint64 nombreFichiers() const;
    qint64 nombreDossiers() const;

private:
    QMultiHash<QString, std::size_t> index_; // case-folded name -> positions in enfants
};

// --- Pure interpretation ------------------------------------------------------------------

// The components of an image path (`\`, `\a\b`, `a/b\`): doubled and trailing separators
// dropped. A component that is `.` or `..`, blank, or holds a control character or `:`, gives
// no path (nullopt).
std::optional<QStringList> composantsImage(const QString &chemin);
// Whether a name can be an entry of the image (same rules as a component).
bool nomImageValide(const QString &nom);
// Blocks of an image of that many bytes, a partial last block counting whole. A negative
// size (a failure of the layout) throws Erreur(Autre).
qint64 blocsImage(qint64 octets);
// Failure kind of a libisofs error code (negative): missing file, access refused, name taken,
// memory, anything else.
TypeErreur typeErreurIso(int code);

// --- Burning, pure interpretation -----------------------------------------------------------

// `DiscIs` of a libburn media profile: 0 no disc, 1 CD-ROM, 2 CD-R, 3 CD-RW, 4 and above the
// DVD kinds; BD and `stdio:` files count as DVDs. Unknown profiles count as a DVD (4).
int typeDisque(int profil);
// Whether a profile is overwritable media that libburn reports blank whatever it holds
// (DVD+RW, DVD-RAM, BD-RE, DVD-RW restricted overwrite, stdio files).
bool profilReinscriptible(int profil);
// `State` of a libburn drive status: 1 writing, 2 erasing or formatting, 4 closing, 0
// otherwise (idle, starting); `verification` gives 9 whatever the drive says.
int etatGraveur(int statutLibburn, bool verification);
// The speed a drive settles on when asked `demandee` KB/s: the highest of `vitesses` at most
// that, else the lowest; the request itself when the drive lists none.
int vitesseRetenue(const std::vector<int> &vitesses, int demandee);
// Write speeds offered by a `stdio:` pseudo-drive (a file has no speed of its own): the DVD
// speeds 4x, 8x and 16x, KB/s.
const std::vector<int> &vitessesPseudo();
// Display name of a burner: "<device>,<letter>: <vendor> <product> <revision>", the letter
// "-" when the disc is mounted on no drive of the map. A comma in the device is shown as "_"
// so that the first comma stays the letter's.
QString nomGraveur(const QString &device, QChar lettre, const QString &vendeur,
                   const QString &produit, const QString &revision);
// The pseudo-drive addresses of `$ALBUMKIT_GRAVEURS`: `stdio:` addresses separated by `;` or
// new lines; anything else is left out.
QStringList adressesPseudo(const QString &valeur);

// What the first 64 KiB of overwritable media (or of a file) hold: nothing but zeros (or
// nothing could be read), an ISO 9660 file system (its descriptor at block 16), or anything
// else (another file system, data): written, not blank.
enum class ContenuDebut { Vide, Iso9660, Inconnu };
ContenuDebut contenuDebut(QByteArrayView octets);
// What a disc is, from libburn's status (`burn_disc_status`), whether its medium is
// overwritable (libburn reports those blank: their first blocks tell), what they hold, and
// whether a root was read. A disc libburn reports written whose root cannot be read is
// Illisible, never Vierge.
RacineDisque::Etat etatRacine(int statutLibburn, bool reinscriptible, ContenuDebut debut,
                              bool racineLue);

// --- Burners ------------------------------------------------------------------------------

using Lecteurs = std::vector<std::shared_ptr<Lecteur>>;
// The burners of this machine: the optical drives libburn finds, named with the drive-map
// letter where their disc is mounted, then the pseudo-drives of `$ALBUMKIT_GRAVEURS`; none
// when libburn cannot be opened (not installed).
Lecteurs lecteursSysteme();
// One libburn burner (an optical drive's address, or `stdio:<file>`) under that name; it
// does not open when libburn cannot be.
std::shared_ptr<Lecteur> lecteurLibburn(const QString &adresse, const QString &nom);

// --- The control ------------------------------------------------------------------------

class Graveur : public QObject {
    Q_OBJECT
public:
    Graveur();
    ~Graveur();
    Graveur(const Graveur &) = delete;
    Graveur &operator=(const Graveur &) = delete;

    // Volume label of the disc (at most 32 characters are kept); empty: libisofs's default.
    QString VolumeId;
    // Joliet names (Windows readers); on by default, as the system sets it before any burn.
    bool JolietFS = true;
    // The folder (system path) links may lead into: the album's folder. Empty: the folder an
    // InsertDir inserts, or the folder of the file an InsertFile inserts.
    QString LimiteLiens;

    // Empties the image and the list of what was left off. The size of the last Prepare stays
    // until the next one.
    void ClearAll();
    // Adds an empty folder `nom` in the image folder `destination`.
    bool CreateDir(const QString &destination, const QString &nom);
    // Adds one file into the image folder `destination`, under its own name.
    bool InsertFile(const QString &destination, const QString &fichier);
    // Adds the files of `dossier` matching `motif` ("*.*", "*.jpg;*.bmp", as
    // fichiers::correspond) into the image folder `destination`, and with `recursif` its
    // sub-folders with their files; `cheminSauve` puts them under the source's own path (its
    // folders after the drive) inside `destination` instead of directly in it.
    // The content keeps the names found on disk exactly: two names differing only in case
    // are both kept (Rock Ridge) with their own contents. A name that cannot go on the disc
    // (control character, `:`, `\`, not UTF-8, beyond 255 bytes) and a link that may not be
    // followed (see above) are left off and make the answer false; nomsRefuses() has them.
    bool InsertDir(const QString &destination, const QString &dossier, const QString &motif,
                   bool recursif, bool cheminSauve);
    // Host paths of the album's entries left off since the last ClearAll: names no disc can
    // carry, links that may not be followed (InsertFile and InsertDir), files the last
    // Prepare could not lay out. A source that is simply missing is not listed.
    const QStringList &nomsRefuses() const { return refuses_; }
    // Lays out the image described and keeps its size; nothing is written. A file that is
    // gone since it was inserted is left off and listed in nomsRefuses(). A failure of the
    // layout throws Erreur.
    void Prepare();
    // Size of the image laid out by the last Prepare (or written by the last Burn: every
    // block it writes), in blocks of 2048 bytes; 0 before any.
    qint64 ImageSize() const { return blocs_; }

    // Writes the image of the description to a file (a disc image for a `stdio:` drive or for
    // reading back), laying it out as Prepare does. Returns the bytes written.
    qint64 ecrireImage(const QString &fichierIso);

    // The description, for checks.
    const NoeudImage &racine() const { return racine_; }

    // --- Burners and discs (graveur_gravure.cpp). Burners are those of `fabriqueLecteurs`
    // when a test set it, else lecteursSysteme(), listed on first use. Burning and erasing run
    // on a thread of the burner's; a GUI-thread timer follows them and the end events are
    // queued on the GUI thread, so nothing here blocks the event loop.
    int DeviceCount();
    QString DeviceName(int DeviceId);
    // Grabs that burner (releasing the current one); false when it cannot be opened.
    bool SelectDevice(int DeviceId);
    bool TestUnitReady();
    int DiscIs();
    int MaxWriteSpeed();
    void SetDeviceSpeed(int ReadSpeed, int WriteSpeed);
    int WriteSpeed();
    bool Erasable();
    // Starts erasing the disc (quick or full; overwritable media and files have the first
    // blocks of their file system wiped either way). Its end comes as OnEraseDone; an erase
    // that cannot start ends there too, with Failed true.
    bool EraseDisc(bool QuickErase);
    qint64 FreeBlocksOnDisc();
    // Opens the tray; the burner is let go and chosen again (SelectDevice) before any use.
    bool EjectMedium();
    // Starts burning the described image on the current burner. Its end comes as
    // OnWriteDone; a burn that cannot start ends there too, with Failed true.
    bool Burn();
    int State() const;
    qint64 BlocksWritten() const;
    qint64 VerifyProgress() const;
    // Whether a burn or an erase runs.
    bool occupe() const;
    // The root of the disc in the current burner, read through the burner (not through a
    // mounted folder), so that a disc the desktop has not mounted is seen as it is.
    RacineDisque racineDisque();

    // Test hooks: the burners listed instead of this machine's, and the interval (ms) of the
    // timer following a burn or an erase.
    static inline std::function<Lecteurs()> fabriqueLecteurs;
    static inline int intervalleSuivi = 100;
    // The sonames libisofs and libburn are opened from when first needed (each once per
    // process); a test names a missing one to see the control on a machine without it.
    static inline const char *bibliothequeIsofs = "libisofs.so.6";
    static inline const char *bibliothequeBurn = "libburn.so.4";

    bool BurnProof = true;     // underrun protection
    bool FinalizeDisc = false; // the burn closes the disc
    bool UDFBridge = false;    // no UDF: ignored

    // Test hook: called on each block read back during the check, before it is counted.
    static inline std::function<void(qint64 bloc, char *donnees)> crochetRelecture;

signals:
    void OnWriteDone(int DeviceId, bool Failed);
    void OnEraseDone(int DeviceId, bool Failed);

private:
    struct Gravure;
    Gravure &gravure();
    Lecteur *lecteur() const;
    void suivre();
    void terminer(bool ecriture, bool echec);
    std::unique_ptr<Gravure> gravure_;

private:
    NoeudImage *dossierImage(const QString &destination);
    void insererArbre(NoeudImage &cible, const QString &hote, const QString &motif, bool recursif,
                      const std::vector<std::filesystem::path> &limites);
    std::vector<std::filesystem::path> limites(const QString &defaut) const;
    void refuser(const QString &hote);
    QStringList refuses_;

    NoeudImage racine_;
    qint64 blocs_ = 0;
};

} // namespace album::graveur
