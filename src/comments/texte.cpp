/*
 * Sizes a small window around one photo's comment and plays its sound, as WAV through `M_audio` or
 * as MP3 through `P_Mp3`. The constructor builds and wires the controls, then Form_Load reads the
 * request from `fenphotos` and works in a fixed order: the text first, since its height decides
 * where the button row goes, then the sound, then the final Move. Form_Load lowers the shared flag
 * `fenphotos.finaudio` before a sound starts, and the handlers of the players' signals raise it
 * again. Free functions beside the class read two control panel settings and register the comment
 * windows.
 */
#include "comments/texte.h"

#include "comments/cadreaudio.h"
#include "comments/fichcom.h"
#include "comments/textcom.h"
#include "comments/textphot.h"
#include "platform/base/erreurs.h"
#include "platform/dialogues/terminer.h"
#include "platform/son/son.h"
#include "platform/son/son_barre.h"
#include "platform/son/son_mp3.h"
#include "platform/texte/textriche.h"
#include "shared/albumcourant.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/paramedition.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QFrame>
#include <QLoggingCategory>
#include <QPushButton>
#include <QToolButton>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int HauteurQuitter = 450;
constexpr int LargeurBarre = 1200;

// Gives nullptr when `CONTROLES` is not loaded or has no button of that name, so callers test the
// pointer before reading the button's state.
QAbstractButton *controle(const QString &nom) {
    if (!formes::chargee(QStringLiteral("CONTROLES")))
        return nullptr;
    return formes::forme(QStringLiteral("CONTROLES"))->findChild<QAbstractButton *>(nom);
}

// `<lecteur>:\<album>\<folder>`.
QString dossieralbum(const QString &dossier) {
    // `dossier` brings its own trailing backslash when a name is to follow: with drive D and album
    // X, "texte\" gives "D:\X\texte\", to which a caller can append directly.
    return albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum +
           QLatin1Char('\\') + dossier;
}

} // namespace

bool soncoupe() {
    const QAbstractButton *c = controle(QStringLiteral("C_mute"));
    return c && c->isChecked();
}

bool diaporamaauto() {
    const QAbstractButton *o = controle(QStringLiteral("O_autodiapo"));
    return o && o->isChecked();
}

Texte::Texte(QWidget *parent) : Fenetre(QStringLiteral("texte"), parent) {
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(9.75);
    setFont(police);
    // Read before the two calls below, because both stop early on it: without audio the sound
    // controls are neither created nor connected.
    avecAudio_ = paramedition().commentairesaudio;
    construire();
    connecter();
}

Texte::~Texte() = default;

void Texte::construire() {
    setCaption(QStringLiteral("TEXTE"));
    T_texte = creer<TexteRiche>(QStringLiteral("T_texte"), 0, 0, 4695, 1335);
    T_texte->setLocked(true);
    etiqueter(T_texte, QStringLiteral("Commentaire de la photo"));
    B_fintexte = creer<QPushButton>(QStringLiteral("B_fintexte"), 0, 1335, 3495, HauteurQuitter);
    B_fintexte->setText(QStringLiteral("QUITTER"));
    // In twips: 1335 of text, 450 of button and 360 more make 2145. These are starting sizes;
    // Form_Load computes the real ones from the screen and the text.
    resize(pixels(4755), pixels(1335 + HauteurQuitter + 360));
    if (!avecAudio_)
        return;
    M_audio = new son::MMControl(this);
    nommer(M_audio, QStringLiteral("M_audio"));
    M_audio->setAccessibleName(QStringLiteral("Lecture du commentaire audio"));
    placer(M_audio, 3495, 1335, LargeurBarre, HauteurQuitter);
    M_audio->hide();
    const BoutonsMp3 b = creerF_MP3(this);
    F_MP3 = b.F_MP3;
    B_playmp3 = b.B_playmp3;
    B_pausemp3 = b.B_pausemp3;
    B_stopmp3 = b.B_stopmp3;
    P_Mp3 = new son::Mp3P(this);
    P_Mp3->setObjectName(QStringLiteral("P_Mp3"));
}

void Texte::connecter() {
    // Serves the signals whose action needs no argument. Done, PositionChange and StateChange hand
    // values on, so they are connected separately and go through `fin::executer` instead.
    const auto relier = [this](auto *emetteur, auto signal, auto action) {
        connect(emetteur, signal, this, fin::garde(action));
    };
    relier(B_fintexte, &QPushButton::clicked, [this] { B_fintexte_Click(); });
    if (!avecAudio_)
        return;
    relier(B_playmp3, &QToolButton::clicked, [this] { B_playmp3_Click(); });
    relier(B_pausemp3, &QToolButton::clicked, [this] { B_pausemp3_Click(); });
    relier(B_stopmp3, &QToolButton::clicked, [this] { B_stopmp3_Click(); });
    connect(M_audio, &son::MMControl::Done, this,
            [this](int code) { fin::executer([this, code] { M_audio_Done(code); }); });
    relier(M_audio, &son::MMControl::PlayClick, [this] { M_audio_PlayClick(); });
    relier(M_audio, &son::MMControl::PauseClick, [this] { M_audio_PauseClick(); });
    relier(M_audio, &son::MMControl::StopClick, [this] { M_audio_StopClick(); });
    connect(P_Mp3, &son::Mp3P::PositionChange, this, [this](qint32 p, qint32 l) {
        fin::executer([this, p, l] { P_Mp3_PositionChange(p, l); });
    });
    connect(P_Mp3, &son::Mp3P::StateChange, this,
            [this](qint16 e) { fin::executer([this, e] { P_Mp3_StateChange(e); }); });
}

QString Texte::classeur() {
    // The binder takes exactly the first 8 characters and the photo starts at index 9, skipping
    // the backslash at index 8: "ABCDEFGH\P1" gives "ABCDEFGH" here and "P1" from photo().
    return fenphotos.photocom.left(8);
}

QString Texte::photo() {
    return fenphotos.photocom.mid(9);
}

// The window covers the top left of the active photo window, whether that window is a
// window of its own or the child of the viewer's frame.
void Texte::Form_Load() {
    const int largeur = ecran.largtwips / 3;
    int gauche = 0, haut = 0;
    if (Fenetre *f = fenphotos.fenetres.value(fenphotos.fenactive, nullptr)) {
        if (f->isWindow()) {
            gauche = f->Left();
            haut = f->Top();
        } else {
            // A child's own position is relative to its parent, so its corner is mapped to the
            // screen; that gives pixels, which are converted to the twips Move expects.
            const QPoint p = f->mapToGlobal(QPoint(0, 0));
            gauche = twips(p.x());
            haut = twips(p.y());
        }
    }
    // Moves the window down by 615 twips plus twice `corrhaut`, measured from the top found above,
    // or from 0 when there is no active photo window.
    haut += 270 + ecran.corrhaut + 270 + ecran.corrhaut + 75;
    setCaption(fenphotos.photocom);
    // True is the resting value: when no sound is started below, nothing would come later to raise
    // the flag, and the slideshow would wait for it.
    fenphotos.finaudio = true;
    // An edition without audio shows the text box even when `avectexte` is false. With audio, both
    // flags may be false, and the window then keeps its current height.
    const bool texte = fenphotos.avectexte || !avecAudio_;
    const bool audio = fenphotos.avecaudio && avecAudio_;
    if (M_audio) {
        M_audio->hide();
        F_MP3->hide();
    }
    T_texte->hide();
    int hauteur = Height();
    int hautTexte = 1335;
    if (texte) {
        T_texte->show();
        chargertexte();
        hautTexte = hauteurtexte() + 600;
        // Keeps the window near a third of the viewer's height. With `hautvisu` 9000 the third is
        // 3000: a text height of 2189 stays, since 2189 + 810 is below 3000, while 2190 reaches
        // the limit and becomes 3000 - 1050 = 1950.
        if (fenphotos.hautvisu / 3 <= hautTexte + HauteurQuitter + 360)
            hautTexte = fenphotos.hautvisu / 3 - HauteurQuitter - 600;
        placer(T_texte, 0, 0, largeur - 60, hautTexte);
        hauteur = hautTexte + HauteurQuitter + 360 + ecran.corrhaut;
        placer(B_fintexte, 0, hautTexte, largeur - 60, HauteurQuitter);
    }
    if (audio && !soncoupe()) {
        // Lowered before messagaudio, which raises it again when it finds no file; the other order
        // would undo that.
        fenphotos.finaudio = false;
        messagaudio();
        peripheriqueouvert = true;
    }
    // Done after the text was placed, because it narrows the full-width "QUITTER" set above to
    // make room for the sound controls.
    if (texte && audio)
        rangeeaudio(hautTexte);
    // In the automatic slideshow the height loses the 450 of the button row. With sound alone
    // nothing is left to show: the height becomes 0 and `cache_` makes Form_Activate hide the
    // window.
    if (avecAudio_ && diaporamaauto()) {
        hauteur -= HauteurQuitter;
        if (audio && !texte) {
            cache_ = true;
            hauteur = 0;
        }
    } else if (audio && !texte) {
        hauteur = HauteurQuitter + 360 + ecran.corrhaut;
        rangeeaudio(0);
    }
    Move(gauche, haut, largeur, hauteur);
}

// The bottom row: "QUITTER" on the left, the bar or the MP3 frame ending where the text ends.
void Texte::rangeeaudio(int haut) {
    // The 60 matches the text's width in Form_Load. For a screen of 15360 twips, 5120 - 60 - 1200
    // leaves 3860 for the button, and the bar runs from 3860 to 5060, the text's right edge. Call
    // it only in an edition with audio, as it uses `M_audio` and `F_MP3` untested.
    const int largeur = ecran.largtwips / 3 - 60 - LargeurBarre;
    placer(B_fintexte, 0, haut, largeur, HauteurQuitter);
    placer(M_audio, largeur, haut, LargeurBarre, HauteurQuitter);
    placer(F_MP3, largeur, haut, 1170, HauteurQuitter);
}

// A missing or unreadable text shows an empty text without a box: the window may open in the
// middle of a slideshow.
void Texte::chargertexte() {
    // `photocom` already holds binder and photo, so the file lies in the binder's folder under
    // "texte".
    const QString chemin =
        dossieralbum(QStringLiteral("texte\\")) + fenphotos.photocom + QStringLiteral(".rtf");
    try {
        // In Arial 10 as it is read: a long text is then laid out once, between paints.
        T_texte->LoadFileEnPolice(chemin, QStringLiteral("Arial"), 10);
    } catch (const Erreur &e) {
        qCInfo(lc) << "texte non montré" << chemin << e.description();
        // Form_Load goes on to measure the text, and an emptied box counts as one line in
        // hauteurtexte().
        T_texte->clear();
        T_texte->setSelFontName(QStringLiteral("Arial"));
        T_texte->setSelFontSize(10);
    }
}

// Twips the window's font needs for the text's lines, counted at their breaks.
int Texte::hauteurtexte() const {
    // One more than the number of breaks: "a\r\nb" counts 2 and an empty text 1. Lines wrapped by
    // the box's width are not counted.
    const int lignes = int(T_texte->Text().count(QStringLiteral("\r\n"))) + 1;
    return twips(QFontMetrics(font()).lineSpacing() * lignes);
}

void Texte::Form_Activate() {
    if (cache_)
        Hide();
}

// The sound stops with the window; `finaudio` is left as it is.
void Texte::Form_Unload(int &) {
    // `M_audio` and `P_Mp3` are created together, so this one test covers both. Both are closed
    // whichever of them played.
    if (!M_audio)
        return;
    M_audio->Command(QStringLiteral("Close"));
    P_Mp3->Stop();
    P_Mp3->Close();
}

void Texte::messagaudio() {
    const QString dossier = dossieralbum(QStringLiteral("audio\\")) + classeur();
    // The result stays in `ident`: an empty `ext` means no file was found, and `wav` chooses
    // between the two players below.
    ident = identaudio(dossier, photo(), Variante::Premier);
    if (ident.ext.isEmpty()) {
        // Flagged but no file: nothing to play, and no slideshow waits for it.
        qCInfo(lc) << "commentaire audio introuvable" << fenphotos.photocom;
        fenphotos.finaudio = true;
        return;
    }
    const QString chemin = dossieralbum(QStringLiteral("audio\\")) + fenphotos.photocom;
    if (!ident.wav) {
        F_MP3->show();
        // A slideshow running by itself leaves all three buttons disabled; otherwise they take the
        // state of a sound being played.
        if (diaporamaauto())
            autmp3(false, false, false);
        else
            autmp3(false, true, true);
        M_audio->hide();
        P_Mp3->Open(chemin + QStringLiteral(".mp3"));
        mp3pause = false;
        P_Mp3->Play();
        return;
    }
    M_audio->show();
    F_MP3->hide();
    M_audio->setNotify(false);
    M_audio->setWait(true);
    M_audio->setShareable(false);
    // A file left open by an earlier start is closed before the device type and file name are
    // changed; Open and Play then follow for the new file.
    if (peripheriqueouvert) {
        M_audio->Command(QStringLiteral("Close"));
        peripheriqueouvert = false;
    }
    M_audio->setDeviceType(QStringLiteral("Waveaudio"));
    M_audio->setFileName(chemin + QStringLiteral(".wav"));
    M_audio->Command(QStringLiteral("Open"));
    M_audio->Command(QStringLiteral("Play"));
}

// Changes only which buttons can be pressed. The player itself and `mp3pause` are left to the
// callers.
void Texte::autmp3(bool play, bool pause, bool stop) {
    B_playmp3->setEnabled(play);
    B_pausemp3->setEnabled(pause);
    B_stopmp3->setEnabled(stop);
}

void Texte::B_fintexte_Click() {
    Unload();
}

void Texte::B_playmp3_Click() {
    P_Mp3->Play();
    autmp3(false, true, true);
    mp3pause = false;
}

void Texte::B_pausemp3_Click() {
    // The click disables the pause button too, so resuming goes through B_playmp3_Click, which
    // clears `mp3pause`.
    autmp3(true, false, true);
    if (!mp3pause) {
        P_Mp3->Pause();
        mp3pause = true;
    } else {
        P_Mp3->Play();
        mp3pause = false;
    }
}

void Texte::B_stopmp3_Click() {
    autmp3(true, false, true);
    P_Mp3->Stop();
}

// Every completion ends the comment's sound for the slideshow; it is not started again by
// itself (only the bar's Play or the MP3 play button plays it again).
void Texte::M_audio_Done(int) {
    fenphotos.finaudio = true;
}

void Texte::M_audio_PlayClick() {
    peripheriqueouvert = true;
}

void Texte::M_audio_PauseClick() {
    peripheriqueouvert = false;
}

void Texte::M_audio_StopClick() {
    peripheriqueouvert = true;
}

void Texte::P_Mp3_PositionChange(qint32 position, qint32 longueur) {
    // The end of the sound is recognised from position and length. `finaudio` is not touched here;
    // P_Mp3_StateChange raises it when the player reports `Arrete`.
    if (!CadreAudio::finmp3(position, longueur))
        return;
    P_Mp3->Stop();
    if (diaporamaauto())
        autmp3(false, false, false);
    else
        autmp3(true, false, false);
}

void Texte::P_Mp3_StateChange(qint16 etat) {
    // Reacts to the stopped state whatever led to it, the natural end or the stop button; other
    // states leave the flag alone.
    if (etat == son::Mp3P::Arrete)
        fenphotos.finaudio = true;
}

// Must run before one of these windows is asked for by name. The factory makes a new `Texte`
// without a parent.
void enregistrerFenetresCommentaires() {
    enregistrerFenetreTextcom();
    enregistrerFenetreTextphot();
    formes::enregistrer(QStringLiteral("texte"), [] { return new Texte; });
}

} // namespace album::comments
