// The audio mode of the comment-creation window: the photo's audio comment on the storage
// unit identified, recorded, copied in, listened to and deleted, and the audio row of the grid.
// The play, record and replace mechanics are the audio frame's (cadreaudio.h, sonitem.h): a
// new comment replaces the old only once it is in place, and the flag follows only then.
#include "comments/fichcom.h"
#include "comments/textcom.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/son/son.h"
#include "shared/albumcourant.h"
#include "shared/ecran.h"
#include "shared/liaisons.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int Pleine = 5100;
// The first width given to `autoraudio` is that of the record row, the second that of the listen
// row. A row is cut from 5100 to 3900 while the bar or the MP3 frame works beside its button: the
// listen row in `EcouteWav` and `EcouteMp3`, the record row in `BarreEnreg`.
constexpr int Courte = 3900;

// The lines are joined by a carriage return alone; the chapter is appended to the last one before
// the join.
QString aideaudio(const QString &chapitre) {
    return QStringList{
        QStringLiteral("Une photo peut être associée à un commentaire audio."),
        QStringLiteral("Ce commentaire(un seul par photo) peut être au format WAV ou MP3."),
        QStringLiteral("Si un commentaire est ajouté à un commentaire existant :"),
        QStringLiteral("      le commentaire existant est supprimé."),
        QStringLiteral("ENREGISTREMENT MICROPHONE ne peut créer que des commentaires WAV."),
        QStringLiteral("Un enregistrement MP3 doit être créé extérieurement à l'application."),
        QStringLiteral("et entré dans l'application par COPIER UN ENREGISTREMENT,"),
        QStringLiteral("   ou par COPIER L' ENREGISTREMENT EXTERNE."),
        QString(),
        QStringLiteral("                                      Voir aussi DOC ") + chapitre,
    }
        .join(QLatin1Char('\r'));
}

} // namespace

void Textcom::construireAudio() {
    F_audio = creeraudio(*this, LargeurColonne, E_audio);
}

void Textcom::connecterAudio() {
    F_audio->relier(this);
    connect(O_audio, &QRadioButton::toggled, this, fin::garde([this] {
                // `toggled` also fires when the option is cleared, so the test lets only the entry
                // into audio mode through. This matters when `O_audio_Click` itself goes back to
                // `O_texte`.
                if (O_audio->isChecked())
                    O_audio_Click();
            }));
}

// The help text and the frame at the bottom of the right column, as the window's height and
// the screen's correction place them.
void Textcom::placeraudio() {
    // Without an audio frame, as in an edition without audio, there is nothing to place.
    if (!F_audio)
        return;
    comments::placeraudio(*this, F_audio, E_audio, LargeurColonne,
                          aideaudio(profiltextcom().docaudio));
}

QString Textcom::dossieraudio() const {
    return dossiercom(Genre::Audio, classeur());
}

// The list holds one folder at most, and none when `dossiersauv` gives no path, so the callers can
// pass it on without a test.
QStringList Textcom::copiesaudio() const {
    const QString c = dossiersauv(Genre::Audio, classeur());
    return c.isEmpty() ? QStringList{} : QStringList{c};
}

// The first four flags are, in order, copy in, record, listen and delete: `SansAudio` leaves the
// first two on, `AutreSource` the first and third. Then come the two row widths, whether the bar
// shows, and the row it is placed in.
void Textcom::disposer(Disposition d) {
    if (!F_audio)
        return;
    CadreAudio *a = F_audio;
    const int enreg = a->ligne(1), ecoute = a->ligne(2);
    switch (d) {
    case Disposition::Rien:
    case Disposition::Occupe:
        a->autoraudio(false, false, false, false, Pleine, Pleine, false, ecoute);
        break;
    case Disposition::AvecAudio:
        a->autoraudio(true, true, true, true, Pleine, Pleine, false, ecoute);
        break;
    case Disposition::SansAudio:
        a->autoraudio(true, true, false, false, Pleine, Pleine, false, ecoute);
        break;
    case Disposition::AutreSource:
        a->autoraudio(true, false, true, false, Pleine, Pleine, false, ecoute);
        break;
    // Record stays on because its second press is what ends the recording.
    case Disposition::Enregistrement:
        a->autoraudio(false, true, false, false, Pleine, Pleine, false, ecoute);
        break;
    case Disposition::EcouteWav:
        a->autoraudio(false, false, true, false, Pleine, Courte, true, ecoute);
        break;
    case Disposition::EcouteMp3:
        // Two calls are needed: the first sets the buttons and leaves the bar out, the second
        // shows the MP3 frame in the listen row.
        a->autoraudio(false, false, true, false, Pleine, Courte, false, ecoute);
        a->autmp3(false, false, true, false, Pleine, Courte, true, ecoute, false, true, true);
        break;
    case Disposition::FinEcoute: {
        // Recording and deleting act on the storage's files only, so after a comment of another
        // source has been played those two buttons stay off.
        const bool stockage = source() == QLatin1String("Stockage");
        a->autoraudio(true, stockage, true, stockage, Pleine, Pleine, true, enreg);
        break;
    }
    case Disposition::BarreEnreg:
        a->autoraudio(false, true, false, false, Courte, Pleine, true, enreg);
        break;
    }
}

// The storage's comment of the chosen photo: the newer of a .wav and an .mp3 is kept (with
// its copy on C:), other files of the folder are left alone; the row's flag follows.
void Textcom::identaudio() {
    // `stock` is replaced as a whole by what the folder holds now; an empty `ext` means the photo
    // has no audio comment.
    stock = comments::identaudio(dossieraudio(), photochoisie, Variante::Recent, copiesaudio());
    // The flag is written at each identification, even when nothing changed, so a file added or
    // removed outside the window is caught up in the row.
    ecrireaudio(photochoisie, classeur(), !stock.ext.isEmpty());
}

void Textcom::ecrireaudio(const QString &photo, const QString &c, bool valeur) {
    try {
        ecrireflag(D_person.Database(), Genre::Audio, photo, c, valeur);
    } catch (const Erreur &e) {
        // A failed write is logged and goes no further: the caller's file work stands, and the row
        // may differ from the folder until the next identification.
        qCWarning(lc) << "drapeau audio non écrit" << c << photo << e.description();
    }
}

void Textcom::captionaudio() {
    // Set beforehand, so that a `FileLen` that throws leaves this text in the caption.
    QString taille = QStringLiteral("fichier absent");
    try {
        taille = tailleoctets(
            fichiers::FileLen(fichiers::joindre(dossieraudio(), photochoisie + stock.ext)));
    } catch (const Erreur &) {
        // The caption says "fichier absent".
    }
    // Any extension but ".wav" reads as MP3, an empty one included, so `stock` must describe an
    // existing comment before this is called.
    E_comaudio->setText((stock.ext == QLatin1String(".wav") ? QStringLiteral("Audio:Oui WAV")
                                                            : QStringLiteral("Audio:Oui MP3")) +
                        QStringLiteral("\r\n") + taille);
    disposer(Disposition::AvecAudio);
}

void Textcom::etataudio() {
    // Decides from `stock` as last set, without reading the folder again. A failed change leaves
    // `stock` alone, so the earlier comment's caption comes back.
    if (!stock.ext.isEmpty()) {
        captionaudio();
    } else {
        E_comaudio->setText(QStringLiteral("Audio:Non"));
        disposer(Disposition::SansAudio);
    }
}

void Textcom::grillerepertoireaudio() {
    const QString b = classeur();
    G_repertoire->setTextMatrix(1, 0, b);
    // Both counts are blanked first, so a count of zero shows as an empty cell and the previous
    // binder's figures do not remain.
    G_repertoire->setTextMatrix(1, 1, QString());
    G_repertoire->setTextMatrix(1, 2, QString());
    if (b.isEmpty())
        return;
    try {
        // Column 2 counts the rows flagged as having audio, column 1 below the files of the
        // folder. They can differ: a photo with both a .wav and an .mp3 is one row but two files.
        dao::Recordset rs = D_person.Database().OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM [photos] WHERE [repertoire] = ? AND [audio] = 1"),
            {b});
        rs.MoveFirst();
        if (const int n = rs.Fields(0).toInt(); n > 0)
            G_repertoire->setTextMatrix(1, 2, QString::number(n));
    } catch (const Erreur &e) {
        qCInfo(lc) << "audios non comptés" << b << e.description();
    }
    try {
        const int n =
            int(fichiers::listeFichiers(dossieraudio(), QStringLiteral("*.wav;*.mp3")).size());
        if (n >= 1)
            G_repertoire->setTextMatrix(1, 1, QString::number(n));
    } catch (const Erreur &) {
        // A folder that cannot be listed keeps the count the grid had.
    }
}

void Textcom::O_audio_Click() {
    // The unsaved text is settled before anything is cleared, because the steps below empty the
    // lists and the photo.
    if (photochargee && editeur->textemodif) {
        veriftexte();
        if (refus) { // the text stays in front of the owner
            refus = false;
            // Blocking `O_texte` keeps its click handling from running, so the window returns to
            // the text as it was.
            const QSignalBlocker b(O_texte);
            O_texte->setChecked(true);
            return;
        }
    }
    choisiroption(O_stockage);
    // This selection does not run the binder's handling, so the file list and the remembered photo
    // and binder are emptied by hand.
    selectionner(L_repertoire, {});
    L_fichier->clear();
    dernierephoto.clear();
    dernierclasseur.clear();
    effacement();
    T_texte->hide();
    E_text->hide();
    F_traitext->hide();
    F_audio->show();
    E_audio->show();
    E_verif->setText(QStringLiteral("Audios stockage"));
    F_texte->setTitle(QStringLiteral("Source audio"));
    G_repertoire->setTextMatrix(0, 1, QStringLiteral("Audios"));
    disposer(Disposition::Rien);
    // The pattern and the mode must be set before `depuissaisie`, which may open a photo at once
    // and has to do so in audio mode.
    motif = QStringLiteral("*.wav;*.mp3");
    modeaudio = true;
    refus = false;
    editeur->textemodif = false;
    setCaption(QStringLiteral("ENREGISTREMENT DE COMMENTAIRES AUDIO (Stockage ") +
               albumcourant.numversion + QLatin1Char(')'));
    grillerepertoireaudio();
    depuissaisie();
}

void Textcom::verrouiller(bool enregistrement) {
    for (QWidget *w : std::initializer_list<QWidget *>{L_repertoire, L_fichier, F_texte, F_comment,
                                                       B_finperson, B_admail})
        w->setEnabled(!enregistrement);
}

// Recording: the first press starts, the second puts the recording in place for the photo it
// was started for.
void Textcom::B_enregaudio_Click() {
    CadreAudio *a = F_audio;
    // One button serves for both presses; `pretEnreg` tells a start from an end.
    if (a->etat.pretEnreg) {
        if (photochoisie.isEmpty() || classeur().isEmpty() || !CadreAudio::entreePrete())
            return;
        // The photo and binder are kept here because the second press files the recording under
        // these, not under the current selection.
        enregPhoto_ = photochoisie;
        enregClasseur_ = classeur();
        disposer(Disposition::Enregistrement);
        verrouiller(true);
        a->debutenreg();
        return;
    }
    const QString dossier = dossiercom(Genre::Audio, enregClasseur_);
    const QString sauv = dossiersauv(Genre::Audio, enregClasseur_);
    const bool place =
        a->finenreg(dossier, enregPhoto_, sauv.isEmpty() ? QStringList{} : QStringList{sauv});
    // Unlocked whatever the result, otherwise a failed recording would leave the lists and QUITTER
    // disabled.
    verrouiller(false);
    if (place) {
        ecrireaudio(enregPhoto_, enregClasseur_, true);
        // A microphone recording is a .wav, so `stock` is filled in directly instead of being
        // identified again.
        stock = {true, false, QStringLiteral(".wav")};
        captionaudio();
        grillerepertoireaudio();
    } else {
        etataudio();
    }
}

void Textcom::B_ecoutaudio_Click() {
    if (!CadreAudio::sortiePrete())
        return;
    const bool stockage = source() == QLatin1String("Stockage");
    QString dossier;
    bool wav;
    if (stockage) {
        // Identified again at the click, so that the format played is that of the file present
        // now.
        identaudio();
        dossier = dossieraudio();
        wav = stock.wav;
    } else {
        identaudioext();
        dossier = dossierexterne();
        wav = externe.wav;
    }
    if (wav) {
        disposer(Disposition::EcouteWav);
        F_audio->ecoutwav(fichiers::joindre(dossier, photochoisie + QStringLiteral(".wav")));
    } else {
        disposer(Disposition::EcouteMp3);
        F_audio->ecoutmp3(fichiers::joindre(dossier, photochoisie + QStringLiteral(".mp3")));
    }
}

void Textcom::B_supaudio_Click() {
    // The player is closed before the files go, since a file still open for playback may refuse
    // deletion.
    F_audio->fermer();
    F_audio->F_MP3->hide();
    killaudio(dossieraudio(), photochoisie, copiesaudio());
    ecrireaudio(photochoisie, classeur(), false);
    // Emptied so that a later `etataudio` says "Audio:Non".
    stock = {};
    E_comaudio->setText(QStringLiteral("Audio:Non"));
    disposer(Disposition::SansAudio);
    grillerepertoireaudio();
}

// A file chosen in the dialog (storage), or the external or received comment, copied in as
// the photo's comment; the received copy goes only once the comment is in the album.
void Textcom::B_ouvriraudio_Click() {
    // The four buttons are off while the dialog and the copy run; each way out below must set
    // another layout.
    disposer(Disposition::Occupe);
    const bool stockage = source() == QLatin1String("Stockage");
    // Stays empty when the dialog gives no file or the source has no comment for this photo; both
    // end without a change.
    std::optional<QString> choisi;
    if (stockage) {
        choisi = CadreAudio::choisirfichier();
    } else {
        identaudioext();
        if (!externe.ext.isEmpty())
            choisi = fichiers::joindre(dossierexterne(), photochoisie + externe.ext);
    }
    if (!choisi) {
        if (stockage)
            etataudio();
        else
            disposer(Disposition::AutreSource);
        return;
    }
    QString ext;
    if (!F_audio->copier(*choisi, dossieraudio(), photochoisie, copiesaudio(), &ext)) {
        // The old comment is there, as the message says.
        if (stockage)
            etataudio();
        else
            disposer(Disposition::AutreSource);
        return;
    }
    ecrireaudio(photochoisie, classeur(), true);
    // `stock` changes only after the copy has succeeded, which lets the failure path above still
    // show the old comment.
    stock = {ext == QLatin1String(".wav"), ext == QLatin1String(".mp3"), ext};
    captionaudio();
    grillerepertoireaudio();
    apresreception();
}

void Textcom::B_playmp3_Click() {
    F_audio->playmp3();
}

void Textcom::B_pausemp3_Click() {
    F_audio->pausemp3();
}

void Textcom::B_stopmp3_Click() {
    disposer(Disposition::FinEcoute);
    F_audio->arretmp3();
}

void Textcom::M_audio_Done(int code) {
    if (F_audio->finlecture(code))
        disposer(Disposition::FinEcoute);
}

void Textcom::M_audio_PlayClick() {
    F_audio->etat.lecture = true;
}

void Textcom::M_audio_PauseClick() {
    F_audio->etat.lecture = false;
}

void Textcom::M_audio_StopClick() {
    disposer(Disposition::FinEcoute);
    F_audio->arretbarre();
}

void Textcom::M_audio_RecordClick() {
    disposer(Disposition::BarreEnreg);
}

void Textcom::P_Mp3_PositionChange(qint32 position, qint32 longueur) {
    // Position notices also arrive during play; only one that `finmp3` takes for the end stops the
    // player and changes the layout.
    if (!CadreAudio::finmp3(position, longueur))
        return;
    F_audio->arretmp3();
    disposer(Disposition::FinEcoute);
}

} // namespace album::comments
