// What the two comment windows share; see fenetrecom.h.
#include "comments/fenetrecom.h"

#include "comments/cadreaudio.h"
#include "comments/editeur.h"
#include "comments/textcom.h"
#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/fenetre.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/ecran.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int HauteurLigne = 195;
constexpr int HauteurAide = 2400; // the help text above the audio frame
// Width of the column shared by the audio frame and its help text.
constexpr int LargeurDroite = 5100;

// The box a photo fills, twips.
constexpr int LargeurBoite = 6375;
// The width equals that of a field row in `creerlignes`: 1200 + 5175 = 6375.
constexpr int HauteurBoite = 4335;

} // namespace

namespace teintes {
const QColor Jaune(255, 255, 0);
const QColor VertClair(128, 255, 128);
const QColor JauneClair(255, 255, 192);
const QColor CyanClair(192, 255, 255);
} // namespace teintes

using namespace teintes;

// Both roles are set because labels paint their background with `Window` while lists use `Base`.
// Without the automatic fill a plain label would stay transparent.
void fond(QWidget *w, const QColor &c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The font is given twice, to the window and in the sheet for group boxes and their buttons;
// change both together or the texts no longer match. The top margin leaves room for the title on
// the border.
void stylecommentaire(Fenetre &f) {
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(11);
    f.setFont(police);
    f.setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; "
        "left: 6px; padding: 0 2px; }"
        "QGroupBox, QGroupBox QRadioButton, QGroupBox QPushButton { font-family: Arial; "
        "font-size: 11px; }"));
}

QLabel *etiquette(Fenetre &f, const QString &nom, const QString &texte, int l, int t, int w,
                  int h) {
    auto *e = f.creer<QLabel>(nom, l, t, w, h);
    e->setText(texte);
    return e;
}

QLabel *champvaleur(Fenetre &f, const QString &nom, int l, int t, int w, int h) {
    auto *e = f.creer<QLabel>(nom, l, t, w, h);
    fond(e, JauneClair);
    // Lets the user select a value with the mouse and copy it.
    e->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return e;
}

// The label and list are handed back through the last two parameters. The parameter `etiquette`
// hides the function of that name, hence the `comments::` in the call.
void creerliste(Fenetre &f, const QString &nom, const QString &legende, int gauche,
                const QColor &couleur, QLabel *&etiquette, QListWidget *&liste) {
    etiquette = comments::etiquette(f, QStringLiteral("E_") + nom, legende, gauche, 0, 1305, 210);
    liste = f.creer<QListWidget>(QStringLiteral("L_") + nom, gauche, 225, 1305, 2865);
    fond(liste, couleur);
    Fenetre::etiqueter(liste, etiquette);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    // A list receives its mouse events on its viewport, not on itself, and
    // `PointeurListes::filtrer` compares against that same viewport.
    liste->viewport()->installEventFilter(&f);
}

// Places at most two block fields and ignores further ones. `legendes` may be null; otherwise the
// captions are appended in display order.
FormatCommentaire creerchamps(Fenetre &f, const ProfilTextcom &p, int ligneBloc, int ligneFormat,
                              QMap<QString, QLabel *> &valeurs, QStringList *legendes) {
    const int gauche = 2640; // the block right of the lists
    // Each entry is left edge, caption width and value width. For the second field the caption
    // starts at 2640 + 1365 = 4005, the value at 4005 + 480 = 4485, and it ends at 6345, inside
    // the 6375 of the photo box.
    const int places[2][3] = {{gauche, 585, 690}, {gauche + 1365, 480, 1860}};
    for (int i = 0; i < p.bloc.size() && i < 2; ++i) {
        const ChampInfo &c = p.bloc[i];
        const auto &pl = places[i];
        if (legendes)
            *legendes << c.legende;
        etiquette(f, QStringLiteral("E_") + c.champ, c.legende, pl[0], ligneBloc, pl[1],
                  HauteurLigne);
        auto *v = champvaleur(f, QStringLiteral("T_") + c.champ, pl[0] + pl[1], ligneBloc, pl[2],
                              HauteurLigne);
        Fenetre::etiqueter(v, c.legende);
        valeurs.insert(c.champ, v);
    }
    FormatCommentaire r;
    etiquette(f, QStringLiteral("E_format"), QStringLiteral("Format(pixels)"), gauche, ligneFormat,
              1140, HauteurLigne);
    r.T_format =
        champvaleur(f, QStringLiteral("T_format"), gauche + 1155, ligneFormat, 1080, HauteurLigne);
    Fenetre::etiqueter(r.T_format, QStringLiteral("Format(pixels)"));
    // Being in the map, the format is emptied with the other values by `effacerphoto`. `E_couleur`
    // is not in it and is reset there separately.
    valeurs.insert(QStringLiteral("pixels"), r.T_format);
    r.E_couleur =
        champvaleur(f, QStringLiteral("E_couleur"), gauche + 2325, ligneFormat, 1380, HauteurLigne);
    r.E_couleur->setText(QStringLiteral("Couleur:"));
    return r;
}

ImageControl *creerlignes(Fenetre &f, const ProfilTextcom &p, QMap<QString, QLabel *> &valeurs,
                          QStringList *legendes) {
    for (int i = 0; i < p.lignes.size(); ++i) {
        const ChampInfo &c = p.lignes[i];
        // Three rows fit above the photo: the third starts at 3195 + 2 * 195 = 3585 and ends at
        // 3780, before the photo's top at 3810. A fourth would overlap it.
        const int t = 3195 + i * HauteurLigne;
        if (legendes)
            *legendes << c.legende;
        etiquette(f, QStringLiteral("E_") + c.champ, c.legende, 0, t, 1185, HauteurLigne);
        auto *v = champvaleur(f, QStringLiteral("T_") + c.champ, 1200, t, 5175, HauteurLigne);
        Fenetre::etiqueter(v, c.legende);
        valeurs.insert(c.champ, v);
    }
    auto *L_photo =
        f.creer<ImageControl>(QStringLiteral("L_photo"), 0, 3810, LargeurBoite, HauteurBoite);
    Fenetre::etiqueter(L_photo, QStringLiteral("Photo choisie"));
    L_photo->hide();
    return L_photo;
}

// Positions are relative to `F_traitext`, which owns the button.
QPushButton *boutontexte(QGroupBox *F_traitext, const QString &nom, const QString &texte, int l,
                         int largeur) {
    auto *b = new QPushButton(texte, F_traitext);
    Fenetre::nommer(b, nom);
    Fenetre::placer(b, l, 75, largeur, 300);
    return b;
}

void creercommandes(QGroupBox *F_commande, QPushButton *&B_finperson, QPushButton *&B_doc) {
    B_finperson = new QPushButton(QStringLiteral("QUITTER"), F_commande);
    Fenetre::nommer(B_finperson, QStringLiteral("B_finperson"));
    Fenetre::placer(B_finperson, 60, 75, 1575, 300);
    B_doc = new QPushButton(QStringLiteral("DOC"), F_commande);
    Fenetre::nommer(B_doc, QStringLiteral("B_doc"));
    Fenetre::placer(B_doc, 4740, 75, 1575, 300);
}

// These positions are provisional, until `placeraudio` computes them from the window height. The
// help text ends where the frame begins: 3720 + 2400 = 6120. Both start hidden.
CadreAudio *creeraudio(Fenetre &f, int colonne, QLabel *&E_audio) {
    auto *F_audio = new CadreAudio(&f);
    F_audio->setTitle(QStringLiteral("Enregistrement audio"));
    Fenetre::placer(F_audio, colonne, 6120, LargeurDroite, 2100);
    F_audio->hide();
    E_audio = f.creer<QLabel>(QStringLiteral("E_audio"), colonne, 3720, LargeurDroite, HauteurAide);
    // Bottom alignment keeps a short help text next to the frame below it.
    E_audio->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    E_audio->setWordWrap(true); // a line longer than the column goes on the next
    E_audio->hide();
    return F_audio;
}

void placeraudio(Fenetre &f, CadreAudio *F_audio, QLabel *E_audio, int colonne,
                 const QString &aide) {
    E_audio->setText(dialogues::lignes(aide));
    const int hauteur = F_audio->disposition().hauteurCadre;
    // Measured from the bottom of the window, so this must run again when its height changes. With
    // a height of 9000, a frame of 2100 and no correction, the frame's top is 9000 - 2100 - 360 =
    // 6540 and the help starts at 4140.
    const int haut = f.Height() - hauteur - 360 - ecran.corrhaut;
    Fenetre::placer(F_audio, colonne, haut, LargeurDroite, hauteur);
    Fenetre::placer(E_audio, colonne, haut - HauteurAide, LargeurDroite, HauteurAide);
}

void couleurstatut(QLabel *E_text, const QColor &couleur, const QString &texte) {
    fond(E_text, couleur);
    // Read after `fond`, so the background just set is kept. Black is forced so that the text
    // stays readable on these light colours whatever the system theme.
    QPalette p = E_text->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    E_text->setPalette(p);
    E_text->setText(texte);
}

// --- Pointer on the lists --------------------------------------------------------------------

bool PointeurListes::filtrer(QObject *objet, QEvent *e) {
    const auto t = e->type();
    const bool souris = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick ||
                        t == QEvent::MouseMove || t == QEvent::MouseButtonRelease;
    // Mouse events on either list are consumed even when it is disabled, so Qt's own selection and
    // drag handling never runs on them; the handlers below select the item themselves. Other
    // events, such as the wheel or painting, pass through.
    if (souris && objet == classeurs->viewport()) {
        if (classeurs->isEnabled())
            sourisclasseur(e);
        return true;
    }
    if (souris && objet == photos->viewport()) {
        if (photos->isEnabled())
            sourisfichier(e);
        return true;
    }
    return false;
}

void PointeurListes::sourisclasseur(QEvent *e) {
    const auto t = e->type();
    // Qt sends a double click in place of the second press, so it must count as one.
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick)
        return;
    QListWidgetItem *element =
        classeurs->itemAt(static_cast<QMouseEvent *>(e)->position().toPoint());
    if (!element || estbloque())
        return;
    fin::executer([this, element] {
        {
            // Silences the list's signals while the item is selected. The block ends before
            // `choixclasseur`, which therefore runs once per press, also on an item already
            // chosen.
            const QSignalBlocker b(classeurs);
            classeurs->setCurrentItem(element);
            element->setSelected(true);
        }
        choixclasseur();
    });
}

// Follows one gesture from press through moves to release. `pressionperdue_` carries over between
// events and cancels the rest of a gesture that a question interrupted.
void PointeurListes::sourisfichier(QEvent *e) {
    if (estbloque())
        return;
    const auto t = e->type();
    auto *souris = static_cast<QMouseEvent *>(e);
    // Holds a pointer to the event, so it is valid only while this handler runs. An item already
    // current and selected is left alone.
    const auto pointee = [this, souris] {
        QListWidgetItem *element = photos->itemAt(souris->position().toPoint());
        if (element && !(element == photos->currentItem() && element->isSelected())) {
            const QSignalBlocker b(photos);
            photos->setCurrentItem(element);
            element->setSelected(true);
        }
    };
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) {
        fin::executer([this, pointee] {
            pressionperdue_ = false;
            // Cleared before `pression()` so that a true value afterwards means a question came up
            // during this press. The release may then have gone to the message box, so the rest of
            // the gesture is ignored.
            questionposee = false;
            pointee();
            pression();
            pressionperdue_ = questionposee;
        });
    } else if (t == QEvent::MouseMove) {
        // Skips moves with no button held, after a lost press, or when `appuye` is not set.
        if (souris->buttons() == Qt::NoButton || pressionperdue_ || !*appuye)
            return;
        fin::executer([this, pointee] {
            pointee();
            deplacement();
        });
    } else if (t == QEvent::MouseButtonRelease) {
        if (pressionperdue_) {
            // The late release only resets the state; `relachement()` must not act on a press that
            // was abandoned.
            pressionperdue_ = false;
            *appuye = false;
            return;
        }
        fin::executer([this] { relachement(); });
    }
}

// --- The chosen photo ------------------------------------------------------------------------

QString texteChamp(const dao::Recordset &rs, const QString &champ) {
    // A field that raises `Erreur` gives an empty text, so one unreadable field does not keep the
    // others from being shown.
    try {
        return rs.Fields(champ).toString();
    } catch (const Erreur &e) {
        qCInfo(lc) << "field not read, taken as empty" << champ << e.description();
        return {};
    }
}

// The caller cannot tell an unreadable field from a stored false; only the log shows the
// difference.
bool drapeau(const dao::Recordset &rs, const QString &champ) {
    try {
        return rs.Fields(champ).toBool();
    } catch (const Erreur &e) {
        qCInfo(lc) << "field not read, taken as false" << champ << e.description();
        return false;
    }
}

void placerimage(ImageControl *image, const QRectF &place) {
    Fenetre::placer(image, qRound(place.x()), qRound(place.y()), qRound(place.width()),
                    qRound(place.height()));
}

// The old picture is hidden and dropped before the load, so a failure leaves an empty area, not
// the previous photo beside the new information.
void montrerminiature(ImageControl *L_photo, const QString &chemin,
                      const std::function<QRectF(int, int)> &place) {
    L_photo->hide();
    L_photo->setPicture(Picture());
    try {
        L_photo->imgcharge(chemin);
    } catch (const Erreur &e) {
        qCInfo(lc) << "miniature non montrée" << chemin << e.description();
        return; // the area stays empty, the information is shown
    }
    // `place` takes the picture's size in pixels, so the scale is switched for the two reads and
    // then returned to twips.
    L_photo->imgechelle(ImageControl::Pixels);
    placerimage(L_photo, place(L_photo->imglargeur(), L_photo->imghauteur()));
    L_photo->imgechelle(ImageControl::Twips);
    L_photo->show();
}

void montrerphoto(ImageControl *L_photo, const QString &chemin) {
    pointeurSablier();
    L_photo->hide();
    L_photo->setPicture(Picture());
    try {
        // The control first gets the place of a picture with the full box's proportions; the final
        // place follows once the real size is known.
        placerimage(L_photo, placephoto(LargeurBoite, HauteurBoite));
        L_photo->setDecodageReduit(true);
        L_photo->imgcharge(chemin);
        // The size is read from the file because, with reduced decoding on, the loaded picture may
        // be smaller than the original. If the file gives no valid size, the control's own
        // measurements are used.
        QSize taille = imagerie::dimensions(fichiers::hote(chemin));
        if (!taille.isValid()) {
            L_photo->imgechelle(ImageControl::Pixels);
            taille = QSize(L_photo->imglargeur(), L_photo->imghauteur());
            L_photo->imgechelle(ImageControl::Twips);
        }
        placerimage(L_photo, placephoto(taille.width(), taille.height()));
        L_photo->imgrepeint();
    } catch (const Erreur &e) {
        qCInfo(lc) << "photo non montrée" << chemin << e.description();
        L_photo->setPicture(Picture());
    }
    // Reached after a success and after a caught `Erreur`, so the decoding mode and the pointer
    // are restored in both cases.
    L_photo->setDecodageReduit(false);
    pointeurNormal();
}

void effacerphoto(ImageControl *L_photo, EditeurTexte *editeur, TexteRiche *T_texte, QLabel *E_text,
                  QListWidget *L_fichier, QLabel *E_couleur, QPushButton *B_okperson,
                  const QMap<QString, QLabel *> &valeurs) {
    L_photo->hide();
    L_photo->setPicture(Picture());
    // Without `sansModif`, emptying a box that is being edited would set `textemodif`, as if the
    // user had deleted the text.
    editeur->sansModif([T_texte] { T_texte->clear(); });
    couleurstatut(E_text, Jaune, QString());
    for (QLabel *v : valeurs)
        v->clear();
    L_fichier->clear();
    E_couleur->setText(QStringLiteral("Couleur:"));
    B_okperson->setEnabled(false);
}

// Does not check `textemodif` itself, so call it only when there are changes. On true the flag is
// already cleared and a later check does not ask again; the text itself is untouched.
bool abandontexte(EditeurTexte *editeur) {
    if (MsgBox(QStringLiteral("Modifications non enregistrées.\rContinuer ?"), vbYesNo + vbQuestion,
               QStringLiteral("ERREUR")) == vbNo)
        return false;
    editeur->textemodif = false;
    return true;
}

void montrertexte(CadreAudio *F_audio, QLabel *E_audio, TexteRiche *T_texte, QLabel *E_text) {
    // A null `F_audio` is accepted, and `E_audio` is then not used.
    if (F_audio) {
        F_audio->fermer();
        // Hidden on its own as well: otherwise it would reappear with the audio frame the next
        // time that is shown.
        F_audio->F_MP3->hide();
        F_audio->hide();
        E_audio->hide();
    }
    T_texte->show();
    E_text->show();
}

} // namespace album::comments
