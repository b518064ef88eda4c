#pragma once
// The window `Dimension` of the wedding viewer ("TRANSFERT"): makes the reduced copy of the
// album's photos on C: (`c:\<album>1\photos\<binder>\<name>.jpg`, longer side at most the
// chosen 1200 to 2000 pixels, JPEG factor 38; `miniatur\<binder>\<name>.bmp` copied byte for
// byte) or deletes it. The copy runs inside the click, buttons disabled and the hourglass
// pointer, repainting its status label after each photo. A photo that cannot be read or written
// is skipped and counted; a full or read-only C: stops the copy; every run ends with the buttons
// back, the arrow pointer and what was done, skipped or left. `c:\<album>1` holding a `donnees`
// folder is another album or a backup: nothing is written there nor deleted.

#include "platform/base/erreurs.h"
#include "platform/dialogues/fenetre.h"
#include "platform/imagerie/picture.h"

#include <QSize>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QScrollBar;

namespace album::mariage {

// The size of a copied photo of `w` x `h` pixels at most `p` pixels a side: the larger side
// brought to p, the other in proportion, rounded half to even; a photo within p keeps its size.
QSize tailleCopie(int w, int h, int p);
// The photo at system path `source` brought to at most `p` pixels a side (decoded at the JPEG
// decoder's scale that still covers that size, then resized). Failures pass to the caller.
Picture photoReduite(const QString &source, int p);
// Writes it as the copy keeps it: JPEG factor 38, 8 bits for a grey picture; returns the bytes
// of the file written. Failures pass to the caller.
qint64 sauverCopie(const Picture &image, const QString &cible);
// Whether the copy on C: is there: `c:\<album>1` exists, is not another album's folder (no
// `donnees`), and holds at least one copied photo (`photos\<binder>\*.jpg`). Only then do the
// window and the viewer offer "SUPPRIMER" and the source "Disque".
bool copiePresente();
// The two lines of the status label after photo n of N, the byte total written so far.
QString texteProgression(const QString &repertoire, const QString &fichier, qint32 n, qint32 N,
                         qint64 octets);

class Dimension : public Fenetre {
    Q_OBJECT
public:
    explicit Dimension(QWidget *parent = nullptr);

    QLabel *E_redim = nullptr;
    QPushButton *B_doc = nullptr;
    QLabel *E_pixel = nullptr;
    QScrollBar *A_pixel = nullptr;
    QPushButton *B_redim = nullptr;
    QPushButton *B_finredim = nullptr;

    void A_pixel_Change();
    void B_redim_Click();
    void B_doc_Click();
    void B_finredim_Click();

    // Called after each photo copied, with its count (the status label is repainted then);
    // tests change the drives there.
    std::function<void(qint32)> apresPhoto;

    // What the last run did: photos written, skipped, and whether it stopped early.
    qint32 faites = 0, sautees = 0;
    bool arretee = false;

protected:
    void Form_Load() override;

private:
    struct Photo {
        QString repertoire;
        QString fichier;
    };
    QList<Photo> photos() const;
    QStringList classeurs() const;
    void copie(const QList<Photo> &liste);
    void suppression(const QList<Photo> &liste);
    void boutons(bool actifs);
    void etatCopie(bool presente);
    QString bilanCopie(qint32 N, const QString &arret, TypeErreur typeArret) const;
};

} // namespace album::mariage
