#pragma once
// What the two comment windows (`Textcom` and the viewer-side `TEXTPHOT`) share where they work
// alike: the look of their controls, the lists, the photo information, the editor's row, the
// QUITTER and DOC frame and the audio frame with its help text, built at the places each window
// gives; the pointer on the lists; the picture of the chosen photo; the clearing of a photo and
// the unsaved-text question. Each window keeps its own procedures and calls these.

#include "comments/editeur.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"

#include <QColor>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRectF>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

class QEvent;
class QGroupBox;
class QLabel;
class QObject;
class QWidget;

namespace album {
class ImageControl;
} // namespace album

namespace album::comments {

class CadreAudio;
struct ProfilTextcom;

// The colours of the windows' controls.
namespace teintes {
extern const QColor Jaune;      // binder list, status line at rest
extern const QColor VertClair;  // photo list
extern const QColor JauneClair; // information values
extern const QColor CyanClair;  // the sender's or address line
} // namespace teintes
void fond(QWidget *w, const QColor &c);

// Arial 11 pixels, and the frames as the windows were drawn: the title sits in the top line,
// so the options placed under it in twips stay clear of the line.
void stylecommentaire(Fenetre &f);
QLabel *etiquette(Fenetre &f, const QString &nom, const QString &texte, int l, int t, int w, int h);
// A value of the information: light yellow, selectable.
QLabel *champvaleur(Fenetre &f, const QString &nom, int l, int t, int w, int h);

// The binder and photo lists (`L_repertoire`, `L_fichier`) with their captions at the
// window's top left; the pointer on them goes to the window's event filter.
void creerliste(Fenetre &f, const QString &nom, const QString &legende, int gauche,
                const QColor &couleur, QLabel *&etiquette, QListWidget *&liste);
template <class W> void creerlistes(W &w, const QString &legendeClasseur) {
    creerliste(w, QStringLiteral("repertoire"), legendeClasseur, 0, teintes::Jaune, w.E_repertoire,
               w.L_repertoire);
    creerliste(w, QStringLiteral("fichier"), QStringLiteral("Photo"), 1305, teintes::VertClair,
               w.E_fichier, w.L_fichier);
}

// The information of the edition's profile beside the lists: the short fields at `ligneBloc`,
// then "Format(pixels)" and the colour at `ligneFormat`. Values by field in `valeurs`, captions
// added to `legendes` when given.
struct FormatCommentaire {
    QLabel *T_format = nullptr;
    QLabel *E_couleur = nullptr;
};
FormatCommentaire creerchamps(Fenetre &f, const ProfilTextcom &p, int ligneBloc, int ligneFormat,
                              QMap<QString, QLabel *> &valeurs, QStringList *legendes = nullptr);
// The full-width lines of the profile under the lists, then the photo box `L_photo` (hidden).
ImageControl *creerlignes(Fenetre &f, const ProfilTextcom &p, QMap<QString, QLabel *> &valeurs,
                          QStringList *legendes = nullptr);

// The editor's row in the window's `F_traitext`: the store button `B_okperson` (captioned
// `enregistrer`, disabled), POLICE, COUPER, COPIER, COLLER, and the `editeur` over them and
// the window's text boxes.
QPushButton *boutontexte(QGroupBox *F_traitext, const QString &nom, const QString &texte, int l,
                         int largeur);
template <class W> void creertraitement(W &w, const QString &enregistrer) {
    w.B_okperson = boutontexte(w.F_traitext, QStringLiteral("B_okperson"), enregistrer, 45, 1575);
    w.B_police =
        boutontexte(w.F_traitext, QStringLiteral("B_police"), QStringLiteral("POLICE"), 1650, 840);
    w.B_couper =
        boutontexte(w.F_traitext, QStringLiteral("B_couper"), QStringLiteral("COUPER"), 2505, 840);
    w.B_copier =
        boutontexte(w.F_traitext, QStringLiteral("B_copier"), QStringLiteral("COPIER"), 3360, 840);
    w.B_coller =
        boutontexte(w.F_traitext, QStringLiteral("B_coller"), QStringLiteral("COLLER"), 4215, 840);
    w.B_okperson->setEnabled(false);
    w.editeur = new EditeurTexte(
        &w, {w.T_texte, w.T_clpbd, w.B_couper, w.B_copier, w.B_coller, w.B_police});
}
// QUITTER (`B_finperson`) and DOC (`B_doc`) in the commands frame.
void creercommandes(QGroupBox *F_commande, QPushButton *&B_finperson, QPushButton *&B_doc);

// The audio frame and its help text `E_audio` in the right column (`colonne`), both hidden.
CadreAudio *creeraudio(Fenetre &f, int colonne, QLabel *&E_audio);
// The help text and the frame at the bottom of the right column, as the window's height and
// the screen's correction place them.
void placeraudio(Fenetre &f, CadreAudio *F_audio, QLabel *E_audio, int colonne,
                 const QString &aide);

// An option set from code: checked with its signals blocked, then its click handling among
// `clics` runs, as a user's click does; nothing when it was set already.
template <class W>
void choisiroption(W *w, QRadioButton *o,
                   std::initializer_list<std::pair<QRadioButton *, void (W::*)()>> clics) {
    if (!o || o->isChecked())
        return;
    {
        const QSignalBlocker b(o);
        o->setChecked(true);
    }
    for (const auto &[option, clic] : clics)
        if (option == o) {
            (w->*clic)();
            return;
        }
}

// The status line `E_text`: its colour and text, written in black.
void couleurstatut(QLabel *E_text, const QColor &couleur, const QString &texte);

// The pointer on the two lists, as on the list boxes the windows were made for. A press on the
// binder list chooses the binder under the pointer (the one chosen included). On the photo
// list the press selects the photo under the pointer and previews it; with the button held
// each photo reached is selected and previewed; the release loads the photo selected. A press
// whose unsaved-text question was shown (`questionposee`, set by the window's check) loses its
// release, as a box took it.
struct PointeurListes {
    QListWidget *classeurs = nullptr;
    QListWidget *photos = nullptr;
    bool *appuye = nullptr; // the window's flag of a press on the photo list
    std::function<void()> choixclasseur, pression, deplacement, relachement;
    std::function<bool()> bloque; // true while the window takes no choice (a panel shown)
    bool questionposee = false;

    // Takes the mouse events of the lists' viewports (true); others are the window's.
    bool filtrer(QObject *objet, QEvent *e);

private:
    void sourisclasseur(QEvent *e);
    void sourisfichier(QEvent *e);
    bool estbloque() const { return bloque && bloque(); }
    bool pressionperdue_ = false;
};

// A field's text, empty when the table has no such field (an edition's or an older table).
QString texteChamp(const dao::Recordset &rs, const QString &champ);
// A Boolean field, false when the table has no such field.
bool drapeau(const dao::Recordset &rs, const QString &champ);
// The control takes the place given in twips (whole pixels).
void placerimage(ImageControl *image, const QRectF &place);
// The thumbnail while the button is held, at the place `place` gives for its size; a thumbnail
// that cannot be read leaves the area empty.
void montrerminiature(ImageControl *L_photo, const QString &chemin,
                      const std::function<QRectF(int, int)> &place);
// The photo, decoded at the smallest scale that still fills the box; its place comes from its
// full size, read from its header. One that cannot be read leaves the box empty.
void montrerphoto(ImageControl *L_photo, const QString &chemin);
// What clearing a photo empties alike: the picture, the text (not an edit), the status line,
// the information values, the photo list and the colour label; the store button disabled.
void effacerphoto(ImageControl *L_photo, EditeurTexte *editeur, TexteRiche *T_texte, QLabel *E_text,
                  QListWidget *L_fichier, QLabel *E_couleur, QPushButton *B_okperson,
                  const QMap<QString, QLabel *> &valeurs);
template <class W> void effacerphoto(W &w, const QMap<QString, QLabel *> &valeurs) {
    effacerphoto(w.L_photo, w.editeur, w.T_texte, w.E_text, w.L_fichier, w.E_couleur, w.B_okperson,
                 valeurs);
}
// The text option chosen: the audio frame (when the window has one) stopped and hidden with
// its label, the text box and its status line shown.
void montrertexte(CadreAudio *F_audio, QLabel *E_audio, TexteRiche *T_texte, QLabel *E_text);
template <class W> void montrertexte(W &w) {
    montrertexte(w.F_audio, w.E_audio, w.T_texte, w.E_text);
}
// "Modifications non enregistrées. Continuer ?" ("ERREUR"): true when the owner gives the
// modified text up (the editor then counts it unmodified), false when he keeps it.
bool abandontexte(EditeurTexte *editeur);

} // namespace album::comments
