// The photo e-mail window: the attachment frame, the comment boxes and the audio previews.
#include "output/envoi.h"

#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/son/son.h"
#include "platform/son/son_barre.h"
#include "platform/son/son_mp3.h"
#include "platform/texte/textriche.h"
#include "shared/albumcourant.h"
#include "shared/paramedition.h"

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QLoggingCategory>
#include <QToolButton>

namespace album::output {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

QString commentaire(const QString &dossier, const QString &classeur, const QString &nom) {
    return albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum +
           QLatin1Char('\\') + dossier + QLatin1Char('\\') + classeur + QLatin1Char('\\') + nom;
}

void nonlu(const QString &quoi, const QString &chemin, const QString &raison) {
    MsgBox(quoi + QLatin1Char('\r') + chemin + QLatin1Char('\r') + raison, vbExclamation,
           QStringLiteral("COMMENTAIRE"));
}

} // namespace

// A comment is offered only when its field says so and its file is there.
void Envoi::affichpj() {
    fichchoisi = L_fichier->currentItem() ? L_fichier->currentItem()->text() : QString();
    repchoisi = champ(QStringLiteral("repertoire")).toString();
    const QString fichier = champ(QStringLiteral("fichier")).toString();
    C_photo->setChecked(true);
    C_photo->setText(QStringLiteral("Photo ") + fichier + QStringLiteral(".jpg") +
                     formattaille(double(L_photo->imgtaillefich()) / 1024.0) +
                     QStringLiteral(" ko"));
    const QString rtf =
        commentaire(QStringLiteral("texte"), repchoisi, fichchoisi + QStringLiteral(".rtf"));
    C_texte->hide();
    if (champ(QStringLiteral("texte")).toBool() && fichiers::existeFichier(rtf)) {
        try {
            T_comment->LoadFile(rtf, TexteRiche::rtfRTF);
            T_comment->selectAll();
            T_comment->setSelFontSize(8);
            QTextCursor c = T_comment->textCursor();
            c.clearSelection();
            c.movePosition(QTextCursor::Start);
            T_comment->setTextCursor(c);
            C_texte->setChecked(false);
            C_texte->setText(profilenvoi().legendetexte + fichier + QStringLiteral(".rtf") +
                             formattaille(double(fichiers::FileLen(rtf))) +
                             QStringLiteral(" octets"));
            C_texte->show();
            T_comment->show();
        } catch (const Erreur &e) {
            qCWarning(lc) << "commentaire texte illisible" << rtf << e.description();
            T_comment->hide();
            nonlu(QStringLiteral("Le commentaire texte ne peut pas être lu; il ne sera pas joint:"),
                  rtf, e.description());
        }
    }
    C_audio->hide();
    if (!M_audio || !champ(QStringLiteral("audio")).toBool())
        return;
    const QString base = commentaire(QStringLiteral("audio"), repchoisi, fichchoisi);
    QString ext;
    if (fichiers::existeFichier(base + QStringLiteral(".wav")))
        ext = QStringLiteral(".wav");
    else if (fichiers::existeFichier(base + QStringLiteral(".mp3")))
        ext = QStringLiteral(".mp3");
    else
        return;
    C_audio->setChecked(false);
    C_audio->show();
    F_MP3->hide();
    M_audio->hide();
    extaudio = ext;
    C_audio->setText(QStringLiteral("Commentaire audio ") + fichier + ext +
                     formattaille(double(fichiers::FileLen(base + ext)) / 1024.0) +
                     QStringLiteral(" ko"));
    if (ext == QLatin1String(".wav"))
        initwave();
    else
        initmp3();
}

void Envoi::C_texte_Click() {
    lignetexte = C_texte->isChecked() ? QStringLiteral("\r\nCommentaire TEXTE:") + fichchoisi +
                                            QStringLiteral(".rtf")
                                      : QString();
    affichmessage();
}

void Envoi::C_audio_Click() {
    ligneaudio = C_audio->isChecked()
                     ? QStringLiteral("\r\nCommentaire AUDIO:") + fichchoisi + extaudio
                     : QString();
    affichmessage();
}

// --- WAV preview -------------------------------------------------------------------------------

void Envoi::initwave() {
    F_MP3->hide();
    M_audio->show();
    M_audio->setNotify(false);
    M_audio->setWait(true);
    M_audio->setShareable(false);
    M_audio->boutonRecord()->hide();
    M_audio->boutonPlay()->show();
    M_audio->Command(QStringLiteral("Close"));
    M_audio->setDeviceType(QStringLiteral("Waveaudio"));
    M_audio->setFileName(
        commentaire(QStringLiteral("audio"), repchoisi, fichchoisi + QStringLiteral(".wav")));
    M_audio->Command(QStringLiteral("Open"));
    if (M_audio->Error() != 0)
        nonlu(QStringLiteral("Le commentaire audio ne peut pas être écouté:"), M_audio->FileName(),
              M_audio->ErrorMessage());
    autorwav(true, false, false);
}

void Envoi::autorwav(bool play, bool pause, bool stop) {
    M_audio->setPlayEnabled(play);
    M_audio->setPauseEnabled(pause);
    M_audio->setStopEnabled(stop);
}

// The bar plays (or resumes) after this handler: the device only has to be open.
void Envoi::M_audio_PlayClick() {
    if (M_audio->Mode() == son::WaveAudio::mciModeNotOpen)
        M_audio->Command(QStringLiteral("Open"));
    if (M_audio->Error() != 0) {
        nonlu(QStringLiteral("Le commentaire audio ne peut pas être écouté:"), M_audio->FileName(),
              M_audio->ErrorMessage());
        autorwav(true, false, false);
        return;
    }
    autorwav(false, true, true);
}

void Envoi::M_audio_PauseClick() {
    autorwav(true, false, true);
}

void Envoi::M_audio_StopClick() {
    M_audio->Command(QStringLiteral("Close"));
    initwave();
}

// --- MP3 preview -------------------------------------------------------------------------------

void Envoi::initmp3() {
    P_Mp3->Stop();
    P_Mp3->Close();
    pausemp3 = false;
    F_MP3->show();
    M_audio->hide();
    const QString mp3 =
        commentaire(QStringLiteral("audio"), repchoisi, fichchoisi + QStringLiteral(".mp3"));
    if (!P_Mp3->Open(mp3))
        nonlu(QStringLiteral("Le commentaire audio ne peut pas être écouté:"), mp3,
              QStringLiteral("Fichier MP3 illisible."));
    autmp3(true, false, false);
}

void Envoi::autmp3(bool play, bool pause, bool stop) {
    B_playmp3->setEnabled(play);
    B_pausemp3->setEnabled(pause);
    B_stopmp3->setEnabled(stop);
}

void Envoi::B_playmp3_Click() {
    if (!P_Mp3->estOuvert())
        return;
    P_Mp3->Play();
    pausemp3 = false;
    autmp3(false, true, true);
}

void Envoi::B_pausemp3_Click() {
    if (pausemp3) {
        P_Mp3->Play();
        pausemp3 = false;
    } else {
        P_Mp3->Pause();
        pausemp3 = true;
    }
    autmp3(true, false, true);
}

void Envoi::B_stopmp3_Click() {
    P_Mp3->Stop();
    P_Mp3->Close();
    initmp3();
}

void Envoi::arretaudio() {
    if (M_audio)
        M_audio->Command(QStringLiteral("Close"));
    if (P_Mp3) {
        P_Mp3->Stop();
        P_Mp3->Close();
    }
    pausemp3 = false;
}

} // namespace album::output
