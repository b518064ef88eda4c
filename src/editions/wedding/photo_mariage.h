#pragma once
// The wedding viewer window `PHOTO`: every photo of the album ordered by file name, one page of
// thumbnails on a grid that fills the screen (10 x 8 at 1024 x 768, else as many cells of at
// least 120 x 85 pixels as fit), up to six marked photos (red frames, slots 1 to 6 of
// `choixvisu`), "MOSAIQUE" and the right click open them in the viewer frame, "DIAPORAMA" starts
// the slideshow on the first marked photo. The source of photos and thumbnails is the album
// folder ("cdrom") or the reduced copy `c:\<album>1` ("disque"); a thumbnail missing from the
// copy is copied there unresized and reported once per page. "QUITTER" writes `mariage.ini` and
// its copies.
//
// Units: twips for places and sizes; `cellules` rows 1 top, 2 left, 3 `compteur` shown,
// 4 `compteur` while marked, 5 and 6 cleared with every page.

#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"

#include <QString>
#include <QVector>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace album {
class ImageControl;
}

namespace album::mariage {

// Grid of the thumbnail zone for a screen (pure): columns, rows, cell size, twips.
struct Grille {
    qint32 nbcol = 0, nblig = 0, dercase = -1;
    qint32 largzone = 0, hautzone = 0;
    qint32 largcase = 0, hautcase = 0;
    double rapportcase = 1.0;
};
// `largecran` pixels, `largtwips` x `rangee` twips (the button row's top), `largbarre` the page
// bar's width.
Grille calculGrille(int largecran, qint32 largtwips, qint32 rangee, qint32 largbarre);

// The system path of a photo's thumbnail or photo on the current source (`sourcephotos`):
// `<lecteur>:\<album>\miniatur\<binder>\<name>.bmp` for "cdrom", `c:\<album>1\...` otherwise.
QString miniatureSource(const QString &repertoire, const QString &fichier);
QString photoSource(const QString &relatif); // `<binder>\<name>.jpg`
// The album folder's versions, whatever the source.
QString miniatureAlbum(const QString &repertoire, const QString &fichier);
QString photoAlbum(const QString &relatif);
// Whether `c:\<nomalbumc>` is the reduced copy: it exists and holds no `donnees` folder (one
// that does is another album or a backup, never to be touched).
bool copieDisponible();

class PhotoMariage : public Fenetre {
    Q_OBJECT
public:
    explicit PhotoMariage(QWidget *parent = nullptr);
    ~PhotoMariage() override;

    // --- Controls -------------------------------------------------------------------------
    QVector<ImageControl *> L_photo;
    QScrollBar *A_photo = nullptr; // the page bar
    dao::Data D_photos;
    QPushButton *B_doc = nullptr, *B_redim = nullptr, *B_diapo = nullptr, *B_mosaique = nullptr,
                *B_desel = nullptr, *B_envoi = nullptr, *B_finapp = nullptr;
    QGroupBox *F_photo = nullptr;
    QRadioButton *O_cdrom = nullptr, *O_disque = nullptr;
    QLabel *E_gamma = nullptr;
    QScrollBar *A_gamma = nullptr;

    // --- State ----------------------------------------------------------------------------
    std::array<QVector<qint32>, 7> cellules; // rows 1 to 6, cells 0 to dercase
    Grille grille;
    qint32 nbselect = 0;
    qint32 survol = 9999;
    qint32 nonredim = 0;
    qint32 illisibles = 0; // thumbnails of the page that could not be shown
    bool pagevalide = false;
    bool cadreactif = false;

    // --- Procedures -----------------------------------------------------------------------
    void initialisation();
    void dimensionecran();
    void recherche();
    void visuphoto();
    void verifmode(int j);
    void selectphoto(int index);
    void deselect();
    void tracecadre();
    void changegamma();
    // The first photo of the page: its place in `trouves` (the page bar's value).
    qint32 debutpage() const;
    QString titre() const; // "Mariage de <title>:" + comptephotos

    // --- Handlers -------------------------------------------------------------------------
    void O_cdrom_Click();
    void O_disque_Click();
    void A_gamma_Change();
    void A_photo_Change();
    void B_redim_Click();
    void B_finapp_Click();
    void B_diapo_Click();
    void B_mosaique_Click();
    void B_desel_Click();
    void B_doc_Click();
    void B_envoi_Click();
    void L_photo_Click(int index);
    void L_photo_MouseMove(int index);
    void L_photo_MouseUp(int index, int bouton);
    void Form_MouseUp(int bouton);
    void survolFenetre();

    // Lines of the list in list order (the rows of `D_photos` the window reads).
    struct Ligne {
        qint32 compteur = 0;
        QString repertoire;
        QString fichier;
    };
    const QVector<Ligne> &lignes() const { return lignes_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &cancel) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construire();
    void connecter();
    void cadre(ImageControl *c);
    bool charger(ImageControl *c, const QString &chemin);
    const Ligne *ligneDe(qint32 compteur) const;
    void ouvrirVisionneuse();
    void rapportNonRedim();
    void rapportIllisibles();
    void ecrireIni();

    QVector<Ligne> lignes_;
    QString comptephotos_;
};

} // namespace album::mariage
