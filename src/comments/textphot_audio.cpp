// The audio mode of the viewer-side comment window: the viewer's own sound comments, recorded
// or copied in, into the comment tree and onto the diskette; listening to the album disc's,
// the tree's or the diskette's. Replacements go through the sound layer: the old sound stays
// until the new one is in place. Nothing is written to the album database.
#include "comments/arbrevisu.h"
#include "comments/fichcom.h"
#include "comments/textphot.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/son/son.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace album::comments {

namespace {
constexpr int Pleine = 5100;
constexpr int Courte = 3900;
} // namespace

void Textphot::connecterAudio() {
    F_audio->relier(this);
}

void Textphot::disposer(bool copie, bool enreg, bool ecout, bool sup, bool barre, int hautBarre,
                        int largeurEnreg, int largeurEcout) {
    if (F_audio)
        F_audio->autoraudio(copie, enreg, ecout, sup, largeurEnreg, largeurEcout, barre, hautBarre);
}

void Textphot::O_audio_Click() {
    if (panneaugravure)
        return;
    selectionner(L_repertoire, {});
    L_fichier->clear();
    photocourante.clear();
    classeurcourant.clear();
    effacement();
    T_texte->hide();
    E_text->hide();
    F_texte->setTitle(QStringLiteral("Source audio"));
    F_traitext->hide();
    F_audio->show();
    E_audio->show();
    disposer(false, false, false, false, false, F_audio->ligne(2));
    F_audio->etat.pretEnreg = true;
    modeaudio = true;
    editeur->textemodif = false;
    motif = QStringLiteral("*.wav;*.mp3");
    listerepertoire();
    setCaption(QStringLiteral("ENREGISTREMENT DE COMMENTAIRES AUDIO"));
}

// The chosen source's sound of the photo (the last belonging file listed decides the
// extension, a WAV found is played as such).
void Textphot::identaudio() {
    identdisket();
    ident =
        comments::identaudio(dossiersource(QStringLiteral("audio")), photo(), Variante::Dernier);
}

void Textphot::identaudioenr() {
    ident = comments::identaudio(dossierarbre(classeur()), photo(), Variante::Dernier);
}

void Textphot::B_ecoutaudio_Click() {
    if (panneaugravure || !CadreAudio::sortiePrete())
        return;
    identaudio();
    const QString dossier = dossiersource(QStringLiteral("audio"));
    if (ident.wav) {
        disposer(false, false, true, false, true, F_audio->ligne(2), Pleine, Courte);
        F_audio->ecoutwav(fichiers::joindre(dossier, photo() + QStringLiteral(".wav")));
    } else {
        disposer(false, false, true, false, false, F_audio->ligne(2), Pleine, Courte);
        F_audio->autmp3(false, false, true, false, Pleine, Courte, true, F_audio->ligne(2), false,
                        true, true);
        F_audio->ecoutmp3(fichiers::joindre(dossier, photo() + QStringLiteral(".mp3")));
    }
}

void Textphot::verrouenreg(bool enreg) {
    for (QWidget *w :
         std::initializer_list<QWidget *>{L_repertoire, L_fichier, F_texte, F_comment, B_finperson})
        if (w)
            w->setEnabled(!enreg);
}

// The first press starts; the second puts the recording in place in the tree and on the
// diskette for the photo it was started for. The lists and options wait meanwhile.
void Textphot::B_enregaudio_Click() {
    if (panneaugravure)
        return;
    CadreAudio *a = F_audio;
    if (a->etat.pretEnreg) {
        if (photo().isEmpty() || classeur().isEmpty() || !CadreAudio::entreePrete())
            return;
        identdisket();
        enregPhoto_ = photo();
        enregClasseur_ = classeur();
        disposer(false, true, false, false, true, a->ligne(2));
        a->M_audio->setRecordEnabled(true);
        a->M_audio->setPlayEnabled(false);
        verrouenreg(true);
        a->debutenreg();
        return;
    }
    finirenregistrement();
}

bool Textphot::finirenregistrement() {
    CadreAudio *a = F_audio;
    identdisket();
    const QStringList copies = racinedisquette.isEmpty()
                                   ? QStringList{}
                                   : QStringList{racinedisquette + enregClasseur_.toLower()};
    const bool place = a->finenreg(dossierarbre(enregClasseur_), enregPhoto_, copies);
    verrouenreg(false);
    disposer(true, true, true, true, false, a->ligne(2));
    if (place)
        apresmodification();
    return place;
}

void Textphot::B_ouvriraudio_Click() {
    if (panneaugravure)
        return;
    identdisket();
    disposer(false, false, false, false, false, F_audio->ligne(2));
    const std::optional<QString> choisi = CadreAudio::choisirfichier();
    if (!choisi) {
        dao::Recordset rs;
        const bool audio = trouverligne(rs) && rs.Fields(QStringLiteral("audio")).toBool();
        disposer(true, true, audio, audio, true, F_audio->ligne(1));
        return;
    }
    const QString disquette = dossierdisquette();
    const bool place =
        F_audio->copier(*choisi, dossierarbre(classeur()), photo(),
                        disquette.isEmpty() ? QStringList{} : QStringList{disquette});
    if (place)
        apresmodification();
    // With the album disc chosen, the listen button plays the disc's comment, not the new one.
    if (source() == QLatin1String("CDRom"))
        disposer(true, true, false, false, false, F_audio->ligne(2));
    else
        disposer(true, true, true, true, false, F_audio->ligne(2));
}

// The viewer's sound of the photo, from the tree and the diskette; the text beside it stays.
void Textphot::B_supaudio_Click() {
    if (panneaugravure)
        return;
    F_audio->fermer();
    F_audio->F_MP3->hide();
    identdisket();
    const QString disquette = dossierdisquette();
    killaudio(dossierarbre(classeur()), photo(),
              disquette.isEmpty() ? QStringList{} : QStringList{disquette});
    disposer(true, true, false, false, false, F_audio->ligne(2));
    effacement();
    listefichier();
    photoaffichee = false;
    autsupmail(false, false, false, graveurtrouve);
}

void Textphot::B_playmp3_Click() {
    if (!panneaugravure)
        F_audio->playmp3();
}

void Textphot::B_pausemp3_Click() {
    if (!panneaugravure)
        F_audio->pausemp3();
}

void Textphot::B_stopmp3_Click() {
    if (panneaugravure)
        return;
    disposer(true, true, true, true, true, F_audio->ligne(1));
    F_audio->arretmp3();
}

void Textphot::M_audio_Done(int code) {
    if (F_audio->finlecture(code))
        disposer(true, true, true, true, true, F_audio->ligne(1));
}

void Textphot::M_audio_PlayClick() {
    F_audio->etat.lecture = true;
}

void Textphot::M_audio_PauseClick() {
    F_audio->etat.lecture = false;
}

void Textphot::M_audio_StopClick() {
    disposer(true, true, true, true, true, F_audio->ligne(1));
    F_audio->arretbarre();
}

void Textphot::M_audio_RecordClick() {
    disposer(false, true, false, false, true, F_audio->ligne(1), Courte, Pleine);
}

void Textphot::P_Mp3_PositionChange(qint32 position, qint32 longueur) {
    if (!CadreAudio::finmp3(position, longueur))
        return;
    F_audio->arretmp3();
    disposer(true, true, true, true, false, F_audio->ligne(2));
}

} // namespace album::comments
