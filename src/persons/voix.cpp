/*
 * Shows the register's persons beside their voice names and lets the user record, copy in, play or
 * delete one voice per person. A grid click sets lignechoisie, personne() turns that row into an
 * open record, and etatpersonne() chooses the box text and button layout from the stored field.
 * Recording and copying validate the typed name, hand the file work to F_audio, then update the
 * row through ecrirevoix(). Playback starts in ecoutaudio(), and the M_audio and P_Mp3 handlers
 * restore the buttons when it stops. A stored "/" stands for no voice.
 */
#include "persons/voix.h"

#include "comments/fichcom.h"
#include "persons/person.h"
#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/son/son.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace album::persons {

namespace {

constexpr int Pleine = 3795, Courte = 2625, LigneBarre = 1110;
// The client area ends with the bottom buttons: 1650 + 2145 = 3795 wide and 7980 + 525 = 8505
// high, in twips.
constexpr int LargeurClient = 3795, HauteurClient = 8505;

comments::DispositionAudio dispositionVoix() {
    comments::DispositionAudio d;
    d.largeur = Pleine;
    d.largeurCourte = Courte;
    // The bar starts where a shortened button ends, which leaves it 3795 - 2625 = 1170 of the
    // frame's width.
    d.gaucheBarre = Courte;
    d.hauteurBarre = 495;
    d.largeurCadre = Pleine;
    d.hauteurCadre = 2025;
    return d;
}

const QString TitreNom = QStringLiteral("NOM DE VOIX");

// Covers these six characters only and lets an empty name through; refusnom() tests for emptiness
// first and pairs this with nomFichierSimple().
bool caracteresPermis(const QString &nom) {
    for (const QChar c : nom)
        if (QStringLiteral("*?\"<>|").contains(c))
            return false;
    return true;
}

} // namespace

Voix::Voix() : Fenetre(QStringLiteral("VOIX")) {
    setCaption(QStringLiteral("VOIX"));
    G_voix = creer<Grille>(QStringLiteral("G_voix"), 0, 0, 3795, 5775);
    etiqueter(G_voix, QStringLiteral("Voix des personnages"));
    G_voix->setCols(2);
    // The single fixed row is the caption row, so persons start at row 1 and a row below 1 means
    // no selection.
    G_voix->setRows(1);
    G_voix->setFixedRows(1);
    G_voix->setFixedCols(1);
    // The box floats over the voice column: its left edge, 1755, is the width grillevoix() gives
    // to column 0. selvoix() moves it onto the chosen row.
    T_voix = creer<QLineEdit>(QStringLiteral("T_voix"), 1755, 0, 1755, 285);
    etiqueter(T_voix, QStringLiteral("Nom de la voix"));
    T_voix->hide();
    F_audio = new comments::CadreAudio(this, dispositionVoix());
    F_audio->setTitle(QStringLiteral("Enregistrement voix"));
    // The voice window's own caption, shorter than the comment windows'.
    F_audio->B_ecoutaudio->setText(QStringLiteral("ECOUTER ENREGISTREMENT"));
    nommer(F_audio, QStringLiteral("F_audio"));
    placer(F_audio, 0, 5955, 3795, 2025);
    F_audio->M_audio->hide();
    F_audio->F_MP3->hide();
    B_doc = creer<QPushButton>(QStringLiteral("B_doc"), 0, 7980, 1650, 525);
    B_doc->setText(QStringLiteral("DOC"));
    B_finvoix = creer<QPushButton>(QStringLiteral("B_finvoix"), 1650, 7980, 2145, 525);
    B_finvoix->setText(QStringLiteral("QUITTER"));
    connecter();
}

void Voix::connecter() {
    const auto relier = [this](auto *emetteur, auto signal, auto action) {
        connect(emetteur, signal, this, fin::garde(action));
    };
    relier(G_voix, &Grille::Click, [this] { G_voix_Click(); });
    relier(G_voix, &Grille::Scroll, [this] { G_voix_Scroll(); });
    relier(B_doc, &QPushButton::clicked, [this] { B_doc_Click(); });
    relier(B_finvoix, &QPushButton::clicked, [this] { B_finvoix_Click(); });
    // The frame's buttons and players are not connected above; the window is passed to the frame's
    // own relier() for that.
    F_audio->relier(this);
}

// The || binds tighter than the ?:, so either flag selects unitestock. That value is used as it
// stands, while lecteur gets a colon: lecteur D with album Noel gives D:\Noel\voix.
QString Voix::dossiervoix() const {
    // The register opened from the viewer plays the voices of the album being viewed.
    const QString unite = albumcourant.albumstock || liaisons.persontransf
                              ? albumcourant.unitestock
                              : albumcourant.lecteur + QLatin1Char(':');
    return unite + QLatin1Char('\\') + albumcourant.nomalbum + QStringLiteral("\\voix");
}

QStringList Voix::copiesvoix() const {
    if (configprog.sauvegarde != QLatin1String("oui"))
        return {};
    const QString c = QStringLiteral("C:\\") + albumcourant.nomalbum + QStringLiteral("\\voix");
    // When the working folder is already the one on C:, it is not listed as its own backup; case
    // is ignored because Windows paths ignore it.
    return c.compare(dossiervoix(), Qt::CaseInsensitive) == 0 ? QStringList{} : QStringList{c};
}

void Voix::Form_Load() {
    resize(pixels(LargeurClient), pixels(HauteurClient + ecran.corrhaut));
    // The grid absorbs the whole height correction and what lies below shifts by the same amount.
    // With corrhaut at -600 the grid is 5175 high and the frame starts at 5355, so the gap of 180
    // between them is kept.
    if (ecran.corrhaut != 0) {
        placer(G_voix, 0, 0, 3795, 5775 + ecran.corrhaut);
        placer(F_audio, 0, 5955 + ecran.corrhaut, 3795, 2025);
        placer(B_doc, 0, 7980 + ecran.corrhaut, 1650, 525);
        placer(B_finvoix, 1650, 7980 + ecran.corrhaut, 2145, 525);
    }
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2);
    setCaption(QStringLiteral("VOIX(sur stockage ") + albumcourant.numversion + QLatin1Char(')'));
    // With PERSON loaded, both windows work on the same base; otherwise the path is built from the
    // storage unit. The name must be set before grillevoix() opens the database.
    Person *p = formes::chargee(QStringLiteral("PERSON"))
                    ? dynamic_cast<Person *>(formes::forme(QStringLiteral("PERSON")))
                    : nullptr;
    D_voix.DatabaseName = p ? p->cheminbd()
                            : basealbum::cheminBase(albumcourant.unitestock, albumcourant.nomalbum,
                                                    albumcourant.nombd);
    grillevoix();
    disposer(Disposition::Rien);
    // B_enregaudio_Click() reads this flag to tell a start from a stop, so the first press must
    // find it true.
    F_audio->etat.pretEnreg = true;
}

void Voix::showEvent(QShowEvent *e) {
    Fenetre::showEvent(e);
    // A recording keeps its person and its row; the window is not hidden while it runs.
    if (e->spontaneous() || F_audio->etat.enregistrement)
        return;
    fin::executer([this] {
        grillevoix();
        // Rows may have moved in the refill, so the old index could now point at another person.
        lignechoisie = 0;
        T_voix->hide();
        // Only layouts tied to a selected row are reset. The listening ones stay, because a voice
        // started through ecoutaudio(cle) may still be playing when the window appears.
        if (disposition == Disposition::SansVoix || disposition == Disposition::AvecVoix ||
            disposition == Disposition::AvecVoixBarre)
            disposer(Disposition::Rien);
    });
}

void Voix::grillevoix() {
    G_voix->hide();
    placer(G_voix, 0, twips(G_voix->y()), twips(G_voix->width()), twips(G_voix->height()));
    G_voix->setColWidth(0, 1755);
    G_voix->setColWidth(1, 1755);
    G_voix->Clear();
    QList<std::pair<QString, QString>> lignes;
    {
        // The rows are collected first, so the recordset is gone before the grid is filled and the
        // grid can be sized once.
        dao::Recordset rs = D_voix.Database().OpenRecordset(
            QStringLiteral("SELECT [personnage],[voix] FROM personnages ORDER BY [personnage]"));
        for (; !rs.Eof(); rs.MoveNext())
            lignes.append({rs.Fields(0).toString(), rs.Fields(1).toString()});
    }
    // An empty register leaves just the caption row.
    G_voix->setRows(1 + static_cast<int>(lignes.size()));
    G_voix->setTextMatrix(0, 0, QStringLiteral("Personnage"));
    G_voix->setTextMatrix(0, 1, QStringLiteral("Voix"));
    G_voix->setFixedAlignment(0, Grille::flexAlignCenterBottom);
    G_voix->setFixedAlignment(1, Grille::flexAlignCenterBottom);
    for (int r = 0; r < lignes.size(); ++r) {
        G_voix->setTextMatrix(r + 1, 0, lignes[r].first);
        // Entry r goes to grid row r + 1, below the captions, and the "/" marker is shown as a
        // blank cell.
        G_voix->setTextMatrix(
            r + 1, 1, lignes[r].second == QLatin1String("/") ? QString() : lignes[r].second);
    }
    G_voix->show();
}

// cleEcoute_, when set, takes precedence over the selected row. The register is opened afresh at
// each call and returned positioned on the person, so callers can read or edit the fields
// directly; they must handle the empty result.
std::optional<dao::Recordset> Voix::personne() {
    QString cle = cleEcoute_;
    if (cle.isEmpty()) {
        if (lignechoisie < 1 || lignechoisie >= G_voix->Rows())
            return std::nullopt;
        cle = G_voix->TextMatrix(lignechoisie, 0);
    }
    dao::Recordset rs = D_voix.Database().OpenRecordset(QStringLiteral("personnages"));
    if (!trouverCle(rs, cle))
        return std::nullopt;
    return rs;
}

// Changes the display only: starting and stopping sound is left to the callers. The value kept in
// disposition is what showEvent() later examines.
void Voix::disposer(Disposition d) {
    disposition = d;
    comments::CadreAudio *a = F_audio;
    switch (d) {
    case Disposition::Rien:
    case Disposition::Copie:
        a->autoraudio(false, false, false, false, Pleine, Pleine, false, LigneBarre);
        // Copie differs from Rien only here: it leaves the MP3 panel as it was.
        if (d == Disposition::Rien)
            a->F_MP3->hide();
        break;
    case Disposition::SansVoix:
        a->autoraudio(true, true, false, false, Pleine, Pleine, false, LigneBarre);
        break;
    case Disposition::AvecVoix:
        a->autoraudio(true, true, true, true, Pleine, Pleine, false, LigneBarre);
        break;
    case Disposition::AvecVoixBarre:
        a->autoraudio(true, true, true, true, Pleine, Pleine, true, LigneBarre);
        break;
    case Disposition::EcouteWav:
        // The WAV layout hides the MP3 panel and the two MP3 layouts hide M_audio, so the controls
        // of the two players do not appear together.
        a->F_MP3->hide();
        a->autoraudio(false, false, true, false, Pleine, Courte, true, LigneBarre);
        break;
    case Disposition::EcouteMp3:
        a->M_audio->hide();
        a->autmp3(false, false, true, false, Pleine, Courte, true, LigneBarre, false, true, true);
        break;
    case Disposition::Mp3Pause:
        a->M_audio->hide();
        a->autmp3(false, false, true, false, Pleine, Courte, true, LigneBarre, true, false, true);
        break;
    case Disposition::Enregistrement:
        a->autoraudio(false, true, false, false, Pleine, Pleine, false, LigneBarre);
        break;
    }
}

void Voix::G_voix_Click() {
    // A recording keeps the person it started for.
    if (F_audio->etat.enregistrement)
        return;
    selvoix();
}

void Voix::selvoix() {
    lignechoisie = G_voix->Row();
    if (lignechoisie < 1) {
        T_voix->hide();
        disposer(Disposition::Rien);
        return;
    }
    // CellTop() and CellHeight() describe the current cell, so the voice column must be current,
    // and the row height set, before the box is placed. Column 0 becomes current again afterwards.
    G_voix->setCol(1);
    G_voix->setRowHeight(lignechoisie, 285);
    placer(T_voix, G_voix->ColWidth(0), twips(G_voix->y()) + G_voix->CellTop(), G_voix->ColWidth(1),
           G_voix->CellHeight());
    G_voix->setCol(0);
    const auto rs = personne();
    if (!rs) {
        // The register changed since the grid was filled: nothing of that row is offered.
        T_voix->hide();
        disposer(Disposition::Rien);
        grillevoix();
        lignechoisie = 0;
        return;
    }
    etatpersonne();
    T_voix->show();
    T_voix->raise();
}

// The box and the layout of the selected person as stored.
void Voix::etatpersonne() {
    const auto rs = personne();
    if (!rs) {
        disposer(Disposition::Rien);
        return;
    }
    const QString voix = rs->Fields(QStringLiteral("voix")).toString();
    if (voix != QLatin1String("/")) {
        T_voix->setText(voix);
        disposer(Disposition::AvecVoix);
    } else {
        // Proposes the first eight characters of the person's name, so "Bernadette" gives
        // "Bernadet". Nothing is stored until a recording or a copy succeeds.
        T_voix->setText(rs->Fields(QStringLiteral("personnage")).toString().left(8));
        disposer(Disposition::SansVoix);
    }
}

void Voix::G_voix_Scroll() {
    if (!T_voix->isVisible() || lignechoisie < 1 || lignechoisie >= G_voix->Rows())
        return;
    // The box follows its row; what the user typed in it stays.
    const int r = G_voix->Row(), c = G_voix->Col();
    G_voix->setRow(lignechoisie);
    G_voix->setCol(1);
    placer(T_voix, G_voix->ColWidth(0), twips(G_voix->y()) + G_voix->CellTop(), G_voix->ColWidth(1),
           G_voix->CellHeight());
    G_voix->setRow(r);
    G_voix->setCol(c);
}

void Voix::identaudio() {
    // Cleared first, so that an early return cannot leave the previous person's files in ident.
    ident = {};
    const auto rs = personne();
    if (!rs)
        return;
    const QString voix = rs->Fields(QStringLiteral("voix")).toString();
    if (voix == QLatin1String("/") || !nomFichierSimple(voix))
        return;
    ident = comments::identaudio(dossiervoix(), voix, comments::Variante::Dernier);
}

// The key is held just for this call and cleared on the exception path too. If it stayed set,
// personne() would go on returning this person instead of the selected row.
void Voix::ecoutaudio(const QString &cle) {
    cleEcoute_ = cle;
    try {
        ecoutaudio();
    } catch (...) {
        cleEcoute_.clear();
        throw;
    }
    cleEcoute_.clear();
}

void Voix::ecoutaudio() {
    identaudio();
    const auto rs = personne();
    if (!rs || (!ident.wav && !ident.mp3))
        return; // no voice: nothing to play
    if (!comments::CadreAudio::sortiePrete())
        return;
    const QString base =
        dossiervoix() + QLatin1Char('\\') + rs->Fields(QStringLiteral("voix")).toString();
    // When both files exist the WAV is played and the MP3 is ignored.
    if (ident.wav) {
        disposer(Disposition::EcouteWav);
        F_audio->ecoutwav(base + QStringLiteral(".wav"), false);
    } else {
        disposer(Disposition::EcouteMp3);
        F_audio->ecoutmp3(base + QStringLiteral(".mp3"));
    }
}

// Returns the first refusal met. The name is tested as a file name before it is compared with the
// other persons' voices.
QString Voix::refusnom(const QString &nom, const QString &cle) {
    if (nom.isEmpty())
        return QStringLiteral("Indiquer un nom de voix");
    const int max = basealbum::tailleChamp(D_voix.Database(), QStringLiteral("personnages"),
                                           QStringLiteral("voix"));
    // A name exactly as long as the field is accepted.
    if (nom.size() > max)
        return QStringLiteral("Nom de voix trop long(max:%1 caractères)").arg(max);
    if (!nomFichierSimple(nom) || !caracteresPermis(nom))
        return QStringLiteral("Nom de voix incorrect:un nom de fichier sans \\ / : * ? \" < > |");
    dao::Recordset rs = D_voix.Database().OpenRecordset(
        QStringLiteral("SELECT [personnage],[voix] FROM personnages"));
    // All voices share one folder, so two persons may not use names differing only in case, such
    // as "Anna" and "anna". The person's own row is skipped, which allows a new recording under
    // the name already held.
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.Fields(0).toString() != cle &&
            rs.Fields(1).toString().compare(nom, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Le nom de voix ") + nom + QStringLiteral(" est celui de ") +
                   rs.Fields(0).toString() + QLatin1Char('.');
    return {};
}

// Shows the refusal itself, so callers simply stop on false. A person no longer found gives false
// without a message.
bool Voix::verifiernom() {
    const auto rs = personne();
    if (!rs)
        return false;
    const QString refus =
        refusnom(T_voix->text(), rs->Fields(QStringLiteral("personnage")).toString());
    if (refus.isEmpty())
        return true;
    MsgBox(refus, vbExclamation, TitreNom);
    return false;
}

// The row's `voix` once the new file is in place; the old voice under another name goes then.
void Voix::ecrirevoix(const QString &cle, const QString &voix) {
    dao::Recordset rs = D_voix.Database().OpenRecordset(QStringLiteral("personnages"));
    if (!trouverCle(rs, cle))
        return;
    // Read before the edit, since the new value overwrites it and the old name is needed to delete
    // the old files.
    const QString ancienne = rs.Fields(QStringLiteral("voix")).toString();
    rs.Edit();
    rs.setValue(QStringLiteral("voix"), voix);
    rs.Update();
    // A change of case only, "Anna" to "anna", designates the same file, so deleting the old voice
    // would destroy the one just put in place.
    if (nomFichierSimple(ancienne) && ancienne.compare(voix, Qt::CaseInsensitive) != 0 &&
        voix != QLatin1String("/"))
        comments::killaudio(dossiervoix(), ancienne, copiesvoix());
}

// One button starts and ends a recording; pretEnreg tells which press this is.
void Voix::B_enregaudio_Click() {
    comments::CadreAudio *a = F_audio;
    if (a->etat.pretEnreg) {
        if (!verifiernom() || !comments::CadreAudio::entreePrete())
            return;
        // Person and name are copied at the start, so the end of the recording files the voice
        // under these values whatever the grid shows by then.
        cleEnreg_ = G_voix->TextMatrix(lignechoisie, 0);
        nomEnreg_ = T_voix->text();
        disposer(Disposition::Enregistrement);
        // The file bears the name given now: the box is locked until the recording ends.
        T_voix->setReadOnly(true);
        a->debutenreg();
        return;
    }
    const bool place = a->finenreg(dossiervoix(), nomEnreg_, copiesvoix());
    T_voix->setReadOnly(false);
    // If the file could not be put in place, the row is left alone and etatpersonne() shows the
    // voice still stored.
    if (place)
        ecrirevoix(cleEnreg_, nomEnreg_);
    etatpersonne();
}

void Voix::abandonnerEnreg() {
    comments::CadreAudio *a = F_audio;
    if (!a->etat.enregistrement)
        return;
    // Nothing is saved: the person keeps the voice it had.
    a->M_audio->Command(QStringLiteral("Close"));
    // The device is closed first so that it no longer holds the recording file being deleted.
    comments::killcom(comments::cheminenreg());
    a->etat.enregistrement = false;
    // The flags and the caption return to their starting state, so the next press begins a new
    // recording.
    a->etat.pretEnreg = true;
    a->B_enregaudio->setText(QStringLiteral("ENREGISTREMENT MICROPHONE"));
    T_voix->setReadOnly(false);
}

void Voix::B_ouvriraudio_Click() {
    if (!verifiernom())
        return;
    // Key and name are taken before the file dialog opens. Cancelling gives no choice, the row
    // stays unchanged, and etatpersonne() restores the buttons.
    const QString cle = G_voix->TextMatrix(lignechoisie, 0);
    const QString nom = T_voix->text();
    disposer(Disposition::Copie);
    const std::optional<QString> choisi = comments::CadreAudio::choisirfichier();
    if (choisi && F_audio->copier(*choisi, dossiervoix(), nom, copiesvoix()))
        ecrirevoix(cle, nom);
    etatpersonne();
}

void Voix::B_ecoutaudio_Click() {
    ecoutaudio();
}

void Voix::B_supaudio_Click() {
    const auto rs = personne();
    if (!rs)
        return;
    // Playback is closed before the deletion, since an open player could keep the file locked.
    F_audio->M_audio->Command(QStringLiteral("Close"));
    const QString voix = rs->Fields(QStringLiteral("voix")).toString();
    if (nomFichierSimple(voix))
        comments::killaudio(dossiervoix(), voix, copiesvoix());
    // Unlike etatpersonne(), this proposes no name: one must be typed before the next recording,
    // as refusnom() rejects an empty box.
    T_voix->clear();
    // The found record is const, so the edit goes through a copy. The row is set to "/" even when
    // no file name was usable.
    dao::Recordset r = *rs;
    r.Edit();
    r.setValue(QStringLiteral("voix"), QStringLiteral("/"));
    r.Update();
    disposer(Disposition::SansVoix);
}

void Voix::B_playmp3_Click() {
    disposer(Disposition::EcouteMp3);
    F_audio->playmp3();
}

void Voix::B_pausemp3_Click() {
    disposer(Disposition::Mp3Pause);
    F_audio->pausemp3();
}

void Voix::B_stopmp3_Click() {
    // Stopping does not remove the voice, so all four buttons return and the bar stays.
    disposer(Disposition::AvecVoixBarre);
    F_audio->arretmp3();
}

void Voix::M_audio_Done(int code) {
    // The layout changes only if finlecture() accepts the code as an end of playback.
    if (F_audio->finlecture(code))
        disposer(Disposition::AvecVoixBarre);
}

void Voix::M_audio_PlayClick() {
    // The flag alone is updated here; no command is sent to the player.
    F_audio->etat.lecture = true;
}

void Voix::M_audio_PauseClick() {
    F_audio->etat.lecture = false;
}

void Voix::M_audio_StopClick() {
    disposer(Disposition::AvecVoixBarre);
    F_audio->arretbarre(true);
}

void Voix::P_Mp3_PositionChange(qint32 position, qint32 longueur) {
    // Position reports that are not the end are ignored; at the end the player is stopped and the
    // layout without the bar returns.
    if (!comments::CadreAudio::finmp3(position, longueur))
        return;
    F_audio->arretmp3();
    disposer(Disposition::AvecVoix);
}

void Voix::B_doc_Click() {
    // Set before DOC is shown, so the topic is already in place when that window opens.
    liaisons.rubrique = QStringLiteral("voix");
    formes::forme(QStringLiteral("DOC"))->Show();
}

void Voix::B_finvoix_Click() {
    Unload();
}

void Voix::Form_Unload(int &cancel) {
    (void)cancel;
    // A running recording is dropped while M_audio is still usable; only then are the frame and
    // the database closed.
    abandonnerEnreg();
    F_audio->fermer();
    D_voix.Close();
}

void enregistrerFenetreVoix() {
    // Without this setting the VOIX form is not registered here.
    if (!paramedition().personnes)
        return;
    formes::enregistrer(QStringLiteral("VOIX"), [] { return new Voix; });
}

} // namespace album::persons
