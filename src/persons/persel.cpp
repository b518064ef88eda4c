/*
 * Shows one person of the register on a small card: caption, four relation lists, picture, then
 * voice. The key comes in through liaisons.nomperson; Form_Load finds its row in the personnages
 * table and fills the controls from that row, so the recordset must stay on it until the voice
 * name has been read. The member ident, set by identaudio, decides which of the two players is
 * used. changeEvent asks for the unloading once the focus has gone, and Form_Unload closes both
 * players and the data, unless enDeselection_ tells it to refuse.
 */
#include "persons/persel.h"

#include "persons/person.h"
#include "platform/base/vb.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "viewer/photo.h"

#include <QEvent>
#include <QFontMetrics>
#include <QListWidget>
#include <QTimer>

namespace album::persons {

namespace {

QString annee(int a) {
    return a != 0 ? vb::Str(a) : QStringLiteral("    ");
}

QString valeur(const dao::Recordset &rs, const char *champ) {
    return rs.Fields(QString::fromLatin1(champ)).toString();
}

} // namespace

// vb::Str puts a blank before a positive number, and a zero year becomes four blanks. With nom
// "abc", prenom "Def", 1920 and 0, the year follows two blanks and the dash is followed by four.
QString captionpersel(const QString &nom, const QString &prenom, int naissance, int deces) {
    return nom.toUpper() + QLatin1Char(' ') + prenom + QLatin1Char(' ') + annee(naissance) +
           QLatin1Char('-') + annee(deces);
}

Persel::Persel() : Fenetre(QStringLiteral("PERSEL")) {
    setCaption(QStringLiteral("PERSONNAGE"));
    G_persel = creer<Grille>(QStringLiteral("G_persel"), 0, 0, 7800, 1095);
    etiqueter(G_persel, QStringLiteral("Relations"));
    G_persel->setCols(2);
    G_persel->setRows(4);
    G_persel->setFixedRows(0);
    G_persel->setFixedCols(1);
    G_persel->setScrollBars(Grille::flexScrollBarNone);
    L_photo = creer<ImageControl>(QStringLiteral("L_photo"), 7800, 0, 1095, 1095);
    etiqueter(L_photo, QStringLiteral("Photo d'identité"));
    M_voix = creer<son::MMControl>(QStringLiteral("M_voix"), 2760, 1440, 3150, 375);
    P_Mp3 = new son::Mp3P(this);
    P_Mp3->setObjectName(QStringLiteral("P_Mp3"));
    connect(M_voix, &son::MMControl::StopClick, this, fin::garde([this] { M_voix_StopClick(); }));
    connect(P_Mp3, &son::Mp3P::PositionChange, this, [this](qint32 p, qint32 l) {
        fin::executer([this, p, l] { P_Mp3_PositionChange(p, l); });
    });
}

QString Persel::dossieralbum() const {
    return albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum;
}

// Does nothing when the PHOTO window is not loaded or has no first list. clearSelection can lead
// back into this card's Form_Unload before it returns, so the flag is raised just around that
// call.
void Persel::deselectionner() {
    auto *photo = formes::chargee(QStringLiteral("PHOTO"))
                      ? dynamic_cast<viewer::Photo *>(formes::forme(QStringLiteral("PHOTO")))
                      : nullptr;
    if (!photo || !photo->listes[0])
        return;
    // The list's own Click unloads the card: not this card, while it loads.
    enDeselection_ = true;
    photo->listes[0]->clearSelection();
    enDeselection_ = false;
}

void Persel::Form_Load() {
    int gauche = Left();
    if (formes::chargee(QStringLiteral("PHOTO")))
        if (auto *photo = dynamic_cast<viewer::Photo *>(formes::forme(QStringLiteral("PHOTO"))))
            if (photo->listes[0])
                gauche = twips(photo->listes[0]->width());
    // 8880 is the width wanted inside the window, so the border (outer less inner width) is added
    // to it.
    const int bord = Width() - ScaleWidth();
    Move(gauche, Top(), 8880 + std::max(0, bord), 1420 + ecran.corrhaut);
    deselectionner();

    D_photos.DatabaseName = albumcourant.chembd;
    D_photos.RecordSource = QStringLiteral("personnages");
    D_photos.Refresh();
    dao::Recordset &rs = D_photos.Recordset();
    // A name that no row holds (the register changed since the list was filled) opens no card.
    if (!trouverCle(rs, liaisons.nomperson)) {
        // The return must follow: everything below reads the row that was not found.
        Unload();
        return;
    }
    const char *const legendes[] = {"Parents", "Conjoint", "Enfants", "Fratrie"};
    // The labels are read whole whatever the screen's font: column 0 grows to the longest.
    const QFontMetrics fm(G_persel->font());
    int etiquette = 800;
    for (const char *l : legendes)
        etiquette = std::max(etiquette, twips(fm.horizontalAdvance(QString::fromLatin1(l)) + 10));
    // The two columns share 7800 twips: a label column of 1100 leaves 6700 for the lists.
    G_persel->setColWidth(0, etiquette);
    G_persel->setColWidth(1, 7800 - etiquette);
    const char *const champs[] = {"parents", "conjoints", "enfants", "fratrie"};
    // With a picture 1095 twips high, (1095 - 100) / 4 = 248.75 gives four rows of 249, so the
    // grid stays about as high as the picture.
    const int hauteur = vb::CInt((twips(L_photo->height()) - 100) / 4.0);
    for (int r = 0; r < 4; ++r) {
        G_persel->setRowHeight(r, hauteur);
        G_persel->setTextMatrix(r, 0, QString::fromLatin1(legendes[r]));
        const QString liste = valeur(rs, champs[r]);
        // "/" is how the register stores an empty list; the card shows a blank instead.
        G_persel->setTextMatrix(r, 1, liste == QLatin1String("/") ? QString() : liste);
    }
    setCaption(captionpersel(valeur(rs, "nom"), valeur(rs, "prenom"),
                             rs.Fields(QStringLiteral("naissance")).toInt(),
                             rs.Fields(QStringLiteral("deces")).toInt()));
    L_photo->imggamma(configprog.gamma);
    const QString photo = valeur(rs, "photo");
    if (nomFichierSimple(photo)) {
        // The error stops here so that a person without a readable picture still gets the voice
        // below.
        try {
            L_photo->imgcharge(dossieralbum() + QStringLiteral("\\identite\\") + photo +
                               QStringLiteral(".jpg"));
        } catch (const Erreur &) {
            // A missing picture shows nothing.
        }
    }
    const QString voix = valeur(rs, "voix");
    if (!nomFichierSimple(voix))
        return;
    // Fills ident, which the tests below read. When both formats are flagged, the wav is the one
    // played.
    identaudio(voix);
    const QString base = dossieralbum() + QStringLiteral("\\voix\\") + voix;
    if (ident.wav) {
        M_voix->setNotify(false);
        M_voix->setWait(false);
        M_voix->setShareable(false);
        M_voix->setDeviceType(QStringLiteral("Waveaudio"));
        M_voix->setFileName(base + QStringLiteral(".wav"));
        M_voix->Command(QStringLiteral("Open"));
        M_voix->Command(QStringLiteral("Play"));
    } else if (ident.mp3) {
        P_Mp3->Stop();
        P_Mp3->Close();
        if (P_Mp3->Open(base + QStringLiteral(".mp3")))
            P_Mp3->Play();
    }
}

void Persel::identaudio(const QString &voix) {
    ident = comments::identaudio(dossieralbum() + QStringLiteral("\\voix"), voix,
                                 comments::Variante::Dernier);
}

void Persel::M_voix_StopClick() {
    M_voix->Command(QStringLiteral("Close"));
}

// Treats the last few units as the end: for a length of 1000, position 995 plays on and 996 stops
// and closes the file. The 64-bit subtraction cannot overflow.
void Persel::P_Mp3_PositionChange(qint32 position, qint32 longueur) {
    if (qint64(position) > qint64(longueur) - 5) {
        P_Mp3->Stop();
        P_Mp3->Close();
    }
}

void Persel::Form_Unload(int &cancel) {
    // Refuses before anything is closed, so the card being loaded keeps its data and players.
    if (enDeselection_) {
        cancel = 1;
        return;
    }
    // The voice stops with the card.
    M_voix->Command(QStringLiteral("Close"));
    P_Mp3->Stop();
    P_Mp3->Close();
    D_photos.Close();
}

void Persel::changeEvent(QEvent *e) {
    Fenetre::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        // Losing the focus counts only after the card has had it once; otherwise a change of
        // activation during opening could close it.
        etaitActive_ = true;
    } else if (etaitActive_ && !estDechargee()) {
        // Closes itself when another window takes the focus; after the event is handled.
        QTimer::singleShot(0, this, fin::garde([this] {
                               // Tested again because the focus may have come back, or the card
                               // been unloaded, before the timer fires.
                               if (!estDechargee() && !isActiveWindow())
                                   Unload();
                           }));
    }
}

// Without the persons option the name PERSEL is not registered here.
void enregistrerFenetrePersel() {
    if (!paramedition().personnes)
        return;
    formes::enregistrer(QStringLiteral("PERSEL"), [] { return new Persel; });
}

} // namespace album::persons
