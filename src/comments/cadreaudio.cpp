/*
 * Builds an audio group box with its buttons, multimedia bar and MP3 frame, and runs the command
 * sequences that play, record and copy sound. WAV playback and recording share the device
 * `M_audio`, which is closed before another file is opened on it; MP3 files go through `P_Mp3`.
 * The flags in `etat` tie the calls together: `ecoutwav` sets the one that `finlecture` checks and
 * clears, and `debutenreg` must be followed by `finenreg`, which saves the scratch file and puts
 * it in place. Enabled states, widths and positions come from the caller through `autoraudio` and
 * `autmp3`.
 */
#include "comments/cadreaudio.h"

#include "comments/fichcom.h"
#include "platform/base/erreurs.h"
#include "platform/dialoguecommun/dialoguecommun.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/fenetre.h"
#include "platform/son/son.h"

#include <QFrame>
#include <QPushButton>
#include <QToolButton>

namespace album::comments {

// The frame is put at the parent's top left corner and stays hidden; the caller moves it, as the
// `CadreAudio` constructor does. The buttons are children of the frame, so they are hidden and
// destroyed with it.
BoutonsMp3 creerF_MP3(QWidget *parent, int largeur, int hauteur) {
    BoutonsMp3 r;
    r.F_MP3 = new QFrame(parent);
    Fenetre::nommer(r.F_MP3, QStringLiteral("F_MP3"));
    r.F_MP3->setAccessibleName(QStringLiteral("Lecture MP3"));
    r.F_MP3->setFrameShape(QFrame::StyledPanel);
    Fenetre::placer(r.F_MP3, 0, 0, largeur, hauteur);
    // The index gives both the icon and the place: 2 puts the left edge at 2 * 390 = 780, and that
    // button ends at 1170, the default frame width. The button size is fixed, so another `largeur`
    // does not rescale them.
    auto image3 = [&r](const QString &nom, const QString &texte, int i) {
        auto *b = new QToolButton(r.F_MP3);
        Fenetre::nommer(b, nom);
        b->setAccessibleName(texte);
        b->setToolTip(texte);
        b->setIcon(son::iconeCommande(i, QColor(0, 70, 140)));
        Fenetre::placer(b, i * 390, 0, 390, 420);
        return b;
    };
    r.B_playmp3 = image3(QStringLiteral("B_playmp3"), QStringLiteral("Lecture MP3"), 0);
    r.B_pausemp3 = image3(QStringLiteral("B_pausemp3"), QStringLiteral("Pause MP3"), 1);
    r.B_stopmp3 = image3(QStringLiteral("B_stopmp3"), QStringLiteral("Arrêt MP3"), 2);
    r.F_MP3->hide();
    return r;
}

CadreAudio::CadreAudio(QWidget *parent, const DispositionAudio &d) : QGroupBox(parent), d_(d) {
    Fenetre::nommer(this, QStringLiteral("F_audio"));
    // `resize` is Qt's own and takes pixels, hence the conversion from the twips of the layout.
    resize(Fenetre::pixels(d_.largeurCadre), Fenetre::pixels(d_.hauteurCadre));
    auto bouton = [this](const QString &nom, const QString &texte, int ligne) {
        auto *b = new QPushButton(texte, this);
        Fenetre::nommer(b, nom);
        Fenetre::placer(b, 0, d_.lignes[ligne], d_.largeur, d_.hauteurBouton);
        return b;
    };
    B_ouvriraudio =
        bouton(QStringLiteral("B_ouvriraudio"), QStringLiteral("COPIER UN ENREGISTREMENT"), 0);
    B_enregaudio =
        bouton(QStringLiteral("B_enregaudio"), QStringLiteral("ENREGISTREMENT MICROPHONE"), 1);
    B_ecoutaudio =
        bouton(QStringLiteral("B_ecoutaudio"), QStringLiteral("ECOUTER L' ENREGISTREMENT"), 2);
    B_supaudio =
        bouton(QStringLiteral("B_supaudio"), QStringLiteral("SUPPRIMER L'ENREGISTREMENT"), 3);

    // Created hidden in the listen row. With the default layout it spans 3900 to 3900 + 1200 =
    // 5100, the right edge of a full button.
    M_audio = new son::MMControl(this);
    Fenetre::nommer(M_audio, QStringLiteral("M_audio"));
    M_audio->setAccessibleName(QStringLiteral("Lecture et enregistrement"));
    Fenetre::placer(M_audio, d_.gaucheBarre, d_.lignes[2], d_.largeurBarre, d_.hauteurBarre);
    M_audio->hide();

    const BoutonsMp3 b = creerF_MP3(this, d_.largeurMp3, d_.hauteurMp3);
    F_MP3 = b.F_MP3;
    B_playmp3 = b.B_playmp3;
    B_pausemp3 = b.B_pausemp3;
    B_stopmp3 = b.B_stopmp3;
    // The MP3 frame starts at the same place as the bar, so the two must not be shown together:
    // `ecoutwav` and `ecoutmp3` each hide one and show the other.
    Fenetre::placer(F_MP3, d_.gaucheBarre, d_.lignes[2], d_.largeurMp3, d_.hauteurMp3);

    P_Mp3 = new son::Mp3P(this);
    P_Mp3->setObjectName(QStringLiteral("P_Mp3"));
}

// The MP3 frame is not touched here; a change from MP3 to WAV relies on `ecoutwav` to hide it.
void CadreAudio::autoraudio(bool copie, bool enreg, bool ecout, bool sup, int largeurEnreg,
                            int largeurEcout, bool barreVisible, int hautBarre) {
    B_ouvriraudio->setEnabled(copie);
    B_enregaudio->setEnabled(enreg);
    B_ecoutaudio->setEnabled(ecout);
    B_supaudio->setEnabled(sup);
    // The widths must agree with the row the bar is put in: by default 3900 ends the button where
    // the bar begins, while 5100 would overlap it.
    Fenetre::placer(B_enregaudio, 0, d_.lignes[1], largeurEnreg, d_.hauteurBouton);
    Fenetre::placer(B_ecoutaudio, 0, d_.lignes[2], largeurEcout, d_.hauteurBouton);
    M_audio->setVisible(barreVisible);
    Fenetre::placer(M_audio, d_.gaucheBarre, hautBarre, d_.largeurBarre, d_.hauteurBarre);
}

// Counterpart of `autoraudio` for the MP3 frame; the bar keeps its visibility and place.
void CadreAudio::autmp3(bool copie, bool enreg, bool ecout, bool sup, int largeurEnreg,
                        int largeurEcout, bool mp3Visible, int hautMp3, bool play, bool pause,
                        bool stop) {
    B_ouvriraudio->setEnabled(copie);
    B_enregaudio->setEnabled(enreg);
    B_ecoutaudio->setEnabled(ecout);
    B_supaudio->setEnabled(sup);
    Fenetre::placer(B_enregaudio, 0, d_.lignes[1], largeurEnreg, d_.hauteurBouton);
    Fenetre::placer(B_ecoutaudio, 0, d_.lignes[2], largeurEcout, d_.hauteurBouton);
    F_MP3->setVisible(mp3Visible);
    Fenetre::placer(F_MP3, d_.gaucheBarre, hautMp3, d_.largeurMp3, d_.hauteurMp3);
    autmp3(play, pause, stop);
}

void CadreAudio::autmp3(bool play, bool pause, bool stop) {
    B_playmp3->setEnabled(play);
    B_pausemp3->setEnabled(pause);
    B_stopmp3->setEnabled(stop);
}

// The device is closed first because it may still hold an earlier file, and type and file name are
// set before "Open", which works from them.
void CadreAudio::ecoutwav(const QString &chemin, bool boutonsBarre) {
    F_MP3->hide();
    M_audio->show();
    M_audio->setNotify(false);
    M_audio->setWait(true);
    M_audio->setShareable(false);
    if (boutonsBarre) {
        M_audio->setPlayEnabled(true);
        M_audio->setRecordEnabled(false);
    }
    M_audio->Command(QStringLiteral("Close"));
    M_audio->setDeviceType(QStringLiteral("Waveaudio"));
    M_audio->setFileName(chemin);
    M_audio->Command(QStringLiteral("Open"));
    M_audio->Command(QStringLiteral("Play"));
    // `finlecture` accepts a completion notice only with these two values.
    etat.lecture = true;
    etat.enregistrement = false;
}

void CadreAudio::ecoutmp3(const QString &chemin) {
    P_Mp3->Stop();
    P_Mp3->Close();
    M_audio->hide();
    F_MP3->show();
    P_Mp3->Open(chemin);
    // Cleared so that the first `pausemp3` on the new file pauses it, even if the previous one was
    // left paused.
    etat.mp3pause = false;
    P_Mp3->Play();
}

void CadreAudio::playmp3() {
    P_Mp3->Play();
    etat.mp3pause = false;
    autmp3(false, true, true);
}

void CadreAudio::pausemp3() {
    autmp3(true, false, true);
    // The flag decides, not the player: with it false the call pauses and sets it, and a second
    // call without `playmp3` in between resumes.
    if (!etat.mp3pause) {
        P_Mp3->Pause();
        etat.mp3pause = true;
    } else {
        P_Mp3->Play();
        etat.mp3pause = false;
    }
}

void CadreAudio::arretmp3() {
    P_Mp3->Stop();
    P_Mp3->Close();
    F_MP3->hide();
}

// A playback ends only once: clearing `lecture` makes a second successful notice return false.
bool CadreAudio::finlecture(int code) {
    if (code != son::mciSuccessful || etat.enregistrement || !etat.lecture)
        return false;
    etat.lecture = false;
    return true;
}

bool CadreAudio::finmp3(qint32 position, qint32 longueur) {
    // For a length of 1000, position 996 is the end and 995 is not. The subtraction is done in 64
    // bits so that it cannot overflow, and a length of 0 at position 0 counts as ended, since 0 >
    // -5.
    return qint64(position) > qint64(longueur) - 5;
}

bool CadreAudio::sortiePrete() {
    if (son::sortieDisponible())
        return true;
    MsgBox(QStringLiteral("Aucune sortie son: vérifiez la carte son"), vbExclamation,
           QStringLiteral("ECOUTE AUDIO"));
    return false;
}

// Without an input the recording would run to its stop and keep nothing: told before it starts.
bool CadreAudio::entreePrete() {
    if (son::entreeDisponible())
        return true;
    MsgBox(QStringLiteral("Aucune entrée son: vérifiez le microphone"), vbExclamation,
           QStringLiteral("ENREGISTREMENT AUDIO"));
    return false;
}

// "Close" comes before the deletion because the device may still have the scratch file open.
void CadreAudio::debutenreg() {
    etat.pretEnreg = false;
    B_enregaudio->setText(QStringLiteral("ARRETER L'ENREGISTREMENT"));
    M_audio->setNotify(false);
    M_audio->setWait(true);
    M_audio->setShareable(false);
    M_audio->Command(QStringLiteral("Close"));
    // Open starts empty: a scratch file left by an interrupted run is not what is recorded.
    killcom(cheminenreg());
    M_audio->setDeviceType(QStringLiteral("Waveaudio"));
    M_audio->setFileName(cheminenreg());
    M_audio->Command(QStringLiteral("Open"));
    M_audio->Command(QStringLiteral("Record"));
    etat.enregistrement = true;
}

// "Save" must precede "Close", and both must precede `placerenreg`, which takes the scratch file.
// `enregistrement` stays true until then, so `finlecture` does not take a notice arriving
// meanwhile for the end of a playback.
bool CadreAudio::finenreg(const QString &dossier, const QString &nom, const QStringList &copies) {
    etat.pretEnreg = true;
    B_enregaudio->setText(QStringLiteral("ENREGISTREMENT MICROPHONE"));
    M_audio->Command(QStringLiteral("Save"));
    M_audio->Command(QStringLiteral("Close"));
    const bool ok = placerenreg(cheminenreg(), dossier, nom, copies);
    etat.enregistrement = false;
    return ok;
}

bool CadreAudio::copier(const QString &source, const QString &dossier, const QString &nom,
                        const QStringList &copies, QString *ext) {
    // Releases whatever file the device holds before files are written in the destination folder.
    M_audio->Command(QStringLiteral("Close"));
    return copieraudio(source, dossier, nom, copies, ext);
}

// Both players are closed, so the caller need not know which one was in use. `pretEnreg`,
// `enregistrement` and the record caption are left to `finenreg`.
void CadreAudio::fermer() {
    M_audio->Command(QStringLiteral("Close"));
    P_Mp3->Stop();
    P_Mp3->Close();
    etat.lecture = false;
    etat.mp3pause = false;
}

void CadreAudio::arretbarre(bool garderEnreg) {
    M_audio->Command(QStringLiteral("Close"));
    if (!garderEnreg)
        etat.enregistrement = false;
    etat.lecture = false;
}

std::optional<QString> CadreAudio::choisirfichier() {
    CommonDialog U_dialog;
    // Makes a cancelled dialog throw, which is how it is told from a choice; errors of another
    // type go on to the caller.
    U_dialog.CancelError = true;
    U_dialog.Filter = QStringLiteral("fichiers audio (*.wav)|*.wav|fichiers mp3 (*.mp3)|*.mp3|");
    try {
        U_dialog.ShowOpen();
    } catch (const Erreur &e) {
        if (e.type() == TypeErreur::Annule)
            return std::nullopt;
        throw;
    }
    return U_dialog.FileName;
}

} // namespace album::comments
